#pragma once

namespace kt {

class ItemList;
struct Registrations;

// The core's part of a scene: the layout key "loadingScreen" (see LoadingScreen), the item names
// content may use ("item": an item's itemName or assetName), and the pictures the catalogue
// names. The catalogue outlives the scene.
void RegisterCore(Registrations& registrations, const ItemList& items);

}  // namespace kt
