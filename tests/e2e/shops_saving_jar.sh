#!/usr/bin/env bash
# Saving 5 at a time toward the 50-coin doll: shops_saving_jar.sh KINDTOWN CONTENT
#   - a half financial star at 10, 20, 30 and 40 coins in the jar (each fifth from 20 % to 80 %),
#     none in between;
#   - each fifth pays once: taking coins out and putting them back, or closing the game, pays
#     nothing again;
#   - at 50 the doll arrives in the inventory, with its own stars and its journal lines, and the
#     jar starts over; the jar half full is screenshot when KT_SHOTS names a folder.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jar=Town/Panels/Screens/GiftShopPanel/Jar
save="tap $jar/InProgress/Save"
out="tap $jar/InProgress/TakeOut"
play() {  # play NAME LANG: runs NAME.script with the data folder $work/data
  "$game" --headless --offline --seed 1 --lang "$2" --content "$content" --data-dir "$work/data" \
    --script "$work/$1.script" >"$work/$1.out" 2>"$work/$1.err" || { echo "run $1 failed:"; cat "$work/$1.out"; exit 1; }
}
shot() { [ -n "${KT_SHOTS:-}" ] && echo "screenshot $KT_SHOTS/$1.png" || true; }
mkdir "$work/data"
cp -r "$(dirname "$0")/steps" "$work/steps"
{
  echo "include steps/new_game.script"
  cat <<SCRIPT
# A chocolate first (the gift shop opens once something is bought), then the gift shop.
tap Town/City/Buildings/Market
waituntil Town/Panels/Screens/MarketPanel y 140 10
waituntil Dialogue/Box active true 3
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
waituntil Dialogue/Box active false 2
tap Town/Panels/Screens/MarketPanel/Goods/EdibleRow/Market_Chocolate
waituntil Town/AcquireItem/Main group.alpha 1 2
tap Town/AcquireItem/Main/Continue
waituntil Dialogue/Box active true 2
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
frames 1
expect Dialogue/Box active false
tap Town/Panels/Screens/MarketPanel/Frame/Close
waituntil Town/Panels/Screens/MarketPanel active false 3
tap Town/City/Buildings/GiftShop
waituntil Town/Panels/Screens/GiftShopPanel y 90 10
waituntil Dialogue/Box active true 3
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
frames 1
expect Dialogue/Box active false
expect record currentCoins 55
expect $jar/ConfirmItem/Confirm/Text text "Select the item you want to save for"
tap Town/Panels/Screens/GiftShopPanel/Goods/GoodsRow/Giftshop_Doll
expect $jar/ConfirmItem/Confirm/Text text "Start Saving 50 For Doll"
tap $jar/ConfirmItem/Confirm
expect $jar/InProgress active true
expect Town/Panels/Screens/GiftShopPanel/Goods/GoodsRow/Giftshop_Doll interactable false
$save
expect record financialAwarenessBar 0
$save
expect record financialAwarenessBar 0.5
expect journal activityListData/12 "F"
expect journal activityListData/13 "0.5"
$save
expect record financialAwarenessBar 0.5
$save
expect record financialAwarenessBar 1
# Out and back in: the fifths already paid pay nothing.
$out
$out
expect record currentCoins 45
expect $jar/InProgress/Saved text "10"
$save
$save
expect record financialAwarenessBar 1
$save
expect record financialAwarenessBar 1
expect $jar/Jar/Fill fillAmount 0.5
expect record savingItemInfo/CurrentSavingAmount 25
$(shot jar_half_en)
quit
SCRIPT
} >"$work/first.script"
play first en

# After a restart, the same goal, coins and fill; the fifths paid stay paid.
cat >"$work/second.script" <<SCRIPT
frames 1
tap Town/City/Buildings/GiftShop
waituntil Town/Panels/Screens/GiftShopPanel y 90 10
waituntil Dialogue/Box active true 3
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
tap Dialogue
frames 1
expect Dialogue/Box active false
expect $jar/InProgress active true
expect $jar/ItemName text "Doll"
expect $jar/InProgress/Saved text "25"
expect $jar/InProgress/Target text "50"
expect $jar/InProgress/Amount text "5"
expect $jar/Jar/Fill fillAmount 0.5
$out
$save
expect record financialAwarenessBar 1
$save
expect record financialAwarenessBar 1.5
$save
$save
expect record financialAwarenessBar 2
$save
expect record financialAwarenessBar 2
# Full: the doll arrives with its own stars, and the jar starts over.
$save
expect record playerInventory/InventoryItems/m_keys/0 17
expect record financialAwarenessBar 2.5
expect record currentCoins 5
expect record savingsCoins 50
expect record savingItemInfo/isCurrentlySaving false
expect $jar/ConfirmItem active true
expect $jar/Jar/Fill fillAmount 0
expect Town/Panels/Screens/GiftShopPanel/Goods/GoodsRow/Giftshop_Doll interactable true
waituntil Town/AcquireItem/Main group.alpha 1 2
dump journal
quit
SCRIPT
play second en
# The gift's journal lines, in both languages, close the journal.
grep -q '"You Saved For Doll"\]' "$work/second.out" || { echo "no English line for the doll"; exit 1; }
grep -q '" لقد حفظت المال من اجل دمية"\]' "$work/second.out" || { echo "no Arabic line for the doll"; exit 1; }
