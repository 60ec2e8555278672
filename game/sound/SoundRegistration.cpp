/*
 * Registers the sound components with the scene's component registry and declares which sound
 * names the content depends on, so that these can be checked against the library.
 */
#include "game/sound/SoundRegistration.h"

#include <string>
#include <string_view>

#include "engine/audio/SoundLibrary.h"
#include "engine/layout/LayoutLoader.h"
#include "game/core/ContentReferences.h"
#include "game/core/EnumValue.h"
#include "game/core/Registrations.h"
#include "game/sound/AudioControl.h"
#include "game/sound/SFXControl.h"

namespace kt {
namespace {

const ComponentFields<SFXControl>& ClickFields() {
  // Built on the first call and then shared, so the reference returned stays valid.
  static const auto fields =
      ComponentFields<SFXControl>().Field("sound", &SFXControl::audioEnum, EnumValue<AudioEnum>{});
  return fields;
}

}  // namespace

void RegisterSound(Registrations& registrations, const SoundLibrary& sounds) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<AudioControl>("audioControl",
                                    [seed = registrations.seed](GameObject& object) -> AudioControl& {
                                      return object.AddComponent<AudioControl>(seed);
                                    });
  components.Register<SFXControl>("sfxControl", ClickFields());

  ContentReferences& references = registrations.references;
  // The library is captured by reference, so it must outlive the references object that keeps this
  // check.
  references.AddKind("sound", [&sounds](std::string_view name) { return sounds.Has(name); });
  // Effects are played from code by number, so no layout need name them; they are declared as used
  // here.
  for (const auto& entry : EnumTraits<AudioEnum>::entries) {
    references.Use("sound", std::string(entry.name), "the effect list (AudioEnum)");
  }
}

}  // namespace kt
