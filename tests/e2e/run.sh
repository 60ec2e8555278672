#!/usr/bin/env bash
# Runs one play script headless against a fresh data folder, in the folder that keeps its
# screenshots:
#   run.sh KINDTOWN CONTENT SCRIPT ARTEFACTS [options...]
set -euo pipefail
game=$1 content=$2 script=$3 artefacts=$4
shift 4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -rf "$artefacts"
mkdir -p "$artefacts"
cd "$artefacts"
"$game" --headless --offline --seed 1 --content "$content" --data-dir "$data" --script "$script" "$@"
