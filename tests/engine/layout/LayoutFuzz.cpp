// Layout files are content a designer edits by hand: whatever bytes they hold, loading them
// builds some tree (or nothing) and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

struct Marker : kt::Component {
  float value = 0;
  static const kt::ComponentFields<Marker>& Fields() {
    static const auto fields =
        kt::ComponentFields<Marker>().Field("value", &Marker::value, kt::FloatValue{-1, 1});
    return fields;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return 0;
  kt::Scene scene;
  kt::LayoutLoader loader;
  loader.Components().Register<Marker>("Marker");
  loader.Load(json, scene.Root(), "fuzz.json");
  scene.Start();
  scene.Step(1.0f / 60);
  return 0;
}
