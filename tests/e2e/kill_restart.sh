#!/usr/bin/env bash
# A whole playthrough killed with SIGKILL at random points and started again each time, until it
# reaches the end the story plan fixes:
#   kill_restart.sh KINDTOWN CONTENT [SCRIPT [SEED]]   (SCRIPT: playthrough_en.script by default,
#   its "# options:" line passed to the game; SEED: else KT_KILL_SEED)
#   - the play is the playthrough's lines; the welcome is a part of its own, and each
#     "# done when: JQ" of the steps starts a part, done once the record on disk says so (a jq test);
#   - after each start the game is played from the first part the record does not show done, by
#     the same taps and drags; the guide's lines are tapped on as they come (a restarted story
#     may say more or less), and no expectation of the one-go playthrough is checked;
#   - the first kill falls in the welcome, the others anywhere after it;
#   - a kill while the game waits for its next line finds on disk exactly the record in memory
#     (the running timers apart, the time of day and the food bank's wait, saved with the
#     record's other changes and when the game is left); a kill in the middle of a line finds a
#     record that reads; a part seen done is never undone by a kill;
#   - at the end: the tutorial over, every building open, day 13, and what the play kept.
# The start number is printed; give it again to replay the same kills (their timing within a line varies).
set -euo pipefail
game=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
script=${3:-$here/playthrough_en.script}
# A fixed start number by default, so a test run is repeatable; KT_KILL_SEED=random draws a new one.
seed=${4:-${KT_KILL_SEED:-33}}
[ "$seed" = random ] && seed=$((RANDOM * 32768 + RANDOM))
echo "seed $seed ($(basename "$script"))"
RANDOM=$seed
options=()
first=$(head -1 "$script")
[[ $first == "# options: "* ]] && read -ra options <<<"${first#\# options: }"
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap '' PIPE
data=$work/data record=$work/data/PlayerData
mkdir "$data"
fail() {
  echo "FAILED (seed $seed): $*"
  tail -5 "$work/err" 2>/dev/null
  exit 1
}

# The play's lines, includes expanded; a part marker becomes "#done JQ".
expand() {
  local file=$1 line folder
  folder=$(dirname "$file")
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      "include "*) expand "$folder/${line#include }" ;;
      "# done when: "*) echo "#done ${line#\# done when: }" ;;
      "#"* | "") ;;
      *) echo "$line" ;;
    esac
  done <"$file"
}
preds=() parts=()
current=".firstTimePlay == false"  # the welcome
lines=""
while IFS= read -r line; do
  if [[ $line == "#done "* ]]; then
    preds+=("$current") parts+=("$lines")
    current=${line#\#done } lines=""
  else
    lines+=$line$'\n'
  fi
done < <(expand "$script")
preds+=("$current") parts+=("$lines")

start() {
  rm -f "$work/in" "$work/out"
  mkfifo "$work/in" "$work/out"
  "$game" --headless --offline --seed 1 "${options[@]}" --content "$content" --data-dir "$data" --script - \
    <"$work/in" >"$work/out" 2>>"$work/err" &
  pid=$!
  exec 3>"$work/in" 4<"$work/out"
}
stop() {  # stop: SIGKILL, and the game's pipes closed
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  exec 3>&- 4<&-
}
reply=
send() {  # send LINE: one line to the game and its one line of answer; false when it failed
  reply=
  echo "$1" >&3 2>/dev/null || return 1
  IFS= read -r -t 900 reply <&4 || return 1
  [[ $reply != *'"ok":false'* ]]
}
active() {  # active PATH: whether the object is shown (it must exist)
  send "dump tree $1" && [[ $reply == *"\"path\":\"$1\",\"name\":\"${1##*/}\",\"active\":\"true\""* ]]
}
# One step through the guide's box: a line read to its end is tapped on, a question is answered
# with ANSWER; otherwise frames pass until one of them is up.
step_box() {  # step_box ANSWER
  if active Dialogue/Box/Choices/Choice0; then
    send "tap Dialogue/Box/Choices/$1"
  elif active Dialogue/Box/Panel/Next; then
    send "tap Dialogue/Box"
  else
    send "frames 6"
  fi
}
# The guide's lines tapped away until none is up; a question the play does not ask for is answered
# "not yet".
settle() {
  local rounds=0
  while active Dialogue/Box; do
    ((++rounds < 400)) && step_box Choice1 || return 1
  done
}
await_choice() {  # the lines before a question tapped away, up to the question
  local rounds=0
  until active Dialogue/Box/Choices/Choice0; do
    if active Dialogue/Box; then
      ((++rounds < 400)) && step_box Choice0 || return 1
    else
      ((++rounds < 400)) && send "frames 6" || return 1
    fi
  done
}
# One line of the play. Once the game has been started again, the disk may hold work that the
# one-go play does later (a part killed half-way keeps what it saved): a tap on what is then not
# shown, or a drag of what is no longer there (a toy already on the shelf), is passed over (a
# failed line would end the game), and the part's test on the record still decides.
restarted=
play() {  # play LINE
  local what=${1#* }
  what=${what%% *}
  if [ -n "$restarted" ]; then
    case $1 in
      "tap "*) active "$what" || { passed_over "$1"; return; } ;;
      "drag "*) present "$what" || { passed_over "$1"; return; } ;;
    esac
  fi
  send "$1"
}
passed_over() {  # passed_over LINE: false when the look at the object failed (the game has ended)
  [[ $reply == *'"ok":true'* ]] || return 1
  echo "passed over, not shown: $1"
}
present() {  # present PATH: whether the object is there and shown (its parent must exist)
  send "dump tree ${1%/*}" && [[ $reply == *"\"path\":\"$1\",\"name\":\"${1##*/}\",\"active\":\"true\""* ]]
}
# Killed before its first save (the welcome's language), the game starts afresh.
unsaved() {
  [ ! -e "$record" ] && ((seen_done < 0))
}
done_on_disk() {  # done_on_disk PART
  jq -e "${preds[$1]}" "$record" >/dev/null 2>&1
}

kind_of() {  # kind_of LINE: what the play does with it (into $kind): skip, choice, answer or act
  case $1 in
    "" | expect* | screenshot* | quit | "waituntil Dialogue/Box active "* | "waituntil Dialogue/Box/Panel/Next "* | "tap Dialogue/Box")
      kind=skip ;;
    "waituntil Dialogue/Box/Choices/Choice0 "*) kind=choice ;;
    "tap Dialogue/Box/Choices/"*) kind=answer ;;
    *) kind=act ;;
  esac
}
welcome_acts=0
while IFS= read -r line; do
  kind_of "$line"
  [ $kind = act ] && welcome_acts=$((welcome_acts + 1))
done <<<"${parts[0]}"
kills=$((6 + RANDOM % 3)) count=0 next_kill=$((1 + RANDOM % welcome_acts)) seen_done=-1
declare -A starts=()
start
part=0
while ((part < ${#parts[@]})); do
  starts[$part]=$((${starts[$part]:-0} + 1))
  ((starts[$part] <= 5)) || fail "part $part (${preds[$part]}) did not get done in five starts"
  killed= failed=
  while IFS= read -r line; do
    kind_of "$line"
    case $kind in
      skip) continue ;;
      choice) await_choice || { failed=$line; break; } ;;
      answer) send "$line" || { failed=$line; break; } ;;
      act)
        settle || { failed="the guide's lines before: $line"; break; }
        if ((next_kill >= 0 && ++count >= next_kill)); then
          if ((RANDOM % 2)); then
            # While the game waits for its next line: the disk holds what memory holds.
            play "$line" || { failed=$line; break; }
            send "dump record" || { failed="dump record"; break; }
            memory=$reply
            stop
            if ! unsaved; then
              differ=$(jq -n --argjson a "$memory" --slurpfile b "$record" -r \
                '[$a | keys[] as $k | select(($k | IN($timers[])) == false and $a[$k] != $b[0][$k]) | $k]
                 | join(", ")' --argjson timers '["CurrentTime", "waitForFoodBankTimer"]') ||
                fail "the record on disk does not read after a kill"
              [ -z "$differ" ] || fail "after \"$line\" the record on disk differs from memory in: $differ"
            fi
            echo "killed waiting after: $line"
          else
            echo "$line" >&3 2>/dev/null || true
            stop
            unsaved || jq -e . "$record" >/dev/null 2>&1 || fail "the record on disk does not read after a kill"
            echo "killed during: $line"
          fi
          killed=1
          break
        fi
        play "$line" || { failed=$line; break; }
        ;;
    esac
  done <<<"${parts[$part]}"
  if [ -z "$killed$failed" ]; then
    send "frames 1" && send "dump record" || fail "the game stopped after part $part"
    jq -e "${preds[$part]}" <<<"$reply" >/dev/null || fail "part $part ends without ${preds[$part]}"
    seen_done=$part
    part=$((part + 1))
    continue
  fi
  [ -n "$failed" ] && { echo "failed, restarting: $failed ($reply)"; stop; }
  if [ -n "$killed" ]; then
    kills=$((kills - 1))
    next_kill=$( ((kills > 0)) && echo $((count + 15 + RANDOM % 90)) || echo -1)
  fi
  for ((p = 0; p <= seen_done; p++)); do
    done_on_disk $p || fail "a kill undid part $p (${preds[$p]})"
  done
  start
  restarted=1
  send "frames 1" || fail "the game does not start again"
  part=0
  while ((part < ${#parts[@]})) && done_on_disk $part; do part=$((part + 1)); done
  echo "started again at part $part (${preds[$part]:-the end})"
done
send "quit" || true
wait "$pid" 2>/dev/null || true
pid=
exec 3>&- 4<&-
jq -e '.tutorialIndex == 20 and .daysCount == 13 and all(.UnlockedBuilding[]; .)
  and .bodyIndex == 2 and .savingsCoins >= 50
  and (.playerShelf.InventoryItems.m_keys | index(9) and index(10))
  and (.playerGalleryItems.itemsHolderList.m_keys | index(6))
  and (.playerDonatedItems.itemsHolderList.m_keys | index(7))' "$record" >/dev/null ||
  fail "the end is not the story's: $(cat "$record")"
echo "the game reached its end through every kill"
