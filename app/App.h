#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ObjectProperties.h"
#include "app/ScriptHost.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/journal/ActivityData.h"

namespace kt {

class OffscreenTarget;
class Renderer;
class Scene;
class SdlInput;
class WindowTarget;

// The kindtown program: a window driven by the device, or headless frames of exactly 1/60 s
// driven by a play script. Either way the same scene runs.
class App : public ScriptHost {
 public:
  explicit App(CommandLine options);
  ~App() override;

  // Exit code of the program.
  int Run();

  Scene& GetScene() override { return *scene_; }
  void Frame() override;
  bool Screenshot(const std::string& path, int width, int height) override;
  std::optional<std::string> Dump(std::string_view what) override;
  bool Call(const std::string& operation, const std::vector<std::string>& arguments,
            std::string& error) override;

 private:
  void BuildScene();
  // Silent until a window's first frame is shown; the device is opened once, at the next frame.
  void OpenAudio();
  void AfterFrame();
  int RunWindow();
  // What a crash right now would otherwise lose: the record with the time of day.
  void SaveProgress();
  int RunScript();
  void Draw();

  CommandLine options_;
  std::string contentFolder_;
  std::string picturesFolder_;
  Platform platform_;
  unsigned seed_;
  GameData gameData_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
  bool reloadPending_ = false;
  bool quitPending_ = false;
  bool redrawWanted_ = true;
  bool firstFrameShown_ = false;
  bool deviceTried_ = false;  // once tried, every scene built after it opens the device
  double drawnAt_ = 0;        // when the window's frame was last drawn, in seconds
  ObjectProperties properties_;
  std::unique_ptr<WindowTarget> window_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Renderer> offscreenRenderer_;
};

}  // namespace kt
