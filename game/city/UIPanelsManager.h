#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/city/BuildingType.h"
#include "game/core/StoryEventType.h"

namespace kt {

class BasePanel;
class BuildingsBaseUIPanel;
class CanvasGroup;
class GameObject;
class Label;

// Opens a building's panel when the walker reaches the building last tapped, keeps the town
// behind a tap blocker and the day clock stopped while it is open, closes it, and plays the
// new-day fade, which shows the new day's number and pays the allowance. Parts, found by name
// under its object:
//   Blocker              an Image with a CanvasGroup, over the town and under the panels
//   Fade                 a CanvasGroup over everything: the new-day fade
//   Fade/Caption         moves in from below and out upwards
//   Fade/Caption/DaysCount  a Label: captionEng or captionArabic and the day's number
//   Inventory            a BasePanel beside the panels that need it (optional)
// Every BuildingsBaseUIPanel below its object is the panel of its building type.
class UIPanelsManager : public SingleInstance<UIPanelsManager> {
 public:
  static constexpr const char* kBlocker = "Blocker";
  static constexpr const char* kFade = "Fade";
  static constexpr const char* kCaption = "Fade/Caption";
  static constexpr const char* kDaysCount = "Fade/Caption/DaysCount";
  static constexpr const char* kInventory = "Inventory";

  std::string captionEng = "Day";
  std::string captionArabic = "اليوم";

  // Raised with the story cue of a panel that opened or closed (also handed to the story
  // manager), and with the block a closed booth plays.
  Event<StoryEventType> OnStoryCue;
  Event<StoryEventType> OnForcedStoryBlock;

  // Raised with the panel of the building tapped, as the child sets off for it.
  Event<BasePanel&> OnPanelChosen;

  // Records the building last tapped; opens nothing.
  void OpenPanel(BuildingType type);
  void OnGirlReachedTheBuilding();
  void CloseCurrentOpenedPanel();
  // Slides that type's panel and the inventory out and saves; the clock stays stopped.
  void ClosePanel(BuildingType type);
  void OpenInventory();
  void CloseInventory();
  void HideImageBlocker();
  void StartDayFadingEffect();

  BasePanel* CurrentOpenedPanel() const { return currentOpenedPanel_; }
  BasePanel* PanelOf(BuildingType type) const;
  BuildingType CurrentTargetType() const { return currentTargetType_; }

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  static std::optional<StoryEventType> CueOf(BuildingType type);
  // False, with the booth's story block played, when the booth is closed for today.
  bool BoothOpens(BuildingType type);
  void ShowBlocker();
  void Tell(StoryEventType cue);
  void Force(StoryEventType block);
  static void Save();
  void FadeOut();
  void FadeEnd();

  Ref<GameObject> blocker_;
  Ref<CanvasGroup> fade_;
  Ref<GameObject> caption_;
  Ref<Label> daysCount_;
  BasePanel* inventory_ = nullptr;
  BasePanel* currentOpenedPanel_ = nullptr;
  BuildingType currentTargetType_ = BuildingType::Family_House;
  Vec2 captionStart_;
  Subscription dayReset_;
  // The panels found by the last search of the tree, by type (a search walks the whole town).
  mutable std::map<BuildingType, Ref<BuildingsBaseUIPanel>> panels_;
};

}  // namespace kt
