/*
 * Keeps at most one quiz under its object: showing builds it from the layout's template and starts
 * it, and hiding or the quiz's own end destroys it. Launch does nothing while a quiz is still
 * held.
 */
#include "game/quiz/QuizLauncher.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/city/UIPanelsManager.h"
#include "game/quiz/QuestionsTracker.h"

namespace kt {

void QuizLauncher::OnShown() {
  Launch();
}

void QuizLauncher::OnHidden() {
  finished_.Reset();
  if (quiz_) quiz_->Owner().Destroy();
  quiz_ = nullptr;
}

void QuizLauncher::Launch() {
  Scene* scene = Owner().GetScene();
  if (!scene || quiz_) return;
  // An empty template means the layout was not fetched yet, so later openings reuse the first one.
  if (template_ == ObjectTemplate()) {
    LayoutLoader& loader = scene->System<LayoutLoader>();
    template_ = loader.Template(FileSystem::Join(loader.Folder(), layout));
  }
  auto built = template_.Build();
  if (!built) return;
  GameObject& object = Owner().AddChild(std::move(built));
  quiz_ = object.GetComponent<QuestionsTracker>();
  if (!quiz_) {
    Log::Warning("QuizLauncher on " + Owner().Path() + ": " + layout + " holds no quiz");
    object.Destroy();
    return;
  }
  finished_ = quiz_->OnGameFinished.Subscribe([this](QuestionsTracker::End) { Finished(); });
  quiz_->PrepareTheGame(true);
}

void QuizLauncher::Finished() {
  finished_.Reset();
  if (quiz_) quiz_->Owner().Destroy();
  // quiz_ is cleared before the panel closes, so an OnHidden that follows finds nothing left to
  // destroy.
  quiz_ = nullptr;
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
}

}  // namespace kt
