#pragma once
#include <string>

namespace kt {

// Finds the content folder: the one given on the command line, else KT_CONTENT_DIR, else the
// first "content" folder beside the program or above it (a build folder inside the source tree).
class ContentFolder {
 public:
  static std::string Find(const std::string& given);
};

}  // namespace kt
