#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace kt {

// The sounds of a sound folder: its index names the effects (in the order the game numbers
// them) and the music tracks; each sound is "<name>.wav" beside it.
class SoundLibrary {
 public:
  static constexpr const char* kIndexFile = "index.json";
  static constexpr const char* kEffectsKey = "effects";
  static constexpr const char* kMusicKey = "music";
  static constexpr const char* kClipExtension = ".wav";

  // Names become file names, so only letters, digits, '_' and '-' (at most 64) are accepted.
  static bool IsValidName(std::string_view name);

  // Reads the folder's index and loads every clip it names. Clips loaded before lose their data
  // first (they stay valid objects); a name the index no longer lists stays unplayable. Returns
  // false, with a warning, when the index cannot be read; a clip that cannot be loaded is
  // reported and left unplayable.
  bool Load(AudioBackend& backend, const std::string& folder);

  // The clip of a listed sound (playable or not), or null with a warning for a name the list
  // does not have.
  const AudioClip* Find(std::string_view name) const;
  // The index lists the name (a check that warns of nothing).
  bool Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // Every listed effect in the index's order, including unplayable ones, so positions hold.
  const std::vector<const AudioClip*>& Effects() const { return effects_; }
  // The playable music tracks in the index's order.
  const std::vector<const AudioClip*>& Music() const { return music_; }

 private:
  AudioClip& Entry(const std::string& name);

  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::vector<const AudioClip*> effects_;
  std::vector<const AudioClip*> music_;
};

}  // namespace kt
