/*
 * Turns JSON layout nodes into trees of GameObjects. LoadFile, Template and StartBuild all get
 * their node from Parsed, which keeps what it has parsed. An object is then made in steps:
 * MergedKeys gathers its keys, FillKeys applies them, and BuildChildren either recurses through
 * Build or, while deferred_ is set, queues the children for BuildPending. source_, objectPath_ and
 * componentKey_ say where the work stands; warnings are worded from all three and include paths
 * resolved from source_, so a nested step that changes them must put them back.
 */
#include "engine/layout/LayoutLoader.h"

#include <algorithm>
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

// Bounds chains of includes as well as children, so a file that includes itself ends with a
// warning instead of looping.
constexpr int kMaxDepth = 64;  // a layout nested deeper than this is a mistake, not a screen

namespace fs = std::filesystem;

// Whether path lies inside folder, both taken lexically (the files need not exist).
bool Inside(const fs::path& path, const fs::path& folder) {
  // For folder "ui", "ui/common/a.json" gives "common/a.json" and is inside, while "ui2/a.json"
  // gives "../ui2/a.json" and is not, though a plain prefix test would accept it. The result is
  // empty when one path is absolute and the other is not.
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Restores a string member when a nested read is done with it.
class Restore {
 public:
  // Takes a copy at once, so the member may be overwritten right after; the destructor puts the
  // copy back on every way out, early returns included.
  explicit Restore(std::string& value) : value_(value), saved_(value) {}
  ~Restore() { value_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  std::string& value_;
  std::string saved_;
};

}  // namespace

// Each name here works both as a key of an object and as a "type" in its "components" list, since
// both are looked up in components_.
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

// Files are cached under the exact path text. A failure is not cached, so a file that could not be
// read is tried again at the next request. Trees are never dropped or changed once stored, which
// lets Keys and Pending entries hold bare pointers into them.
std::shared_ptr<const LayoutLoader::Json> LayoutLoader::Parsed(const std::string& path) {
  if (auto cached = files_.find(path); cached != files_.end()) return cached->second;
  const auto text = FileSystem::ReadAll(path);
  if (!text) return nullptr;
  // The last argument turns exceptions off: malformed text gives a discarded value, tested below.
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
  // Only the first file to arrive while no folder is set decides it: after "ui/main.json" it is
  // "ui", and loading "ui/popups/a.json" later leaves it so.
  if (folder_.empty()) folder_ = fs::path(source).parent_path().string();
  if (!node.is_object()) {
    Log::Error("Layout " + source + " must hold one object");
    return nullptr;
  }
  return &Build(node, parent, 0);
}

// Looks only at the file's own "name", not at one an include would bring. Without it
// "ui/shop.json" is named "shop".
std::string LayoutLoader::TemplateName(const std::string& path, const Json* node) {
  if (node && node->is_object() && node->contains("name") && (*node)["name"].is_string()) {
    return (*node)["name"].get<std::string>();
  }
  return fs::path(path).stem().string();
}

// Walks the tree only to fill files_ and keeps no result. It says nothing about a bad include,
// because MergedKeys warns of it when the object is built.
void LayoutLoader::ParseIncludes(const Json& node, const std::string& source, int depth) {
  if (!node.is_object() || depth >= kMaxDepth) return;
  Restore keepSource(source_);
  source_ = source;
  if (const auto include = node.find("include"); include != node.end() && include->is_string()) {
    const std::string path = IncludePath(include->get<std::string>());
    if (const auto included = path.empty() ? nullptr : Parsed(path))
      ParseIncludes(*included, path, depth + 1);
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    // The include's own call has restored source_ by now, so includes among these children are
    // looked for beside this file again.
    for (const Json& child : *children) ParseIncludes(child, source, depth + 1);
  }
}

ObjectTemplate LayoutLoader::Template(const std::string& path) {
  const auto node = Parsed(path);
  if (!node || !node->is_object()) {
    Log::Error("Layout " + path + " cannot be read or holds no object; its template builds an empty object");
  } else {
    // Read now, at load, rather than by the first frame that builds the tree.
    if (folder_.empty()) folder_ = fs::path(path).parent_path().string();
    ParseIncludes(*node, path, 0);
  }
  // The builder runs later and possibly many times, so it captures the path by value and asks
  // Parsed again, normally a cache hit. It saves source_ and objectPath_ since another load may be
  // under way when it runs.
  return ObjectTemplate(TemplateName(path, node.get()), [this, path](GameObject& root) {
    const auto node = Parsed(path);
    if (!node || !node->is_object()) return;
    Restore keepSource(source_), keepPath(objectPath_);
    source_ = path;
    if (folder_.empty()) folder_ = fs::path(path).parent_path().string();
    objectPath_ = root.Name();
    // The root already exists, so it is filled rather than added to a parent by Build.
    Fill(root, *node, 0);
  });
}

std::unique_ptr<StepwiseBuild> LayoutLoader::StartBuild(const std::string& path) {
  const auto node = Parsed(path);
  auto build = std::unique_ptr<StepwiseBuild>(new StepwiseBuild(*this, TemplateName(path, node.get())));
  if (!node || !node->is_object()) {
    Log::Error("Layout " + path + " cannot be read or holds no object; its build makes an empty object");
    // Nothing is pending, so the build counts as done at once and Take gives the empty root.
    return build;
  }
  if (folder_.empty()) folder_ = fs::path(path).parent_path().string();
  // Shares ownership of the parsed tree, into which the pending entries point.
  build->file_ = node;
  // Depth 0 marks the root itself: BuildPending fills this object instead of adding a child to it.
  build->pending_.push_back({node.get(), build->root_.get(), 0, path, ""});
  return build;
}

// Works off the queue from its back. While deferred_ points at it, BuildChildren adds to the queue
// instead of recursing, so each round makes one object with all its components. The limit thus
// counts objects, not time, and zero or less builds nothing.
bool LayoutLoader::BuildPending(StepwiseBuild& build, int objects) {
  Restore keepSource(source_), keepPath(objectPath_);
  std::vector<StepwiseBuild::Pending>* const outer = deferred_;
  deferred_ = &build.pending_;
  for (int built = 0; built < objects && !build.pending_.empty(); ++built) {
    // Moved out before building, because the object's children are pushed onto the same vector,
    // which may then reallocate.
    const StepwiseBuild::Pending next = std::move(build.pending_.back());
    build.pending_.pop_back();
    source_ = next.source;
    if (next.depth == 0) {
      // The root is the build's own object, as a template's is.
      objectPath_ = next.parent->Name();
      Fill(*next.parent, *next.node, 0);
    } else {
      objectPath_ = next.path;
      Build(*next.node, *next.parent, next.depth);
    }
  }
  // Puts back what was there before, so that ordinary loads recurse again.
  deferred_ = outer;
  return build.pending_.empty();
}

// Keys are merged before the object is made because AddChild needs the name, which may come from
// an included file. A name that is not text leaves "Object", and FillKeys then warns of it.
GameObject& LayoutLoader::Build(const Json& given, GameObject& parent, int depth) {
  Restore keepSource(source_), keepPath(objectPath_);
  Keys keys;
  MergedKeys(given, depth, keys);
  std::string name = "Object";
  for (const Key& key : keys) {
    if (key.name == "name" && key.value->is_string()) name = key.value->get<std::string>();
  }
  GameObject& object = parent.AddChild(name);
  // Under "Shop" a child "Title" gets the path "Shop/Title"; the Restore above brings back "Shop"
  // for the next sibling.
  objectPath_ = objectPath_.empty() ? name : objectPath_ + "/" + name;
  FillKeys(object, keys, depth);
  return object;
}

// For an object that already exists: its name is left as it is, and the caller must have set
// objectPath_.
void LayoutLoader::Fill(GameObject& object, const Json& given, int depth) {
  Restore keepSource(source_);
  Keys keys;
  MergedKeys(given, depth, keys);
  FillKeys(object, keys, depth);
}

// Applies the keys in the sorted order MergedKeys leaves them, not the order in the file.
// "children" therefore comes before "image" and "rect", so in a direct build the children are made
// before those are applied, while in a stepwise build they are only queued here.
void LayoutLoader::FillKeys(GameObject& object, const Keys& keys, int depth) {
  for (const auto& [key, found] : keys) {
    const Json& value = *found;
    if (key == "name") {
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
        // The root has depth 0, so objects at depth 63 are the last to be built and their
        // children, at 64, are dropped.
        Warn("children nested too deep; they are left out");
      } else {
        BuildChildren(object, value, depth + 1);
      }
    } else if (const std::string name(key); components_.Find(name)) {
      // Stands in for a value of the wrong type, so the component is still added, with its
      // defaults.
      static const Json empty = Json::object();
      if (!value.is_object()) Warn("\"" + name + "\" must be an object");
      AddComponent(object, name, value.is_object() ? value : empty);
    } else {
      Warn("unknown key \"" + name + "\"");
    }
  }
}

void LayoutLoader::BuildChildren(GameObject& object, const Json& children, int depth) {
  // Entries below this index belong to objects queued earlier and must keep their places.
  const size_t first = deferred_ ? deferred_->size() : 0;
  for (const Json& child : children) {
    if (!child.is_object()) {
      Warn("a child must be an object");
    } else if (deferred_) {
      // The paths are copied because source_ and objectPath_ will have changed by the time the
      // entry is taken.
      deferred_->push_back({&child, &object, depth, source_, objectPath_});
    } else {
      Build(child, object, depth);
    }
  }
  // Taken from the back: the first child is built first, and its own children before the next.
  if (deferred_) std::reverse(deferred_->begin() + static_cast<std::ptrdiff_t>(first), deferred_->end());
}

// Collects the node's keys, then those of each file along its include chain, skipping names
// already present. Values are replaced whole, not blended: a "rect" beside "include" hides the
// file's entire "rect". source_ is moved along the chain and not restored here, so callers hold a
// Restore.
void LayoutLoader::MergedKeys(const Json& node, int depth, Keys& keys) {
  keys.clear();
  // An included file may include another, found beside it; the nearer file's keys win.
  const Json* level = &node;
  for (int at = depth; level; ++at) {
    const Json* next = nullptr;
    for (const auto& item : level->items()) {
      const std::string& key = item.key();
      if (key == "include") continue;
      // The stored name is a view of the key inside the parsed tree, so it stays valid as long as
      // that tree does.
      if (std::none_of(keys.begin(), keys.end(), [&key](const Key& k) { return k.name == key; }))
        keys.push_back({key, &item.value()});
    }
    const auto include = level->find("include");
    if (include == level->end()) break;
    if (!include->is_string()) {
      Warn("\"include\" must be a file name");
    } else if (at + 1 >= kMaxDepth) {
      // The count starts at the object's own depth, so a deeply nested object has fewer includes
      // left to it.
      Warn("includes nested too deep");
    } else if (const std::string path = IncludePath(include->get<std::string>()); path.empty()) {
      Warn("\"include\" must name a file of the layouts' folder");
    } else if (const auto included = Parsed(path); !included || !included->is_object()) {
      Warn("the included layout " + path + " cannot be read");
    } else {
      next = included.get();  // kept by files_ for as long as the loader lives
      source_ = path;
    }
    level = next;
  }
  // In key order, as the object's own keys come.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
}

// From "ui/shop/main.json", "../common/bar.json" becomes "ui/common/bar.json": accepted when the
// folder is "ui", refused with an empty string when it is "ui/shop". Normalizing also gives
// different spellings of a path one entry in files_.
std::string LayoutLoader::IncludePath(const std::string& name) {
  const fs::path given(name);
  if (name.empty() || given.is_absolute()) return {};
  const fs::path beside = fs::path(source_).parent_path();
  const fs::path path = (beside / given).lexically_normal();
  const fs::path folder = folder_.empty() ? beside : fs::path(folder_);
  // Layouts in the working folder have an empty parent path, so "." stands for it in the test.
  if (!Inside(path, folder.empty() ? fs::path(".") : folder)) return {};
  return path.string();
}

// The table is built on first use and shared by all loaders. Some keys differ from the members
// they set: "pos" writes anchoredPosition and "size" writes sizeDelta.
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
  if (const auto stretch = rect.find("stretch"); stretch != rect.end()) {
    bool value = false;
    // "stretch": false changes nothing; it does not undo an earlier stretch.
    if (BoolValue{}.Read(*stretch, value, *this, "stretch") && value) t.Stretch();
  }
  if (const auto anchor = rect.find("anchor"); anchor != rect.end()) {
    Vec2 value = t.anchorMin;
    // One pair sets three members: {"anchor": [0, 1], "pivot": [0.5, 0.5]} first puts both anchors
    // and the pivot at (0, 1), then the field table moves only the pivot.
    if (PairValue{}.Read(*anchor, value, *this, "anchor")) t.anchorMin = t.anchorMax = t.pivot = value;
  }
  RectFields().Read(t, rect, *this, {"stretch", "anchor"});
  componentKey_.clear();
}

void LayoutLoader::AddComponent(GameObject& object, const std::string& key, const Json& settings) {
  const ComponentRegistry::Entry* entry = components_.Find(key);
  // Reached only from a "components" list, since FillKeys has already found the key before it
  // calls.
  if (!entry) {
    Warn("unknown component \"" + key + "\"");
    return;
  }
  if (!entry->make) {
    Warn("\"" + key + "\" is built by the game, not by layouts");
    return;
  }
  Component& component = entry->make(object);
  // Set only around the reading of fields, so that a warning raised there names the component.
  componentKey_ = key;
  entry->read(component, settings, *this);
  componentKey_.clear();
}

// Unlike components given as keys, which come sorted, these are added in the order listed.
void LayoutLoader::AddComponents(GameObject& object, const Json& list) {
  if (!list.is_array()) {
    Warn("\"components\" must be a list");
    return;
  }
  for (const Json& entry : list) {
    if (entry.is_string()) {
      AddComponent(object, entry.get<std::string>(), Json::object());
    } else if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
      // The parsed tree is shared and const, so "type" is removed from a copy, to keep it from
      // being read as a field. The copy lasts only for this one entry.
      Json settings = entry;
      settings.erase("type");
      AddComponent(object, entry["type"].get<std::string>(), settings);
    } else {
      Warn("a component must be a name or an object with a \"type\"");
    }
  }
}

// Gives, for instance, "ui/shop.json, object Shop/Title", or the file alone while no object is
// being built.
std::string LayoutLoader::Where() const {
  return source_ + (objectPath_.empty() ? "" : ", object " + objectPath_);
}

// Counts over the loader's whole life, so a tree built twice counts its warnings twice. Failures
// logged with Log::Error are not included.
void LayoutLoader::Warn(const std::string& message) {
  ++warnings_;
  Log::Warning("Layout " + Where() + (componentKey_.empty() ? "" : " (" + componentKey_ + ")") + ": " +
               message);
}

void LayoutLoader::Reference(std::string_view kind, const std::string& name) {
  // Without a sink the name is dropped; nothing is kept for a sink set later.
  if (referenceSink_) referenceSink_(kind, name, Where());
}

}  // namespace kt
