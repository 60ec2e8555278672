/*
 * Converts a listener's levels between JSON and the vector the component holds, reporting through
 * the context what Read leaves out.
 */
#include "game/progress/LevelElemets.h"

namespace kt {

bool LevelElemetsValue::Read(const FieldJson& in, std::vector<LevelElemets>& out, FieldContext& context,
                             const std::string& key) const {
  if (!in.is_array()) {
    context.Warn("\"" + key + "\" must be a list of levels, each a list of paths");
    return false;
  }
  // Levels are gathered here and moved to out at the end, so a value that is no list leaves out as
  // it was.
  std::vector<LevelElemets> levels;
  for (const FieldJson& level : in) {
    // A level keeps its place even when it cannot be read, so the later ones keep their levels.
    LevelElemets& read = levels.emplace_back();
    if (!level.is_array()) {
      context.Warn("a level of \"" + key + "\" must be a list of paths; it opens nothing");
      continue;
    }
    for (const FieldJson& path : level) {
      if (path.is_string()) {
        read.Elemets.push_back(path.get<std::string>());
      } else {
        context.Warn("a path of \"" + key + "\" must be text; it is left out");
      }
    }
  }
  out = std::move(levels);
  return true;
}

FieldDump LevelElemetsValue::Write(const std::vector<LevelElemets>& levels) const {
  // Starts as an array, so an empty vector is written as an empty list, which Read accepts.
  FieldDump list = FieldDump::array();
  for (const LevelElemets& level : levels) list.push_back(level.Elemets);
  return list;
}

}  // namespace kt
