#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"

namespace kt {

// What the quiz's screens share: the record they read and write (the game manager's; none in a
// scene without one), and the showing and writing of optional parts.
inline PlayerData* QuizRecord() {
  return GameManager::Instance ? GameManager::Instance->PlayerData : nullptr;
}

inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace kt
