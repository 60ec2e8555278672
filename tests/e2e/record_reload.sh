#!/usr/bin/env bash
# A headless run writes the player record into --data-dir, and the next run reads it back to the
# same record: record_reload.sh KINDTOWN CONTENT
# The game's output goes to files, never into a pipe: a reader that stops early would kill the
# game with SIGPIPE.
set -euo pipefail
game=$1 content=$2
steps=$(cd "$(dirname "$0")/steps" && pwd)  # absolute: the scripts made here include from it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
play() {  # play NAME: runs NAME.script from standard input into NAME.out
  "$game" --headless --offline --lang ar --content "$content" --data-dir "$data" --script - \
    <"$work/$1.script" >"$work/$1.out"
}
# The welcome in Arabic, then a whole day.
{
  echo "include $steps/welcome_ar.script"
  printf 'call FinishedHouses\nwait 121\ndump record\nquit\n'
} >"$work/first.script"
printf 'dump record\nquit\n' >"$work/second.script"

play first
mapfile -t lines <"$work/first.out"
[ ${#lines[@]} -ge 2 ] || { echo "the first run printed too little"; exit 1; }
first=${lines[-2]}
[ -f "$data/PlayerData" ] || { echo "no PlayerData was written"; exit 1; }
play second
mapfile -t lines <"$work/second.out"
second=${lines[0]:-}
saved=$(<"$data/PlayerData")
# The second run's record is the file as written, and the day the first run reached is in it.
[ "$second" = "$saved" ] || { echo "reloaded record differs from the file"; diff <(echo "$second") <(echo "$saved"); exit 1; }
case "$second" in *'"daysCount":2,'*'"isArabic":true,'*) ;; *) echo "the record lost the day or the language: $second"; exit 1 ;; esac
# The first run's last dump and the reload differ only in the time of day saved at its end.
strip() { sed -E 's/"CurrentTime":[^,]*,//' <<<"$1"; }
[ "$(strip "$first")" = "$(strip "$second")" ] || { echo "the record changed across the reload"; exit 1; }
echo "the record reloads whole"
