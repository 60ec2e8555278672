#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The names that content uses, resolved once when the game starts, so that a typo fails loudly
// at start-up and not in play. Each subsystem adds the kinds of names it can resolve (items,
// pictures, sounds, layout files; quiz topics and presets later) and reports every use it reads,
// with where it stands: the file and its line, or the file and the key or object path.
class ContentReferences {
 public:
  using Resolver = std::function<bool(std::string_view name)>;

  // Refused, with an error logged, when the kind was added before.
  bool AddKind(const std::string& kind, Resolver exists);
  void Use(std::string_view kind, std::string name, std::string where);

  // One line per use that resolves to nothing (or whose kind nobody added), in the order of the
  // uses, each also logged as an error. Empty when every name resolves.
  std::vector<std::string> Check() const;

 private:
  struct Reference {
    std::string kind;
    std::string name;
    std::string where;
  };

  std::map<std::string, Resolver, std::less<>> kinds_;
  std::vector<Reference> uses_;
};

}  // namespace kt
