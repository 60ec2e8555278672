/*
 * Checks the helper that finds a screen's parts by path and component, fills references from them
 * and wires button clicks. The fixture builds a small screen with deliberate gaps, and the tests
 * read both the returned parts and the warnings in the captured log. That log collects through a
 * whole test unless it is cleared.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// A screen with a titled panel, a working button, an object named like a button that is not
// one, and a row of three items whose middle one lacks its label.
class ScreenPartsTest : public ::testing::Test {
 protected:
  ScreenPartsTest() {
    GameObject& panel = screen_.AddChild("Panel");
    panel.AddChild("Title").AddComponent<Label>("Hello");
    panel.AddChild("Resume").AddComponent<Button>();
    panel.AddChild("Quit");
    GameObject& row = screen_.AddChild("Row");
    for (const char* name : {"A", "B", "C"}) {
      GameObject& item = row.AddChild(name);
      if (std::string(name) != "B") item.AddChild("Text").AddComponent<Label>(name);
    }
    scene_.Start();
  }

  // The order matters: `screen_` lives in `scene_`, and `parts_` is made from `screen_`. The
  // constructor's body runs after all of them, so `log_` is already capturing while the panel is
  // built.
  Scene scene_;
  GameObject& screen_ = scene_.Root().AddChild("Menu");
  const ScreenParts parts_{screen_, "MenuScreen"};
  test::LogCapture log_;
};

TEST_F(ScreenPartsTest, FindsEachPartWithItsComponentAndNamesEveryOneMissing) {
  EXPECT_EQ(parts_.Find<Label>("Panel/Title")->Text(), "Hello");
  EXPECT_EQ(parts_.Find<GameObject>("Panel/Quit")->Name(), "Quit");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);

  EXPECT_EQ(parts_.Find<Label>("Panel/Resume"), nullptr);  // there, but without a label
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "MenuScreen on Menu: no part at Panel/Resume"));
  // With the second argument true a missing part still gives null, but without a warning.
  EXPECT_EQ(parts_.Find<Label>("Panel/Subtitle", true), nullptr);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, "Subtitle"));

  Ref<Label> title = screen_.AddChild("Own").AddComponent<Label>("set in code");
  // A reference that is already set wins over the path, so the label stays the one made in code.
  parts_.Fill(title, "Panel/Title");
  EXPECT_EQ(title->Text(), "set in code");

  std::vector<Ref<Label>> texts;
  parts_.FillChildren(texts, "Row", "Text");
  // B adds no empty entry: the list holds A and C, so its positions are not those of the row.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->Text(), "C");
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no part at Row/B/Text"));
}

TEST_F(ScreenPartsTest, AClickIsWiredWhileItsSubscriptionIsKeptAndAMissingButtonIsNamed) {
  int clicks = 0;
  Subscription resume = parts_.OnClick("Panel/Resume", [&clicks] { ++clicks; });
  Button& button = *screen_.Find("Panel/Resume")->GetComponent<Button>();
  button.OnClick.Raise();
  EXPECT_EQ(clicks, 1);
  // Resetting the subscription is what unwires the click; the button itself stays and can still be
  // raised.
  resume.Reset();
  button.OnClick.Raise();
  EXPECT_EQ(clicks, 1);

  for (const char* path : {"Panel/Quit", "Panel/Gone"}) {
    // Cleared for each path, so a warning left by the previous one cannot satisfy the check.
    log_.Clear();
    parts_.OnClick(path, [&clicks] { ++clicks; });
    EXPECT_TRUE(log_.Has(LogLevel::Warning, std::string("no part at ") + path)) << path;
  }
  // Here the button is handed over instead of looked up, and a null one is reported under the name
  // given with it.
  parts_.OnClick(nullptr, "ResumeButton", [] {});
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no part at ResumeButton"));
}

}  // namespace
}  // namespace kt
