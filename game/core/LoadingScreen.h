#pragma once
#include <string>

#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tween.h"
#include "game/core/PopupType.h"

namespace kt {

class CanvasGroup;
class GameObject;
class Label;
class LayoutLoader;

// The popup overlay that shows a waiting, success or failure panel for backend operations. A
// success or failure panel stays up for displayDuration and then fades out; the waiting panel
// stays until HidePanel or a later panel's countdown. Its parts are found by name when it is
// created: LoadingPanel, SuccessPanel, FailedPanel, their Message labels, and the canvas group
// on its own object (content/layouts/loading_screen.json).
class LoadingScreen : public SingleInstance<LoadingScreen> {
 public:
  GameObject* loadingPanel = nullptr;
  GameObject* successPanel = nullptr;
  GameObject* failedPanel = nullptr;
  Label* txt_succeedMessage = nullptr;
  Label* txt_failedMessage = nullptr;
  float displayDuration = 2;
  CanvasGroup* canvasGroup = nullptr;
  // Seconds left before the overlay hides itself; negative while no countdown runs.
  float displayTimer = -1;

  void ShowPanel(PopupType type, const std::string& message);
  // Fades out over 1 s, then deactivates the overlay.
  void HidePanel();

  // The layout key "loadingScreen": {"displayDuration": seconds}.
  static void RegisterLayout(LayoutLoader& loader);

 protected:
  void OnInstanceCreated() override;
  void OnUpdate(float dt) override;

 private:
  Tween fadeOut_;
};

}  // namespace kt
