#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/fields/ComponentRegistry.h"
#include "engine/fields/FieldContext.h"
#include "engine/layout/StepwiseBuild.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

class GameObject;
class Scene;

// Builds object trees from layout files (JSON), so that a designer can move a button without a
// rebuild. An object is {"name", "active", "rect", "children", and one key per component}:
//   "rect":   {"anchor": [x, y]} or {"anchorMin", "anchorMax"}, "pivot", "pos", "size",
//             "scale", "rotation", or {"stretch": true}
//   "image", "label", "button", "group", "hlayout", "vlayout", "slider", "inputField",
//   "scrollView", "rectMask", "canvas", "dragDropList": the component's fields, by the names its Fields()
//   gives (the same names `dump tree` shows), and every key the game registered "components": [{"type":
//   "key", ...fields}, "key"]   the same, as a list "include": "other.json"   the object of another layout
//   file, found beside the including file
//                             (never outside the layouts' folder); the keys given beside
//                             "include" override the file's
//
// A key nobody knows, a value of the wrong type or a number out of range is a warning naming the
// file and the object path; the object is still built, with defaults or clamped numbers.
//
// One loader serves a scene (Scene::System<LayoutLoader>()): it holds every registration and
// keeps each file it parsed, so that screens built again during play cost no reading.
class LayoutLoader : public SceneSystem, public FieldContext {
 public:
  using Json = FieldJson;

  // The engine's UI components registered.
  LayoutLoader();
  explicit LayoutLoader(Scene& /*scene*/) : LayoutLoader() {}

  // The keys of "rect" besides its shorthands ("anchor", "stretch"), which dumps show too.
  static const ComponentFields<RectTransform>& RectFields();

  ComponentRegistry& Components() { return components_; }
  const ComponentRegistry& Components() const { return components_; }

  // Includes may not leave this folder; unset, each file loaded sets it to its own folder.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& Folder() const { return folder_; }

  // The tree of the file, under parent; null (logged) when the file cannot be read.
  GameObject* LoadFile(const std::string& path, GameObject& parent);
  GameObject* Load(const Json& node, GameObject& parent, const std::string& source);
  // Builds the file's tree on each Build (outside any scene); it must not outlive this loader.
  ObjectTemplate Template(const std::string& path);
  // The same tree as the file's template builds, built a few objects at a time (see
  // StepwiseBuild); it must not outlive this loader.
  std::unique_ptr<StepwiseBuild> StartBuild(const std::string& path);

  // Told of every name of another kind of content that a layout uses ("picture", ...), with the
  // file and object path it stands at, so the game can check them all at start-up.
  using ReferenceSink =
      std::function<void(std::string_view kind, const std::string& name, const std::string& where)>;
  void SetReferenceSink(ReferenceSink sink) { referenceSink_ = std::move(sink); }

  void Warn(const std::string& message) override;
  void Reference(std::string_view kind, const std::string& name) override;
  int Warnings() const { return warnings_; }

  void Update(float /*dt*/) override {}

 private:
  friend class StepwiseBuild;
  // One key of a node merged with its includes; the value stays in the tree it was parsed in.
  struct Key {
    std::string_view name;
    const Json* value;
  };
  using Keys = std::vector<Key>;

  static std::string TemplateName(const std::string& path, const Json* node);
  // Parses every file the node's tree includes, so that building it reads none.
  void ParseIncludes(const Json& node, const std::string& source, int depth);
  std::shared_ptr<const Json> Parsed(const std::string& path);
  GameObject& Build(const Json& node, GameObject& parent, int depth);
  void Fill(GameObject& object, const Json& node, int depth);
  void FillKeys(GameObject& object, const Keys& keys, int depth);
  // Built at once, or left to the stepwise build being run.
  void BuildChildren(GameObject& object, const Json& children, int depth);
  // The node's keys with its includes' under them, in key order; source_ becomes the deepest
  // included file.
  void MergedKeys(const Json& node, int depth, Keys& keys);
  // Builds up to that many of the build's objects; true when none is left.
  bool BuildPending(StepwiseBuild& build, int objects);
  std::string IncludePath(const std::string& name);
  void ReadRect(GameObject& object, const Json& rect);
  void AddComponent(GameObject& object, const std::string& key, const Json& settings);
  void AddComponents(GameObject& object, const Json& list);
  std::string Where() const;

  ComponentRegistry components_;
  std::unordered_map<std::string, std::shared_ptr<const Json>> files_;
  std::string folder_;
  std::string source_;
  std::string objectPath_;
  std::string componentKey_;  // of the component whose fields are being read
  ReferenceSink referenceSink_;
  std::vector<StepwiseBuild::Pending>* deferred_ = nullptr;  // where children wait in a stepwise build
  int warnings_ = 0;
};

}  // namespace kt
