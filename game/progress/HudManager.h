#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/progress/Gradient.h"

namespace kt {

class GameObject;
class Image;
class Label;

// The head-up display: the coins, the day in English and Arabic, the day dial that empties as
// the day passes with the sun on it for the first half and the moon after, and the night tint
// and street lights, both coloured from the day gradient.
//
// At the first frame it shows the record's coins and day and follows the record's coins; it
// follows the day clock's fraction of the day. The day shown changes when UpdateDays is called:
// by the new-day fade, or, with updateDayOnRollover, by the HUD itself at each rollover.
//
// Its parts, looked up below its object when it is created unless set before:
//   CoinCounter/CoinsText, DayPlate/English/DayText, DayPlate/Arabic/DayTextArabic   labels
//   DayDial/img_timeFill       the dial, a filled Image
//   DayDial/targetImageFill    the Image showing sunPicture or moonPicture
//   nightMode                  the tint over the town, an Image
//   lights                     the street lights: the Image of each child, in child order
// The last two belong to the map, which moves behind the HUD: each is found below the HUD or,
// failing that, below the nearest ancestor that has it.
class HudManager : public SingleInstance<HudManager> {
 public:
  static constexpr const char* kCoinsText = "CoinCounter/CoinsText";
  static constexpr const char* kDayText = "DayPlate/English/DayText";
  static constexpr const char* kDayTextArabic = "DayPlate/Arabic/DayTextArabic";
  static constexpr const char* kTimeFill = "DayDial/img_timeFill";
  static constexpr const char* kTargetImageFill = "DayDial/targetImageFill";
  static constexpr const char* kNightModeImage = "nightModeImage";
  static constexpr const char* kLightsImages = "lightsImages";

  HudManager() = default;

  Ref<Image> img_timeFill;
  Ref<Image> targetImageFill;
  Ref<Label> CoinsText;
  Ref<Label> DayText;
  Ref<Label> DayTextArabic;
  Ref<Image> nightModeImage;
  std::vector<Ref<Image>> lightsImages;
  std::string nightModePath = kNightModeImage;
  std::string lightsPath = kLightsImages;
  // Over the day, 0 its start and 1 its end; its alpha also switches the street lights.
  Gradient dayColor;
  std::string sunPicture = "hud/sun";
  std::string moonPicture = "hud/moon";
  // Shows the new day as soon as the clock rolls over, for towns without the new-day fade.
  bool updateDayOnRollover = false;

  // "{0} EGP".
  void SetCoinsText(std::int32_t coins);
  // "Day N" and "اليوم N".
  void UpdateDays(std::int32_t day);
  // ratio: the elapsed fraction of the day (clamped to 0..1; not a number counts as 0).
  void UpdateTime(float ratio);

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnInstanceDestroyed() override;

 private:
  GameObject* MapPart(const std::string& path) const;

  Subscription coins_;
  Subscription tick_;
  Subscription rollover_;
};

}  // namespace kt
