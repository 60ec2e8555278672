#pragma once
#include <string>

namespace kt {

// Finds the content folder by one rule: the folder given on the command line, else
// KT_CONTENT_DIR, else a "content" folder beside the program (a build links one there), else the
// one under the install prefix. The first two are taken as given, so a wrong one is reported by
// the loader instead of being replaced silently.
class ContentFolder {
 public:
  struct Places {
    std::string given;        // --content
    std::string environment;  // KT_CONTENT_DIR
    std::string program;      // the folder holding the program
    std::string installed;    // the content folder under the install prefix
  };

  // The places of this process.
  static Places Current(const std::string& given);
  static std::string Find(const Places& places);
};

}  // namespace kt
