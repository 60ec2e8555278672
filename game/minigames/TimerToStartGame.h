#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

class Image;
class Label;

// "3, 2, 1" before a timed game: each time it is shown it counts maxLoadTime seconds, filling its
// bar and showing the whole seconds left, then hides itself and starts the nearest ICountdownGame
// among its ancestors. Parts, found below its object:
//   Bar       an Image with a fill
//   Seconds   a Label
class TimerToStartGame : public Component {
 public:
  static constexpr const char* kBar = "Bar";
  static constexpr const char* kSeconds = "Seconds";

  float maxLoadTime = 3;

  static const ComponentFields<TimerToStartGame>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnUpdate(float dt) override;

 private:
  void Show();

  Ref<Image> loadingBar_;
  Ref<Label> countDown_;
  float timer_ = 0;
};

}  // namespace kt
