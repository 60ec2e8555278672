#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class CanvasGroup;
class DonationProgressionListener;
class GameObject;
class Image;
class Label;
class PlayerData;
class Slider;

// The charity panel: a run of community targets, each a coin goal that donations fill; a goal
// reached sends a new tree, light post or water cooler onto the town map. Every donation gives
// half a community star, tells the story, and writes its journal line in both languages. All its
// state is in the record, so a screen built again shows the same target. Parts, found by name
// under its object (a CanvasGroup on it fades it out when a target is reached):
//   Cards              the animated cards, its children; Cards/Titles the first card's titles
//   Progress/Bar       a Slider, 0 to 1, the target's progress
//   Progress/Target    a Label, the goal's coins; Progress/Current a Label, the coins given
//   Target/Picture     an Image, the current target's picture
//   Pictures           one hidden Image per target kind (trees, light posts, water coolers)
//   Buttons            the donation buttons, each a Button with a DonationAmount
//   Blockers           one overlay per donation button, shown while the coins are below 10, 20, 30
//   AllBlocker         an overlay over the whole panel once a target is reached
//   Thanks, Close      Buttons
// The DonationProgressionListener on its object sets the goal each time it is shown.
class CharityControl : public Component {
 public:
  static constexpr float kStarsPerDonation = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr std::int32_t kBlockerStep = 10;

  bool donationCompleted = false;

  // A donation of that many coins; refused (nothing changes) when it is not above 0, when the
  // coins in hand are fewer, or while a reached target fades out.
  void Donate(std::int32_t coinsAmount);
  void ThankYouButtonClicked();
  void OnCloseButtonClicked();
  void OnDonationCompleted();

  // The progress shown, 0 to 1; 0 while the goal is not above 0.
  static float Progress(std::int32_t given, std::int32_t goal);

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;
  void OnUpdate(float dt) override;

 private:
  void UpdateProgress();
  void CoverButtons();
  void WriteJournal(std::int32_t amount) const;
  void FadeOutAndClose();

  PlayerData* record_ = nullptr;
  std::vector<Ref<GameObject>> panels_;
  Ref<GameObject> firstPanelTitles_;
  Ref<Slider> progressDonation_;
  Ref<Label> targetDonation_;
  Ref<Label> currentDonation_;
  std::vector<Ref<GameObject>> blockers_;
  Ref<GameObject> allBlocker_;
  Ref<DonationProgressionListener> donationProgressionListener_;
  Ref<Image> targetImage_;
  std::vector<Ref<Image>> donationImages_;
  std::vector<Subscription> clicks_;
  int fadeId_ = 0;
  MiniGameType previousMode_ = MiniGameType::Empty;
};

}  // namespace kt
