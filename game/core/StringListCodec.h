#pragma once
#include <string>
#include <vector>

#include "game/core/JsonReadContext.h"
#include "game/core/RecordJson.h"

namespace kt {

// A list of texts, replaced whole only when every element is a text, so a damaged list never
// leaves half of itself in the record.
struct StringListCodec {
  RecordJson Write(const std::vector<std::string>& values) const;
  void Read(const ParsedJson& in, std::vector<std::string>& out, JsonReadContext& context) const;
};

}  // namespace kt
