/*
 * Connects click actions to buttons found by path and logs a warning for parts that cannot be
 * found, so an incomplete layout still runs. The path overload of OnClick only resolves the
 * object; the other does the check and the subscribing.
 */
#include "engine/ui/ScreenParts.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace kt {

Subscription ScreenParts::OnClick(std::string_view path, std::function<void()> action) const {
  return OnClick(under_.Find(path), path, std::move(action));
}

Subscription ScreenParts::OnClick(GameObject* object, std::string_view name,
                                  std::function<void()> action) const {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  // Covers both a null object and one without a Button.
  if (!button) {
    Missing(std::string(name));
    return {};
  }
  return button->OnClick.Subscribe(std::move(action));
}

void ScreenParts::Missing(const std::string& path) const {
  Log::Warning(who_ + " on " + under_.Path() + ": no part at " + path +
               " (or it lacks the component it needs); that part stays blank");
}

GameObject* ScreenParts::FindAbove(const GameObject& from, std::string_view path) {
  // Starts at the parent, so from's own children are not searched unless the path leads back
  // through an ancestor.
  for (const GameObject* above = from.Parent(); above; above = above->Parent()) {
    if (GameObject* found = above->Find(path)) return found;
  }
  return nullptr;
}

}  // namespace kt
