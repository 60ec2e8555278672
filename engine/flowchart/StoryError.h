#pragma once
#include <string>
#include <vector>

#include "engine/flowchart/StoryLimits.h"

namespace kt {

// One problem found while loading a story, with where it is. Line 0 means the whole file.
struct StoryError {
  std::string file;
  int line = 0;
  std::string message;

  std::string ToString() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
  }
};

// The problems of one load, capped so that a file of garbage yields a readable report.
class StoryErrorList {
 public:
  void Add(std::string file, int line, std::string message) {
    if (Full()) return;
    if (errors_.size() + 1 == StoryLimits::kMaxErrors) {
      errors_.push_back({std::move(file), line, "too many errors; the rest are not reported"});
      return;
    }
    errors_.push_back({std::move(file), line, std::move(message)});
  }
  bool Full() const { return errors_.size() >= StoryLimits::kMaxErrors; }
  bool Empty() const { return errors_.empty(); }
  const std::vector<StoryError>& All() const { return errors_; }

 private:
  std::vector<StoryError> errors_;
};

}  // namespace kt
