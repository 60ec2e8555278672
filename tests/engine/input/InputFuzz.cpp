// Plays a byte string as a stream of pointer, text, key and tree events against a small screen:
// whatever arrives, nothing may crash and the controls keep their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  // An exhausted reader yields zeros instead of reading past the end, so an action cut short by
  // the end of the input still runs with defined arguments.
  uint8_t Next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  // Spreads 16 bits over -240 to 2160, so presses also land at negative positions; two zero bytes
  // give -240.
  float Coordinate() { return static_cast<float>(Next() | (Next() << 8)) / 65535.0f * 2400.0f - 240.0f; }
};

kt::GameObject& Place(kt::GameObject& parent, const char* name, kt::Rect r) {
  kt::GameObject& o = parent.AddChild(name);
  o.Transform().Place({0, 0}, {r.x, r.y}, {r.w, r.h});
  o.AddComponent<kt::Image>();
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
  kt::Scene scene;
  kt::InputSystem& input = scene.System<kt::InputSystem>();
  kt::GameObject& buttonObject = Place(scene.Root(), "Button", {100, 100, 300, 150});
  auto& button = buttonObject.AddComponent<kt::Button>();
  // Each click turns the button by 30, so later presses are tested against a rotated rectangle.
  auto clicks = button.OnClick.Subscribe([&] { buttonObject.Transform().localRotation += 30; });
  kt::GameObject& fieldObject = Place(scene.Root(), "Field", {500, 100, 600, 120});
  auto& field = fieldObject.AddComponent<kt::InputField>();
  field.maxLength = 12;
  kt::GameObject& sliderObject = Place(scene.Root(), "Slider", {100, 400, 800, 60});
  auto& slider = sliderObject.AddComponent<kt::Slider>();
  slider.SetRange(-3, 9);
  kt::GameObject& view = Place(scene.Root(), "View", {0, 600, 1000, 300});
  view.AddComponent<kt::RectMask>();
  auto& scroll = view.AddComponent<kt::ScrollView>();
  kt::GameObject& content = view.AddChild("Content");
  content.Transform().Place({0, 0}, {0, 0}, {0, 300});
  content.AddComponent<kt::HorizontalLayoutGroup>().fitToChildren = true;
  for (int i = 0; i < 12; ++i) Place(content, "Card", {0, 0, 200, 300}).AddComponent<kt::Button>();
  scroll.content = &content;
  scene.Step(kt::Scene::kFixedStep);

  const char* keys[] = {"Return", "Backspace", "Escape", "Keypad Enter", "A", ""};
  Reader in{data, size};
  while (in.size > 0) {
    // The low four bits pick the action and the top three the pointer, 0 to 7; bit 4 is ignored.
    // Thus 0x23 releases pointer 1.
    const uint8_t op = in.Next();
    const int pointer = op >> 5;
    switch (op & 15) {
      case 0:
        input.PointerDown({in.Coordinate(), in.Coordinate()}, pointer);
        break;
      case 1:
      case 2:
        input.PointerMove({in.Coordinate(), in.Coordinate()}, pointer);
        break;
      case 3:
        input.PointerUp({in.Coordinate(), in.Coordinate()}, pointer);
        break;
      case 4:
        input.PointerCancel(pointer);
        break;
      case 5: {
        std::string text;
        // Up to seven raw bytes, which need not be valid UTF-8; the check after the switch demands
        // that the field's text stays valid all the same.
        for (uint8_t n = in.Next() % 8; n > 0; --n) text.push_back(static_cast<char>(in.Next()));
        input.InjectText(text);
        break;
      }
      case 6:
        input.InjectKey(keys[in.Next() % 6]);
        break;
      case 7:
        scene.Step(kt::Scene::kFixedStep);
        break;
      case 8:
        // The modulo needs at least one child; the actions here hide cards but never remove them,
        // so the count stays at twelve.
        content.Child(in.Next() % content.ChildCount())->SetActive(in.Next() & 1);
        break;
      case 9:
        fieldObject.SetActive(!fieldObject.ActiveSelf());
        break;
      case 10:
        field.interactable = !field.interactable;
        break;
      case 11:
        // Runs from -0.5 to 2.05, so positions below 0 and above 1 are tried too.
        scroll.SetHorizontalNormalizedPosition(static_cast<float>(in.Next()) / 100.0f - 0.5f);
        break;
      case 12:
        // 0, 1 or 2; a scale of 0 collapses the slider to no width, possibly while a pointer is
        // dragging it.
        sliderObject.Transform().localScale = {static_cast<float>(in.Next() % 3), 1};
        break;
      case 13:
        field.Focus();
        break;
      case 14:
        input.CancelAll();
        break;
      default:
        buttonObject.SetActive(!buttonObject.ActiveSelf());
        break;
    }
    // Checked after every action, so a failure stops at the action that broke the rule. The limit
    // of 12 counts code points, not bytes.
    if (!kt::Utf8::IsValid(field.Text()) || kt::Utf8::CodePointCount(field.Text()) > field.maxLength)
      std::abort();
    if (slider.Value() < slider.MinValue() || slider.Value() > slider.MaxValue()) std::abort();
  }
  return 0;
}
