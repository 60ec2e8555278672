/*
 * Gathers name checks and name uses separately, and brings them together only in Check. A use may
 * therefore be reported before its kind is added, as long as both have happened by the time Check
 * runs.
 */
#include "game/core/ContentReferences.h"

#include "engine/platform/Log.h"

namespace kt {

bool ContentReferences::AddKind(const std::string& kind, Resolver exists) {
  // A repeated kind leaves the first resolver in place, because emplace does not overwrite.
  if (!exists || !kinds_.emplace(kind, std::move(exists)).second) {
    Log::Error("the content check of " + kind + " names is added twice or without a resolver");
    return false;
  }
  return true;
}

void ContentReferences::Use(std::string_view kind, std::string name, std::string where) {
  uses_.push_back({std::string(kind), std::move(name), std::move(where)});
}

std::vector<std::string> ContentReferences::Check() const {
  std::vector<std::string> problems;
  for (const Reference& use : uses_) {
    const auto kind = kinds_.find(use.kind);
    std::string problem;
    if (kind == kinds_.end()) {
      problem =
          use.where + ": no " + use.kind + " names can be checked, so \"" + use.name + "\" stays unresolved";
    } else if (!kind->second(use.name)) {
      problem = use.where + ": there is no " + use.kind + " \"" + use.name + "\"";
    } else {
      continue;
    }
    // Logged before the move below, which gives the text away.
    Log::Error(problem);
    problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace kt
