#pragma once
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/PointerTap.h"

namespace kt::test {

// A new player's welcome, by taps and typing as a child plays it: the language, the five pages,
// the name "Sami" and a boy in the first outfit, then the frames until the curtains have gone
// (the day clock starts then). Nothing when the town shows no welcome.
inline void PlayTheWelcome(Scene& scene, bool arabic) {
  const auto shown = [&scene](const char* path) {
    const GameObject* object = scene.Root().Find(path);
    return object && object->ActiveInHierarchy();
  };
  const auto frames = [&scene](int count) {
    for (int i = 0; i < count; ++i) scene.Step(Scene::kFixedStep);
  };
  const auto tap = [&](const char* path) {
    if (const GameObject* object = scene.Root().Find(path)) TapMiddleOf(scene, *object);
    frames(1);
  };
  if (!shown("Town/Welcome")) return;
  frames(110);
  tap(arabic ? "Town/Welcome/SetLanguage/ArabicButton" : "Town/Welcome/SetLanguage/EnglishButton");
  for (int page = 0; page < 5; ++page) {
    frames(180);
    tap("Town/Welcome/Story");
  }
  scene.System<InputSystem>().InjectText("Sami");
  frames(1);
  tap("Town/Welcome/PlayerName/Panel/NameButton");
  frames(70);
  tap("Town/Dressing/SelectPanel/Boy");
  tap("Town/Dressing/CustomizePanel/Save");
  for (int frame = 0; frame < 400 && shown("Town/Welcome"); ++frame) frames(1);
}

}  // namespace kt::test
