/*
 * Checks the day gradient by itself and then the HUD that uses it: coin and day labels, the dial,
 * the night tint and the lights. Start builds a scene with a HUD, by default without a clock, so
 * that a test can set the time of day through UpdateTime and nothing else moves it. Tests that
 * need the real path add a TimeManager and step frames. The record feeds the labels through its
 * events, and the last tests check that the HUD lets go of them and copes without its parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/progress/Gradient.h"
#include "game/progress/HudManager.h"
#include "game/progress/StarsManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kt {
namespace {

using test::ProgressFixture;

// Interpolated channels are rarely exact in floating point, so each is compared within 0.0001.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

TEST(DayGradient, KeysAreLinearBetweenAndHeldBeyondInEveryChannel) {
  const Color dawn{1, 0.8f, 0.4f, 0};
  const Color dusk{1, 0.4f, 0.2f, 0.2f};
  const Color night{0.1f, 0.2f, 0.4f, 0.6f};
  // Given out of order on purpose: a designer may list keys any way.
  const Gradient gradient({{1, night}, {0.2f, dawn}, {0.6f, dusk}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float time;
    Color expected;
  };
  // 0.4 lies halfway between the keys at 0.2 and 0.6, hence 0.5. For 0.7 the share is (0.7 - 0.6)
  // / (1 - 0.6) = 0.25 of the way from dusk to night. Times outside the keys take the nearest one,
  // and NaN, which compares false with everything, must still give the first.
  const Case cases[] = {
      {0, dawn},
      {0.2f, dawn},
      {0.4f, Lerp(dawn, dusk, 0.5f)},
      {0.6f, dusk},
      {0.7f, Lerp(dusk, night, 0.25f)},
      {1, night},
      {-3, dawn},
      {7, night},
      {nan, dawn},
  };
  for (const Case& c : cases)
    ExpectColor(gradient.Evaluate(c.time), c.expected, "at " + std::to_string(c.time));
}

TEST(DayGradient, WithoutKeysItCoversNothingAndOneKeyHoldsEverywhere) {
  EXPECT_EQ(Gradient().Evaluate(0.5f).a, 0);
  const Color only{0.2f, 0.3f, 0.4f, 0.5f};
  const Gradient single({{0.5f, only}});
  for (const float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(single.Evaluate(t), only);
  // Two keys at one place make a step.
  const Gradient step({{0.5f, Color{0, 0, 0, 0}}, {0.5f, Color{1, 1, 1, 1}}});
  EXPECT_EQ(step.Evaluate(0.49f).a, 0);
  EXPECT_EQ(step.Evaluate(0.51f).a, 1);
}

class Hud : public ProgressFixture {
 protected:
  HudManager& Start(const std::string& saveText = "{}", bool withClock = false) {
    SetRecord(saveText);
    NewScene();
    if (withClock) clock_ = &scene_->Root().AddChild("TimeManager").AddComponent<TimeManager>();
    hud_ = &AddHud();
    Frames(1);
    return *hud_;
  }
  std::string Text(const Ref<Label>& label) const { return label ? label->Text() : "<none>"; }

  HudManager* hud_ = nullptr;
  TimeManager* clock_ = nullptr;
};

TEST_F(Hud, TheCoinLabelReadsTheNumberASpaceAndEGPAndFollowsTheRecord) {
  Start(R"({"currentCoins":135})");
  EXPECT_EQ(Text(hud_->CoinsText), "135 EGP");
  struct Case {
    std::int32_t change;
    const char* shown;
  };
  // The changes add up: 135 - 135 = 0, then -20, then -20 + 1020 = 1000. Debt shows with its minus
  // sign, and thousands have no separator.
  const Case cases[] = {{-135, "0 EGP"}, {-20, "-20 EGP"}, {1020, "1000 EGP"}};
  for (const Case& c : cases) {
    record_.UpdatePlayerCoins(c.change);
    EXPECT_EQ(Text(hud_->CoinsText), c.shown);
  }
}

TEST_F(Hud, TheDayShowsInEnglishAndArabic) {
  Start(R"({"daysCount":3})");
  EXPECT_EQ(Text(hud_->DayText), "Day 3");
  EXPECT_EQ(Text(hud_->DayTextArabic), "اليوم 3");
  hud_->UpdateDays(12);
  EXPECT_EQ(Text(hud_->DayText), "Day 12");
  EXPECT_EQ(Text(hud_->DayTextArabic), "اليوم 12");
}

TEST_F(Hud, TheDialEmptiesOverTheDayWithTheSunUntilHalfFullThenTheMoon) {
  Start();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float ratio;
    float fill;
    const char* picture;
  };
  // The fill is 1 minus the ratio, with the ratio held between 0 and 1 first. The picture changes
  // at exactly 0.5, which already shows the moon. NaN counts as the start of the day.
  const Case cases[] = {
      {0, 1, "hud/sun"},        {0.25f, 0.75f, "hud/sun"},  {0.49f, 0.51f, "hud/sun"},
      {0.5f, 0.5f, "hud/moon"}, {0.75f, 0.25f, "hud/moon"}, {1, 0, "hud/moon"},
      {-1, 1, "hud/sun"},       {3, 0, "hud/moon"},         {nan, 1, "hud/sun"},
  };
  for (const Case& c : cases) {
    hud_->UpdateTime(c.ratio);
    EXPECT_FLOAT_EQ(hud_->img_timeFill->fillAmount, c.fill) << c.ratio;
    EXPECT_EQ(hud_->targetImageFill->picture, c.picture) << c.ratio;
  }
}

TEST_F(Hud, TheTintFollowsTheGradientAndTheLightsItsAlphaInTheirOwnColour) {
  Start();
  const Color day{1, 1, 1, 0};
  const Color night{0.1f, 0.1f, 0.3f, 0.5f};
  hud_->dayColor = Gradient({{0.5f, day}, {1, night}});
  const Color lamp = Color::Hex(0xFFE58A, 0);
  struct Step {
    float ratio;
    float lightAlpha;  // what both lights show after the step
  };
  // Where the gradient has no alpha the lights keep what they had, even on a new morning.
  const Step steps[] = {{0.2f, 0}, {0.75f, 0.25f}, {1, 0.5f}, {0, 0.5f}, {0.9f, 0.4f}};
  for (const Step& s : steps) {
    hud_->UpdateTime(s.ratio);
    const std::string what = "ratio " + std::to_string(s.ratio);
    ExpectColor(hud_->nightModeImage->color, hud_->dayColor.Evaluate(s.ratio), what);
    for (const Ref<Image>& light : hud_->lightsImages)
      ExpectColor(light->color, {lamp.r, lamp.g, lamp.b, s.lightAlpha}, what);
  }
}

TEST_F(Hud, TheLightsTakeTheColourOfTheFirstLight) {
  Start();
  hud_->dayColor = Gradient({{0, Color{0, 0, 0, 0.3f}}});
  hud_->lightsImages[0]->color = Color{0.9f, 0.2f, 0.1f, 1};
  hud_->lightsImages[1]->color = Color{0, 1, 0, 1};
  // The second light loses its green to the first one's colour. The alpha of 0.3 comes from the
  // gradient, not from the 1 that either light had.
  hud_->UpdateTime(0.5f);
  ExpectColor(hud_->lightsImages[1]->color, {0.9f, 0.2f, 0.1f, 0.3f}, "second light");
}

TEST_F(Hud, TheDialFollowsTheClockUntilTheHudGoes) {
  Start("{}", true);
  // With the frame in Start this makes 60, one second, which is 1/120 of the day.
  Frames(59);
  EXPECT_NEAR(hud_->img_timeFill->fillAmount, 1 - 1.0f / 120, 1e-4);
  EXPECT_EQ(clock_->TickEvent.ListenerCount(), 1u);
  EXPECT_EQ(record_.OnUpdatePlayerCoins.ListenerCount(), 1u);
  hud_->Owner().Destroy();
  Frames(1);
  EXPECT_EQ(clock_->TickEvent.ListenerCount(), 0u);
  EXPECT_EQ(record_.OnUpdatePlayerCoins.ListenerCount(), 0u);
  record_.UpdatePlayerCoins(5);  // nobody left to tell
}

TEST_F(Hud, OnlyAHudAskedToFollowTheRolloverShowsTheNewDayAtOnce) {
  for (const bool follows : {false, true}) {
    SetRecord(R"({"daysCount":4})");
    NewScene();
    clock_ = &scene_->Root().AddChild("TimeManager").AddComponent<TimeManager>();
    hud_ = &AddHud();
    // Set before the first frame, when the HUD starts. The record moves on to day 5 in both cases;
    // only the labels differ.
    hud_->updateDayOnRollover = follows;
    Frames(1);
    clock_->ForceGoNextDay();
    Frames(1);
    EXPECT_EQ(record_.DaysCount(), 5);
    EXPECT_EQ(Text(hud_->DayText), follows ? "Day 5" : "Day 4") << follows;
    EXPECT_EQ(Text(hud_->DayTextArabic), follows ? "اليوم 5" : "اليوم 4") << follows;
  }
}

TEST_F(Hud, ACashInReachesTheCoinLabelTwoAndAHalfSecondsAfterTheFirstStar) {
  SetRecord(R"({"financialAwarenessBar":4.5,"currentCoins":60})");
  NewScene();
  AddStars();
  AddHud();
  Frames(1);
  // 4.5 + 0.5 fills the bar to 5, which pays out 100 coins: 60 becomes 160. At 60 frames a second
  // the 2.5 seconds are 150 frames, so after 149 the label must still show the old sum.
  StarsManager::Instance->UpdateStars(StarType::Finantial, 0.5f, true, true);
  Frames(149);
  EXPECT_EQ(Text(HudManager::Instance->CoinsText), "60 EGP");
  Frames(1);
  EXPECT_EQ(Text(HudManager::Instance->CoinsText), "160 EGP");
}

TEST_F(Hud, MissingPartsAreReportedAndTheRestStillWorks) {
  SetRecord(R"({"currentCoins":7})");
  NewScene();
  auto& bare = scene_->Root().AddChild("Bare").AddComponent<HudManager>();
  Frames(1);
  for (const char* part :
       {HudManager::kCoinsText, HudManager::kDayText, HudManager::kDayTextArabic, HudManager::kTimeFill,
        HudManager::kTargetImageFill, HudManager::kNightModeImage, HudManager::kLightsImages}) {
    EXPECT_TRUE(log_.Has(LogLevel::Warning, part)) << part;
  }
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no day clock"));
  // An alpha above 0 makes UpdateTime go on to the lights, of which there are none. These last
  // calls pass by returning without a crash.
  bare.dayColor = Gradient({{0, Color{0, 0, 0, 1}}});
  bare.UpdateTime(0.5f);
  bare.UpdateDays(2);
  record_.UpdatePlayerCoins(1);
}

}  // namespace
}  // namespace kt
