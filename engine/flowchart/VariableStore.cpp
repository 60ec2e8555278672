/*
 * Keeps named values whose type is settled by the first Set, and turns them into text for display.
 */
#include "engine/flowchart/VariableStore.h"

namespace kt {

const VariableStore::Value* VariableStore::Find(std::string_view name) const {
  // The map's transparent comparison looks the view up without building a string.
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

bool VariableStore::Set(std::string_view name, Value value) {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    values_.emplace(std::string(name), std::move(value));
    return true;
  }
  // A variable first set to 3 refuses the string "3" and stays 3.
  if (found->second.index() != value.index()) return false;
  found->second = std::move(value);
  return true;
}

std::string VariableStore::Format(std::string_view name) const {
  const Value* value = Find(name);
  if (!value) return {};
  if (const int* number = std::get_if<int>(value)) return std::to_string(*number);
  return std::get<std::string>(*value);
}

}  // namespace kt
