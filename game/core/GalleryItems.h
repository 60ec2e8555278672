#pragma once
#include "game/core/ItemHolder.h"

namespace kt {

// Items put in the family house's gallery.
class GalleryItems : public ItemHolder {};

}  // namespace kt
