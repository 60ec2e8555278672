#!/usr/bin/env bash
# The market shows more goods on a later day: market_opens_by_day.sh KINDTOWN CONTENT
#   day 1: three foods and two other goods can be bought, the ice cream and the story book are locked;
#   day 2 (the same record a day on): four foods and three goods, those two among them.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # play NAME: runs NAME.script on an English device with the data folder of the test
  "$game" --headless --offline --seed 1 --lang en --content "$content" --data-dir "$work/data" \
    --script "$work/$1.script" >"$work/$1.out" 2>"$work/$1.err" || { echo "run $1 failed:"; cat "$work/$1.out"; exit 1; }
}
goods=Town/Panels/Screens/MarketPanel/Goods
visit() {  # visit DAY ICE_CREAM BOOK: the market on that day, and whether the two can be bought
  printf '{"firstTimePlay":false,"isArabic":false,"daysCount":%s,"currentCoins":60,%s}' "$1" \
    '"currentStoryEvent":22,"tutorialIndex":20,"UnlockedBuilding":[true,true,true,true,true,true,true,false,false,false,false]' \
    >"$work/data/PlayerData"
  cat >"$work/day$1.script" <<SCRIPT
frames 2
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Town/City/Buildings/Market
waituntil Town/Panels/Screens/MarketPanel y 140 12
expect $goods/EdibleRow/Market_Sandwich button.interactable true
expect $goods/EdibleRow/Market_IceCream button.interactable $2
expect $goods/EdibleRow/Market_Juice button.interactable false
expect $goods/GoodsRow/Market_ColoringBook button.interactable true
expect $goods/GoodsRow/Market_Book button.interactable $3
expect $goods/GoodsRow/Market_BuildingBlocks button.interactable false
quit
SCRIPT
  play "day$1"
}
mkdir "$work/data"
visit 1 false false
visit 2 true true
echo "the market opens more goods day by day"
