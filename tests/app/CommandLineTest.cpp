/*
 * Checks that app/CommandLine turns arguments into filled-in options, and that input it cannot
 * accept gives no result but an error text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace kt {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  auto line = CommandLine::Parse({"--headless", "--script", "-", "--data-dir", "d", "--lang", "ar", "--seed",
                                  "7", "--offline", "--dev", "--server", "http://127.0.0.1:8470"},
                                 error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->headless);
  // A lone dash is accepted as the value of --script, not mistaken for an option.
  EXPECT_EQ(line->script, "-");
  EXPECT_EQ(line->dataDir, "d");
  EXPECT_EQ(line->language, "ar");
  EXPECT_EQ(line->seed, 7u);
  EXPECT_TRUE(line->offline);
  EXPECT_TRUE(line->dev);
  EXPECT_EQ(line->server, "http://127.0.0.1:8470");
}

TEST(CommandLine, RefusesBadOptions) {
  // An unsupported language, a negative seed, text after a number, two options missing their
  // value, and an unknown option.
  const std::vector<std::vector<std::string>> bad = {{"--lang", "fr"}, {"--seed", "-3"}, {"--seed", "7x"},
                                                     {"--script"},     {"--server"},     {"--fly"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kt
