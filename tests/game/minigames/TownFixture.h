#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/journal/ActivityData.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameType.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

// The shipped town on a first run, past the guide's welcome, where a child plays by taps and
// drags through the real input routing.
class ShippedTown : public ::testing::Test {
 protected:
  ~ShippedTown() override;

  // A first run each time: a data folder, a record and a journal of its own.
  void Build(const std::string& language);
  void Frames(int count);
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  GameObject* Find(const std::string& path) const { return scene_->Root().Find(path); }
  bool Shown(const std::string& path) const;
  void Tap(const std::string& path);
  void TapObject(const GameObject& object);
  void Drag(const std::string& path, Vec2 to);
  void DragObject(const GameObject& object, Vec2 to);
  static Vec2 Middle(const GameObject& object);
  std::string LayoutPath(const std::string& name);

  // Everything the town keeps of a play: the record's bytes, the journal, and the scene's
  // objects and listeners.
  struct Town {
    std::string record;
    size_t english = 0;
    size_t arabic = 0;
    size_t objects = 0;
    size_t coinListeners = 0;
    MiniGameType mode = MiniGameType::Empty;
    friend bool operator==(const Town&, const Town&) = default;
  };
  Town Now() const;

  std::unique_ptr<TempFolder> data_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GameData> game_;
  std::unique_ptr<ActivityData> journal_;
  std::unique_ptr<Scene> scene_;
  MiniGameLauncher* launcher_ = nullptr;
  LogCapture log_;
};

}  // namespace kt::test
