/*
 * Puts the source root before a path; an empty KT_SOURCE_DIR counts as unset.
 */
#include "tests/support/SourceTree.h"

#include <cstdlib>

namespace kt::test {

std::string SourcePath(const std::string& relative) {
  const char* root = std::getenv("KT_SOURCE_DIR");
  return std::string(root && *root ? root : ".") + "/" + relative;
}

}  // namespace kt::test
