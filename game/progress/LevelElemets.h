#pragma once
#include <string>
#include <vector>

#include "engine/fields/FieldValues.h"

namespace kt {

// The objects of one level of a listener: paths below the listener's object.
struct LevelElemets {
  std::vector<std::string> Elemets;
  friend bool operator==(const LevelElemets&, const LevelElemets&) = default;
};

// The levels as a list of lists of paths: [["Treats/Balls"], ["Treats/Balls", "Treats/Fish"]].
// What cannot be read is left out with a warning; a level that is no list opens nothing.
struct LevelElemetsValue {
  bool Read(const FieldJson& in, std::vector<LevelElemets>& out, FieldContext& context,
            const std::string& key) const;
  FieldDump Write(const std::vector<LevelElemets>& levels) const;
};

}  // namespace kt
