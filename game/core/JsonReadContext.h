#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// Where a value being read comes from, and what to do about a value that cannot be used.
// Save files are read leniently: a bad value is logged as a warning and the field keeps its
// value; missing and unknown keys pass silently. Authored content is read strictly: every bad,
// missing or unknown key is an error naming the file and the key.
class JsonReadContext {
 public:
  enum class Mode { Lenient, Strict };

  JsonReadContext(std::string source, Mode mode) : source_(std::move(source)), mode_(mode) {}

  bool Strict() const { return mode_ == Mode::Strict; }

  // Keys of nested objects and array positions; the path names the value in messages.
  void Enter(std::string_view key);
  void EnterIndex(size_t index);
  void Leave();

  // The value at the current path cannot be used (wrong type, out of range).
  void Reject(std::string_view problem);
  // A part of the value at the current path cannot be used and is left out; the rest is read.
  void Drop(std::string_view problem);
  // Strict reading only: a required key is absent, or a key names nothing.
  void Missing(std::string_view key);
  void Unknown(std::string_view key);

  const std::vector<std::string>& Errors() const { return errors_; }
  bool Failed() const { return !errors_.empty(); }
  // Every error on its own line.
  std::string ErrorText() const;

 private:
  std::string Where(std::string_view key) const;
  void Report(std::string message, std::string_view lenientOutcome);

  std::string source_;
  Mode mode_;
  std::vector<std::string> path_;
  std::vector<std::string> errors_;
};

}  // namespace kt
