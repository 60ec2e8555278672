#!/usr/bin/env bash
# Giving at the charity grows the town, and the town keeps what it grew: charity_grows_town.sh KINDTOWN CONTENT
#   - day 5 of the guided story, 60 coins: the community service building, its charity, 20 coins and
#     then 30 more fill the first target of 40; a tree flies onto the map and the building closes;
#   - the app closed and opened again: the tree still stands, the next target (light posts) is running;
#   - the building buttons open by day: on day 1 the juice shop (already unlocked) takes no tap, on
#     day 2 it does.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # play DATA NAME: runs NAME.script on an English device with the data folder DATA
  "$game" --headless --offline --seed 1 --lang en --content "$content" --data-dir "$1" --script "$work/$2.script" \
    >"$work/$2.out" 2>"$work/$2.err" || { echo "run $2 failed:"; cat "$work/$2.out"; exit 1; }
}
taps() { for _ in $(seq "$1"); do echo "tap Dialogue"; done; echo "frames 1"; }

charity=Town/Panels/Screens/CommunityServicePanel/Services/Charity
mkdir "$work/give"
printf '{"firstTimePlay":false,"isArabic":false,"daysCount":5,"currentCoins":60,"currentStoryEvent":11,"tutorialIndex":11,%s}' \
  '"UnlockedBuilding":[true,true,true,true,true,true,true,false,false,false,false],"UnlockedCommunityService":[true,false,true]' \
  >"$work/give/PlayerData"
{
  # A game reopened on day 5 before its first gift hears the day's three lines again.
  echo "frames 2"
  for _ in 1 2 3; do
    echo "waituntil Dialogue/Box/Panel/Next active true 10"
    echo "tap Dialogue/Box"
  done
  echo "waituntil Dialogue/Box active false 2"
  echo "expect Town/City/TutorialArrows/Arrow2 active true"
  echo "expect Town/City/CharityTargets/Trees/Tree0 active false"
  echo "tap Town/City/Buildings/CommunityService"
  echo "waituntil Town/Panels/Screens/CommunityServicePanel y 140 12"
  echo "tap Town/Panels/Screens/CommunityServicePanel/Services/Buttons/Donation"
  echo "expect $charity active true"
  echo "expect $charity/Progress/Target text \"40\""
  echo "tap $charity/Buttons/Donate20"
  taps 6
  echo "expect $charity/Progress/Current text \"20\""
  echo "expect record currentCoins 40"
  echo "expect journal activityListData/1 \"You Donated 20 coins.\""
  echo "expect journal activityListData_Arabic/1 \"لقد تبرعت ب 20 جنية\""
  echo "tap $charity/Buttons/Donate30"
  taps 6
  echo "expect record treesIndex 1"
  echo "expect record currentCharityTarget 1"
  echo "expect Town/CharityFlights/Tree active true"
  echo "waituntil Town/City/CharityTargets/Trees/Tree0 active true 4"
  echo "waituntil Town/Panels/Screens/CommunityServicePanel active false 4"
  echo "expect Town/CharityFlights/Tree active false"
  echo "quit"
} >"$work/give_first.script"
play "$work/give" give_first
grep -q '"treesIndex":1' "$work/give/PlayerData" || { echo "the tree was not saved"; exit 1; }
cat >"$work/give_second.script" <<'SCRIPT'
frames 2
expect Town/City/CharityTargets/Trees/Tree0 active true
expect Town/City/CharityTargets/Trees/Tree1 active false
expect record progressDonation 0
expect record currentCharityTarget 1
quit
SCRIPT
play "$work/give" give_second

mkdir "$work/days"
printf '{"firstTimePlay":false,"isArabic":false,"daysCount":1,"currentStoryEvent":5,"tutorialIndex":5,%s}' \
  '"UnlockedBuilding":[true,true,true,true,false,false,false,false,false,false,false]' >"$work/days/PlayerData"
{
  echo "frames 2"
  echo "tap Town/City/Buildings/JuiceShop"
  echo "frames 300"
  echo "expect Town/Panels/Screens/JuiceShopPanel active false"
  echo "expect Town/TimeManager stopTimer false"
  echo "quit"
} >"$work/day_one.script"
play "$work/days" day_one
sed -i 's/"daysCount":1,/"daysCount":2,/' "$work/days/PlayerData"
{
  echo "frames 2"
  taps 12
  echo "expect record daysCount 2"
  echo "tap Town/City/Buildings/JuiceShop"
  echo "waituntil Town/Panels/Screens/JuiceShopPanel active true 10"
  echo "quit"
} >"$work/day_two.script"
play "$work/days" day_two
echo "the town grows with each gift and opens day by day"
