#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kt {

struct PlatformOverrides {
  std::optional<std::string> dataFolder;  // --data-dir
  std::optional<std::string> language;    // --lang: "ar" or "en"
  bool offline = false;                   // --offline
};

// What the game asks of the device. Every answer can be overridden (command line, tests), and
// the overrides are the only way a test ever touches the real device.
class Platform {
 public:
  Platform() = default;
  explicit Platform(PlatformOverrides overrides);

  // The per-user folder the game keeps its files in; created when first asked for.
  const std::string& DataFolder();
  // Two-letter code of the device's preferred language ("ar", "en", ...); "en" when unknown.
  std::string DeviceLanguage() const;
  // A random id made on first use and kept in the data folder.
  std::string DeviceId();
  // False with --offline; on Android, whether the active network reaches the internet.
  bool IsNetworkReachable() const;

  // Where the device keeps the fonts the layouts are measured with: Debian's Noto folders, or
  // the fonts bundled among an Android package's assets.
  static std::vector<std::string> FontFolders();

  // The platform the running program uses. Tests install their own.
  static Platform& Current();
  static void SetCurrent(Platform* platform);

 private:
  PlatformOverrides overrides_;
  std::string dataFolder_;
  std::string deviceId_;
};

}  // namespace kt
