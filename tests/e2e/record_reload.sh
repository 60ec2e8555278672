#!/usr/bin/env bash
# A headless run writes the player record into --data-dir, and the next run reads it back to the
# same record: record_reload.sh KINDTOWN
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first=$(printf 'frames 1\ncall FinishedHouses\nwait 121\ndump record\nquit\n' |
  "$game" --headless --offline --lang ar --data-dir "$data" --script - | tail -n 2 | head -n 1)
[ -f "$data/PlayerData" ] || { echo "no PlayerData was written"; exit 1; }
# Until the story has started once the language follows the device, so both runs name it.
second=$(printf 'dump record\nquit\n' | "$game" --headless --offline --lang ar --data-dir "$data" --script - | head -n 1)
saved=$(cat "$data/PlayerData")
# The second run's record is the file as written, and the day the first run reached is in it.
[ "$second" = "$saved" ] || { echo "reloaded record differs from the file"; diff <(echo "$second") <(echo "$saved"); exit 1; }
case "$second" in *'"daysCount":2,'*'"isArabic":true}') ;; *) echo "the record lost the day or the language: $second"; exit 1 ;; esac
# The first run's last dump and the reload differ only in the time of day saved at its end.
strip() { sed -E 's/"CurrentTime":[^,]*,//'; }
[ "$(echo "$first" | strip)" = "$(echo "$second" | strip)" ] || { echo "the record changed across the reload"; exit 1; }
echo "the record reloads whole"
