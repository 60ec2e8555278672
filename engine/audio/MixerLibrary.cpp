/*
 * Loads SDL2_mixer at run time and fills a table of its functions, so the program does not link to
 * it directly. Get runs Open on the first call and hands out the same table afterwards, or null if
 * anything was missing.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

// The function type is deduced from the table's field, so the cast follows the declaration in the
// mixer's header.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

bool Open(MixerLibrary& mix) {
  void* library = SDL_LoadObject(kLibraryFile);
  if (!library) {
    Log::Error(std::string("no sound can be played: ") + SDL_GetError());
    return false;
  }
  // The chain stops at the first missing name, so SDL_GetError below still describes that one.
  const bool all =
      Resolve(library, "Mix_OpenAudio", mix.OpenAudio) &&
      Resolve(library, "Mix_CloseAudio", mix.CloseAudio) &&
      Resolve(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
      Resolve(library, "Mix_ReserveChannels", mix.ReserveChannels) &&
      Resolve(library, "Mix_GroupChannels", mix.GroupChannels) &&
      Resolve(library, "Mix_GroupOldest", mix.GroupOldest) &&
      Resolve(library, "Mix_HaltChannel", mix.HaltChannel) &&
      Resolve(library, "Mix_HaltGroup", mix.HaltGroup) && Resolve(library, "Mix_HaltMusic", mix.HaltMusic) &&
      Resolve(library, "Mix_LoadMUS", mix.LoadMUS) && Resolve(library, "Mix_LoadWAV", mix.LoadWAV) &&
      Resolve(library, "Mix_FreeChunk", mix.FreeChunk) && Resolve(library, "Mix_FreeMusic", mix.FreeMusic) &&
      Resolve(library, "Mix_MusicDuration", mix.MusicDuration) &&
      Resolve(library, "Mix_GetMusicPosition", mix.GetMusicPosition) &&
      Resolve(library, "Mix_QuerySpec", mix.QuerySpec) &&
      Resolve(library, "Mix_PlayChannel", mix.PlayChannel) &&
      Resolve(library, "Mix_PlayMusic", mix.PlayMusic) && Resolve(library, "Mix_Playing", mix.Playing) &&
      Resolve(library, "Mix_PlayingMusic", mix.PlayingMusic) && Resolve(library, "Mix_Volume", mix.Volume) &&
      Resolve(library, "Mix_VolumeMusic", mix.VolumeMusic);
  if (!all) {
    Log::Error(std::string("no sound can be played: ") + kLibraryFile +
               " lacks a function: " + SDL_GetError());
    // Functions resolved so far now point into an unloaded library; Get returns null, so callers
    // never reach them.
    SDL_UnloadObject(library);
  }
  return all;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  static MixerLibrary mix;
  // A static initializer runs once, so a failure is remembered too and not retried. The table
  // lives as long as the process, which lets a backend keep a reference to it.
  static const bool opened = Open(mix);
  return opened ? &mix : nullptr;
}

}  // namespace kt
