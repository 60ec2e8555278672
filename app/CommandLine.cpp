/*
 * Turns the program's arguments into a CommandLine, reading from left to right and stopping at the
 * first bad one with a message in error. The arguments must not include the program's own name,
 * which would be refused as an unknown option. Checks here concern form alone; whether a file,
 * folder or address works is found out by whoever uses it.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace kt {

const char* CommandLine::Usage() {
  return "Usage: kindtown [options]\n"
         "  --headless          run without a window or audio device (fixed 1/60 s frames)\n"
         "  --script FILE       drive the game with a script (FILE or - for standard input)\n"
         "  --data-dir DIR      keep the player's files in DIR\n"
         "  --lang ar|en        language on a first run (default: the device's)\n"
         "  --seed N            seed for every random choice\n"
         "  --offline           never use the network\n"
         "  --server URL        the game backend (default: KT_SERVER_URL; none: no online play)\n"
         "  --content DIR       the content folder (default: found next to the program)\n"
         "  --dev               developer keys (S gives test stars)\n"
         "  --demo              the developer's playground instead of the town\n"
         "  --help              this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as this option's value and moves the loop past it, so it isn't read
    // as an option itself. At the end of the list it fills error, and what completes the message,
    // as in "--seed needs a number".
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = arg + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--offline") {
      line.offline = true;
    } else if (arg == "--dev") {
      line.dev = true;
    } else if (arg == "--demo") {
      line.demo = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line still makes the whole parse
      // fail.
      line.help = true;
    } else if (arg == "--script") {
      // The assignment is the test: an empty optional means that the value was missing and error
      // is already set.
      if (!(line.script = value("a file"))) return std::nullopt;
    } else if (arg == "--server") {
      if (!(line.server = value("an http:// or https:// address"))) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!(line.dataDir = value("a folder"))) return std::nullopt;
    } else if (arg == "--content") {
      auto dir = value("a folder");
      if (!dir) return std::nullopt;
      line.contentDir = *dir;
    } else if (arg == "--lang") {
      line.language = value("ar or en");
      if (!line.language) return std::nullopt;
      if (*line.language != "ar" && *line.language != "en") {
        error = "--lang takes ar or en, not " + *line.language;
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      auto text = value("a number");
      if (!text) return std::nullopt;
      const std::string& digits = *text;
      unsigned seed = 0;
      auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
      // The whole text must be digits that fit an unsigned: "42" passes, while "42x", "-1" and a
      // number too large are refused.
      if (failure != std::errc() || end != digits.data() + digits.size()) {
        error = "--seed takes a whole number, not " + *text;
        return std::nullopt;
      }
      line.seed = seed;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace kt
