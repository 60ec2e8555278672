/*
 * Turns one JSON object into checked C++ values and throws at the first one that does not fit. The
 * getters note their key in read_ before looking it up, present or not, and Finish compares that
 * set with the object's own keys, so it belongs after the last read. The object is held by
 * reference, so the parsed document must outlive its Params and those that Objects hands out.
 */
#include "tools/soundgen/Params.h"

#include <stdexcept>

#include "tools/soundgen/Pitch.h"

namespace kt::soundgen {

Params::Params(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) Fail("expected an object");
}

void Params::Fail(const std::string& message) const {
  throw std::runtime_error(where_ + ": " + message);
}

const nlohmann::json& Params::Get(const char* key) {
  read_.insert(key);
  const auto found = object_.find(key);
  if (found == object_.end()) Fail(std::string("\"") + key + "\" is missing");
  return *found;
}

double Params::Number(const char* key, double fallback, double min, double max) {
  read_.insert(key);
  // The fallback is returned as it stands, without the range check below.
  if (!Has(key)) return fallback;
  const nlohmann::json& value = Get(key);
  if (!value.is_number()) Fail(std::string("\"") + key + "\" must be a number");
  const double number = value.get<double>();
  // Written as a negated test so that NaN, which compares false with everything, fails too.
  if (!(number >= min && number <= max)) {
    Fail(std::string("\"") + key + "\" must lie between " + std::to_string(min) + " and " +
         std::to_string(max));
  }
  return number;
}

std::string Params::Text(const char* key) {
  const nlohmann::json& value = Get(key);
  if (!value.is_string()) Fail(std::string("\"") + key + "\" must be a string");
  return value.get<std::string>();
}

std::string Params::Text(const char* key, const std::string& fallback) {
  read_.insert(key);
  return Has(key) ? Text(key) : fallback;
}

double Params::Pitch(const char* key) {
  const std::string name = Text(key);
  const auto hz = PitchToHz(name);
  if (!hz) Fail(std::string("\"") + key + "\" is not a note name: " + name);
  return *hz;
}

std::vector<double> Params::Pitches(const char* key) {
  const nlohmann::json& list = Get(key);
  if (!list.is_array() || list.empty()) Fail(std::string("\"") + key + "\" must be a list of note names");
  std::vector<double> hz;
  for (const auto& item : list) {
    const auto pitch = item.is_string() ? PitchToHz(item.get<std::string>()) : std::nullopt;
    if (!pitch) Fail(std::string("\"") + key + "\" holds " + item.dump() + ", not a note name");
    hz.push_back(*pitch);
  }
  return hz;
}

std::vector<Params> Params::Objects(const char* key) {
  const nlohmann::json& list = Get(key);
  if (!list.is_array()) Fail(std::string("\"") + key + "\" must be a list");
  std::vector<Params> objects;
  for (size_t i = 0; i < list.size(); ++i) {
    // The path grows with the nesting: where_ "list.json" and key "music" give the third entry
    // "list.json music[2]".
    objects.emplace_back(list[i], where_ + " " + key + "[" + std::to_string(i) + "]");
  }
  return objects;
}

void Params::Finish() const {
  for (const auto& [key, value] : object_.items()) {
    // Has does not note a key, so one that was only tested with it counts as unknown here. Nested
    // objects need their own Finish.
    if (!read_.count(key)) Fail("unknown key \"" + key + "\"");
  }
}

}  // namespace kt::soundgen
