#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kt {

// A manager that exists once per scene: the first one created becomes T::Instance; a later copy
// destroys its own object and stays disabled. Derived classes use OnInstanceCreated and
// OnInstanceDestroyed instead of OnCreated / OnDestroyed.
template <typename T>
class SingleInstance : public Component {
 public:
  static inline T* Instance = nullptr;

 protected:
  virtual void OnInstanceCreated() {}
  virtual void OnInstanceDestroyed() {}

  void OnCreated() final {
    if (Instance && Instance != this) {
      SetEnabled(false);
      Owner().Destroy();
      return;
    }
    Instance = static_cast<T*>(this);
    OnInstanceCreated();
  }
  void OnDestroyed() final {
    if (Instance == this) {
      OnInstanceDestroyed();
      Instance = nullptr;
    }
  }
};

}  // namespace kt
