#include "engine/layout/LayoutLoader.h"

#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackgroundMotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragDropList.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace kt {
namespace {

constexpr int kMaxDepth = 64;  // a layout nested deeper than this is a mistake, not a screen

namespace fs = std::filesystem;

// Whether path lies inside folder, both taken lexically (the files need not exist).
bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Restores a string member when a nested read is done with it.
class Restore {
 public:
  explicit Restore(std::string& value) : value_(value), saved_(value) {}
  ~Restore() { value_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  std::string& value_;
  std::string saved_;
};

}  // namespace

LayoutLoader::LayoutLoader() {
  components_.Register<Image>("image");
  components_.Register<Label>("label");
  components_.Register<Button>("button");
  components_.Register<CanvasGroup>("group");
  components_.Register<HorizontalLayoutGroup>("hlayout");
  components_.Register<VerticalLayoutGroup>("vlayout");
  components_.Register<Slider>("slider");
  components_.Register<InputField>("inputField");
  components_.Register<ScrollView>("scrollView");
  components_.Register<RectMask>("rectMask");
  components_.Register<BackgroundMotion>("backgroundMotion");
  components_.Register<Canvas>("canvas");
  components_.Register<DragDropList>("dragDropList");
}

std::shared_ptr<const LayoutLoader::Json> LayoutLoader::Parsed(const std::string& path) {
  if (auto cached = files_.find(path); cached != files_.end()) return cached->second;
  const auto text = FileSystem::ReadAll(path);
  if (!text) return nullptr;
  auto node = std::make_shared<Json>(Json::parse(*text, nullptr, false));
  if (node->is_discarded()) return nullptr;
  files_.emplace(path, node);
  return node;
}

GameObject* LayoutLoader::LoadFile(const std::string& path, GameObject& parent) {
  const auto node = Parsed(path);
  if (!node) {
    Log::Error("Layout " + path + " cannot be read or is not valid JSON");
    return nullptr;
  }
  return Load(*node, parent, path);
}

GameObject* LayoutLoader::Load(const Json& node, GameObject& parent, const std::string& source) {
  Restore keepSource(source_);
  source_ = source;
  if (folder_.empty()) folder_ = fs::path(source).parent_path().string();
  if (!node.is_object()) {
    Log::Error("Layout " + source + " must hold one object");
    return nullptr;
  }
  return &Build(node, parent, 0);
}

ObjectTemplate LayoutLoader::Template(const std::string& path) {
  const auto node = Parsed(path);
  if (!node || !node->is_object()) {
    Log::Error("Layout " + path + " cannot be read or holds no object; its template builds an empty object");
  }
  std::string name = fs::path(path).stem().string();
  if (node && node->is_object() && node->contains("name") && (*node)["name"].is_string()) {
    name = (*node)["name"].get<std::string>();
  }
  return ObjectTemplate(name, [this, path](GameObject& root) {
    const auto node = Parsed(path);
    if (!node || !node->is_object()) return;
    Restore keepSource(source_), keepPath(objectPath_);
    source_ = path;
    if (folder_.empty()) folder_ = fs::path(path).parent_path().string();
    objectPath_ = root.Name();
    Fill(root, *node, 0);
  });
}

GameObject& LayoutLoader::Build(const Json& given, GameObject& parent, int depth) {
  Restore keepSource(source_), keepPath(objectPath_);
  Json storage;
  const Json& node = Merged(given, depth, storage);
  const std::string name =
      node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "Object";
  GameObject& object = parent.AddChild(name);
  objectPath_ = objectPath_.empty() ? name : objectPath_ + "/" + name;
  Fill(object, node, depth);
  return object;
}

void LayoutLoader::Fill(GameObject& object, const Json& given, int depth) {
  Restore keepSource(source_);
  Json storage;
  const Json& node = Merged(given, depth, storage);
  for (const auto& [key, value] : node.items()) {
    if (key == "include") {
      continue;
    } else if (key == "name") {
      if (!value.is_string()) Warn("\"name\" must be text");
    } else if (key == "active") {
      if (value.is_boolean()) {
        object.SetActive(value.get<bool>());
      } else {
        Warn("\"active\" must be true or false");
      }
    } else if (key == "rect") {
      if (value.is_object()) {
        ReadRect(object, value);
      } else {
        Warn("\"rect\" must be an object");
      }
    } else if (key == "components") {
      AddComponents(object, value);
    } else if (key == "children") {
      if (!value.is_array()) {
        Warn("\"children\" must be a list");
      } else if (depth + 1 >= kMaxDepth) {
        Warn("children nested too deep; they are left out");
      } else {
        for (const Json& child : value) {
          if (child.is_object()) {
            Build(child, object, depth + 1);
          } else {
            Warn("a child must be an object");
          }
        }
      }
    } else if (components_.Find(key)) {
      static const Json empty = Json::object();
      if (!value.is_object()) Warn("\"" + key + "\" must be an object");
      AddComponent(object, key, value.is_object() ? value : empty);
    } else {
      Warn("unknown key \"" + key + "\"");
    }
  }
}

const LayoutLoader::Json& LayoutLoader::Merged(const Json& node, int depth, Json& storage) {
  if (!node.contains("include")) return node;
  storage = node;
  // An included file may include another, found beside it; the nearer file's keys win.
  for (int level = depth; storage.contains("include"); ++level) {
    Json own = std::move(storage);
    storage = Json::object();
    const Json name = own["include"];
    own.erase("include");
    if (!name.is_string()) {
      Warn("\"include\" must be a file name");
    } else if (level + 1 >= kMaxDepth) {
      Warn("includes nested too deep");
    } else if (const std::string path = IncludePath(name.get<std::string>()); path.empty()) {
      Warn("\"include\" must name a file of the layouts' folder");
    } else if (const auto included = Parsed(path); !included || !included->is_object()) {
      Warn("the included layout " + path + " cannot be read");
    } else {
      storage = *included;
      source_ = path;
    }
    for (const auto& [key, value] : own.items()) storage[key] = value;
  }
  return storage;
}

std::string LayoutLoader::IncludePath(const std::string& name) {
  const fs::path given(name);
  if (name.empty() || given.is_absolute()) return {};
  const fs::path beside = fs::path(source_).parent_path();
  const fs::path path = (beside / given).lexically_normal();
  const fs::path folder = folder_.empty() ? beside : fs::path(folder_);
  if (!Inside(path, folder.empty() ? fs::path(".") : folder)) return {};
  return path.string();
}

const ComponentFields<RectTransform>& LayoutLoader::RectFields() {
  static const auto fields = ComponentFields<RectTransform>()
                                 .Field("anchorMin", &RectTransform::anchorMin, PairValue{})
                                 .Field("anchorMax", &RectTransform::anchorMax, PairValue{})
                                 .Field("pivot", &RectTransform::pivot, PairValue{})
                                 .Field("pos", &RectTransform::anchoredPosition, PairValue{})
                                 .Field("size", &RectTransform::sizeDelta, PairValue{})
                                 .Field("scale", &RectTransform::localScale, PairValue{})
                                 .Field("rotation", &RectTransform::localRotation, FloatValue{-3600, 3600});
  return fields;
}

void LayoutLoader::ReadRect(GameObject& object, const Json& rect) {
  RectTransform& t = object.Transform();
  componentKey_ = "rect";
  // The shorthands first, so that the keys beside them refine what they set.
  Json fields = rect;
  if (rect.contains("stretch")) {
    bool stretch = false;
    if (BoolValue{}.Read(rect["stretch"], stretch, *this, "stretch") && stretch) t.Stretch();
    fields.erase("stretch");
  }
  if (rect.contains("anchor")) {
    Vec2 anchor = t.anchorMin;
    if (PairValue{}.Read(rect["anchor"], anchor, *this, "anchor"))
      t.anchorMin = t.anchorMax = t.pivot = anchor;
    fields.erase("anchor");
  }
  RectFields().Read(t, fields, *this);
  componentKey_.clear();
}

void LayoutLoader::AddComponent(GameObject& object, const std::string& key, const Json& settings) {
  const ComponentRegistry::Entry* entry = components_.Find(key);
  if (!entry) {
    Warn("unknown component \"" + key + "\"");
    return;
  }
  if (!entry->make) {
    Warn("\"" + key + "\" is built by the game, not by layouts");
    return;
  }
  Component& component = entry->make(object);
  componentKey_ = key;
  entry->read(component, settings, *this);
  componentKey_.clear();
}

void LayoutLoader::AddComponents(GameObject& object, const Json& list) {
  if (!list.is_array()) {
    Warn("\"components\" must be a list");
    return;
  }
  for (const Json& entry : list) {
    if (entry.is_string()) {
      AddComponent(object, entry.get<std::string>(), Json::object());
    } else if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
      Json settings = entry;
      settings.erase("type");
      AddComponent(object, entry["type"].get<std::string>(), settings);
    } else {
      Warn("a component must be a name or an object with a \"type\"");
    }
  }
}

std::string LayoutLoader::Where() const {
  return source_ + (objectPath_.empty() ? "" : ", object " + objectPath_);
}

void LayoutLoader::Warn(const std::string& message) {
  ++warnings_;
  Log::Warning("Layout " + Where() + (componentKey_.empty() ? "" : " (" + componentKey_ + ")") + ": " +
               message);
}

void LayoutLoader::Reference(std::string_view kind, const std::string& name) {
  if (referenceSink_) referenceSink_(kind, name, Where());
}

}  // namespace kt
