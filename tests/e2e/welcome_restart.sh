#!/usr/bin/env bash
# The language chosen in the welcome is kept even when the welcome is left before its end; a
# finished welcome is never shown again: welcome_restart.sh KINDTOWN CONTENT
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
cat >"$work/left.script" <<'SCRIPT'
frames 1
wait 1.8
tap Town/Welcome/SetLanguage/ArabicButton
wait 2.5
tap Town/Welcome/Story
quit
SCRIPT
{
  echo "frames 1"
  echo "expect record isArabic true"
  echo "expect record firstTimePlay true"
  echo "expect Town/Welcome/SetLanguage active true"
  echo "expect story language \"ar\""
  echo "include $steps/welcome_ar.script"
  echo "expect record firstTimePlay false"
  echo "quit"
} >"$work/again.script"
cat >"$work/later.script" <<'SCRIPT'
frames 1
expect Town/Welcome active false
expect Town/Dressing active false
expect record isArabic true
expect record playerName "Sami"
expect story language "ar"
quit
SCRIPT
play left
play again
play later
echo "the welcome keeps its language and is played once"
