#pragma once
#include <string>

namespace kt::test {

// A path inside the source tree, e.g. SourcePath("content/art"); ctest gives the tree's root in
// KT_SOURCE_DIR, and a test run by hand from the root finds it as ".".
std::string SourcePath(const std::string& relative);

}  // namespace kt::test
