#!/usr/bin/env bash
# Online play against a real kindtown-server started here (SQLite in a temporary folder, a free
# port of 127.0.0.1): online.sh KINDTOWN CONTENT SERVER SLOW_PROXY
#   - a first launch signs in; the child renames on the friends screen; another child adds them
#     by name, sees their statistics, and finds themselves on the leaderboard, also below the top;
#   - the operator sets the theme and the town wears it on its next start, for every theme;
#   - the server down at start: the town comes up offline, and the error is in the log;
#   - the server stopped mid-session: play goes on, errors go to the log, the next start signs in;
#   - a server whose answers are held 5 s: the frames go on meanwhile, and the sign-in still comes.
# Screenshots go to KT_SHOTS_DIR when it is set. The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2 server=$3 proxy=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
  # Only the jobs still running: a pid already waited for may belong to another program by now.
  local running
  running=$(jobs -pr)
  [ -z "$running" ] || kill $running 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KT_KEEP_WORK:-}" ] && trap - EXIT
shots=${KT_SHOTS_DIR:-$work/shots}
mkdir -p "$shots" "$work/server"
cp -r "$here/steps" "$work/"
export KT_OPERATOR_KEY=e2e-operator-key

start_server() {  # start_server [PORT]: the server on that port (a free one without), its port in $port
  : >"$work/server.log"
  "$server" --listen "127.0.0.1:${1:-0}" --data-dir "$work/server" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    port=$(grep -o '"event":"listening"[^}]*"port":[0-9]*' "$work/server.log" | grep -o '[0-9]*$' || true)
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not start:"; cat "$work/server.log"; exit 1
}
stop_server() { kill "$server_pid"; wait "$server_pid" || true; }
set_theme() {
  "$here/../../scripts/server" --set-theme "$1" "http://127.0.0.1:$port" >/dev/null ||
    { echo "the theme $1 was not set"; exit 1; }
}
record() {  # record DATA NAME: a record past the tutorial, named NAME, in English
  mkdir -p "$work/$1"
  printf '{"firstTimePlay":false,"isArabic":false,"playerName":"%s","currentCoins":%s,"daysCount":8,"currentStoryEvent":16,"tutorialIndex":20}' \
    "$2" "${3:-60}" >"$work/$1/PlayerData"
}
play() {  # play DATA NAME [options]: NAME.script on that data folder against the server
  local data=$1 name=$2
  shift 2
  "$game" --headless --seed 1 --content "$content" --data-dir "$work/$data" --script "$work/$name.script" \
    --server "http://127.0.0.1:$port" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    { echo "run $name failed:"; cat "$work/$name.out"; grep -v '^INFO' "$work/$name.err" | tail -20; exit 1; }
}
signed_in() {
  echo "waitreal Town/Online/FriendsButton active true"
  echo "waitreal LoadingScreen active false"
}
friends=Town/Online/Friends/Panel
board=Town/Online/Leaderboard/Panel

start_server

# A first launch: the welcome, then the sign-in with its popup and the welcome's name on the
# server, then a new name chosen on the friends screen.
mkdir -p "$work/omar"
cat >"$work/omar_first.script" <<SCRIPT
include steps/welcome.script
waitreal LoadingScreen/SuccessPanel active true
expect LoadingScreen/SuccessPanel/Message text "Player logged in"
frames 2
screenshot $shots/signin-success-en.png
waitreal LoadingScreen active false
include steps/first_words.script
tap Town/Online/FriendsButton
waitreal LoadingScreen active false
expect $friends/MyName text "Sami"
tap $friends/NameField
key Backspace
key Backspace
key Backspace
key Backspace
type Omar
key Return
tap $friends/NameButton
waitreal $friends/MyName text "Omar"
expect record playerName "Omar"
quit
SCRIPT
play omar omar_first --lang en

# Another child takes the name another child has, is told so, and keeps their own.
record sara Sara 75
cat >"$work/sara_taken.script" <<SCRIPT
$(signed_in)
tap Town/Online/FriendsButton
waitreal LoadingScreen active false
expect $friends/MyName text "Sara"
tap $friends/NameField
key Backspace
key Backspace
key Backspace
key Backspace
type OMAR
tap $friends/NameButton
waitreal $friends/NameTaken active true
waitreal LoadingScreen active false
expect $friends/NameTaken/English active true
expect record playerName "Sara"
frames 2
screenshot $shots/friends-name-taken-en.png
quit
SCRIPT
play sara sara_taken

# Then adds Omar by name, sees his statistics, and finds herself on the leaderboard.
cat >"$work/sara_friends.script" <<SCRIPT
$(signed_in)
tap Town/Online/FriendsButton
waitreal LoadingScreen active false
tap $friends/FriendName
type omar
tap $friends/AddButton
waitreal LoadingScreen/SuccessPanel active true
expect LoadingScreen/SuccessPanel/Message text "Friend added"
waitreal $friends/Cards/FriendCard/Name text "Omar"
waitreal LoadingScreen active false
tap $friends/Cards/FriendCard
expect $friends/Info active true
expect $friends/Info/Coins/Value text "60"
expect $friends/Info/DaysSpent/Value text "1"
frames 2
screenshot $shots/friends-en.png
tap $friends/CloseButton
tap Town/Online/LeaderboardButton
waitreal $board/OwnPlace active true
expect $board/OwnPlace/PlayerName text "Sara"
expect $board/OwnPlace/Place text "1"
expect $board/Board/First/Cell/PlayerName text "Sara"
expect $board/Board/First/Cell/Medals/Gold active true
expect $board/Filters/Coins/Chosen active true
frames 2
screenshot $shots/leaderboard-en.png
tap $board/Filters/DaysSpent
waitreal $board/OwnPlace/Value text "8"
expect $board/Filters/DaysSpent/Chosen active true
expect $board/Filters/Coins/Chosen active false
quit
SCRIPT
play sara sara_friends

# The same screens in Arabic; the Arabic child is below Sara and Omar on the coins board.
mkdir -p "$work/huda"
printf '{"firstTimePlay":false,"isArabic":true,"playerName":"هدى","currentCoins":5,"daysCount":3,"currentStoryEvent":16,"tutorialIndex":20}' \
  >"$work/huda/PlayerData"
cat >"$work/huda.script" <<SCRIPT
waitreal LoadingScreen/SuccessPanel active true
expect LoadingScreen/SuccessPanel/Message text "تم الدخول"
frames 2
screenshot $shots/signin-success-ar.png
waitreal LoadingScreen active false
tap Town/Online/FriendsButton
waitreal LoadingScreen active false
expect $friends/Title/Arabic active true
tap $friends/FriendName
type Sara
tap $friends/AddButton
waitreal LoadingScreen/SuccessPanel/Message text "تمت إضافة الصديق"
waitreal $friends/Cards/FriendCard/Name text "Sara"
waitreal LoadingScreen active false
tap $friends/Cards/FriendCard
expect $friends/Info/Coins/Value text "75"
frames 2
screenshot $shots/friends-ar.png
tap $friends/FriendName
type Nobody
tap $friends/AddButton
waitreal LoadingScreen/FailedPanel/Message text "لم تتم الإضافة"
frames 2
screenshot $shots/friends-add-failed-ar.png
waitreal LoadingScreen active false
tap $friends/CloseButton
tap Town/Online/LeaderboardButton
waitreal $board/OwnPlace active true
expect $board/OwnPlace/Place text "3"
expect $board/OwnPlace/Value text "5"
frames 2
screenshot $shots/leaderboard-ar.png
quit
SCRIPT
play huda huda

# The operator's theme dresses the town on its next start.
cat >"$work/theme_plain.script" <<SCRIPT
$(signed_in)
expect Town/City/Decorations/Garland image.picture "themes/bunting_plain"
frames 2
screenshot $shots/town-default.png
quit
SCRIPT
play sara theme_plain
for theme in Ramadan Eid Christmas SavingDay; do
  set_theme "$theme"
  case $theme in
    Ramadan) check="expect Town/City/Decorations/Garland/RamadanTheme active true" ;;
    Eid) check='expect Town/City/Decorations/Garland image.picture "themes/eid_garland"' ;;
    Christmas) check='expect Town/City/StreetLights/Post0/ChristmasTheme active true' ;;
    SavingDay) check="expect Town/City/Decorations/Garland/SavingDayTheme active true" ;;
  esac
  cat >"$work/theme_$theme.script" <<SCRIPT
$(signed_in)
$check
frames 2
screenshot $shots/town-$theme.png
quit
SCRIPT
  play sara "theme_$theme"
done
set_theme Default

# The server down at start: the town comes up offline, the failure in the log.
stop_server
mkdir -p "$work/offline"
cat >"$work/down.script" <<SCRIPT
include steps/welcome.script
frames 1
expect LoadingScreen/LoadingPanel active true
waitreal LoadingScreen active false
include steps/first_words.script
expect Town/Online/FriendsButton active false
expect LoadingScreen active false
frames 2
screenshot $shots/town-server-down.png
quit
SCRIPT
play offline down --lang en
grep -q "Couldn't login with Android device Id due to" "$work/down.err" ||
  { echo "the failed sign-in was not logged"; exit 1; }

# The server stopped mid-session: play goes on and the errors are logged.
start_server "$port"
mkfifo "$work/lines"
"$game" --headless --seed 1 --content "$content" --data-dir "$work/sara" --script - \
  --server "http://127.0.0.1:$port" <"$work/lines" >"$work/mid.out" 2>"$work/mid.err" &
game_pid=$!
exec 3>"$work/lines"
signed_in >&3
for _ in $(seq 200); do
  grep -q '"waitreal":"LoadingScreen active"' "$work/mid.out" && break
  sleep 0.1
done
stop_server
cat >&3 <<SCRIPT
call MakeCoinsDonation 5
tap Town/Online/FriendsButton
waitreal LoadingScreen active false 15
frames 120
expect record currentCoins 70
expect Town/HUD/CoinCounter/CoinsText text "70 EGP"
quit
SCRIPT
exec 3>&-
wait "$game_pid" || { echo "the game did not play on:"; cat "$work/mid.out"; exit 1; }
grep -q "Failed to retrieve friendlist due to" "$work/mid.err" || { echo "the failed fetch was not logged"; exit 1; }
grep -q "^ERROR: The server could not be reached" "$work/mid.err" || { echo "the failed upload was not logged"; exit 1; }

# The next start signs in again.
start_server "$port"
cat >"$work/again.script" <<SCRIPT
$(signed_in)
quit
SCRIPT
play sara again

# Answers held 5 s: the frames go on while the sign-in waits, and it still comes.
proxy_port_file="$work/proxy.port"
"$proxy" "$port" 5000 >"$proxy_port_file" &
for _ in $(seq 50); do [ -s "$proxy_port_file" ] && break; sleep 0.1; done
slow=$(cat "$proxy_port_file")
cat >"$work/slow.script" <<SCRIPT
frames 120
expect LoadingScreen/LoadingPanel active true
expect Town/Online/FriendsButton active false
waitreal Town/Online/FriendsButton active true 20
quit
SCRIPT
"$game" --headless --seed 1 --content "$content" --data-dir "$work/sara" --script "$work/slow.script" \
  --server "http://127.0.0.1:$slow" >"$work/slow.out" 2>"$work/slow.err" ||
  { echo "run slow failed:"; cat "$work/slow.out"; exit 1; }
echo "online play: signed in, friends, leaderboard, themes, and offline when the server is not there"
