#!/usr/bin/env bash
# Runs one play script headless against a fresh data folder: run.sh KINDTOWN SCRIPT [options...]
set -euo pipefail
game=$1 script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$game" --headless --offline --seed 1 --data-dir "$data" --script "$script" "$@"
