#!/usr/bin/env bash
# Runs one play script headless against a fresh data folder:
#   run.sh KINDTOWN CONTENT SCRIPT [options...]
set -euo pipefail
game=$1 content=$2 script=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$game" --headless --offline --seed 1 --content "$content" --data-dir "$data" --script "$script" "$@"
