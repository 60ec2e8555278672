#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace kt {

class GameObject;

// Builds object trees from layout files (JSON), so that a designer can move a button without a
// rebuild. An object is {"name", "active", "rect", "children", and one key per component}:
//   "rect":   {"anchor": [x, y]} or {"anchorMin", "anchorMax"}, "pivot", "pos", "size",
//             "scale", "rotation", or {"stretch": true}
//   "image":  {"picture", "color", "fill": "horizontal|vertical|radial", "fillAmount",
//             "fillOrigin", "clockwise", "preserveAspect", "raycast"}
//   "label":  {"text", "font", "size", "color", "align": "left|center|right",
//             "valign": "top|middle|bottom", "wrap", "rtl", "raycast"}
//   "button": {"interactable"}      "group": {"alpha", "interactable", "blocksRaycasts"}
//   "hlayout" / "vlayout": {"spacing", "reverse"}
//   "components": [{"type": "Name", ...settings}, "OtherName"]   components the game registered
//   "include": "other.json"   the object of another layout file of the same folder; the keys
//                             given beside "include" override the file's

// The game registers its own component keys. A key nobody knows or a value of the wrong type is
// a warning naming the file and the object; the object is still built with defaults.
class LayoutLoader {
 public:
  using Json = nlohmann::json;
  using Factory = std::function<void(GameObject& object, const Json& node, LayoutLoader& loader)>;

  LayoutLoader();

  void Register(const std::string& key, Factory factory);
  // A component that layouts add by name in an object's "components" list; the factory gets the
  // entry (its settings beside "type").
  void RegisterComponent(const std::string& type, Factory factory);

  // The tree of the file, under parent; null (logged) when the file cannot be read.
  GameObject* LoadFile(const std::string& path, GameObject& parent);
  GameObject* Load(const Json& node, GameObject& parent, const std::string& source);

  // Typed reads for factories: the fallback (and a warning) when the key holds something else.
  float Number(const Json& node, const char* key, float fallback);
  std::string Text(const Json& node, const char* key, const std::string& fallback = "");
  bool Flag(const Json& node, const char* key, bool fallback);
  Vec2 Pair(const Json& node, const char* key, Vec2 fallback);
  Color Colour(const Json& node, const char* key, Color fallback);
  // One of the names; the fallback (and a warning) for anything else.
  int Choice(const Json& node, const char* key, std::initializer_list<const char*> names, int fallback);

  // Told of every name of another kind of content that a layout uses ("picture", ...), with the
  // file and object path it stands at, so the game can check them all at start-up. Factories
  // report the names they read with Reference.
  using ReferenceSink =
      std::function<void(std::string_view kind, const std::string& name, const std::string& where)>;
  void SetReferenceSink(ReferenceSink sink) { referenceSink_ = std::move(sink); }
  void Reference(std::string_view kind, const std::string& name);

  void Warn(const std::string& message);
  int Warnings() const { return warnings_; }

  static std::optional<Color> ParseColor(const std::string& text);

 private:
  void ReadRect(GameObject& object, const Json& rect);
  GameObject& Build(const Json& node, GameObject& parent, int depth);
  Json Included(const Json& node, int depth);

  void AddComponents(GameObject& object, const Json& list);

  std::map<std::string, Factory> factories_;
  std::map<std::string, Factory> components_;
  std::string source_;
  std::string objectPath_;
  ReferenceSink referenceSink_;
  int warnings_ = 0;
};

}  // namespace kt
