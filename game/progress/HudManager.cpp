/*
 * Keeps the coins, the day, the dial and the night colours on screen in step with the record and
 * the day clock. Creation finds the parts; the first frame writes the current values and
 * subscribes, and from then on the callbacks drive the same setters. One tick updates the dial,
 * its picture, the tint and the lights together. The setters test their parts, so a missing label
 * or image costs just its own display.
 */
#include "game/progress/HudManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void HudManager::OnInstanceCreated() {
  const ScreenParts parts(Owner(), "HudManager");
  parts.Fill(CoinsText, kCoinsText);
  parts.Fill(DayText, kDayText);
  parts.Fill(DayTextArabic, kDayTextArabic);
  parts.Fill(img_timeFill, kTimeFill);
  parts.Fill(targetImageFill, kTargetImageFill);
  const GameObject* tint = nightModeImage ? nullptr : MapPart(nightModePath);
  // Fill looks a part up by name below a given object, so it gets the parent of the part found and
  // the part's own name.
  if (tint) ScreenParts(*tint->Parent(), "HudManager").Fill(nightModeImage, tint->Name());
  const GameObject* lights = lightsImages.empty() ? MapPart(lightsPath) : nullptr;
  if (lights) ScreenParts(*lights->Parent(), "HudManager").FillChildren(lightsImages, lights->Name());
  // Laid over the whole town, the tint must not take its taps.
  if (nightModeImage) nightModeImage->raycastTarget = false;
  for (const Ref<Image>& light : lightsImages) {
    if (light) light->raycastTarget = false;
  }
}

GameObject* HudManager::MapPart(const std::string& path) const {
  if (GameObject* own = Owner().Find(path)) return own;
  if (GameObject* beside = ScreenParts::FindAbove(Owner(), path)) return beside;
  Log::Warning("HudManager on " + Owner().Path() + ": no part at " + path + "; it stays as drawn");
  return nullptr;
}

void HudManager::OnFirstFrame() {
  if (GameManager::Instance) {
    PlayerData& record = *GameManager::Instance->PlayerData;
    coins_ = record.OnUpdatePlayerCoins.Subscribe([this](std::int32_t coins) { SetCoinsText(coins); });
    // The present amount is written once here; later amounts arrive through the subscription.
    SetCoinsText(record.CurrentCoins());
    UpdateDays(record.DaysCount());
  }
  if (!TimeManager::Instance) {
    Log::Warning("HudManager: no day clock; the dial and the tint stand still");
    // The coins and the day are set up by now, so a town without a clock still shows them.
    return;
  }
  tick_ = TimeManager::Instance->TickEvent.Subscribe([this](float ratio) { UpdateTime(ratio); });
  if (updateDayOnRollover && GameManager::Instance) {
    rollover_ = TimeManager::Instance->OnDayReset.Subscribe([this] {
      // Once this frame's listeners are done, the record's own has surely counted the new day.
      GetScene()->System<Scheduler>().After(Owner(), 0, [this] {
        // Looked up again because this runs later than the test around the subscription, and the
        // manager may be gone by then.
        if (GameManager::Instance) UpdateDays(GameManager::Instance->PlayerData->DaysCount());
      });
    });
  }
}

void HudManager::OnInstanceDestroyed() {
  // The callbacks capture this, so they are dropped before the display goes away.
  coins_.Reset();
  tick_.Reset();
  rollover_.Reset();
}

void HudManager::SetCoinsText(std::int32_t coins) {
  if (CoinsText) CoinsText->SetText(std::to_string(coins) + " EGP");
}

void HudManager::UpdateDays(std::int32_t day) {
  if (DayText) DayText->SetText("Day " + std::to_string(day));
  if (DayTextArabic) DayTextArabic->SetText("اليوم " + std::to_string(day));
}

void HudManager::UpdateTime(float ratio) {
  const float r = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
  const float fill = 1 - r;
  if (img_timeFill) img_timeFill->fillAmount = fill;
  // A ratio of 0.25 leaves a fill of 0.75 and the sun. At exactly 0.5 the fill is not above the
  // limit, so the moon already shows.
  if (targetImageFill) targetImageFill->picture = fill > 0.5f ? sunPicture : moonPicture;
  // Takes the elapsed fraction, not the fill, because the gradient runs from the start of the day
  // to its end.
  const Color tint = dayColor.Evaluate(r);
  if (nightModeImage) nightModeImage->color = tint;
  // With no alpha the lights keep the colour they last had.
  if (tint.a <= 0 || lightsImages.empty() || !lightsImages.front()) return;
  // The lights share the first one's red, green and blue and the tint's alpha, so lights drawn in
  // different colours become alike at the first tick with a visible tint.
  const Color first = lightsImages.front()->color;
  for (const Ref<Image>& light : lightsImages) {
    if (light) light->color = {first.r, first.g, first.b, tint.a};
  }
}

}  // namespace kt
