#pragma once
#include <optional>
#include <string>

namespace kt {

// Finds a folder of the game's data ("content", the synthesised "sound" or the prepared
// "pictures") by one rule: the
// folder given on the command line, else KT_CONTENT_DIR (content only), else the folder beside the
// program (a build links one there), else the one an install put next to the program's prefix
// (so an install under any prefix runs from any folder), else the one under the configured prefix.
// The first two are taken as given, so a wrong one is reported by the loader instead of being
// replaced silently. On Android the program's folder is its package's assets (FileSystem::ProgramFolder).
class ContentFolder {
 public:
  struct Places {
    std::string given;                   // --content
    std::string environment;             // KT_CONTENT_DIR
    std::optional<std::string> program;  // the folder holding the program, when it is known
    std::string installed;               // the folder under the configured install prefix
    std::string name = "content";
    std::string dataFromProgram;  // where an install keeps the data, relative to the program
  };

  // The places of this process for the content folder.
  static Places Current(const std::string& given);
  // The places of this process for the sound folder.
  static Places CurrentSound();
  // The places of this process for the prepared pictures.
  static Places CurrentPictures();
  static std::string Find(const Places& places);
};

}  // namespace kt
