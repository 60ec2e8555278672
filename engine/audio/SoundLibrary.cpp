/*
 * Turns a folder's JSON index into clips that the rest of the game looks up by name. Load resets
 * the known clips, reads the index, then checks each listed name and asks the backend for its
 * data. The map owns the clips, while the effect and music lists only point into it.
 */
#include "engine/audio/SoundLibrary.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {

bool SoundLibrary::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Reuses the clip object of a known name, so pointers handed out before a reload stay valid and
// see the new data.
AudioClip& SoundLibrary::Entry(const std::string& name) {
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<AudioClip>();
    slot->name = name;
  }
  return *slot;
}

bool SoundLibrary::Load(AudioBackend& backend, const std::string& folder) {
  // The reset comes before the index is read, so a failed reload leaves the old clips unplayable
  // rather than half in use.
  for (auto& [name, clip] : clips_) {
    clip->handle.reset();
    clip->length = 0;
  }
  effects_.clear();
  music_.clear();

  const std::string indexPath = FileSystem::Join(folder, kIndexFile);
  const std::optional<std::string> text = FileSystem::ReadAll(indexPath);
  if (!text) {
    Log::Warning("audio: no sound index at " + indexPath + "; every sound is silent");
    return false;
  }
  // Parsing without exceptions: malformed text gives a discarded value, which is not an object and
  // is reported below.
  const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
  if (!index.is_object()) {
    Log::Warning("audio: " + indexPath + " is not a JSON object; every sound is silent");
    return false;
  }

  // Shared by both lists, so a name under effects cannot come again under music.
  std::set<std::string, std::less<>> seen;
  for (const auto& [key, use] :
       {std::pair{kEffectsKey, ClipUse::Effect}, std::pair{kMusicKey, ClipUse::Music}}) {
    const auto list = index.find(key);
    if (list == index.end()) continue;
    if (!list->is_array()) {
      Log::Warning("audio: " + indexPath + ": \"" + key + "\" is not a list");
      continue;
    }
    for (const auto& item : *list) {
      // An item that is not a string becomes an empty name, which IsValidName refuses.
      const std::string name = item.is_string() ? item.get<std::string>() : std::string();
      if (!IsValidName(name)) {
        Log::Warning("audio: " + indexPath + ": \"" + key + "\" holds an invalid sound name " + item.dump());
        continue;
      }
      if (!seen.insert(name).second) {
        Log::Warning("audio: " + indexPath + ": sound '" + name + "' is listed twice; the first is kept");
        continue;
      }
      AudioClip& clip = Entry(name);
      clip.use = use;
      clip.handle = backend.Load(FileSystem::Join(folder, name + kClipExtension), use);
      clip.length = clip.handle ? backend.Length(*clip.handle) : 0;
      if (use == ClipUse::Effect) {
        // Added even when loading failed: if the second of three effects is broken, the third is
        // still at index 2.
        effects_.push_back(&clip);
      } else if (clip.Playable()) {
        music_.push_back(&clip);
      }
    }
  }
  Log::Info("audio: " + std::to_string(effects_.size()) + " effects and " + std::to_string(music_.size()) +
            " music tracks from " + folder);
  return true;
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    Log::Warning("audio: unknown sound '" + std::string(name) + "'");
    return nullptr;
  }
  return found->second.get();
}

}  // namespace kt
