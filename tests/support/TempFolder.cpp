/*
 * Ties a uniquely named directory's lifetime to one object through mkdtemp.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace kt::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, leaving the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Taking an error code keeps failed removal from throwing here.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kt::test
