#pragma once
#include <string>
#include <string_view>

namespace kt {

// What a field read reports to: what it could not use, and each name of other content (a
// picture...) it found, so that every name can be checked at start-up. The reporter adds the file
// and the object.
class FieldContext {
 public:
  virtual void Warn(const std::string& message) = 0;
  virtual void Reference(std::string_view /*kind*/, const std::string& /*name*/) {}

 protected:
  ~FieldContext() = default;
};

}  // namespace kt
