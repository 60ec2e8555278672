#!/usr/bin/env bash
# Quizzes at the school, played by taps: quiz_school.sh KINDTOWN CONTENT
#   - a perfect topic in English and one in Arabic: the coins of each answer, the topic's bonus, a
#     financial star and the praise; the finished topic is dimmed until the next start;
#   - a topic with a wrong answer ends with comfort;
#   - too few stars: the card takes no tap;
#   - leaving before the first answer gives the star back, after an answer it does not;
#   - the quiz of day 6 takes the tutorial a step on, right or wrong.
# Each run but the last starts on day 8 with the tutorial over, every building open and 60 coins.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # play NAME RECORD-FIELDS: a fresh data folder with that record, then NAME.script
  mkdir -p "$work/$1"
  printf '{"firstTimePlay":false,"currentCoins":60,%s,"UnlockedBuilding":[true,true,true,true,true,true,true,true,true,true,true]}' \
    "$2" >"$work/$1/PlayerData"
  again "$1" "$1"
}
after='"daysCount":8,"currentStoryEvent":16,"tutorialIndex":20'  # the tutorial is over
again() {  # again DATA NAME: NAME.script on the data folder of an earlier play
  "$game" --headless --offline --seed 1 --content "$content" --data-dir "$work/$1" --script "$work/$2.script" \
    >"$work/$2.out" 2>"$work/$2.err" || { echo "run $2 failed:"; cat "$work/$2.out"; exit 1; }
}
quiz=Town/MiniGames/Quiz
open_school() {
  cat <<STEPS
frames 2
tap Town/City/Buildings/Education
waituntil Town/Panels/Screens/EducationPanel y 140 10
expect $quiz/Topics active true
expect $quiz/Questions active false
STEPS
}
answer() {  # answer BUTTON: a tap on an answer, and the 2 s until the next question
  echo "tap $quiz/Questions/Answers/Answer$1"
  echo "wait 2.05"
}

# English, the joy topic "Feelings", every answer right.
{
  open_school
  echo "tap $quiz/Topics/Grid/Topic0"
  echo "expect record joyBar 1"
  echo "expect $quiz/Questions/Number text \"1\""
  echo "expect journal activityListData/1 \"You Started A Quiz Activity.\""
  echo "expect journal activityListData_Arabic/1 \"لقد بدأت لعبةالأسئلة\""
  echo "tap $quiz/Questions/Answers/Answer1"
  echo "frames 1"
  echo "expect $quiz/Questions/Answers/Answer1/Right active true"
  echo "expect $quiz/Questions/Answers/Answer0/Wrong active true"
  echo "expect record currentCoins 63"
  echo "wait 2.05"
  echo "expect $quiz/Questions/Number text \"2\""
  answer 0
  answer 0
  answer 3
  echo "expect $quiz/Finish active true"
  echo "expect $quiz/Finish/WellDone active true"
  echo "expect $quiz/Finish/Corrects text \"4\""
  echo "expect $quiz/Finish/Reward/Amount text \"+10\""
  echo "expect record currentCoins 82"
  echo "expect Town/HUD/CoinCounter/CoinsText text \"82 EGP\""
  echo "expect record financialAwarenessBar 1"
  echo "expect story running/block \"QuizFinishedCorrect\""
  echo "expect journal activityListData/3 \"You Finished A Quiz Activity.\""
  echo "expect journal activityListData_Arabic/3 \"لقد انهيت لعبة الأسئلة\""
  echo "waituntil Dialogue/Box active true 2"
  echo "tap Dialogue"
  echo "tap Dialogue"
  echo "waituntil Dialogue/Box active false 2"
  echo "tap $quiz/Finish/Ok"
  echo "waituntil Town/Panels/Screens/EducationPanel active false 3"
  echo "expect record firstQuiz true"
  echo "expect Town/TimeManager stopTimer false"
  # Finished topics stay dimmed while this game runs, even with stars to pay.
  echo "frames 1"
  echo "tap Town/City/Buildings/Education"
  echo "waituntil Town/Panels/Screens/EducationPanel y 140 10"
  echo "expect $quiz/Topics/Grid/Topic0/Dim active true"
  echo "expect $quiz/Topics/Grid/Topic3/Dim active false"
  echo "tap $quiz/Topics/Grid/Topic0"
  echo "expect $quiz/Topics active true"
  echo "expect record joyBar 1"
  echo "quit"
} >"$work/perfect_en.script"
play perfect_en "$after",'"isArabic":false,"joyBar":2'
# The next start of the game opens every topic again.
{
  open_school
  echo "expect record firstQuiz false"
  echo "expect $quiz/Topics/Grid/Topic0/Dim active false"
  echo "quit"
} >"$work/restart.script"
again perfect_en restart

# Arabic, the community topic "Helping and sharing", judged by button: its second question has four
# answers, and the right one, the third, is on the fourth button.
{
  open_school
  echo "expect $quiz/Topics/Title/Arabic active true"
  echo "expect $quiz/Topics/Title/English active false"
  echo "tap $quiz/Topics/Grid/Topic1"
  echo "expect record communityEngagementBar 0"
  answer 0
  answer 3
  answer 1
  answer 1
  echo "expect $quiz/Finish/WellDone active true"
  echo "expect $quiz/Finish/Title/Arabic active true"
  echo "expect record currentCoins 82"
  echo "expect record financialAwarenessBar 1"
  echo "expect story running/block \"QuizFinishedCorrect\""
  echo "quit"
} >"$work/perfect_ar.script"
play perfect_ar "$after",'"isArabic":true,"communityEngagementBar":1'

# A wrong first answer: the coins of the three right ones, no bonus, comfort.
{
  open_school
  echo "tap $quiz/Topics/Grid/Topic3"
  answer 0
  answer 1
  answer 0
  answer 3
  echo "expect $quiz/Finish/BetterNextTime active true"
  echo "expect $quiz/Finish/WellDone active false"
  echo "expect $quiz/Finish/Corrects text \"3\""
  echo "expect record currentCoins 69"
  echo "expect record financialAwarenessBar 0"
  echo "expect story running/block \"QuizFinishedWrong\""
  echo "quit"
} >"$work/wrong.script"
play wrong "$after",'"isArabic":false,"joyBar":1'

# Half a star is not enough for a topic that costs one.
{
  open_school
  echo "expect $quiz/Topics/Grid/Topic0/Dim active true"
  echo "tap $quiz/Topics/Grid/Topic0"
  echo "frames 1"
  echo "expect $quiz/Topics active true"
  echo "expect $quiz/Questions active false"
  echo "expect record joyBar 0.5"
  echo "quit"
} >"$work/too_few.script"
play too_few "$after",'"isArabic":false,"joyBar":0.5'

# Back before the first answer: the star comes back. Back after one: the star and the coins stay spent
# and won.
{
  open_school
  echo "tap $quiz/Topics/Grid/Topic0"
  echo "expect record joyBar 1"
  echo "tap $quiz/Questions/Back"
  echo "waituntil Town/Panels/Screens/EducationPanel active false 3"
  echo "expect record joyBar 2"
  echo "expect Town/TimeManager stopTimer false"
  echo "frames 1"
  echo "tap Town/City/Buildings/Education"
  echo "waituntil Town/Panels/Screens/EducationPanel y 140 10"
  echo "tap $quiz/Topics/Grid/Topic0"
  # A new quiz begins again at the topic's first question.
  echo "expect $quiz/Questions/Number text \"1\""
  echo "expect $quiz/Questions/Question/English text \"Your friend is crying. What can you do?\""
  echo "tap $quiz/Questions/Answers/Answer1"
  echo "tap $quiz/Questions/Back"
  echo "waituntil Town/Panels/Screens/EducationPanel active false 3"
  echo "expect record joyBar 1"
  echo "expect record currentCoins 63"
  echo "quit"
} >"$work/leave.script"
play leave "$after",'"isArabic":false,"joyBar":2'
# The last seconds of day 5 at tutorial step 12: the morning of day 6 tops joy up to one star and
# points at the school; the quiz, even with a wrong answer, takes the tutorial to step 14.
{
  echo "frames 2"
  echo "waituntil record daysCount 6 8"
  echo "waituntil Dialogue/Box active true 8"
  for _ in 1 2 3 4; do echo "tap Dialogue"; done
  echo "frames 1"
  echo "expect Dialogue/Box active false"
  echo "expect Town/City/TutorialArrows/Arrow1 active true"
  echo "expect record joyBar 1"
  echo "waituntil Town/Panels/Fade active false 5"
  echo "tap Town/City/Buildings/Education"
  echo "waituntil Town/Panels/Screens/EducationPanel y 140 10"
  echo "tap $quiz/Topics/Grid/Topic0"
  answer 1
  answer 1
  answer 0
  answer 3
  echo "expect story running/block \"QuizFinishedWrong\""
  echo "expect record tutorialIndex 14"
  echo "expect Town/City/TutorialArrows/Arrow1 active false"
  echo "quit"
} >"$work/day6.script"
play day6 '"daysCount":5,"currentStoryEvent":12,"tutorialIndex":12,"CurrentTime":117,"joyBar":0,"UnlockedCommunityService":[true,true,true]'
echo "quizzes played: perfect in both languages, a wrong answer, too few stars, leaving, the quiz of day 6"
