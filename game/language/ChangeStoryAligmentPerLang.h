#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace kt {

class PlayerData;

// Sets its label's direction, alignment and font for the record's language each time it becomes
// active: Arabic reads right to left from the top right, English from the top left.
class ChangeStoryAligmentPerLang : public Component {
 public:
  explicit ChangeStoryAligmentPerLang(const PlayerData& playerData) : playerData(playerData) {}

  std::string arabicFontAsset = "arabic";
  std::string engFontAsset = "sans";
  const PlayerData& playerData;

 protected:
  void OnShown() override;
};

}  // namespace kt
