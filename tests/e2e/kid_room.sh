#!/usr/bin/env bash
# The kid room by drags and taps: kid_room.sh KINDTOWN CONTENT
#   - with six kinds in the inventory, pieces go to the shelf and one comes back; the sixth kind
#     is refused by the full shelf;
#   - the game started again, and the room's own restart, show the same room; the room's button
#     opens the dressing;
#   - the room in English and Arabic is screenshot when KT_SHOTS names a folder.
# The game's output goes to files, never into a pipe.
set -euo pipefail
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
room=Town/Panels/Screens/KidRoomPanel
list=$room/Room/Inventory/List
shelf=$room/Room/Shelf
play() {  # play NAME LANG: runs NAME.script with the data folder $work/data
  "$game" --headless --offline --seed 1 --lang "$2" --content "$content" --data-dir "$work/data" \
    --script "$work/$1.script" >"$work/$1.out" 2>"$work/$1.err" || { echo "run $1 failed:"; cat "$work/$1.out"; exit 1; }
}
shot() { [ -n "${KT_SHOTS:-}" ] && echo "screenshot $KT_SHOTS/$1.png" || true; }
mkdir "$work/data"
# Past the welcome, the room open, and one each of six kinds held (two colouring books).
printf '%s' '{"firstTimePlay":false,"isArabic":false,"currentStoryEvent":10,"tutorialIndex":13,"daysCount":6,
  "UnlockedBuilding":[true,true,false,false,false,false,false,false,false,true,false],
  "playerInventory":{"InventoryItems":{"m_keys":[6,7,8,9,10,17],"m_values":[2,1,1,1,1,1]}}}' >"$work/data/PlayerData"
cat >"$work/second.script" <<SCRIPT
frames 1
tap Town/City/Buildings/KidRoom
waituntil $room y 140 10
expect Town/MiniGames/KidRoom active true
$(shot kid_room_en)
drag $list/Market_ColoringBook $shelf
drag $list/Market_ColoringBook $shelf
drag $list/Market_TicTacToeGameBoard $shelf
drag $list/Market_Book $shelf
drag $list/Market_Balloons $shelf
drag $list/Market_BuildingBlocks $shelf
expect $shelf/Market_ColoringBook/Count label.text 2
expect $shelf/Market_BuildingBlocks active true
# A sixth kind: the full shelf sends it back.
drag $list/Giftshop_Doll $shelf
wait 0.7
expect $list/Giftshop_Doll active true
expect record playerShelf/InventoryItems/m_keys [6,7,8,9,10]
expect record playerInventory/InventoryItems/m_keys [17]
$(shot kid_room_full_en)
# One back to the inventory.
drag $shelf/Market_Book $room/Room/Inventory
expect $list/Market_Book active true
expect record playerShelf/InventoryItems/m_keys [6,7,9,10]
quit
SCRIPT
play second en
cat >"$work/third.script" <<SCRIPT
frames 1
tap Town/City/Buildings/KidRoom
waituntil $room y 140 10
expect $shelf/Market_ColoringBook/Count label.text 2
expect record playerShelf/InventoryItems/m_keys [6,7,9,10]
expect $list/Market_Book active true
expect $list/Giftshop_Doll active true
# The room's own restart plays a fresh room over the same record.
tap $room/Room/Restart
waituntil $room y 140 10
expect Town/MiniGames/KidRoom active true
expect $shelf/Market_ColoringBook/Count label.text 2
expect record playerShelf/InventoryItems/m_keys [6,7,9,10]
tap Town/Buttons/Pause
tap Town/PauseMenu/Panel/ArabicButton
tap Town/PauseMenu/Panel/ResumeButton
tap $room/Frame/Close
waituntil $room active false 3
tap Town/City/Buildings/KidRoom
waituntil $room y 140 10
$(shot kid_room_ar)
tap $room/Room/Dress
waituntil Town/Dressing active true 2
$(shot kid_room_dressing_ar)
quit
SCRIPT
play third en
