/*
 * Answers questions about the device, taking an override first and asking SDL or Android
 * otherwise. The data folder and the device id are worked out on first use and cached in the
 * object without a lock. DeviceId goes through DataFolder, since the id is a file in that folder.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cctype>
#include <random>

#include "engine/platform/AndroidDevice.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

// Not owned: an installed platform must outlive its use here, or be replaced with SetCurrent
// first. Null selects the fallback in Current.
Platform* current = nullptr;

// Each byte gives two digits, high half first: 0xA7 becomes "a7", and 16 bytes become 32
// characters, a length IsHex accepts.
std::string RandomHex(size_t bytes) {
  std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes; ++i) {
    const unsigned value = device() & 0xFFu;
    text += digits[value >> 4];
    text += digits[value & 0xF];
  }
  return text;
}

bool IsHex(const std::string& text) {
  if (text.size() < 16 || text.size() > 64) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

Platform::Platform(PlatformOverrides overrides) : overrides_(std::move(overrides)) {}

const std::string& Platform::DataFolder() {
  if (!dataFolder_.empty()) return dataFolder_;
  if (overrides_.dataFolder) {
    dataFolder_ = *overrides_.dataFolder;
  } else if (char* path = SDL_GetPrefPath("KindTown", "KindTown")) {
    // SDL's path ends in a separator, which the loop after this chain strips; its size check
    // leaves a bare "/" alone. SDL allocated the string, so it is freed here.
    dataFolder_ = path;
    SDL_free(path);
  } else {
    Log::Warning(std::string("No per-user data folder: ") + SDL_GetError() + "; using the current folder");
    dataFolder_ = ".";
  }
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
  FileSystem::CreateFolders(dataFolder_);
  return dataFolder_;
}

std::string Platform::DeviceLanguage() const {
  if (overrides_.language) return *overrides_.language;
  std::string language = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, so an empty list keeps "en".
    if (locales[0].language) language = locales[0].language;
    SDL_free(locales);
  }
  return language;
}

std::string Platform::DeviceId() {
  if (!deviceId_.empty()) return deviceId_;
  const std::string path = FileSystem::Join(DataFolder(), "DeviceId");
  if (auto stored = FileSystem::ReadAll(path)) {
    while (!stored->empty() && std::isspace(static_cast<unsigned char>(stored->back()))) stored->pop_back();
    // A stored text that is not 16 to 64 hex digits is ignored, and a new id then overwrites it.
    if (IsHex(*stored)) deviceId_ = *stored;
  }
  if (deviceId_.empty()) {
    deviceId_ = RandomHex(16);
    FileSystem::WriteAtomic(path, deviceId_);
  }
  return deviceId_;
}

bool Platform::IsNetworkReachable() const {
  if (overrides_.offline) return false;
#ifdef __ANDROID__
  return AndroidDevice::NetworkReachable();
#else
  return true;
#endif
}

std::vector<std::string> Platform::FontFolders() {
#ifdef __ANDROID__
  return {"fonts"};
#else
  return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
#endif
}

Platform& Platform::Current() {
  static Platform fallback;
  return current ? *current : fallback;
}

void Platform::SetCurrent(Platform* platform) {
  current = platform;
}

}  // namespace kt
