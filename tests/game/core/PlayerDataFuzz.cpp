// Feeds arbitrary bytes to the save file reader, then checks that whatever was read saves and
// reads back to the same bytes, and that the record's operations cope with any loaded values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "game/core/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  kt::PlayerData record;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!record.ReadSaveText(text, "PlayerData")) return 0;

  const std::string saved = record.SaveText();
  kt::PlayerData again;
  if (!again.ReadSaveText(saved, "PlayerData") || again.SaveText() != saved) __builtin_trap();

  record.UpdatePlayerCoins(record.Allowance());
  record.UpdatePlayerHealth(
      {{kt::ActionsCategories::Joy, 10}, {kt::ActionsCategories::Financial_Awareness, -10}});
  record.UpdateTargetDonationIndex(3);
  record.LockReycleBooth();
  record.LockJuiceBooth();
  record.ResetDay();
  record.PlayerInventory().AddItem(kt::ItemCategory::Market_Book, false);
  record.PlayerInventory().RemoveItem(kt::ItemCategory::Market_Chips, false);
  (void)record.PlayerInventory().GetItemsList();
  record.ResetPlayerData();
  (void)record.SaveText();
  return 0;
}
