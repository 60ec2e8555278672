#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kt {

// The options of the kindtown program.
struct CommandLine {
  bool headless = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> language;  // "ar" or "en"
  std::optional<unsigned> seed;
  bool offline = false;
  std::optional<std::string> server;  // the backend's address; KT_SERVER_URL when not given
  bool dev = false;
  bool demo = false;  // the developer's playground instead of the town
  bool help = false;
  std::string contentDir;  // where content/ lives; found next to the program when not given

  // Parses argv; on a bad option fills error and returns nullopt.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace kt
