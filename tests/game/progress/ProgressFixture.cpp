/*
 * Builds the small scenes the progress tests run in and steps them frame by frame. A test sets the
 * record, calls NewScene, adds parts with AddStars, AddHud or AddHealthBar, and then calls Frames,
 * whose first call starts the scene. Each of the Add methods creates the named objects first and
 * the component that uses them last. stars_ and audio_ point into the current scene, so they must
 * not be used once it has ended.
 */
#include "tests/game/progress/ProgressFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/progress/HealthBar.h"
#include "game/progress/HudManager.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"
#include "game/sound/AudioControl.h"

namespace kt::test {
namespace {

GameObject& At(GameObject& parent, const std::string& name, Vec2 position) {
  GameObject& object = parent.AddChild(name);
  object.Transform().Place({0, 0}, position, {64, 64});
  return object;
}

const char* const kRows[] = {StarsManager::kJoyRow, StarsManager::kCommunityRow, StarsManager::kFinancialRow};

}  // namespace

// folder_ is declared before platform_, so it already exists when its path is passed here.
ProgressFixture::ProgressFixture()
    : platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}) {
  Platform::SetCurrent(&platform_);
  record_.Activate();
}

ProgressFixture::~ProgressFixture() {
  // Ending the scene saves the record, so it has to happen while the platform is still current.
  // Left to the member destructors, it would come after SetCurrent(nullptr).
  scene_.reset();
  Platform::SetCurrent(nullptr);
}

void ProgressFixture::SetRecord(const std::string& saveText) {
  // The baseline is read after this and saveText over it, so a baseline field missing from
  // saveText starts at its baseline value. UnlockedBuilding is not in the baseline; a test that
  // depends on it names it in saveText.
  FileSystem::Remove(record_.SavedFilePath());
  // What earlier cases of a table left in the record does not leak into the next.
  ASSERT_TRUE(record_.ReadSaveText(R"({"currentCoins":0,"daysCount":1,"joyBar":0,"totalJoyBar":0,)"
                                   R"("communityEngagementBar":0,"totalCommunityEngagementBar":0,)"
                                   R"("financialAwarenessBar":0,"totalFinancialAwarenessBar":0,)"
                                   R"("joyWellbeing":0,"communityWellbeing":0,"financialWellbeing":0})",
                                   "test baseline"));
  ASSERT_TRUE(record_.ReadSaveText(saveText, "test"));
}

Scene& ProgressFixture::NewScene(bool withoutGameManager) {
  // Without this reset the assignment below would build the new scene while the old one was still
  // alive.
  scene_.reset();
  scene_ = std::make_unique<Scene>();
  if (!withoutGameManager) scene_->Root().AddChild("GameManager").AddComponent<GameManager>(record_, items_);
  audio_ = &scene_->System<AudioEngine>();
  audio_->Open({.headless = true, .soundFolder = sounds_.Path()});
  scene_->Root().AddChild("Audio").AddComponent<AudioControl>(1u);
  stars_ = nullptr;
  return *scene_;
}

StarsManager& ProgressFixture::AddStars() {
  GameObject& root = scene_->Root();
  At(At(root, "HUD", {0, 0}), "CoinCounter", kCoinCounter);
  GameObject& owner = root.AddChild("Stars");
  owner.Transform().Stretch();
  for (int row = 0; row < 3; ++row) {
    GameObject* parent = &owner;
    std::string path = kRows[row];
    // Makes the objects above the last name of the path. For a path of the form A/B/C it steps
    // into A, then B, and leaves C to be added after the loop. Existing objects are reused, so
    // rows with a common parent share it.
    for (size_t slash; (slash = path.find('/')) != std::string::npos; path = path.substr(slash + 1)) {
      GameObject* existing = parent->Find(path.substr(0, slash));
      parent = existing ? existing : &parent->AddChild(path.substr(0, slash));
    }
    GameObject& stars = parent->AddChild(path);
    for (int i = 0; i < 5; ++i) {
      // Slot 4 of row 2, for example, stands at x 380, y 260.
      GameObject& slot = At(stars, "Slot" + std::to_string(i), {100.0f + 70 * i, 100.0f + 80 * row});
      auto& star = slot.AddChild(StarsManager::kRowStar).AddComponent<Image>("hud/star_full");
      star.fillMethod = FillMethod::Horizontal;
      star.fillAmount = 0;
    }
  }
  GameObject& flying = At(owner, StarsManager::kStarObject, {0, 0});
  flying.AddComponent<Image>("hud/flying_star");
  flying.AddComponent<SingleStar>();
  flying.SetActive(false);
  At(owner, StarsManager::kStarObjectSpawn, kSpawnPoint);
  stars_ = &owner.AddComponent<StarsManager>();
  stars_->coinsTargetPath = "HUD/CoinCounter";
  return *stars_;
}

HudManager& ProgressFixture::AddHud() {
  // Reuses the HUD made by AddStars. A test that needs both calls AddStars first, because AddStars
  // adds a HUD without looking for one.
  GameObject* hud = scene_->Root().Find("HUD");
  if (!hud) hud = &scene_->Root().AddChild("HUD");
  for (const char* path : {HudManager::kCoinsText, HudManager::kDayText, HudManager::kDayTextArabic}) {
    GameObject* parent = hud;
    std::string rest = path;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
      GameObject* existing = parent->Find(rest.substr(0, slash));
      parent = existing ? existing : &parent->AddChild(rest.substr(0, slash));
    }
    parent->AddChild(rest).AddComponent<Label>();
  }
  GameObject& dial = hud->AddChild("DayDial");
  dial.AddChild("img_timeFill").AddComponent<Image>("hud/dial_fill").fillMethod = FillMethod::Radial360;
  dial.AddChild("targetImageFill").AddComponent<Image>("hud/sun");
  // Starts at alpha 0, as the lights below do, so a tint or glow seen later was put there after
  // the scene was built.
  hud->AddChild(HudManager::kNightModeImage).AddComponent<Image>().color = {1, 1, 1, 0};
  GameObject& lights = hud->AddChild(HudManager::kLightsImages);
  for (int i = 0; i < 2; ++i) {
    lights.AddChild("Light" + std::to_string(i)).AddComponent<Image>("hud/light_glow").color =
        Color::Hex(0xFFE58A, 0);
  }
  return hud->AddComponent<HudManager>();
}

HealthBar& ProgressFixture::AddHealthBar(Color sceneColour) {
  GameObject& bar = scene_->Root().AddChild("Wellbeing");
  for (const char* name : {"img_joy", "img_community", "img_financial"}) {
    bar.AddChild(name).AddComponent<Image>().color = sceneColour;
  }
  return bar.AddComponent<HealthBar>();
}

void ProgressFixture::Frames(int count) {
  // Parts added before the first call are present when the scene starts; Frames(0) starts it
  // without a step.
  if (!scene_->Started()) scene_->Start();
  for (int i = 0; i < count; ++i) scene_->Step(kFrame);
}

std::vector<Image*> ProgressFixture::Row(int row) const {
  std::vector<Image*> images;
  // Needs stars_ to be set. A row number other than 0 or 1 gives the financial row.
  for (const auto& image : row == 0   ? stars_->joyStarImages
                           : row == 1 ? stars_->commStarImages
                                      : stars_->finantialStarImages) {
    images.push_back(image.Get());
  }
  return images;
}

std::vector<float> ProgressFixture::Fills(int row) const {
  std::vector<float> fills;
  // A missing image gives -1, which cannot be mistaken for an empty star at 0.
  for (const Image* image : Row(row)) fills.push_back(image ? image->fillAmount : -1);
  return fills;
}

}  // namespace kt::test
