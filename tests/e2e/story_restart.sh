#!/usr/bin/env bash
# A child who closes the app finds the tutorial where it can go on: story_restart.sh KINDTOWN CONTENT
#   - closed while the gift shop's panel waits to be closed: back to the gift shop, step 3, its arrow;
#   - closed on day 6 before the quiz, at step 12 with one joy star: step 13, the quiz awaited,
#     two joy stars and the arrow over the school.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
steps=$(cd "$(dirname "$0")/steps" && pwd)  # absolute: the scripts made here include from it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # play DATA NAME: runs NAME.script on an English device with the data folder DATA
  "$game" --headless --offline --lang en --content "$content" --data-dir "$1" --script "$work/$2.script" \
    >"$work/$2.out" 2>"$work/$2.err" || { echo "run $2 failed:"; cat "$work/$2.out"; exit 1; }
}
taps() { for _ in $(seq "$1"); do echo "tap Dialogue"; done; echo "frames 1"; echo "expect Dialogue/Box active false"; }

mkdir "$work/gift"
{
  echo "include $steps/welcome.script"
  taps 8
  echo 'call IntiateStory "Market"'
  taps 4
  echo 'call IntiateStory "BoughtItem"'
  taps 6
  echo 'call IntiateStory "GiftShop"'
  taps 8
  echo "expect record currentStoryEvent 4"
  echo "expect record tutorialIndex 4"
  echo "quit"
} >"$work/gift_first.script"
cat >"$work/gift_second.script" <<'SCRIPT'
frames 1
expect record currentStoryEvent 3
expect record tutorialIndex 3
expect Town/City/TutorialArrows/Arrow3 active true
expect Dialogue/Box active false
quit
SCRIPT
play "$work/gift" gift_first
play "$work/gift" gift_second

mkdir "$work/quiz"
printf '{"firstTimePlay":false,"isArabic":false,"daysCount":6,"currentStoryEvent":10,"tutorialIndex":12,"joyBar":1}' \
  >"$work/quiz/PlayerData"
cat >"$work/quiz.script" <<'SCRIPT'
frames 1
expect record currentStoryEvent 10
expect record tutorialIndex 13
expect record joyBar 2
expect Town/City/TutorialArrows/Arrow1 active true
quit
SCRIPT
play "$work/quiz" quiz
grep -q '"tutorialIndex":13' "$work/quiz/PlayerData" || { echo "step 13 was not saved"; exit 1; }
echo "the tutorial goes on after a restart"
