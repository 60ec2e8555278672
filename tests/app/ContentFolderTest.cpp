#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

TEST(ContentFolder, TakesTheFirstPlaceOfTheRule) {
  test::TempFolder program;
  std::filesystem::create_directory(program.File("content"));
  test::TempFolder bare;
  const std::string beside = program.File("content");
  struct Case {
    const char* name;
    ContentFolder::Places places;
    std::string found;
  };
  const Case cases[] = {
      {"the command line first", {"given", "env", program.Path(), "installed"}, "given"},
      {"then the environment", {"", "env", program.Path(), "installed"}, "env"},
      {"then beside the program", {"", "", program.Path(), "installed"}, beside},
      {"then the install prefix", {"", "", bare.Path(), "installed"}, "installed"},
      {"no program folder known", {"", "", "", "installed"}, "installed"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentFolder::Find(c.places), c.found) << c.name;
}

}  // namespace
}  // namespace kt
