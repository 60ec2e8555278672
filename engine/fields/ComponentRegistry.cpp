/*
 * Keeps component entries by layout key and finds them again by key or by a component's type;
 * byType_ points at entries that byKey_ holds.
 */
#include "engine/fields/ComponentRegistry.h"

#include "engine/platform/Log.h"

namespace kt {

bool ComponentRegistry::Add(std::type_index type, Entry entry) {
  // Copied because the entry is moved from on the next line.
  const std::string key = entry.key;
  auto [at, added] = byKey_.try_emplace(key, std::move(entry));
  if (!added) {
    Log::Error("The layout key \"" + key + "\" is registered twice; the second registration is refused");
    return false;
  }
  // The first key of a type names it in dumps.
  byType_.try_emplace(type, &at->second);
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Of(const Component& component) const {
  // Matches the exact type, so a base type's entry is not found for a derived one.
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace kt
