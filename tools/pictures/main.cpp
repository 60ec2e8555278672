// Prepares one SVG of the art folder for the game: kt_prepare_picture SVG OUTPUT
#include <cstdio>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/PicturePreparer.h"

// Under LeakSanitizer: fontconfig, which librsvg draws text with, keeps what it read until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kt_prepare_picture SVG OUTPUT\n");
    return 2;
  }
  const std::string svg = argv[1], output = argv[2];
  const std::optional<std::string> prepared = kt::PicturePreparer::Prepare(svg);
  if (!prepared) {
    std::fprintf(stderr, "kt_prepare_picture: %s cannot be prepared\n", svg.c_str());
    return 1;
  }
  const size_t slash = output.rfind('/');
  if (slash != std::string::npos && !kt::FileSystem::CreateFolders(output.substr(0, slash))) {
    std::fprintf(stderr, "kt_prepare_picture: cannot create the folder of %s\n", output.c_str());
    return 1;
  }
  if (!kt::FileSystem::WriteAtomic(output, *prepared)) {
    std::fprintf(stderr, "kt_prepare_picture: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
