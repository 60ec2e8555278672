/*
 * Checks how pictures take on a seasonal theme. The backend manager raises a theme text, the theme
 * manager turns it into a ThemeType, and each SpriteThemeSwitcher hides its image, swaps the
 * picture or shows its Eid object. The tests cover pictures on show, pictures hidden or created
 * when the text comes, and a scene with no backend manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/online/BackendManager.h"
#include "game/themes/SpriteThemeSwitcher.h"
#include "game/themes/ThemeManager.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// The town's order: the backend manager, then the theme manager, then the themed pictures.
class Themes : public ::testing::Test {
 protected:
  // The backend comes first because the theme manager looks for it when the scene starts; the last
  // test shows the warning it gives otherwise.
  Themes() {
    backend = &scene.Root().AddChild("Backend").AddComponent<BackendManager>();
    themes = &scene.Root().AddChild("Themes").AddComponent<ThemeManager>();
  }
  // A picture "plain" with an Eid object below it and a Christmas replacement picture.
  SpriteThemeSwitcher& Themed(GameObject& parent, const std::string& name) {
    GameObject& object = parent.AddChild(name);
    object.AddComponent<Image>("plain");
    GameObject& eid = object.AddChild("EidTheme");
    // Off at first, so that only the switcher can bring it up.
    eid.SetActive(false);
    auto& switcher = object.AddComponent<SpriteThemeSwitcher>();
    switcher.ChristmasJustReplaceImage = "christmas";
    return switcher;
  }
  // All three marks are needed, since the Eid look leaves the picture's name alone and the
  // Christmas look leaves the image enabled.
  static bool Plain(const SpriteThemeSwitcher& switcher) {
    const Image* image = switcher.Owner().GetComponent<Image>();
    return image->Enabled() && image->picture == "plain" && !switcher.Owner().Find("EidTheme")->ActiveSelf();
  }

  Scene scene;
  BackendManager* backend = nullptr;
  ThemeManager* themes = nullptr;
};

TEST_F(Themes, EachTitleDataTextDressesTheShownPicturesAsItsTableSays) {
  struct Case {
    const char* text;
    bool imageShown;
    const char* picture;
    bool eidShown;
    ThemeType theme;
  };
  const std::vector<Case> cases = {
      {"Eid", false, "plain", true, ThemeType::Eid},
      {"Christmas", true, "christmas", false, ThemeType::Christmas},
      {"Ramadan", true, "plain", false, ThemeType::Ramadan},
      {"ramadan", true, "plain", false, ThemeType::Default},
      {"Default", true, "plain", false, ThemeType::Default},
      {"", true, "plain", false, ThemeType::Default},
  };
  // Each case gets a scene of its own, so no look is carried over from the case before; the
  // fixture's scene is not started here.
  for (const Case& c : cases) {
    Scene local;
    auto& localBackend = local.Root().AddChild("Backend").AddComponent<BackendManager>();
    auto& localThemes = local.Root().AddChild("Themes").AddComponent<ThemeManager>();
    SpriteThemeSwitcher& switcher = Themed(local.Root(), "Lamp");
    local.Start();
    localBackend.OnThemeUpdated.Raise(c.text);
    const Image* image = switcher.Owner().GetComponent<Image>();
    EXPECT_EQ(image->Enabled(), c.imageShown) << c.text;
    EXPECT_EQ(image->picture, c.picture) << c.text;
    EXPECT_EQ(switcher.Owner().Find("EidTheme")->ActiveSelf(), c.eidShown) << c.text;
    EXPECT_EQ(localThemes.currentTheme, c.theme) << c.text;
  }
}

TEST_F(Themes, APictureHiddenOrMadeWhenTheThemeCameTakesItWhenShown) {
  GameObject& hiddenGroup = scene.Root().AddChild("Closed");
  SpriteThemeSwitcher& hidden = Themed(hiddenGroup, "Hidden");
  hiddenGroup.SetActive(false);
  scene.Start();
  // The text is raised once only, so both pictures below must get the theme from what was kept,
  // not from a second event.
  backend->OnThemeUpdated.Raise("Eid");
  EXPECT_TRUE(Plain(hidden)) << "hidden: not yet";
  hiddenGroup.SetActive(true);
  EXPECT_FALSE(Plain(hidden));
  EXPECT_TRUE(hidden.Owner().Find("EidTheme")->ActiveSelf());

  SpriteThemeSwitcher& later = Themed(scene.Root(), "Later");
  // The late picture needs one step of the running scene to start and take the current theme.
  scene.Step(Scene::kFixedStep);
  EXPECT_TRUE(later.Owner().Find("EidTheme")->ActiveSelf());
}

TEST(ThemesOrder, AThemeManagerWithoutABackendManagerWarnsAndKeepsThePlainLook) {
  test::LogCapture log;
  Scene scene;
  auto& themes = scene.Root().AddChild("Themes").AddComponent<ThemeManager>();
  scene.Start();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "before the backend manager"));
  EXPECT_EQ(themes.currentTheme, ThemeType::Default);
}

}  // namespace
}  // namespace kt
