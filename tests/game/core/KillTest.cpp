#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/core/PlayerData.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

class KillDuringSave : public test::RecordFixture {};

// A child process saves in a tight loop and is killed at a random moment, 200 times. Every save
// adds one coin and one day, so a whole record always has coins - 60 == days - 1; after each kill
// the file must read back to such a record with every key in place.
TEST_F(KillDuringSave, TheFileAlwaysLoadsToAWholeRecord) {
  PlayerData record;
  LoadDefaults(record);
  ASSERT_TRUE(record.SaveData());
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> pause(0, 6000);  // microseconds
  int roundsAfterASave = 0;

  for (int round = 0; round < 200; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        record.PlayerInventory().AddItem(static_cast<ItemCategory>(i % kItemCategoryCount), false);
        record.UpdatePlayerCoins(1);
        record.ResetDay();  // saves
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";

    const std::string text = ReadFile(SavePath());
    PlayerData loaded;
    test::LogCapture log;
    ASSERT_TRUE(loaded.ReadSaveText(text, "PlayerData")) << "round " << round << ": " << text;
    ASSERT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    ASSERT_EQ(loaded.SaveText(), text) << "round " << round << ": not every key was there";
    // Each day brings a coin and the day's allowance, saved together with the day.
    ASSERT_EQ(loaded.CurrentCoins() - 60, (loaded.DaysCount() - 1) * (1 + loaded.Allowance()))
        << "round " << round;
    roundsAfterASave += loaded.DaysCount() > 1 ? 1 : 0;
  }
  EXPECT_GT(roundsAfterASave, 0) << "no kill came after a save: the test proved nothing";
}

}  // namespace
}  // namespace kt
