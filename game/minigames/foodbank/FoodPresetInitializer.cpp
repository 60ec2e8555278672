/*
 * Shows a preset's boxes, stars and seconds on its labels and hands the same three values to the
 * food bank when pressed. The labels are found once at creation but written on each showing.
 */
#include "game/minigames/foodbank/FoodPresetInitializer.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/foodbank/FoodBank.h"

namespace kt {

const ComponentFields<FoodPresetInitializer>& FoodPresetInitializer::Fields() {
  using P = FoodPresetInitializer;
  // The lower limits rule out a game with no boxes or no time, while a reward of 0 is allowed.
  static const auto fields = ComponentFields<P>()
                                 .Field("numberOfBoxes", &P::numberOfBoxes, IntValue{1, 20})
                                 .Field("starsReward", &P::starsReward, FloatValue{0, 10})
                                 .Field("time", &P::time, FloatValue{1, 3600});
  return fields;
}

std::unique_ptr<Component> FoodPresetInitializer::Clone() const {
  return Fields().Clone(*this);
}

void FoodPresetInitializer::OnCreated() {
  const ScreenParts parts(Owner(), "FoodPresetInitializer");
  const char* languages[] = {"English", "Arabic"};
  // Index 0 is English and 1 Arabic in each array. Labels may be missing, so OnShown checks each
  // one before writing.
  for (int i = 0; i < 2; ++i) {
    parts.Fill(boxes_[i], std::string("Boxes/") + languages[i], true);
    parts.Fill(stars_[i], std::string("Stars/") + languages[i], true);
    parts.Fill(time_[i], std::string("Time/") + languages[i], true);
  }
  // The values are read at the press, not here, so StartGame passes on whatever the fields hold by
  // then.
  click_ = parts.OnClick(&Owner(), "", [this] { StartGame(); });
}

void FoodPresetInitializer::OnShown() {
  const std::string boxes = std::to_string(numberOfBoxes);
  const std::string stars = StarAmountText::Format(starsReward);
  const std::string seconds = StarAmountText::Format(time);
  for (int i = 0; i < 2; ++i) {
    if (boxes_[i]) boxes_[i]->SetText(boxes);
    if (stars_[i]) stars_[i]->SetText(stars);
    if (time_[i]) time_[i]->SetText(seconds);
  }
}

// Without a FoodBank on the way up the hierarchy the press only logs a warning, naming the
// button's path so the layout can be corrected.
void FoodPresetInitializer::StartGame() {
  auto* bank = Owner().GetComponentInParent<FoodBank>();
  if (!bank) {
    Log::Warning("The preset button " + Owner().Path() + " has no food bank to start");
    return;
  }
  bank->StartGame(numberOfBoxes, starsReward, time);
}

}  // namespace kt
