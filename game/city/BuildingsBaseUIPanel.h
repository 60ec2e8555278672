#pragma once
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BasePanel.h"
#include "game/city/BuildingType.h"

namespace kt {

class GameObject;

// The frame of a building's panel: its title in the record's language and a close button that
// closes whatever is open. Its contents are filled by the subsystem the building belongs to.
// Parts, found by name under its object:
//   Frame/TitleEng      shown in English
//   Frame/TitleArabic   shown in Arabic
//   Frame/Close         a Button
class BuildingsBaseUIPanel : public BasePanel {
 public:
  static constexpr const char* kTitleEng = "Frame/TitleEng";
  static constexpr const char* kTitleArabic = "Frame/TitleArabic";
  static constexpr const char* kClose = "Frame/Close";

  // The building this panel belongs to.
  BuildingType _type = BuildingType::Family_House;

  void Open() override;
  void ResetView() override {}
  virtual void OnBuildingOpen();

 protected:
  void OnCreated() override;

 private:
  Ref<GameObject> titleEng_;
  Ref<GameObject> titleArabic_;
  Subscription close_;
};

}  // namespace kt
