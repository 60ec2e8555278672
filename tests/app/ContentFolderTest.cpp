/*
 * Checks the order in which ContentFolder::Find tries the places for a data folder, using
 * temporary folders laid out as a program with its data beside it, an install, and a program with
 * no data near it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

TEST(ContentFolder, TakesTheFirstPlaceOfTheRule) {
  test::TempFolder program;
  std::filesystem::create_directory(program.File("content"));
  test::TempFolder bare;
  // An install: <prefix>/bin/kindtown with its data in <prefix>/share/kindtown.
  test::TempFolder prefix;
  std::filesystem::create_directories(prefix.File("bin"));
  std::filesystem::create_directories(prefix.File("share/kindtown/content"));
  std::filesystem::create_directories(prefix.File("share/kindtown/sound"));
  const std::string beside = program.File("content");
  const std::string data = "../share/kindtown";
  // Fills in one search; the installed folder and the path from program to data stay the same, so
  // a case varies just the places under test.
  auto at = [&](std::string given, std::string env, std::optional<std::string> folder,
                std::string name = "content") {
    ContentFolder::Places places;
    places.given = given;
    places.environment = env;
    places.program = folder;
    places.installed = "installed";
    places.name = name;
    places.dataFromProgram = data;
    return places;
  };
  struct Case {
    const char* name;
    ContentFolder::Places places;
    std::string found;
  };
  // The test does not make the folders given, env and installed, so those answers must come back
  // without a check that they exist. From prefix/bin, ../share/kindtown leads to
  // prefix/share/kindtown, and the expected path has the bin/.. step already removed.
  const Case cases[] = {
      {"the command line first", at("given", "env", program.Path()), "given"},
      {"then the environment", at("", "env", program.Path()), "env"},
      {"then beside the program", at("", "", program.Path()), beside},
      {"then the install next to the program", at("", "", prefix.File("bin")),
       prefix.File("share/kindtown/content")},
      {"the sounds of that install", at("", "", prefix.File("bin"), "sound"),
       prefix.File("share/kindtown/sound")},
      {"then the configured prefix", at("", "", bare.Path()), "installed"},
      {"no program folder known", at("", "", std::nullopt), "installed"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentFolder::Find(c.places), c.found) << c.name;
}

}  // namespace
}  // namespace kt
