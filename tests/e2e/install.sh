#!/usr/bin/env bash
# `cmake --install` under a fresh prefix gives a game that plays from any folder with the
# installed content, sounds and prepared pictures alone: install.sh BUILD_FOLDER
# Nothing on standard error is allowed: a content or sound folder that is not found is reported
# there.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
for file in bin/kindtown bin/kindtown-server share/kindtown/content/items.json share/kindtown/sound/index.json \
  share/kindtown/pictures/town/map.pixels; do
  [ -e "$prefix/$file" ] || { echo "the install lacks $file"; exit 1; }
done
# Each data folder carries the list of its files, for the places that cannot list a folder.
for folder in content sound pictures; do
  data=$prefix/share/kindtown/$folder
  (cd "$data" && find . -type f ! -path ./manifest.txt | sed 's|^\./||' | LC_ALL=C sort) >"$work/$folder.files"
  diff "$work/$folder.files" "$data/manifest.txt" >"$work/$folder.diff" ||
    { echo "the manifest of the installed $folder is not its files:"; cat "$work/$folder.diff"; exit 1; }
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"
printf 'wait 1\nscreenshot %s\nquit\n' "$work/first.png" >"$work/play.script"
"$prefix/bin/kindtown" --headless --offline --data-dir "$work/data" --script "$work/play.script" \
  >"$work/play.out" 2>"$work/play.err"
[ ! -s "$work/play.err" ] || { echo "the installed game complained:"; cat "$work/play.err"; exit 1; }
[ -s "$work/first.png" ] || { echo "the installed game drew nothing"; exit 1; }
grep -q '"quit":true' "$work/play.out" || { echo "the installed game did not finish its script"; exit 1; }
echo "the installed game plays from any folder"
