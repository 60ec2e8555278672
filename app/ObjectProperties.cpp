/*
 * Presents scene objects as lists of names and texts, so that scripts can print and compare them.
 * Own gives what any object has, Parts adds the rectangle and the fields of registered components,
 * and Read searches both and then the descendants. Values pass through Text and FormatNumber, so a
 * dump and an expectation see the same spelling.
 */
#include "app/ObjectProperties.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {
namespace {

const char* Bool(bool value) {
  return value ? "true" : "false";
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Writes whole numbers without a point and others with at most three decimals: 2.00004 gives "2",
// 0.25 is printed as "0.250" and trimmed to "0.25".
std::string ObjectProperties::FormatNumber(double value) {
  if (std::fabs(value - std::round(value)) < 1e-4)
    return std::to_string(static_cast<long long>(std::llround(value)));
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // Reached with a bare point when the decimals round to nothing: 0.0003 is printed as "0.000",
  // trimmed to "0." and then to "0".
  if (s.back() == '.') s.pop_back();
  return s;
}

// Nested values are written recursively with no quotes or spaces, so an array of 1 and 2.5 reads
// [1,2.5]. A null becomes "none".
std::string ObjectProperties::Text(const FieldDump& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return Bool(value.get<bool>());
  if (value.is_number()) return FormatNumber(value.get<double>());
  if (value.is_array()) {
    std::string list = "[";
    // A length above 1 means that something already follows the opening bracket, so a comma is
    // due.
    for (const auto& element : value) list += (list.size() > 1 ? "," : "") + Text(element);
    return list + "]";
  }
  if (value.is_object()) {
    std::string members = "{";
    for (const auto& [key, member] : value.items()) {
      members += (members.size() > 1 ? "," : "") + key + ":" + Text(member);
    }
    return members + "}";
  }
  return "none";
}

ObjectProperties::List ObjectProperties::Own(const GameObject& object) const {
  List out;
  const Rect r = object.Transform().WorldBounds();
  out.emplace_back("path", object.Path());
  // The scene root's name is no part of any path, so it is not shown.
  if (object.Parent()) out.emplace_back("name", object.Name());
  out.emplace_back("active", Bool(object.ActiveInHierarchy()));
  out.emplace_back("activeSelf", Bool(object.ActiveSelf()));
  out.emplace_back("x", FormatNumber(r.x));
  out.emplace_back("y", FormatNumber(r.y));
  out.emplace_back("width", FormatNumber(r.w));
  out.emplace_back("height", FormatNumber(r.h));
  out.emplace_back("alpha", FormatNumber(CanvasGroup::AlphaOf(object)));
  return out;
}

std::vector<ObjectProperties::Part> ObjectProperties::Parts(const GameObject& object) const {
  std::vector<Part> parts;
  Part rect{"rect", {}};
  const FieldDump transform = LayoutLoader::RectFields().Write(object.Transform());
  for (const auto& [name, value] : transform.items()) rect.fields.emplace_back(name, Text(value));
  parts.push_back(std::move(rect));
  Scene* scene = object.GetScene();
  // Outside a scene there is no registry to describe the components, so the rectangle is all that
  // can be told.
  if (!scene) return parts;
  const ComponentRegistry& registry = scene->System<LayoutLoader>().Components();
  for (const auto& component : object.Components()) {
    const ComponentRegistry::Entry* entry = registry.Of(*component);
    if (!entry) continue;
    Part part{entry->key, {}};
    // Written only when false, which keeps dumps of ordinary components short.
    if (!component->Enabled()) part.fields.emplace_back("enabled", "false");
    const FieldDump fields = entry->write(*component);
    for (const auto& [name, value] : fields.items()) part.fields.emplace_back(name, Text(value));
    parts.push_back(std::move(part));
  }
  return parts;
}

// Looks at this object alone. Its own properties win over fields of the same name, so such a field
// is reached only with its key in front. Without a key, the first part in order that has the field
// answers.
std::optional<std::string> ObjectProperties::ReadOwn(const GameObject& object, std::string_view name) const {
  for (auto& [key, value] : Own(object)) {
    if (key == name) return value;
  }
  const size_t dot = name.find('.');
  // Splits at the first dot: "image.fillAmount" becomes the key "image" and the field
  // "fillAmount".
  const std::string_view component = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
  const std::string_view field = dot == std::string_view::npos ? name : name.substr(dot + 1);
  for (auto& part : Parts(object)) {
    if (!component.empty() && part.key != component) continue;
    for (auto& [key, value] : part.fields) {
      if (key == field) return value;
    }
  }
  return std::nullopt;
}

// Goes depth first: a child's whole subtree is searched before the next child. A value may
// therefore come from a descendant when the object itself lacks the name.
std::optional<std::string> ObjectProperties::Read(const GameObject& object, std::string_view name) const {
  if (auto own = ReadOwn(object, name)) return own;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (auto found = Read(*object.Child(i), name)) return found;
  }
  return std::nullopt;
}

// "1.004" matches "1", and "5" matches "5.0". If either text isn't entirely a number, only
// identical text will do.
bool ObjectProperties::Matches(const std::string& actual, const std::string& expected) {
  if (actual == expected) return true;
  const auto a = Number(actual), e = Number(expected);
  return a && e && std::fabs(*a - *e) <= 0.01;
}

}  // namespace kt
