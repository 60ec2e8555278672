/*
 * Teaches the layout loader to build the two sound components from their keys.
 */
#include "game/sound/SoundComponents.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnumTable.h"
#include "game/sound/AudioControl.h"
#include "game/sound/SFXControl.h"

namespace kt {

void SoundComponents::Register(LayoutLoader& loader, std::uint32_t seed) {
  using Json = LayoutLoader::Json;
  loader.Register("audioControl", [seed](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<AudioControl>(seed);
  });
  loader.Register("sfxControl", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& click = object.AddComponent<SFXControl>();
    // The fallback is the name of the component's own default, so a missing key parses back to it:
    // no "sound" gives "building". An unknown name leaves that default in place and warns.
    const std::string name = load.Text(node, "sound", std::string(EnumName(click.audioEnum)));
    if (const auto sound = ParseEnum<AudioEnum>(name)) {
      click.audioEnum = *sound;
    } else {
      load.Warn("\"sound\" names no sound: \"" + name + "\"");
    }
  });
}

}  // namespace kt
