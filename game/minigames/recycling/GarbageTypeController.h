#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "game/minigames/recycling/GarbageType.h"

namespace kt {

// A piece of garbage that pops up in the recycling game's first step. It goes away by itself
// after kShownSeconds; a tap collects it, once: it vanishes and its sortable copy drops into the
// basket.
class GarbageTypeController : public Component, public ClickHandler {
 public:
  static constexpr float kShownSeconds = 1.5f;

  GarbageType garbageType = GarbageType::blastic;
  // The copy that drops into the basket: a path below the game.
  std::string garbagePrefab;

  bool Collected() const { return collected_; }
  void Register();
  void OnPointerClick(const PointerEvent& event) override;

  static const ComponentFields<GarbageTypeController>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnShown() override;

 private:
  bool collected_ = false;
};

}  // namespace kt
