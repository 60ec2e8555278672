/*
 * Connects the mini-game components to the layout loader and the launcher to the story's
 * operations. RegisterMinigames gives each component its layout key, handing over LauncherFields
 * for the launcher, and then adds two launcher operations. The launcher's table of games goes
 * through GameListValue, which reads it from the layout, reports each accepted file and writes the
 * table back out for dumps.
 */
#include "game/minigames/MinigamesRegistration.h"

#include <map>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "game/core/EnumTable.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/minigames/AudioTimer.h"
#include "game/minigames/MiniGameEndPanel.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/MiniGameStarter.h"
#include "game/minigames/Timer.h"
#include "game/minigames/TimerToStartGame.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/UIDragAndDropElementFood.h"
#include "game/minigames/UIDragAndDropElementRoom.h"

namespace kt {
namespace {

// {"Juice": "minigames/juice.json", ...}: each mode's layout file, reported for the start-up
// check. A name that is no mode, or a file that is no text, is warned about and left out.
struct GameListValue {
  using Games = std::map<MiniGameType, std::string>;
  // False means the whole value was unusable, and out is then left as it was. A single bad entry
  // doesn't fail the field: in {"Juice": "a.json", "Soup": "b.json"} Juice is kept, Soup is warned
  // about and the result is still true.
  bool Read(const FieldJson& in, Games& out, FieldContext& context, const std::string& key) const {
    if (!in.is_object()) {
      context.Warn("\"" + key + "\" must map modes to layout files");
      return false;
    }
    // Collected separately and moved over out at the end, so the new table replaces the old one
    // instead of merging with it; {} leaves no games.
    Games games;
    for (const auto& [name, file] : in.items()) {
      const auto type = ParseEnum<MiniGameType>(name);
      if (!type || !file.is_string()) {
        context.Warn("\"" + key + "\": \"" + name + "\" is no mode with a layout file");
        continue;
      }
      games[*type] = file.get<std::string>();
      context.Reference("layout", games[*type]);
    }
    out = std::move(games);
    return true;
  }
  // Turns the modes back into the names that Read parses, so the dump has the same shape as the
  // layout value.
  FieldDump Write(const Games& games) const {
    FieldDump out = FieldDump::object();
    for (const auto& [type, file] : games) out[std::string(EnumName(type))] = file;
    return out;
  }
};

// Built on the first call and shared from then on.
const ComponentFields<MiniGameLauncher>& LauncherFields() {
  static const auto fields = ComponentFields<MiniGameLauncher>()
                                 .Field("mainCanvas", &MiniGameLauncher::mainCanvas, TextValue{})
                                 .Field("gamesHolder", &MiniGameLauncher::gamesHolder, TextValue{})
                                 .Field("games", &MiniGameLauncher::games, GameListValue{});
  return fields;
}

}  // namespace

void RegisterMinigames(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<MiniGameLauncher>("miniGameLauncher", LauncherFields());
  components.Register<Timer>("timer");
  components.Register<UIDragAndDropElement>("dragElement");
  components.Register<UIDragAndDropElementFood>("dragElementFood");
  components.Declare<UIDragAndDropElementRoom>("dragElementRoom");
  components.Register<MiniGameEndPanel>("miniGameEndPanel");
  components.Register<TimerToStartGame>("timerToStartGame");
  components.Register<AudioTimer>("audioTimer");
  components.Register<MiniGameStarter>("miniGameStarter");

  InstanceOperations<MiniGameLauncher> launcher(registrations.operations, "mini-game launcher");
  launcher.Register("LaunchMiniGame", [](MiniGameLauncher& games, MiniGameType type) {
    // LaunchMiniGame takes no argument, so the mode has to be set first; the other way round the
    // game would start under the previous mode.
    MiniGameMode::Set(games, type);
    games.LaunchMiniGame();
  });
  launcher.Register("ViewMainCanvas", &MiniGameLauncher::ViewMainCanvas);
}

}  // namespace kt
