#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace kt::soundgen {

// Typed reading of one JSON object of the sound list, with defaults and limits. Every key read is
// noted, so a misspelt key fails at Finish instead of being quietly ignored. Failures throw
// std::runtime_error naming where in the list they are.
class Params {
 public:
  Params(const nlohmann::json& object, std::string where);

  bool Has(const char* key) const { return object_.contains(key); }
  double Number(const char* key, double fallback, double min, double max);
  std::string Text(const char* key);
  std::string Text(const char* key, const std::string& fallback);
  double Pitch(const char* key);
  std::vector<double> Pitches(const char* key);
  // A list of objects, each read through its own Params.
  std::vector<Params> Objects(const char* key);
  // Fails on any key that was never read.
  void Finish() const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const nlohmann::json& Get(const char* key);

  const nlohmann::json& object_;
  std::string where_;
  std::set<std::string> read_;
};

}  // namespace kt::soundgen
