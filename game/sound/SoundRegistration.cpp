#include "game/sound/SoundRegistration.h"

#include <string>
#include <string_view>

#include "engine/audio/SoundLibrary.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentReferences.h"
#include "game/core/EnumTable.h"
#include "game/core/Registrations.h"
#include "game/sound/AudioControl.h"
#include "game/sound/SFXControl.h"

namespace kt {

void RegisterSound(Registrations& registrations, const SoundLibrary& sounds) {
  using Json = LayoutLoader::Json;
  LayoutLoader& loader = registrations.layouts;
  loader.Register("audioControl",
                  [seed = registrations.seed](GameObject& object, const Json&, LayoutLoader&) {
                    object.AddComponent<AudioControl>(seed);
                  });
  loader.Register("sfxControl", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& click = object.AddComponent<SFXControl>();
    const std::string name = load.Text(node, "sound", std::string(EnumName(click.audioEnum)));
    if (const auto sound = ParseEnum<AudioEnum>(name)) {
      click.audioEnum = *sound;
    } else {
      load.Warn("\"sound\" names no sound: \"" + name + "\"");
    }
  });

  ContentReferences& references = registrations.references;
  references.AddKind("sound", [&sounds](std::string_view name) { return sounds.Has(name); });
  for (const auto& entry : EnumTraits<AudioEnum>::entries) {
    references.Use("sound", std::string(entry.name), "the effect list (AudioEnum)");
  }
}

}  // namespace kt
