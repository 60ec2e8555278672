/*
 * Checks the field lists through which components are read from JSON, written back and cloned.
 * Most tests take the same path: parse settings, read them into a component or value while Collect
 * gathers the warnings, then compare the result and the number of warnings. Between them they fix
 * the rules that layouts rely on: bad values change nothing and are reported, limits apply before
 * the values they bound, and a clone keeps references that JSON cannot express.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/fields/ComponentRegistry.h"
#include "engine/fields/ListValue.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace kt {
namespace {

class Collect : public FieldContext {
 public:
  std::vector<std::string> messages;
  void Warn(const std::string& message) override { messages.push_back(message); }
};

// Settings unlike every default, as a layout would give them.
struct Sample {
  const char* key;
  const char* settings;
};
// The values must agree with each other, or reading would change them and the dump would differ:
// the slider's 7 is a whole number inside 2 to 10, and "abcd" just fits the limit of 4. Fractions
// such as 0.25 and 0.5 are exact in binary, so holding them as float loses nothing.
const Sample kSamples[] = {
    {"image", R"({"picture": "hud/sun", "color": "#12345678", "fillMethod": "radial", "fillAmount": 0.25,
                 "fillOrigin": 2, "clockwise": false, "preserveAspect": true, "mirrored": true, "raycast": false})"},
    {"label", R"({"text": "مرحبا", "font": "arabic", "fontSize": 52, "color": "#FF7A6B", "align": "right",
                 "valign": "bottom", "wrap": false, "rightToLeft": true, "raycast": true, "shrinkToFit": true})"},
    {"button", R"({"interactable": false, "pressedScale": 1})"},
    {"group", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false})"},
    {"hlayout", R"({"spacing": 12, "padding": [1, 2, 3, 4], "childAlignment": "middleRight", "reverse": true,
                   "fitToChildren": true})"},
    {"slider", R"({"interactable": false, "wholeNumbers": true, "range": [2, 10], "value": 7})"},
    {"inputField", R"({"interactable": false, "maxLength": 4, "text": "abcd"})"},
    {"canvas", R"({"referenceSize": [1280, 720], "scaleFactor": 0.5})"},
};

// Each sample read into a fresh component dumps exactly what it was given, and so does its clone:
// the one field list drives reading, dumping and copying alike.
TEST(ComponentFields, ReadDumpAndCloneAgreeForEveryEngineComponent) {
  LayoutLoader loader;
  for (const Sample& sample : kSamples) {
    Scene scene;
    const auto* entry = loader.Components().Find(sample.key);
    ASSERT_NE(entry, nullptr) << sample.key;
    GameObject& object = scene.Root().AddChild("A");
    Component& component = entry->make(object);
    const FieldJson settings = FieldJson::parse(sample.settings);
    Collect warnings;
    entry->read(component, settings, warnings);
    EXPECT_TRUE(warnings.messages.empty()) << sample.key << ": " << warnings.messages.front();
    // Comparing whole objects catches both a key that is read but not written and one that is
    // written without being in the sample. A field added to one of these components therefore
    // needs a value in kSamples too.
    EXPECT_EQ(FieldJson(entry->write(component)), settings) << sample.key;
    const auto copy = component.Clone();
    ASSERT_NE(copy, nullptr) << sample.key;
    // Looking the entry up from the clone shows that it has the same component type as the
    // original, not just a common base.
    EXPECT_EQ(loader.Components().Of(*copy), entry) << sample.key;
    EXPECT_EQ(FieldJson(entry->write(*copy)), settings) << sample.key;
  }
}

TEST(ComponentFields, CloneCopiesReferencesThatHaveNoWrittenForm) {
  Scene scene;
  GameObject& bar = scene.Root().AddChild("Bar");
  GameObject& fill = bar.AddChild("Fill");
  auto& slider = bar.AddComponent<Slider>();
  slider.fillRect = &fill;
  slider.SetValue(0.5f);
  const auto copy = slider.Clone();
  // The clone points at the same Fill object; the reference is copied, not the object behind it.
  EXPECT_EQ(static_cast<Slider&>(*copy).fillRect.Get(), &fill);
  EXPECT_EQ(static_cast<Slider&>(*copy).Value(), 0.5f);
}

TEST(ComponentFields, ABadValueLeavesTheFieldAsItWas) {
  Image image;
  image.fillAmount = 0.5f;
  image.color = Color::Hex(0x102030);
  Collect warnings;
  Image::Fields().Read(
      image, FieldJson::parse(R"({"fillAmount": "half", "color": "blue", "fillOrigin": 2.6})"), warnings);
  EXPECT_EQ(image.fillAmount, 0.5f);
  EXPECT_EQ(image.color, Color::Hex(0x102030));
  // 2.6 is a usable number and rounds to 3 without a warning, so the two warnings below belong to
  // "half" and "blue".
  EXPECT_EQ(image.fillOrigin, 3) << "whole numbers round";
  EXPECT_EQ(warnings.messages.size(), 2u);
}

// Keys apply in declaration order whatever order the file gives, so a field that bounds another
// (a slider's whole numbers and range, an input field's limit) is in force before it.
TEST(ComponentFields, FieldsThatBoundOthersApplyFirst) {
  Collect warnings;
  Slider slider;
  // The value comes first in the text, yet 7.4 ends up as 7 because wholeNumbers is already on
  // when it is applied. In the same way the input field below cuts "abcdef" to three letters
  // although maxLength follows it.
  Slider::Fields().Read(slider, FieldJson::parse(R"({"value": 7.4, "wholeNumbers": true, "range": [0, 10]})"),
                        warnings);
  EXPECT_EQ(slider.Value(), 7);
  InputField field;
  InputField::Fields().Read(field, FieldJson::parse(R"({"text": "abcdef", "maxLength": 3})"), warnings);
  EXPECT_EQ(field.Text(), "abc");
  EXPECT_TRUE(warnings.messages.empty());
}

TEST(ComponentFields, ColoursTable) {
  EXPECT_EQ(ColorValue::Parse("#FF7A6B"), Color::Hex(0xFF7A6B));
  // Eight digits carry the opacity in the last two: 0x80 is 128, so 128 / 255. Writing goes the
  // other way, 0.4 * 255 = 102 = 0x66, and leaves those digits out when the colour is fully
  // opaque.
  EXPECT_EQ(ColorValue::Parse("#3B2F2F80"), Color::Hex(0x3B2F2F, 128 / 255.0f));
  for (const char* bad : {"", "#", "FF7A6B", "#FF7A6", "#GG0000", "#FF7A6B8"}) {
    EXPECT_FALSE(ColorValue::Parse(bad).has_value()) << bad;
  }
  EXPECT_EQ(ColorValue::Text(Color::Hex(0x1D2B5C, 0.4f)), "#1D2B5C66");
  EXPECT_EQ(ColorValue::Text(Color::Hex(0xFFC83D)), "#FFC83D");
}

struct ListCase {
  const char* json;
  bool read;
  std::vector<int> list;
  size_t warnings;
};

// A list keeps its good entries: a bad one is left out with a warning naming its place, a
// number out of range is clamped, and what is no list leaves the field as it was.
TEST(ComponentFields, ListsTable) {
  // Every case starts from the list {5}, so a 5 in the result means the field was left alone. An
  // empty list is a valid value and clears it, while a lone number or an object is refused.
  // Clamping keeps the entry but still warns, once for 120 and once for -1.
  const ListCase cases[] = {
      {"[2, 1, 3]", true, {2, 1, 3}, 0}, {"[]", true, {}, 0},  {"[2, \"x\", 4]", true, {2, 4}, 1},
      {"[120, -1]", true, {99, 0}, 2},   {"7", false, {5}, 1}, {"{\"a\": 1}", false, {5}, 1},
  };
  const ListValue<int, IntValue> codec{{0, 99}};
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.json);
    Collect warnings;
    std::vector<int> list = {5};
    EXPECT_EQ(codec.Read(FieldJson::parse(c.json), list, warnings, "counts"), c.read);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(warnings.messages.size(), c.warnings);
    if (c.read) {
      EXPECT_EQ(codec.Write(list).dump(), FieldDump(c.list).dump());
    }
  }
  Collect warnings;
  std::vector<int> list;
  // True is not taken as the number 1. The place in the warning counts from zero, so the second
  // entry is counts[1].
  codec.Read(FieldJson::parse("[1, true]"), list, warnings, "counts");
  ASSERT_EQ(warnings.messages.size(), 1u);
  EXPECT_NE(warnings.messages[0].find("counts[1]"), std::string::npos) << warnings.messages[0];
}

}  // namespace
}  // namespace kt
