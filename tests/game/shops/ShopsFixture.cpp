/*
 * Holds the steps shared by the shop tests: setting up a scene from a record, opening and closing
 * panels, sending pointer input and reading back what is shown. The constructor registers the
 * game's parts with one loader, and Build then uses that loader for the shipped layouts. Build has
 * to come before the other calls, because it sets the scene and the panel manager they use. Input
 * and panel changes are followed by a few frames so that their effects can be seen by the next
 * check.
 */
#include "tests/game/shops/ShopsFixture.h"

#include <cstdlib>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/charity/CharityRegistration.h"
#include "game/city/CityRegistration.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/economy/TransactionManager.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/kidroom/KidRoomRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/progress/StarsManager.h"
#include "game/savingjar/SavingJarRegistration.h"
#include "game/shops/ItemButton.h"
#include "game/shops/ShopsRegistration.h"
#include "tests/support/PointerTap.h"

namespace kt::test {
namespace {

// Falls back to the working directory when KT_SOURCE_DIR is not set.
std::string ContentFolder() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

}  // namespace

ShopsFixture::ShopsFixture() {
  journal_.Activate();
  EXPECT_FALSE(items_.Load(ContentFolder() + "/items.json").has_value());
  // Registration happens here, ahead of any Build, because the layouts are loaded through the same
  // loader_.
  Registrations registrations{loader_, operations_, references_, record_};
  RegisterDaycycle(registrations);
  RegisterProgress(registrations);
  RegisterCity(registrations);
  RegisterCharity(registrations);  // the city hall's panel among the panels
  RegisterShops(registrations);
  RegisterSavingJar(registrations);
  RegisterKidRoom(registrations);
}

void ShopsFixture::Build(const std::string& record, const std::function<void(GameObject& panels)>& extra) {
  // The record is set before the scene is made, so the objects added below start out with it.
  SetRecord(record);
  NewScene();
  GameObject& root = scene_->Root();
  root.AddComponent<Canvas>();
  AddClock(true);
  root.AddChild("Stars").AddComponent<StarsManager>();
  root.AddChild("Journal").AddComponent<ActivityLog>(journal_, record_);
  transactions_ = &root.AddChild("Transactions").AddComponent<TransactionManager>();
  GameObject* panels = loader_.LoadFile(ContentFolder() + "/layouts/panels.json", root);
  ASSERT_NE(panels, nullptr);
  ASSERT_NE(loader_.LoadFile(ContentFolder() + "/layouts/acquire_effect.json", root), nullptr);
  // The extra step sees the loaded panels before their first frame has run.
  if (extra) extra(*panels);
  Frames(1);
  // The pointer is taken anew in every Build, since Open and Close would otherwise go to the
  // manager of an earlier scene.
  panels_ = UIPanelsManager::Instance;
  ASSERT_NE(panels_, nullptr);
}

void ShopsFixture::Open(BuildingType type) {
  panels_->OpenPanel(type);
  // Arrival is reported directly, so no test has to wait for the girl to walk to the building.
  panels_->OnGirlReachedTheBuilding();
  Frames(40);
}

void ShopsFixture::Close() {
  panels_->CloseCurrentOpenedPanel();
  Frames(40);
}

GameObject* ShopsFixture::Find(const std::string& path) const {
  return scene_->Root().Find(path);
}

// False can mean hidden or not found, so a test that expects false should be sure of its path.
bool ShopsFixture::Shown(const std::string& path) const {
  const GameObject* object = Find(path);
  return object && object->ActiveInHierarchy();
}

std::string ShopsFixture::Text(const std::string& path) const {
  const GameObject* object = Find(path);
  const Label* label = object ? object->GetComponent<Label>() : nullptr;
  // The placeholder makes a comparison fail with the path in its message when the object or its
  // label is absent.
  return label ? label->Text() : "<no label at " + path + ">";
}

void ShopsFixture::Tap(const std::string& path) {
  GameObject* object = Find(path);
  ASSERT_NE(object, nullptr) << path;
  TapMiddleOf(*scene_, *object);
  Frames(1);
}

void ShopsFixture::Drag(const std::string& from, const std::string& to) {
  GameObject* start = Find(from);
  GameObject* end = Find(to);
  ASSERT_TRUE(start && end) << from << " to " << to;
  const auto middle = [](const GameObject& object) {
    const Rect box = object.Transform().WorldBounds();
    return Vec2{box.x + box.w / 2, box.y + box.h / 2};
  };
  // Both points are measured before the press, so the drag does not follow a target that moves
  // meanwhile.
  const Vec2 a = middle(*start), b = middle(*end);
  auto& input = scene_->System<InputSystem>();
  input.PointerDown(a);
  // The way is split into eight moves with a frame before each: step 4 is halfway and step 8 lands
  // exactly on the end point.
  for (int step = 1; step <= 8; ++step) {
    Frames(1);
    input.PointerMove(a + (b - a) * (static_cast<float>(step) / 8));
  }
  input.PointerUp(b);
  Frames(1);
}

std::int32_t ShopsFixture::Held(ItemCategory category) const {
  return record_.PlayerInventory().GetInventoryItems().Count(category);
}

std::vector<std::string> ShopsFixture::Cards(const std::string& path) const {
  std::vector<std::string> names;
  const GameObject* row = Find(path);
  if (!row) return {"<nothing at " + path + ">"};
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    const GameObject& child = *row->Child(i);
    // Hidden and destroyed children can still be in the row's list, so they are left out along
    // with children that are not item buttons.
    if (child.ActiveSelf() && !child.IsDestroyed() && child.GetComponent<ItemButton>())
      names.push_back(child.Name());
  }
  return names;
}

}  // namespace kt::test
