#pragma once
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/ActionsCategories.h"
#include "game/core/ItemCategory.h"
#include "game/core/StoryEventType.h"

namespace kt {

class Image;

// The wellbeing bar: three value icons, dimmed at each day rollover and lit when the player
// does something for that value that day (donating lights community, putting an item in the
// gallery lights joy; nothing lights financial). It also applies a donated or exhibited item's
// bar effects to the record. The icons keep the colour the scene gave them until the first
// rollover or item event.
//
// At the first frame it follows the day clock's rollover (when the game manager and the clock
// exist). The transaction manager's item events reach it through ListenToItemEvents.
//
// Its parts, looked up below its object when it is created unless set before:
//   img_joy, img_community, img_financial   the icons
//   _JbImage, _CbImage, _FbImage            optional filled bar images for UpdateBarProgressUI
class HealthBar : public Component {
 public:
  using ItemEvent = Event<StoryEventType, ItemCategory>;

  static constexpr Color kLitColor{1, 1, 1, 1};

  HealthBar() = default;

  Ref<Image> _JbImage;
  Ref<Image> _CbImage;
  Ref<Image> _FbImage;
  Ref<Image> img_joy;
  Ref<Image> img_community;
  Ref<Image> img_financial;
  Color dimmedColor{0.55f, 0.55f, 0.55f, 0.7f};

  // Follows the transaction manager's item events until this bar is destroyed or listens to
  // others. Buying an item changes nothing here, so that event is not among them.
  void ListenToItemEvents(ItemEvent& donated, ItemEvent& addedToGallery);

  void OnItemDonated(StoryEventType storyEvent, ItemCategory category);
  void OnItemAddedToGallery(StoryEventType storyEvent, ItemCategory category);
  void OnDayReset();
  void UpdateBarProgressUI(float joyProgress, float communityProgress, float financialProggress);
  // Lit (white) or dimmed; Empty and unknown values change nothing.
  void SetActionState(ActionsCategories actionValue, bool isEnabled);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  // The item's bar effects, applied to the record.
  static void ApplyItemEffects(ItemCategory category);

  Subscription dayReset_;
  Subscription donated_;
  Subscription addedToGallery_;
};

}  // namespace kt
