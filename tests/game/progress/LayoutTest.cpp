/*
 * Loads the shipped night, HUD and star layouts and checks what the player would see: parts found,
 * day tint, coin flights, language variants and drawn pixels. The fixture registers the game's
 * components once; Build then turns a save text and a language into a running scene and sets hud_,
 * starsObject_ and stars_. Tests step time with Frames and read state through those pointers or
 * HudManager::Instance, and the drawing tests render to an offscreen target. The pointers belong
 * to the current scene, so each pass of a language loop ends its scene before the next Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageController.h"
#include "game/language/LanguageRegistration.h"
#include "game/progress/HealthBar.h"
#include "game/progress/HudManager.h"
#include "game/progress/ProgressRegistration.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"
#include "game/sound/SoundRegistration.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kt {
namespace {

// Without KT_SOURCE_DIR the path becomes ./content, so the tests then have to run from the source
// root.
std::string Content() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// The shipped HUD and star rows, loaded the way the town builder loads them: side by side in the
// town, the HUD after the map's night layer (its tint and street lights).
class ShippedLayouts : public test::ProgressFixture {
 protected:
  ShippedLayouts() {
    Registrations registrations{loader_, operations_, references_, record_, 3u};
    RegisterProgress(registrations);
    RegisterLanguage(registrations);
    RegisterJournal(registrations, journal_);
    RegisterSound(registrations, sounds_);
    RegisterDaycycle(registrations);
  }

  // SetRecord comes first because it puts back a baseline; the language is set before the scene
  // exists. A failed ASSERT returns from Build but not from the calling test.
  void Build(bool arabic, const std::string& saveText = "{}") {
    SetRecord(saveText);
    record_.isArabic = arabic;
    NewScene();
    scene_->Root().AddComponent<Canvas>();
    scene_->Root().AddChild("Language").AddComponent<LanguageController>(record_);
    clock_ = &scene_->Root().AddChild("TimeManager").AddComponent<TimeManager>();
    GameObject& town = scene_->Root().AddChild("Town");
    town.Transform().Stretch();
    GameObject& city = town.AddChild("City");
    city.Transform().Stretch();
    ASSERT_NE(loader_.LoadFile(Content() + "/layouts/night.json", city), nullptr);
    hud_ = loader_.LoadFile(Content() + "/layouts/hud.json", town);
    starsObject_ = loader_.LoadFile(Content() + "/layouts/stars.json", town);
    ASSERT_NE(hud_, nullptr);
    ASSERT_NE(starsObject_, nullptr);
    EXPECT_EQ(loader_.Warnings(), 0);
    // The first Frames call starts the scene, so Instance is read after it. Storing it in stars_
    // lets the inherited Row and Fills read the shipped rows.
    Frames(1);
    stars_ = StarsManager::Instance;
  }
  bool Shown(const GameObject* under, const std::string& path) const {
    // A path that does not exist counts as not shown, just like an object under an inactive
    // parent.
    const GameObject* object = under->Find(path);
    return object && object->ActiveInHierarchy();
  }

  LayoutLoader loader_;
  OperationRegistry operations_;
  ContentReferences references_;
  SoundLibrary sounds_;
  ActivityData journal_;
  TimeManager* clock_ = nullptr;
  GameObject* hud_ = nullptr;
  GameObject* starsObject_ = nullptr;
};

TEST_F(ShippedLayouts, EveryPartIsFoundAndTheRowsHoldFiveStarsEach) {
  Build(false, R"({"currentCoins":135,"daysCount":3,"joyBar":2.5})");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u) << (log_.Entries().empty() ? "" : log_.Entries()[0].message);
  ASSERT_NE(stars_, nullptr);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row).size(), 5u) << row;
  // A joy bar of 2.5 gives two full stars, one at 0.5 and two at 0.
  EXPECT_EQ(Fills(0), (std::vector<float>{1, 1, 0.5f, 0, 0}));
  EXPECT_EQ(stars_->coinsTarget.Get(), hud_->Find("CoinCounter/Coin"));
  HudManager& hud = *HudManager::Instance;
  EXPECT_EQ(hud.CoinsText->Text(), "135 EGP");
  EXPECT_EQ(hud.DayText->Text(), "Day 3");
  EXPECT_EQ(hud.DayTextArabic->Text(), "اليوم 3");
  EXPECT_EQ(hud.lightsImages.size(), 3u);
  EXPECT_EQ(hud.Owner().GetComponent<HudManager>()->dayColor.Keys().size(), 5u);
  HealthBar* bar = hud_->Find("Wellbeing")->GetComponent<HealthBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->img_joy && bar->img_community && bar->img_financial);
}

TEST_F(ShippedLayouts, TheDayGoesFromClearNoonToATintedNightWithTheLightsOn) {
  Build(false);
  HudManager& hud = *HudManager::Instance;
  // At 1/60 s a frame this is 48 seconds; the 72 below bring the total to 120, plus the one frame
  // stepped in Build.
  Frames(48 * 60);  // late morning
  EXPECT_EQ(hud.targetImageFill->picture, "hud/sun");
  EXPECT_LT(hud.nightModeImage->color.a, 0.05f);
  EXPECT_LT(hud.lightsImages[0]->color.a, 0.05f);
  Frames(72 * 60);  // the end of the day, held by the day-1 tutorial
  EXPECT_EQ(hud.targetImageFill->picture, "hud/moon");
  EXPECT_FLOAT_EQ(hud.img_timeFill->fillAmount, 0);
  EXPECT_EQ(hud.nightModeImage->color, hud.dayColor.Evaluate(1));
  EXPECT_GT(hud.lightsImages[2]->color.a, 0.3f);
  // The next morning the lights follow the faint day tint out again.
  clock_->ForceGoNextDay();
  Frames(1);
  EXPECT_LT(hud.lightsImages[2]->color.a, 0.05f);
  // The new day's number is the new-day fade's to show; the HUD does not run ahead of it.
  EXPECT_EQ(hud.DayText->Text(), "Day 1");
}

TEST_F(ShippedLayouts, ACashInFliesFromTheFinancialRowToTheCoinCounter) {
  Build(false, R"({"financialAwarenessBar":4.5,"currentCoins":10})");
  // The bar goes from 4.5 to 5, a full row, and the 10 coins become 110 further down. No frame is
  // stepped before the next check, so the first star has to be spawned inside this call.
  stars_->UpdateStars(StarType::Finantial, 0.5f, true, true);
  const GameObject* spawn = starsObject_->Find("starObjectSpawn");
  ASSERT_EQ(spawn->ChildCount(), 1u);
  const Vec2 first = spawn->Child(0)->Transform().WorldPosition();
  const Vec2 slot = Row(2)[0]->Owner().Transform().WorldPosition();
  EXPECT_NEAR(first.x, slot.x, 1);
  EXPECT_NEAR(first.y, slot.y, 1);
  // The payout must be counted within 150 frames, 2.5 seconds; the later 300 give the remaining
  // stars 5 more seconds to arrive and be removed.
  Frames(150);
  EXPECT_EQ(HudManager::Instance->CoinsText->Text(), "110 EGP");
  Frames(300);
  EXPECT_EQ(spawn->ChildCount(), 0u) << "every star reached the counter";
}

TEST_F(ShippedLayouts, EachLanguageShowsItsOwnLabelsAndTheRowsMirrorInArabic) {
  // EndScene closes each pass so that the old scene's closing save comes before SetRecord removes
  // the save file for the next one.
  for (const bool arabic : {false, true}) {
    Build(arabic);
    EXPECT_EQ(Shown(hud_, "DayPlate/English"), !arabic);
    EXPECT_EQ(Shown(hud_, "DayPlate/Arabic"), arabic);
    EXPECT_EQ(Shown(starsObject_, "Panel/JoyRow/Caption/Arabic"), arabic);
    const float captionX = starsObject_->Find("Panel/JoyRow/Caption")->Transform().WorldPosition().x;
    const float starsX = starsObject_->Find(StarsManager::kJoyRow)->Transform().WorldPosition().x;
    EXPECT_EQ(captionX > starsX, arabic) << "the caption leads the row in reading order";
    EndScene();
  }
}

TEST_F(ShippedLayouts, EverythingIsDrawnWithItsArtInBothLanguages) {
  for (const bool arabic : {false, true}) {
    Build(
        arabic,
        R"({"currentCoins":75,"daysCount":4,"joyBar":3.5,"communityEngagementBar":1,"financialAwarenessBar":2})");
    Frames(200);
    OffscreenTarget target(960, 540);
    ASSERT_TRUE(target.Valid());
    Renderer renderer(target.Sdl(), {Content()});
    // Drops what was logged while building and stepping, so the count below covers the drawing
    // alone.
    log_.Clear();
    renderer.Draw(*scene_);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u) << "no missing picture or font";
    // Maps a canvas position to a pixel, since the 960 by 540 target need not match the canvas. It
    // uses the renderer's current viewport, so it is called after Draw.
    const auto at = [&](Vec2 canvas) {
      const Vec2 out = renderer.CurrentViewport().CanvasToOutput(canvas);
      return target.PixelAt(static_cast<int>(out.x), static_cast<int>(out.y));
    };
    // The first joy star is full: the sun's yellow at its middle.
    const Vec2 star = Row(0)[0]->Owner().Transform().WorldPosition();
    const SDL_Color yellow = at({star.x, star.y + 4});
    EXPECT_NEAR(yellow.r, 0xFF, 16) << arabic;
    EXPECT_NEAR(yellow.g, 0xC8, 16) << arabic;
    EXPECT_NEAR(yellow.b, 0x3D, 24) << arabic;
    EndScene();
  }
}

// A child who saves a lot still reads the whole amount: the count shrinks to fit its box, and
// nothing of it is drawn outside, in either language.
TEST_F(ShippedLayouts, AFourDigitCoinCountStaysInsideItsBox) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    Build(arabic, R"({"currentCoins":1250})");
    Frames(2);
    GameObject* text = hud_->Find("CoinCounter/CoinsText");
    ASSERT_NE(text, nullptr);
    // Looks for the digits alone, so the check does not depend on the wording around them.
    EXPECT_NE(text->GetComponent<Label>()->Text().find("1250"), std::string::npos);
    OffscreenTarget target(1920, 1080);
    ASSERT_TRUE(target.Valid());
    Renderer renderer(target.Sdl(), {Content()});
    // These canvas rectangles serve below as pixel coordinates without a viewport mapping, so the
    // 1920 by 1080 target has to match the canvas one to one.
    const Rect box = text->Transform().WorldBounds();
    const Rect counter = hud_->Find("CoinCounter")->Transform().WorldBounds();
    // Whatever differs between the frames with and without the count, outside its box, spilled.
    std::vector<SDL_Color> frames[2];
    // No frame is stepped between the two drawings, so the count is what differs. Both passes
    // visit the pixels in the same order, which lets frames[0], with the count, be compared with
    // frames[1] by index.
    for (const bool shown : {true, false}) {
      text->SetActive(shown);
      renderer.Draw(*scene_);
      for (int y = static_cast<int>(counter.y); y < static_cast<int>(counter.Bottom()); ++y) {
        for (int x = static_cast<int>(counter.x) - 80; x < static_cast<int>(counter.Right()) + 80; ++x) {
          // The box's columns are skipped at every height, so this finds sideways spill, up to 80
          // pixels beyond the counter.
          if (x >= box.x && x < box.Right()) continue;
          frames[shown ? 0 : 1].push_back(target.PixelAt(std::max(x, 0), y));
        }
      }
    }
    int spilled = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
      const SDL_Color a = frames[0][i], b = frames[1][i];
      spilled += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
    }
    EXPECT_EQ(spilled, 0);
    EndScene();
  }
}

}  // namespace
}  // namespace kt
