/*
 * Checks how font files are found, grouped into families and reported when something is wrong. The
 * tests point a FontLibrary at temporary folders, at the default folders or at both, ask for a
 * family at a pixel size, and count the captured warnings. Several of them need
 * NotoSans-Regular.ttf in one of the default folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

using test::ScopedEnv;

TEST(FontLibrary, MissingFontsWarnOnceAndDrawNothing) {
  test::TempFolder empty;
  test::LogCapture log;
  FontLibrary fonts({empty.Path()});
  TextLayouter layouter(fonts);
  // The size changes from 24 to 26, so a new size must not repeat a warning. Three are expected in
  // all: one for each missing file and one for the family left without fonts.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(layouter.Layout("Day 3 اليوم", {}).Empty());
    EXPECT_TRUE(fonts.Fonts("sans", 24 + i).empty());
  }
  EXPECT_TRUE(log.Has(LogLevel::Warning, "NotoSans-Regular.ttf"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "NotoSansArabic-Regular.ttf"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "family \"sans\""));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST(FontLibrary, AFileThatIsNoFontIsLeftOutOfItsFamily) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("Broken.ttf"), "not a font at all"));
  test::LogCapture log;
  // The temporary folder supplies the broken file and the default folders the real one, so the
  // family has exactly one usable member.
  std::vector<std::string> folders{folder.Path()};
  for (const std::string& system : FontLibrary::DefaultFolders()) folders.push_back(system);
  FontLibrary fonts(folders);
  fonts.DefineFamily("mixed", {"Broken.ttf", "NotoSans-Regular.ttf"});
  const auto& found = fonts.Fonts("mixed", 30);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Name(), "NotoSans-Regular.ttf");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Broken.ttf"));
}

TEST(FontLibrary, UnknownFamiliesFallBackToTheDefaultWithOneWarning) {
  test::LogCapture log;
  FontLibrary fonts;
  const auto& fallback = fonts.Fonts("comic", 30);
  // The second request for the unknown name must not add a second warning.
  EXPECT_EQ(fonts.Fonts("comic", 30), fonts.Fonts("sans", 30));
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "comic"));
}

TEST(FontLibrary, FontFolderSettingComesFirstAndFindsFontsThere) {
  test::TempFolder folder;
  {
    // The empty entry between the two colons is skipped, so "/more" comes second. The block ends
    // this setting before the real font is looked for.
    ScopedEnv env("KT_FONT_DIR", (folder.Path() + "::" + folder.Path() + "/more").c_str());
    const auto folders = FontLibrary::DefaultFolders();
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders[0], folder.Path());
    EXPECT_EQ(folders[1], folder.Path() + "/more");
  }
  // A font copied into the setting's folder is found there even when nothing else is searched.
  std::optional<std::string> bytes;
  // Takes the first copy of the font found in the default folders.
  for (const std::string& dir : FontLibrary::DefaultFolders()) {
    if (!bytes && FileSystem::Exists(FileSystem::Join(dir, "NotoSans-Regular.ttf"))) {
      bytes = FileSystem::ReadAll(FileSystem::Join(dir, "NotoSans-Regular.ttf"));
    }
  }
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("Custom.ttf"), *bytes));
  ScopedEnv env("KT_FONT_DIR", folder.Path().c_str());
  // Only the first default folder is passed on, which is the one from the setting, so the font
  // cannot come from elsewhere.
  FontLibrary fonts({FontLibrary::DefaultFolders().front()});
  fonts.DefineFamily("custom", {"Custom.ttf"});
  ASSERT_EQ(fonts.Fonts("custom", 20).size(), 1u);
  EXPECT_EQ(fonts.Fonts("custom", 20)[0]->PixelSize(), 20);
}

}  // namespace
}  // namespace kt
