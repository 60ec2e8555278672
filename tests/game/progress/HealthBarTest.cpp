/*
 * Checks how donations, gallery items and new days reach the wellbeing bar, and through it the
 * record. Start builds a scene with a clock and a bar, and the tests then raise the fixture's own
 * two item events or move the clock on. Two results are followed separately: the colour of the
 * three icons, and the wellbeing values in the record, which come from the item's effects in a
 * small catalogue made for these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/Image.h"
#include "game/core/Item.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/progress/HealthBar.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kt {
namespace {

class Wellbeing : public test::ProgressFixture {
 protected:
  // The book has one effect and the doll three, one of them negative. The doll's Empty effect of
  // 50 belongs to no bar and must change nothing.
  Wellbeing() {
    Item book;
    book.itemCategory = ItemCategory::Market_Book;
    book.actionType = {{ActionsCategories::Community_Engagement, 20}};
    Item doll;
    doll.itemCategory = ItemCategory::Giftshop_Doll;
    doll.actionType = {{ActionsCategories::Joy, 15},
                       {ActionsCategories::Financial_Awareness, -10},
                       {ActionsCategories::Empty, 50}};
    items_ = ItemList({book, doll});
  }

  // Can be called once for each case, as it replaces the record, the scene and both pointers. The
  // clock is in the scene before the bar, and the dimmed colour is set before the first frame.
  void Start(const std::string& saveText = "{}") {
    SetRecord(saveText);
    NewScene();
    clock_ = &scene_->Root().AddChild("TimeManager").AddComponent<TimeManager>();
    bar_ = &AddHealthBar(kSceneColour);
    bar_->dimmedColor = kDimmed;
    Frames(1);
    bar_->ListenToItemEvents(donated_, addedToGallery_);
  }
  // "d" dimmed, "l" lit, "s" as the scene left it, for joy, community, financial.
  std::string Icons() const {
    std::string states;
    for (const Ref<Image>* icon : {&bar_->img_joy, &bar_->img_community, &bar_->img_financial}) {
      // Colours are compared exactly. The scene's colour and the dimmed one differ, so an
      // untouched icon is told from a dimmed one, and any colour not expected shows as '?'.
      const Color c = (*icon)->color;
      states += c == HealthBar::kLitColor ? 'l' : c == kDimmed ? 'd' : c == kSceneColour ? 's' : '?';
    }
    return states;
  }

  static constexpr Color kSceneColour{0.9f, 0.9f, 0.8f, 1};
  static constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 0.6f};
  HealthBar::ItemEvent donated_;
  HealthBar::ItemEvent addedToGallery_;
  TimeManager* clock_ = nullptr;
  HealthBar* bar_ = nullptr;
};

TEST_F(Wellbeing, IconsAreDimmedEachNewDayAndLitByDonationsAndTheGallery) {
  Start();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* icons;
  };
  // The steps share one scene, so each starts from the icons the last one left. A lit icon stays
  // lit until the next day: the donation gives "dld" and the gallery then adds joy for "lld". The
  // financial icon stays dimmed although the doll has a financial effect.
  const Step steps[] = {
      {"the scene's colours stand until something happens", [] {}, "sss"},
      {"a new day", [&] { clock_->ForceGoNextDay(); }, "ddd"},
      {"a donation", [&] { donated_.Raise(StoryEventType::ItemDonated, ItemCategory::Market_Book); }, "dld"},
      {"an item in the gallery",
       [&] { addedToGallery_.Raise(StoryEventType::ItemAddedToGallery, ItemCategory::Giftshop_Doll); },
       "lld"},
      {"another donation", [&] { donated_.Raise(StoryEventType::ItemDonated, ItemCategory::Market_Book); },
       "lld"},
      {"the next day", [&] { clock_->ForceGoNextDay(); }, "ddd"},
      {"no value", [&] { bar_->SetActionState(ActionsCategories::Empty, true); }, "ddd"},
  };
  for (const Step& s : steps) {
    s.act();
    Frames(1);
    EXPECT_EQ(Icons(), s.icons) << s.what;
  }
}

// The effects go to the wellbeing fields; the star fields beside them never move.
TEST_F(Wellbeing, AnItemsEffectsReachTheRecordsWellbeingWithinZeroToAHundred) {
  struct Case {
    bool donate;  // else the gallery
    ItemCategory item;
    const char* before;
    float joy, community, financial;  // after
  };
  // Book: 10 + 20 = 30, and 90 + 20 = 110 is held at 100. Doll: joy 3 + 15 = 18 while financial 4
  // - 10 = -6 is held at 0; then joy 95 + 15 is held at 100 and financial 50 - 10 = 40.
  const Case cases[] = {
      {true, ItemCategory::Market_Book, R"({"communityWellbeing":10})", 0, 30, 0},
      {true, ItemCategory::Market_Book, R"({"communityWellbeing":90})", 0, 100, 0},
      {false, ItemCategory::Giftshop_Doll, R"({"joyWellbeing":3,"financialWellbeing":4})", 18, 0, 0},
      {false, ItemCategory::Giftshop_Doll, R"({"joyWellbeing":95,"financialWellbeing":50})", 100, 0, 40},
  };
  for (const Case& c : cases) {
    std::string before = c.before;
    // Inserted just after the opening brace. The text ends in a comma, so each case must have at
    // least one field of its own to follow it.
    before.insert(1, R"("joyBar":1,"communityEngagementBar":2,"financialAwarenessBar":3,)");
    Start(before);
    std::vector<float> heard;
    const Subscription listening = record_.OnUpdatePlayerHealthPercentage.Subscribe(
        [&heard](float joy, float community, float financial) {
          // Keeps only the latest call. An item with several effects may report more than once,
          // and what counts is that the last report carries the final values, already held within
          // the range.
          heard = {joy, community, financial};
        });
    if (c.donate) {
      bar_->OnItemDonated(StoryEventType::ItemDonated, c.item);
    } else {
      bar_->OnItemAddedToGallery(StoryEventType::ItemAddedToGallery, c.item);
    }
    EXPECT_FLOAT_EQ(record_.JoyWellbeing(), c.joy) << c.before;
    EXPECT_FLOAT_EQ(record_.CommunityWellbeing(), c.community) << c.before;
    EXPECT_FLOAT_EQ(record_.FinancialWellbeing(), c.financial) << c.before;
    EXPECT_EQ(heard, (std::vector<float>{c.joy, c.community, c.financial})) << c.before;
    EXPECT_EQ(record_.JoyBar(), 1) << c.before;
    EXPECT_EQ(record_.CommunityEngagementBar(), 2) << c.before;
    EXPECT_EQ(record_.FinancialAwarenessBar(), 3) << c.before;
  }
}

// The icon goes by the kind of event and not by the item's effects, so a donation lights community
// even when there are no effects to look up. No day has begun, so the other two icons keep the
// scene's colour.
TEST_F(Wellbeing, AnItemMissingFromTheCatalogueChangesNoBarButStillLightsItsIcon) {
  Start(R"({"communityWellbeing":10})");
  donated_.Raise(StoryEventType::ItemDonated, ItemCategory::Giftshop_Scooter);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no catalogue item"));
  EXPECT_FLOAT_EQ(record_.CommunityWellbeing(), 10);
  EXPECT_EQ(Icons(), "sls");
}

TEST_F(Wellbeing, TheBarLetsGoOfTheClockAndTheItemEventsWhenDestroyed) {
  Start();
  EXPECT_EQ(clock_->OnDayReset.ListenerCount(), 2u);  // the record's reset and the bar
  EXPECT_EQ(donated_.ListenerCount(), 1u);
  bar_->Owner().Destroy();
  Frames(1);
  EXPECT_EQ(clock_->OnDayReset.ListenerCount(), 1u);
  EXPECT_EQ(donated_.ListenerCount() + addedToGallery_.ListenerCount(), 0u);
  // There is nothing to check after these two calls: they would reach into the destroyed bar if a
  // listener had stayed behind.
  clock_->ForceGoNextDay();
  donated_.Raise(StoryEventType::ItemDonated, ItemCategory::Market_Book);
}

TEST_F(Wellbeing, TheBarImagesFillFromThreeValuesWhenAuthored) {
  SetRecord("{}");
  NewScene();
  GameObject& owner = scene_->Root().AddChild("Wellbeing");
  // The children carry the names of the bar's image fields. They are added before the bar, so it
  // can find them when it starts; the absence of warnings at the end shows that none was missed.
  for (const char* name : {"img_joy", "img_community", "img_financial", "_JbImage", "_CbImage", "_FbImage"}) {
    owner.AddChild(name).AddComponent<Image>();
  }
  auto& bar = owner.AddComponent<HealthBar>();
  Frames(1);
  bar.UpdateBarProgressUI(0.25f, 0.5f, 0.75f);
  EXPECT_FLOAT_EQ(bar._JbImage->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(bar._CbImage->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(bar._FbImage->fillAmount, 0.75f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace kt
