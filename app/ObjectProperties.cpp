#include "app/ObjectProperties.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

std::string ColorText(const Color& c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[16];
  if (channel(c.a) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  }
  return text;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::optional<double> Number(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const char* FillName(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal: return "horizontal";
    case FillMethod::Vertical: return "vertical";
    case FillMethod::Radial360: return "radial";
    case FillMethod::None: break;
  }
  return "none";
}

const char* AlignName(TextAlign align) {
  return align == TextAlign::Left ? "left" : align == TextAlign::Right ? "right" : "center";
}

}  // namespace

ObjectProperties::ObjectProperties() {
  Register(typeid(Label), [](const Component& c, List& out) {
    const auto& label = static_cast<const Label&>(c);
    out.emplace_back("text", label.Text());
    out.emplace_back("fontSize", FormatNumber(label.FontSize()));
    out.emplace_back("align", AlignName(label.Align()));
    out.emplace_back("rightToLeft", Bool(label.RightToLeft()));
    out.emplace_back("textColor", ColorText(label.color));
  });
  Register(typeid(Image), [](const Component& c, List& out) {
    const auto& image = static_cast<const Image&>(c);
    out.emplace_back("picture", image.picture);
    out.emplace_back("color", ColorText(image.color));
    out.emplace_back("fillMethod", FillName(image.fillMethod));
    out.emplace_back("fill", FormatNumber(image.fillAmount));
  });
  Register(typeid(CanvasGroup), [](const Component& c, List& out) {
    const auto& group = static_cast<const CanvasGroup&>(c);
    out.emplace_back("groupAlpha", FormatNumber(group.alpha));
    out.emplace_back("interactable", Bool(group.interactable));
  });
}

void ObjectProperties::Register(std::type_index type, Describer describer) {
  describers_[type] = std::move(describer);
}

std::string ObjectProperties::FormatNumber(double value) {
  if (std::fabs(value - std::round(value)) < 1e-4) return std::to_string(static_cast<long long>(std::llround(value)));
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

ObjectProperties::List ObjectProperties::Describe(const GameObject& object) const {
  List out;
  const Rect r = object.Transform().WorldBounds();
  out.emplace_back("name", object.Name());
  out.emplace_back("active", Bool(object.ActiveInHierarchy()));
  out.emplace_back("activeSelf", Bool(object.ActiveSelf()));
  out.emplace_back("x", FormatNumber(r.x));
  out.emplace_back("y", FormatNumber(r.y));
  out.emplace_back("width", FormatNumber(r.w));
  out.emplace_back("height", FormatNumber(r.h));
  out.emplace_back("alpha", FormatNumber(CanvasGroup::AlphaOf(object)));
  for (const auto& component : object.Components()) {
    auto it = describers_.find(typeid(*component));
    if (it != describers_.end()) {
      if (!component->Enabled()) out.emplace_back("enabled", "false");
      it->second(*component, out);
    }
  }
  return out;
}

std::optional<std::string> ObjectProperties::ReadOwn(const GameObject& object, std::string_view name) const {
  for (auto& [key, value] : Describe(object)) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string> ObjectProperties::Read(const GameObject& object, std::string_view name) const {
  if (auto own = ReadOwn(object, name)) return own;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (auto found = Read(*object.Child(i), name)) return found;
  }
  return std::nullopt;
}

bool ObjectProperties::Matches(const std::string& actual, const std::string& expected) {
  if (actual == expected) return true;
  const auto a = Number(actual), e = Number(expected);
  return a && e && std::fabs(*a - *e) <= 0.01;
}

}  // namespace kt
