/*
 * Keeps the operations a game registers, by name, and guards both ends of a call to one. Register
 * refuses bad entries before they reach the map, Fit checks and widens a call's literal arguments
 * ahead of time, and Invoke compares count and types once more, runs the handler and turns an
 * exception into a logged error. Both checks compare a variant's index with a Type, so Type and
 * the alternatives of Argument must stay in the same order.
 */
#include "engine/flowchart/OperationRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/flowchart/StoryNames.h"
#include "engine/platform/Log.h"

namespace kt {

const char* OperationRegistry::TypeName(Type type) {
  switch (type) {
    case Type::Integer:
      return "an integer";
    case Type::Float:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Boolean:
      return "true or false";
  }
  return "?";
}

bool OperationRegistry::Register(std::string name, std::vector<Parameter> parameters, Handler handler) {
  if (!StoryNames::IsOperationName(name)) {
    Log::Error("story operation name '" + name + "' is not valid");
    return false;
  }
  if (!handler) {
    Log::Error("story operation '" + name + "' has no handler");
    return false;
  }
  if (operations_.contains(name)) {
    Log::Error("story operation '" + name + "' is registered twice; the second one is ignored");
    return false;
  }
  // The name is copied into the operation before it is moved into the key; moving it first would
  // leave the operation without its name.
  Operation operation{name, std::move(parameters), std::move(handler)};
  operations_.emplace(std::move(name), std::move(operation));
  return true;
}

// Null for an unknown name. The pointer leads into a std::map node, so later registrations leave
// it valid.
const OperationRegistry::Operation* OperationRegistry::Find(std::string_view name) const {
  const auto found = operations_.find(name);
  return found == operations_.end() ? nullptr : &found->second;
}

// A name required twice keeps its first `when`.
void OperationRegistry::RequireBlock(std::string name, std::string when) {
  for (const RequiredBlock& block : requiredBlocks_) {
    if (block.name == name) return;
  }
  requiredBlocks_.push_back({std::move(name), std::move(when)});
}

std::string OperationRegistry::Fit(const Operation& operation, Arguments& arguments) {
  const auto& parameters = operation.parameters;
  if (arguments.size() != parameters.size()) {
    return "'" + operation.name + "' takes " + std::to_string(parameters.size()) + " argument" +
           (parameters.size() == 1 ? "" : "s") + ", not " + std::to_string(arguments.size());
  }
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& parameter = parameters[i];
    Argument& argument = arguments[i];
    // A literal 3 for a float parameter becomes 3.0f in the caller's own list, moving its index
    // from 0 to 1; without that the type check below would refuse it. A float given for an integer
    // is not narrowed.
    if (parameter.type == Type::Float && std::holds_alternative<int>(argument)) {
      argument = static_cast<float>(std::get<int>(argument));
    }
    const std::string which = "argument " + std::to_string(i + 1) + " of '" + operation.name + "'";
    if (argument.index() != static_cast<size_t>(parameter.type)) {
      return which + " must be " + TypeName(parameter.type);
    }
    if (parameter.type == Type::String && !parameter.choices.empty()) {
      const std::string& value = std::get<std::string>(argument);
      if (std::find(parameter.choices.begin(), parameter.choices.end(), value) == parameter.choices.end()) {
        std::string allowed;
        for (const auto& choice : parameter.choices)
          allowed += (allowed.empty() ? "\"" : ", \"") + choice + "\"";
        return which + " must be one of " + allowed + ", not \"" + value + "\"";
      }
    }
  }
  return {};
}

void OperationRegistry::Invoke(const Operation& operation, const Arguments& arguments) {
  // Calls were fitted when the story loaded; this guards the handler against a call built some other way.
  bool fits = arguments.size() == operation.parameters.size();
  // Choices are not looked at again here, and an integer for a float parameter counts as a misfit,
  // since widening is done in Fit.
  for (size_t i = 0; fits && i < arguments.size(); ++i) {
    fits = arguments[i].index() == static_cast<size_t>(operation.parameters[i].type);
  }
  if (!fits) {
    Log::Error("story operation '" + operation.name + "' not run: its arguments do not fit");
    return;
  }
  try {
    operation.handler(arguments);
  } catch (const std::exception& error) {
    Log::Error("story operation '" + operation.name + "' failed: " + error.what());
  } catch (...) {
    Log::Error("story operation '" + operation.name + "' failed");
  }
}

}  // namespace kt
