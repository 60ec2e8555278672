#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace kt::test {

// A sound folder of silent clips of chosen lengths with its index, so a test knows exactly how
// long each track lasts.
class SoundFolder {
 public:
  // Effects named after every AudioEnum member but those left out, each half a second long.
  explicit SoundFolder(const std::vector<std::pair<std::string, double>>& music,
                       const std::vector<std::string>& effectsLeftOut = {});

  const std::string& Path() const { return folder_.Path(); }

 private:
  void WriteClip(const std::string& name, double seconds) const;

  TempFolder folder_;
};

}  // namespace kt::test
