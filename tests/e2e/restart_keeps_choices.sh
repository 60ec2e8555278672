#!/usr/bin/env bash
# What a child chose in one run is there in the next: a language switched in the pause menu
# (after the welcome and the guide's first words) and the time of day; restart_keeps_choices.sh KINDTOWN CONTENT
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
steps=$(cd "$(dirname "$0")/steps" && pwd)  # absolute: the scripts made here include from it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
play() {  # play NAME: runs NAME.script, on an English device, into NAME.out
  "$game" --headless --offline --lang en --content "$content" --data-dir "$data" --script "$work/$1.script" \
    >"$work/$1.out" 2>"$work/$1.err" || { echo "run $1 failed:"; cat "$work/$1.out" "$work/$1.err"; exit 1; }
}
{
  echo "include $steps/welcome.script"
  cat <<'SCRIPT'
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
wait 30
tap Town/Buttons/Pause
tap Town/PauseMenu/Panel/ArabicButton
tap Town/PauseMenu/Panel/ResumeButton
expect record isArabic true
quit
SCRIPT
} >"$work/first.script"
cat >"$work/second.script" <<'SCRIPT'
frames 1
expect record isArabic true
expect record firstTimePlay false
expect record currentStoryEvent 1
expect Town/HUD/DayPlate/Arabic active true
expect Town/HUD/DayPlate/English active false
expect Town/HUD/DayDial/img_timeFill fillAmount 0.75
quit
SCRIPT
play first
play second
echo "the language and the time of day outlive the run"
