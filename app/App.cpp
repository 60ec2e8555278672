/*
 * Runs the game in one of two ways over the same kind of scene: a script that asks for frames of
 * fixed length, or a window loop that feeds in real time and device events. Run loads the content,
 * opens a window unless headless, builds the scene and hands over to RunScript or RunWindow. A
 * frame is a scene step, then AfterFrame, then Draw when there is a window. Requests raised during
 * a step are kept as flags and acted on between frames, because a reload destroys the scene that
 * raised it.
 */
#include "app/App.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/ContentFolder.h"
#include "app/FramePacer.h"
#include "app/ScriptDriver.h"
#include "app/WindowLifecycle.h"
#include "app/demo/DemoBuilder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowTarget.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/town/TownBuilder.h"

namespace kt {
namespace {

constexpr float kMaxWindowStep = 0.1f;  // a stalled window must not fast-forward the day
// While the window is hidden the loop wakes at least this often, in milliseconds, to reset its
// clock and look for a pending quit.
constexpr int kHiddenWaitMs = 250;
// Street life alone is shown at this rate; anything else that moves is shown at every frame.
constexpr double kBackgroundPeriod = 1.0 / 20;
// At 60 frames a second the third frame falls due after 0.050 s. If it comes at 0.048 s it still
// passes the 0.046 s test; without the slack, street life would wait for the fourth frame, at
// about 0.067 s.
constexpr double kPeriodSlack = 0.004;  // a frame that comes a little early still counts

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Turns a script's word into the type an operation declares, or nullopt when it doesn't fit.
// Numbers must use up the whole text: "12" is an Integer, while "12a" and "1.5" stop early and are
// refused. Booleans are exactly "true" or "false", and a String takes the text as it is.
std::optional<OperationRegistry::Argument> ArgumentOf(const std::string& text, OperationRegistry::Type type) {
  using Type = OperationRegistry::Type;
  const char* end = text.data() + text.size();
  switch (type) {
    case Type::Integer: {
      int value = 0;
      auto [at, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || at != end) return std::nullopt;
      return value;
    }
    case Type::Float: {
      float value = 0;
      auto [at, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || at != end) return std::nullopt;
      return value;
    }
    case Type::Boolean:
      if (text == "true") return true;
      if (text == "false") return false;
      return std::nullopt;
    case Type::String:
      return text;
  }
  return std::nullopt;
}

PlatformOverrides OverridesOf(const CommandLine& options) {
  PlatformOverrides overrides;
  overrides.dataFolder = options.dataDir;
  overrides.language = options.language;
  overrides.offline = options.offline;
  return overrides;
}

// The command line's, else KT_SERVER_URL; none means the game stays offline.
std::string ServerUrlOf(const CommandLine& options) {
  if (options.server) return *options.server;
  const char* url = std::getenv("KT_SERVER_URL");
  return url ? url : "";
}

}  // namespace

// The initializers read options_, not the parameter, which has been moved from by then; this
// relies on options_ being declared first in the class. The seed is drawn once here, so a town
// rebuilt by a reload gets the same seed as the first.
App::App(CommandLine options)
    : options_(std::move(options)),
      contentFolder_(ContentFolder::Find(ContentFolder::Current(options_.contentDir))),
      picturesFolder_(ContentFolder::Find(ContentFolder::CurrentPictures())),
      platform_(OverridesOf(options_)),
      seed_(options_.seed ? *options_.seed : std::random_device{}()) {
  Platform::SetCurrent(&platform_);
}

// The order matters and differs from the members' own reverse order. The input adapter points into
// the scene, so it goes first; each renderer goes before the target whose SDL renderer it was
// given. The platform stays current until the scene, whose end saves the record, is gone.
App::~App() {
  sdlInput_.reset();
  scene_.reset();
  renderer_.reset();
  offscreenRenderer_.reset();
  window_.reset();
  offscreen_.reset();
  Platform::SetCurrent(nullptr);
}

void App::BuildScene() {
  scene_ = std::make_unique<Scene>(Canvas::kReferenceSize);
  OpenAudio();
  scene_->System<InputSystem>();
  GameManager* manager = nullptr;
  if (options_.demo) {
    manager = &DemoBuilder::Build(*scene_, gameData_, contentFolder_);
  } else {
    TownSettings town{contentFolder_, seed_, options_.dev, ServerUrlOf(options_)};
    manager = &TownBuilder(gameData_, journal_, town).Build(*scene_);
  }
  // These callbacks may run inside a scene step, where destroying the scene would pull it from
  // under the running code. They only set flags: AfterFrame carries out the reload, and RunWindow
  // the quit.
  manager->reloadScene = [this] { reloadPending_ = true; };
  manager->quitApplication = [this] { quitPending_ = true; };
}

void App::OpenAudio() {
  AudioSettings audio;
  // Opening a device can take longer than the rest of the start (a sound server to reach, or
  // none answering), so a window's game plays silently until its first frame is shown.
  audio.headless = options_.headless || !window_ || !firstFrameShown_;
  audio.soundFolder = ContentFolder::Find(ContentFolder::CurrentSound());
  scene_->System<AudioEngine>().Open(audio);
  // Stays false after a silent opening, which is what makes AfterFrame open the audio again once a
  // frame has been shown. Without a window no frame is ever shown, so such a run stays silent.
  deviceTried_ = !audio.headless;
}

void App::AfterFrame() {
  if (firstFrameShown_ && !deviceTried_) OpenAudio();
  if (!reloadPending_) return;
  // Cleared before the rebuild, so a reload requested while the new scene is being built is kept
  // for the next frame.
  reloadPending_ = false;
  if (sdlInput_) sdlInput_->Attach(nullptr);  // before its input system goes with the scene
  scene_.reset();                             // the end of the scene saves the record
  BuildScene();
  // The new scene has its own input system; until this line the adapter is attached to none.
  if (sdlInput_) sdlInput_->Attach(&scene_->System<InputSystem>());
}

// One scripted frame: the step has a fixed length, whatever time has really passed, so a script's
// timing doesn't depend on the machine's speed.
void App::Frame() {
  scene_->Step(ScriptDriver::kFrame);
  AfterFrame();
  if (window_) Draw();
}

void App::Draw() {
  // A still town costs next to nothing: the window keeps showing the last frame, and a moving
  // car redraws only the streets around it.
  const double now = Seconds();
  // When the window still holds the last frame and nothing asked for a full redraw, drawing the
  // changes is enough; otherwise the whole scene is drawn.
  const bool kept = window_->BeginFrame();
  if (kept && !redrawWanted_) {
    // The flag says whether street life is due as well. When nothing was drawn, the return skips
    // Present and leaves drawnAt_ alone, so the background period keeps counting from the last
    // frame really drawn.
    if (!renderer_->DrawChanges(*scene_, now - drawnAt_ >= kBackgroundPeriod - kPeriodSlack)) return;
  } else {
    renderer_->Draw(*scene_);
  }
  redrawWanted_ = false;
  drawnAt_ = now;
  window_->Present(renderer_->ChangedAreas());
  firstFrameShown_ = true;
}

// Draws the current scene into an offscreen target, apart from the window. Target and renderer are
// kept between calls and made anew only when the size changes.
bool App::Screenshot(const std::string& path, int width, int height) {
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  // A target that could not be made is tried again at the next screenshot.
  if (!offscreenRenderer_ || offscreen_->Size().x != size.x || offscreen_->Size().y != size.y) {
    // The old renderer draws on the old target, so it must go before the target is replaced. It
    // also stays null if the new target is invalid, which is what triggers the next attempt.
    offscreenRenderer_.reset();
    offscreen_ = std::make_unique<OffscreenTarget>(width, height);
    if (!offscreen_->Valid()) return false;
    RenderSettings settings;
    settings.contentFolder = contentFolder_;
    settings.preparedFolder = picturesFolder_;
    offscreenRenderer_ = std::make_unique<Renderer>(offscreen_->Sdl(), settings);
  }
  offscreenRenderer_->Draw(*scene_);
  return offscreen_->SavePng(path);
}

// Gives the text behind a script's dump and its reads of dumped data. An unknown name and a scene
// without a Flowchart both end in nullopt.
std::optional<std::string> App::Dump(std::string_view what) {
  if (what == "record") return gameData_.playerData.SaveText();
  if (what == "journal") return journal_.SaveText();
  if (what == "story") {
    if (auto* story = scene_->FindComponent<Flowchart>()) return story->Describe().dump();
  }
  return std::nullopt;
}

// Runs a story operation by name with arguments given as text. The count, the type of each
// argument and finally Fit are checked before Invoke, so a refused call has run nothing. A scene
// without a Flowchart gives the same error as an unknown operation.
bool App::Call(const std::string& operation, const std::vector<std::string>& arguments, std::string& error) {
  auto* story = scene_->FindComponent<Flowchart>();
  const OperationRegistry::Operation* found = story ? story->Operations().Find(operation) : nullptr;
  if (!found) {
    error = "no game operation " + operation;
    return false;
  }
  if (arguments.size() != found->parameters.size()) {
    error = operation + " takes " + std::to_string(found->parameters.size()) + " arguments";
    return false;
  }
  OperationRegistry::Arguments values;
  for (size_t i = 0; i < arguments.size(); ++i) {
    auto value = ArgumentOf(arguments[i], found->parameters[i].type);
    if (!value) {
      error = "argument " + std::to_string(i + 1) + " of " + operation + " must be " +
              OperationRegistry::TypeName(found->parameters[i].type);
      return false;
    }
    values.push_back(std::move(*value));
  }
  // Fit answers with an empty text when the values are acceptable, else with the problem to
  // report.
  if (const std::string problem = OperationRegistry::Fit(*found, values); !problem.empty()) {
    error = problem;
    return false;
  }
  OperationRegistry::Invoke(*found, values);
  return true;
}

// Returns 1 when the content is broken or no window opens, 2 when a headless run has no script,
// and otherwise what the script or the window loop returns. The window must exist before
// BuildScene, since OpenAudio looks at it.
int App::Run() {
  if (auto errors = gameData_.Load(contentFolder_)) {
    std::cerr << "kindtown: the game's content is broken:\n" << *errors << "\n";
    return 1;
  }
  if (!options_.headless) {
    window_ = std::make_unique<WindowTarget>("Kind Town");
    if (!window_->Valid()) {
      Log::Error("No window could be opened; run with --headless to play without a display");
      return 1;
    }
    RenderSettings settings;
    settings.contentFolder = contentFolder_;
    settings.preparedFolder = picturesFolder_;
    renderer_ = std::make_unique<Renderer>(window_->Sdl(), settings);
  }
  BuildScene();
  if (options_.script) return RunScript();
  if (options_.headless) {
    Log::Error("--headless needs a --script to drive it");
    return 2;
  }
  return RunWindow();
}

int App::RunScript() {
  ScriptDriver driver(*this, properties_, std::cout, std::cerr);
  // Standard input has no path, so includes in such a script are looked up from the current
  // folder.
  if (*options_.script == "-") return driver.Run(std::cin);
  const std::optional<std::string> text = FileSystem::ReadAll(*options_.script);
  if (!text) {
    std::cerr << "cannot open the script " << *options_.script << "\n";
    return 2;
  }
  std::istringstream file(*text);
  return driver.Run(file, *options_.script);
}

int App::RunWindow() {
  // Both callbacks ask for the window's size at each use, so pointer positions stay right after a
  // resize.
  sdlInput_ = std::make_unique<SdlInput>(
      &scene_->System<InputSystem>(),
      [this](Vec2 window) { return Viewport(window_->WindowSize()).OutputToCanvas(window); },
      [this] { return window_->WindowSize(); });
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_->Window());
  // If the display or its mode can't be read, the rate passed is 0, which the pacer takes as 60.
  FramePacer pacer(FramePacer::PeriodOf(
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0));
  WindowLifecycle lifecycle;
  double last = Seconds();
  for (;;) {
    SDL_Event event;
    // A window nobody sees waits for the next event instead of running the day on.
    bool waiting = !lifecycle.Visible();
    while (waiting ? SDL_WaitEventTimeout(&event, kHiddenWaitMs) : SDL_PollEvent(&event)) {
      switch (lifecycle.Handle(event)) {
        case WindowLifecycle::Action::Quit:
          return 0;  // the end of the scene saves
        case WindowLifecycle::Action::Save:
          SaveProgress();
          break;
        case WindowLifecycle::Action::None:
          break;
      }
      // Shown again, uncovered or resized: what the window holds may be gone.
      if (event.type == SDL_WINDOWEVENT) redrawWanted_ = true;
      sdlInput_->Handle(event);
      // Only the first event is waited for; the rest of the queue is then polled without blocking.
      waiting = false;
    }
    if (quitPending_) return 0;
    if (!lifecycle.Visible()) {
      // Moving the clock on while hidden keeps that time out of the first step after the window is
      // shown again.
      last = Seconds();
      continue;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(pacer.WaitBeforeFrame(Seconds())));
    const double now = Seconds();
    // After a stall of 2 s the scene advances by only 0.1 s.
    const float dt = std::min(kMaxWindowStep, static_cast<float>(now - last));
    last = now;
    scene_->Step(dt);
    AfterFrame();
    Draw();
  }
}

void App::SaveProgress() {
  gameData_.playerData.SaveData();
}

}  // namespace kt
