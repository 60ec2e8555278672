/*
 * Checks that names used by the content are matched against what the game knows. Use notes a name
 * with its kind and place, and Check later asks the resolver added for that kind, returning one
 * message for each failure and logging it as an error. The fixture registers the core over two
 * items, so the catalogue's own references take part in Check beside those a test adds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "game/core/ContentReferences.h"
#include "game/core/CoreRegistration.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/core/Registrations.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

Item MakeItem(const std::string& asset, const std::string& name, const std::string& icon) {
  Item item;
  item.assetName = asset;
  item.itemName = name;
  item.itemIcon = icon;
  return item;
}

// The core's kinds over a small catalogue, and pictures resolved against a fixed set.
class ContentCheck : public ::testing::Test {
 protected:
  // The resolver reads pictures_ when it is called, so a test can still change the set before
  // Check.
  ContentCheck() {
    RegisterCore(registrations_, items_);
    references_.AddKind("picture",
                        [this](std::string_view name) { return pictures_.contains(std::string(name)); });
  }

  // The Bicycle's empty icon counts as no reference: no test expects a message for it.
  ItemList items_{{MakeItem("IceCream", "Ice Cream", "items/ice_cream"), MakeItem("Bicycle", "Bicycle", "")}};
  std::set<std::string> pictures_{"items/ice_cream", "hud/sun"};
  LayoutLoader layouts_;
  OperationRegistry operations_;
  ContentReferences references_;
  PlayerData record_;
  // Declared after the four objects it is built from, since members are initialised in order of
  // declaration.
  Registrations registrations_{layouts_, operations_, references_, record_};
  test::LogCapture log_;
};

TEST_F(ContentCheck, EveryMissingNameIsAnErrorWithItsPlaceAndTheNamesThatResolvePass) {
  struct Case {
    const char* kind;
    const char* name;
    bool resolves;
  };
  // An item resolves by asset name or by display name, and case matters in both kinds.
  const Case cases[] = {
      {"item", "IceCream", true},     {"item", "Ice Cream", true},   {"item", "Bicycle", true},
      {"item", "Icecream", false},    {"item", "", false},           {"picture", "hud/sun", true},
      {"picture", "hud/moon", false}, {"picture", "HUD/sun", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Places count from 1, so the fourth case expects: day1.story:4: there is no item "Icecream".
    const std::string where = std::string("day1.story:") + std::to_string(&c - cases + 1);
    references_.Use(c.kind, c.name, where);
    if (!c.resolves) expected.push_back(where + ": there is no " + c.kind + " \"" + c.name + "\"");
  }
  // Messages keep the order of the Use calls, and the valid catalogue icon adds none.
  EXPECT_EQ(references_.Check(), expected);
  EXPECT_EQ(log_.Count(LogLevel::Error), expected.size());
}

TEST_F(ContentCheck, TheCataloguesPicturesAreCheckedToo) {
  // No Use call is needed here, because the reference comes from the registered catalogue.
  pictures_.erase("items/ice_cream");
  EXPECT_EQ(references_.Check(),
            (std::vector<std::string>{
                "items.json, item IceCream: itemIcon: there is no picture \"items/ice_cream\""}));
}

TEST_F(ContentCheck, ANameOfAKindNobodyCanResolveIsReportedAndAKindIsAddedOnce) {
  // No resolver exists for this kind, so Check must report the name rather than skip it.
  references_.Use("quiz topic", "Saving", "quizzes.json, quiz 3");
  const auto problems = references_.Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("quizzes.json, quiz 3"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("\"Saving\""), std::string::npos) << problems[0];

  // The core has already added "item", so the second resolver is refused with false and a logged
  // error.
  EXPECT_FALSE(references_.AddKind("item", [](std::string_view) { return true; }));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "item"));
}

}  // namespace
}  // namespace kt
