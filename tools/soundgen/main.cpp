// Synthesises the game's sounds from the sound list: one WAV file per effect and per music loop,
// and the index the game's sound library reads, all into one output folder.
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/platform/FileSystem.h"
#include "tools/soundgen/EffectRecipes.h"
#include "tools/soundgen/MusicLoops.h"
#include "tools/soundgen/Params.h"

namespace {

using kt::FileSystem;
using kt::SoundLibrary;
using kt::soundgen::Params;
using kt::soundgen::SampleBuffer;

// Turns a failed write into an exception, so the run stops there and main reports it.
void Write(const std::string& path, const std::string& bytes) {
  if (!FileSystem::WriteAtomic(path, bytes)) throw std::runtime_error("cannot write " + path);
}

// Goes from the sound list to the filled folder. Failures throw, and clips written before one stay
// on disk, but this run then writes no index.
int Run(const std::string& listPath, const std::string& outFolder) {
  const auto text = FileSystem::ReadAll(listPath);
  if (!text) throw std::runtime_error("cannot read " + listPath);
  nlohmann::json list;
  try {
    list = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& error) {
    throw std::runtime_error(listPath + ": " + error.what());
  }
  if (!FileSystem::CreateFolders(outFolder)) throw std::runtime_error("cannot create " + outFolder);

  // Params keeps a reference into list, so list must stay alive and unchanged while entries are
  // read.
  Params root(list, listPath);
  nlohmann::json index = nlohmann::json::object();
  // Shared by both render calls: effects and music go into the same folder, where a repeated name
  // would overwrite a clip.
  std::set<std::string> names;
  const auto render = [&](const char* key, SampleBuffer (*renderOne)(Params&)) {
    // Set before the loop so that an empty list still gives the index an array under this key.
    index[key] = nlohmann::json::array();
    for (Params& entry : root.Objects(key)) {
      const std::string name = entry.Text("name");
      // Checked before the name becomes part of a file path.
      if (!SoundLibrary::IsValidName(name)) entry.Fail("\"" + name + "\" is not a valid sound name");
      if (!names.insert(name).second) entry.Fail("the name \"" + name + "\" is used twice");
      const SampleBuffer sound = renderOne(entry);
      // Has to follow renderOne, which reads the entry's other keys, and precede Write, so that an
      // entry with an unknown key leaves no clip.
      entry.Finish();
      Write(FileSystem::Join(outFolder, name + SoundLibrary::kClipExtension), sound.ToWav());
      index[key].push_back(name);
    }
  };
  render(SoundLibrary::kEffectsKey, kt::soundgen::RenderEffect);
  render(SoundLibrary::kMusicKey, kt::soundgen::RenderMusic);
  // Both lists have been read by now, so any other key at the top level fails here, before the
  // index is written.
  root.Finish();
  // Written last: its date tells the build that every clip is there.
  Write(FileSystem::Join(outFolder, SoundLibrary::kIndexFile), index.dump(2) + "\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name counts as one of the three. Wrong usage exits with 2, a failed run with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOUND_LIST.json OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
}
