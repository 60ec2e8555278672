#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Ref.h"
#include "game/minigames/DragElementBase.h"

namespace kt {

// The mini-games' general drag element. Its home position is taken on its first drag and kept
// for its whole life (a copy keeps it too). On release, by the scene's MiniGameMode:
//   a miss    Food: the element is destroyed; Garbage, Panels or Juice: the wrong-answer sound
//             and the game's running Timer runs twice as fast; then, in every mode, it flies home;
//   a hit     OnCorrectDropFinished, then Garbage, Panels or Juice: the recycling game counts one
//             more sorted piece, the bin sound, the target pulses and the element flies into it;
//             Animal: a treat the player pays for goes into the animal game's plate and starts
//             its next stage, and the element is back home at once; any other mode leaves it
//             where it was dropped for the listener to decide.
// A purchasable element is blocked (its blocker shown, no more dragging) once the player holds
// 4 coins or fewer; only its game lets it be dragged again. While the blocker shows, a release
// does nothing.
class Timer;

class UIDragAndDropElement : public DragElementBase {
 public:
  static constexpr int kBlockedAtCoins = 4;

  bool isBoughtableItem = false;
  // Paths below the element's game; each optional.
  std::string panelBoughtPath;
  std::string blockerPath;
  Ref<GameObject> panelBought;
  Ref<GameObject> blocker;
  // The element's home parent, taken when it is created (and again when shown in the animal game).
  Ref<GameObject> parentRectTransform;

  // Flies to the home parent's position and goes back under it.
  void ReturnToStartPosition();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  static const ComponentFields<UIDragAndDropElement>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnUpdate(float dt) override;

 private:
  void Miss();
  void Hit();
  void SortedIntoBin(GameObject& bin);
  void FedToAnimal();
  // The game's timer that runs now, if any.
  Timer* RunningTimer() const;
};

}  // namespace kt
