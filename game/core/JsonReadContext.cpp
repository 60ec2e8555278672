/*
 * Tracks the position of a JSON reader and turns problems into error entries or log warnings. Each
 * path_ entry holds the full path so far, so Leave only has to pop one entry, and each Enter or
 * EnterIndex needs its own Leave. Report is where the mode decides between the two outcomes.
 */
#include "game/core/JsonReadContext.h"

#include "engine/platform/Log.h"

namespace kt {

void JsonReadContext::Enter(std::string_view key) {
  if (path_.empty()) {
    path_.emplace_back(key);
  } else {
    // Entering "_itemsList", index 2 and "itemCost" gives "_itemsList[2].itemCost".
    path_.push_back(path_.back() + "." + std::string(key));
  }
}

void JsonReadContext::EnterIndex(size_t index) {
  path_.push_back((path_.empty() ? std::string() : path_.back()) + "[" + std::to_string(index) + "]");
}

void JsonReadContext::Leave() {
  if (!path_.empty()) path_.pop_back();
}

// An empty key means the value at the current path itself, which Reject and Drop rely on.
std::string JsonReadContext::Where(std::string_view key) const {
  std::string full = path_.empty() ? std::string(key)
                     : key.empty() ? path_.back()
                                   : path_.back() + "." + std::string(key);
  return source_ + ": key \"" + full + "\"";
}

void JsonReadContext::Report(std::string message, std::string_view lenientOutcome) {
  if (Strict()) {
    errors_.push_back(std::move(message));
  } else {
    Log::Warning(message.append(lenientOutcome));
  }
}

void JsonReadContext::Reject(std::string_view problem) {
  Report(Where({}) + ": " + std::string(problem), "; the current value is kept");
}

void JsonReadContext::Drop(std::string_view problem) {
  Report(Where({}) + ": " + std::string(problem), ", left out");
}

void JsonReadContext::Missing(std::string_view key) {
  Report(Where(key) + " is missing", "");
}

void JsonReadContext::Unknown(std::string_view key) {
  Report(Where(key) + " names nothing", "");
}

std::string JsonReadContext::ErrorText() const {
  std::string text;
  for (const auto& error : errors_) {
    if (!text.empty()) text += '\n';
    text += error;
  }
  return text;
}

}  // namespace kt
