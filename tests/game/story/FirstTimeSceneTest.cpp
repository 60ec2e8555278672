#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/PlayerData.h"
#include "game/story/FirstTimeScene.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// The welcome's name screen on its own: the field, the confirm button and the friendly prompt.
struct NameScreen {
  explicit NameScreen(const char* record) {
    EXPECT_TRUE(playerData.ReadSaveText(record, "test"));
    welcome = &scene.Root().AddChild("Welcome");
    GameObject& panel = welcome->AddChild("PlayerName").AddChild("Panel");
    field = &panel.AddChild("NameField").AddComponent<InputField>();
    button = &panel.AddChild("NameButton").AddComponent<Button>();
    hint = &panel.AddChild("Hint");
    welcome->AddComponent<FirstTimeScene>(playerData);
    scene.Start();
    scene.Step(Scene::kFixedStep);
  }
  FirstTimeScene& Welcome() const { return *welcome->GetComponent<FirstTimeScene>(); }

  PlayerData playerData;
  Scene scene;
  GameObject* welcome = nullptr;
  InputField* field = nullptr;
  Button* button = nullptr;
  GameObject* hint = nullptr;
};

TEST(WelcomeName, TheConfirmButtonWorksFromTheFirstCharacter) {
  NameScreen screen(R"({"firstTimePlay": true})");
  EXPECT_FALSE(screen.button->interactable);
  screen.field->SetText("S");
  EXPECT_TRUE(screen.button->interactable);
  screen.field->SetText("");
  EXPECT_FALSE(screen.button->interactable);
}

// The backend's rules for display names: a name that breaks them keeps the name screen with the
// friendly prompt, and nothing is stored; one that follows them is stored trimmed.
TEST(WelcomeName, ANameIsKeptOnlyWhenItFollowsTheRulesForNames) {
  const test::LogCapture log;
  struct Case {
    const char* typed;
    const char* kept;  // null when refused
  };
  const Case cases[] = {
      {"Al", nullptr},      {"Sa!m", nullptr},   {"Abcdefghijklmnopqrstu", nullptr},
      {"   ", nullptr},     {"  Sami ", "Sami"}, {"سارة", "سارة"},
      {"ليلى_2", "ليلى_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NameScreen screen(R"({"firstTimePlay": true})");
    screen.field->SetText(c.typed);
    screen.Welcome().OnNameSet();
    EXPECT_EQ(screen.hint->ActiveSelf(), c.kept == nullptr);
    EXPECT_EQ(screen.playerData.PlayerName(), c.kept ? c.kept : "");
    EXPECT_EQ(screen.button->interactable, c.kept == nullptr) << "a kept name is confirmed once";
  }
}

TEST(WelcomeName, ALaterRunShowsNoneOfTheWelcome) {
  const NameScreen screen(R"({"firstTimePlay": false})");
  EXPECT_FALSE(screen.welcome->ActiveSelf());
}

}  // namespace
}  // namespace kt
