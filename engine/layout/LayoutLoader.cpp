#include "engine/layout/LayoutLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace kt {
namespace {

constexpr int kMaxDepth = 64;  // a layout nested deeper than this is a mistake, not a screen

// Includes stay inside the layouts' folder tree: no absolute paths, no way up.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

LayoutLoader::LayoutLoader() {
  Register("image", [](GameObject& object, const Json& node, LayoutLoader& loader) {
    const std::string picture = loader.Text(node, "picture");
    if (!picture.empty()) loader.Reference("picture", picture);
    Image& image = object.AddComponent<Image>(picture);
    image.color = loader.Colour(node, "color", image.color);
    image.fillMethod =
        static_cast<FillMethod>(loader.Choice(node, "fill", {"none", "horizontal", "vertical", "radial"}, 0));
    image.fillAmount = loader.Number(node, "fillAmount", 1);
    image.fillOrigin = static_cast<int>(loader.Number(node, "fillOrigin", 0));
    image.fillClockwise = loader.Flag(node, "clockwise", true);
    image.preserveAspect = loader.Flag(node, "preserveAspect", false);
    image.raycastTarget = loader.Flag(node, "raycast", true);
  });
  Register("label", [](GameObject& object, const Json& node, LayoutLoader& loader) {
    Label& label = object.AddComponent<Label>(loader.Text(node, "text"));
    label.SetFont(loader.Text(node, "font", "sans"));
    label.SetFontSize(loader.Number(node, "size", label.FontSize()));
    label.color = loader.Colour(node, "color", label.color);
    label.SetAlign(static_cast<TextAlign>(loader.Choice(node, "align", {"left", "center", "right"}, 1)));
    label.SetVAlign(static_cast<TextVAlign>(loader.Choice(node, "valign", {"top", "middle", "bottom"}, 1)));
    label.SetWrap(loader.Flag(node, "wrap", true));
    label.SetRightToLeft(loader.Flag(node, "rtl", false));
    label.raycastTarget = loader.Flag(node, "raycast", false);
  });
  Register("button", [](GameObject& object, const Json& node, LayoutLoader& loader) {
    object.AddComponent<Button>().interactable = loader.Flag(node, "interactable", true);
  });
  Register("group", [](GameObject& object, const Json& node, LayoutLoader& loader) {
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.alpha = loader.Number(node, "alpha", 1);
    group.interactable = loader.Flag(node, "interactable", true);
    group.blocksRaycasts = loader.Flag(node, "blocksRaycasts", true);
  });
  auto layout = [](auto& group, const Json& node, LayoutLoader& loader) {
    group.spacing = loader.Number(node, "spacing", 0);
    group.reverseArrangement = loader.Flag(node, "reverse", false);
  };
  Register("hlayout", [layout](GameObject& object, const Json& node, LayoutLoader& loader) {
    layout(object.AddComponent<HorizontalLayoutGroup>(), node, loader);
  });
  Register("vlayout", [layout](GameObject& object, const Json& node, LayoutLoader& loader) {
    layout(object.AddComponent<VerticalLayoutGroup>(), node, loader);
  });
}

void LayoutLoader::Register(const std::string& key, Factory factory) {
  factories_[key] = std::move(factory);
}

void LayoutLoader::RegisterComponent(const std::string& type, Factory factory) {
  components_[type] = std::move(factory);
}

void LayoutLoader::AddComponents(GameObject& object, const Json& list) {
  if (!list.is_array()) {
    Warn("\"components\" must be a list");
    return;
  }
  static const Json noSettings = Json::object();
  for (const Json& entry : list) {
    const Json* settings = &noSettings;
    std::string type;
    if (entry.is_string()) {
      type = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
      type = entry["type"].get<std::string>();
      settings = &entry;
    } else {
      Warn("a component must be a name or an object with a \"type\"");
      continue;
    }
    auto factory = components_.find(type);
    if (factory == components_.end()) {
      Warn("unknown component \"" + type + "\"");
      continue;
    }
    factory->second(object, *settings, *this);
  }
}

GameObject* LayoutLoader::LoadFile(const std::string& path, GameObject& parent) {
  const auto text = FileSystem::ReadAll(path);
  if (!text) {
    Log::Error("Layout " + path + " cannot be read");
    return nullptr;
  }
  Json node = Json::parse(*text, nullptr, false);
  if (node.is_discarded()) {
    Log::Error("Layout " + path + " is not valid JSON");
    return nullptr;
  }
  return Load(node, parent, path);
}

GameObject* LayoutLoader::Load(const Json& node, GameObject& parent, const std::string& source) {
  source_ = source;
  if (!node.is_object()) {
    Log::Error("Layout " + source + " must hold one object");
    return nullptr;
  }
  return &Build(node, parent, 0);
}

GameObject& LayoutLoader::Build(const Json& given, GameObject& parent, int depth) {
  Json merged;
  const Json* specPointer = &given;
  if (given.contains("include")) {
    merged = Included(given, depth);
    specPointer = &merged;
  }
  const Json& node = *specPointer;
  const std::string name =
      node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "Object";
  GameObject& object = parent.AddChild(name);
  const std::string outerPath = objectPath_;
  objectPath_ = outerPath.empty() ? name : outerPath + "/" + name;
  for (const auto& [key, value] : node.items()) {
    if (key == "include") {
      continue;
    } else if (key == "name") {
      if (!value.is_string()) Warn("\"name\" must be text");
    } else if (key == "active") {
      object.SetActive(Flag(node, "active", true));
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
    } else if (auto factory = factories_.find(key); factory != factories_.end()) {
      static const Json empty = Json::object();
      if (!value.is_object()) Warn("\"" + key + "\" must be an object");
      factory->second(object, value.is_object() ? value : empty, *this);
    } else {
      Warn("unknown key \"" + key + "\"");
    }
  }
  objectPath_ = outerPath;
  return object;
}

LayoutLoader::Json LayoutLoader::Included(const Json& node, int depth) {
  Json result = Json::object();
  const auto& name = node["include"];
  if (!name.is_string()) {
    Warn("\"include\" must be a file name");
  } else if (!IsPlainName(name.get<std::string>())) {
    Warn("\"include\" must name a file of the layouts' folder");
  } else if (depth + 1 >= kMaxDepth) {
    Warn("includes nested too deep");
  } else {
    const std::string folder = std::filesystem::path(source_).parent_path().string();
    const std::string path = FileSystem::Join(folder, node["include"].get<std::string>());
    const auto text = FileSystem::ReadAll(path);
    Json included = text ? Json::parse(*text, nullptr, false) : Json();
    if (!included.is_object()) {
      Warn("the included layout " + path + " cannot be read");
    } else {
      result = std::move(included);
    }
  }
  // The including object's own keys win over the included file's.
  for (const auto& [key, value] : node.items()) {
    if (key != "include") result[key] = value;
  }
  return result;
}

void LayoutLoader::ReadRect(GameObject& object, const Json& rect) {
  RectTransform& t = object.Transform();
  for (const auto& [key, value] : rect.items()) {
    static const char* known[] = {"anchor", "anchorMin", "anchorMax", "pivot",  "pos",
                                  "size",   "scale",     "rotation",  "stretch"};
    if (std::find(std::begin(known), std::end(known), key) == std::end(known))
      Warn("unknown rect key \"" + key + "\"");
  }
  if (Flag(rect, "stretch", false)) t.Stretch();
  if (rect.contains("anchor")) t.anchorMin = t.anchorMax = t.pivot = Pair(rect, "anchor", t.anchorMin);
  t.anchorMin = Pair(rect, "anchorMin", t.anchorMin);
  t.anchorMax = Pair(rect, "anchorMax", t.anchorMax);
  t.pivot = Pair(rect, "pivot", t.pivot);
  t.anchoredPosition = Pair(rect, "pos", t.anchoredPosition);
  t.sizeDelta = Pair(rect, "size", t.sizeDelta);
  t.localScale = Pair(rect, "scale", t.localScale);
  t.localRotation = Number(rect, "rotation", t.localRotation);
}

void LayoutLoader::Reference(std::string_view kind, const std::string& name) {
  if (referenceSink_)
    referenceSink_(kind, name, source_ + (objectPath_.empty() ? "" : ", object " + objectPath_));
}

void LayoutLoader::Warn(const std::string& message) {
  ++warnings_;
  Log::Warning("Layout " + source_ + (objectPath_.empty() ? "" : ", object " + objectPath_) + ": " + message);
}

float LayoutLoader::Number(const Json& node, const char* key, float fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_number()) return value.get<float>();
  Warn(std::string("\"") + key + "\" must be a number");
  return fallback;
}

std::string LayoutLoader::Text(const Json& node, const char* key, const std::string& fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_string()) return value.get<std::string>();
  Warn(std::string("\"") + key + "\" must be text");
  return fallback;
}

bool LayoutLoader::Flag(const Json& node, const char* key, bool fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_boolean()) return value.get<bool>();
  Warn(std::string("\"") + key + "\" must be true or false");
  return fallback;
}

Vec2 LayoutLoader::Pair(const Json& node, const char* key, Vec2 fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    return {value[0].get<float>(), value[1].get<float>()};
  }
  Warn(std::string("\"") + key + "\" must be two numbers");
  return fallback;
}

Color LayoutLoader::Colour(const Json& node, const char* key, Color fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_string()) {
    if (auto color = ParseColor(value.get<std::string>())) return *color;
  }
  Warn(std::string("\"") + key + "\" must be a colour like \"#FFC83D\"");
  return fallback;
}

int LayoutLoader::Choice(const Json& node, const char* key, std::initializer_list<const char*> names,
                         int fallback) {
  if (!node.contains(key)) return fallback;
  const Json& value = node[key];
  if (value.is_string()) {
    int index = 0;
    for (const char* name : names) {
      if (value.get<std::string>() == name) return index;
      ++index;
    }
  }
  std::string list;
  for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  Warn(std::string("\"") + key + "\" must be one of " + list);
  return fallback;
}

std::optional<Color> LayoutLoader::ParseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (text.size() == 7) return Color::Hex(value);
  return Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
}

}  // namespace kt
