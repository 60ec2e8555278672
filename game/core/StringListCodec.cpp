/*
 * Turns a list of texts into a JSON array and back, reporting any other input through the read
 * context.
 */
#include "game/core/StringListCodec.h"

namespace kt {

RecordJson StringListCodec::Write(const std::vector<std::string>& values) const {
  RecordJson out = RecordJson::array();
  for (const auto& value : values) out.push_back(value);
  return out;
}

void StringListCodec::Read(const ParsedJson& in, std::vector<std::string>& out,
                           JsonReadContext& context) const {
  if (!in.is_array()) return context.Reject("expected a list of texts");
  // Filled aside and moved into out only at the end, so a rejected element leaves the caller's
  // list untouched.
  std::vector<std::string> values;
  values.reserve(in.size());
  for (const auto& element : in) {
    if (!element.is_string())
      return context.Reject("expected a list of texts, found " + std::string(element.type_name()));
    values.push_back(element.get<std::string>());
  }
  out = std::move(values);
}

}  // namespace kt
