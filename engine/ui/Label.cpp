/*
 * Stores label settings through one shared helper that compares first and advances a revision
 * counter only on a real difference. The field table routes text, font, size, alignment, wrapping
 * and direction through the same setters, so loaded values count as changes too. Color,
 * raycastTarget and shrinkToFit are bound straight to their members and leave the counter alone.
 */
#include "engine/ui/Label.h"

#include <utility>

namespace kt {

// Field and value share one T, so a caller has to pass exactly the member's type. The body lives
// here because only the setters below use it.
template <typename T>
void Label::Change(T& field, T value) {
  // Assigning an equal value leaves the revision as it was: on a new label SetFontSize(40) keeps
  // it at 1, while SetFontSize(48) makes it 2.
  if (field == value) return;
  field = std::move(value);
  ++revision_;
}

void Label::SetText(std::string text) {
  Change(text_, std::move(text));
}
void Label::SetFont(std::string font) {
  Change(font_, std::move(font));
}
void Label::SetFontSize(float size) {
  Change(fontSize_, size);
}
void Label::SetAlign(TextAlign align) {
  Change(align_, align);
}
void Label::SetVAlign(TextVAlign valign) {
  Change(valign_, valign);
}
void Label::SetRightToLeft(bool rightToLeft) {
  Change(rightToLeft_, rightToLeft);
}
void Label::SetWrap(bool wrap) {
  Change(wrap_, wrap);
}

// Built on the first call and shared by all labels afterwards.
const ComponentFields<Label>& Label::Fields() {
  static const auto fields =
      ComponentFields<Label>()
          .Property(
              "text", [](const Label& l) { return l.Text(); },
              [](Label& l, std::string text) { l.SetText(std::move(text)); }, TextValue{})
          .Property(
              "font", [](const Label& l) { return l.Font(); },
              [](Label& l, std::string font) { l.SetFont(std::move(font)); }, TextValue{})
          .Property(
              "fontSize", [](const Label& l) { return l.FontSize(); },
              [](Label& l, float size) { l.SetFontSize(size); }, FloatValue{1, 1000})
          .Field("color", &Label::color, ColorValue{})
          .Property(
              "align", [](const Label& l) { return l.Align(); }, [](Label& l, TextAlign a) { l.SetAlign(a); },
              ChoiceValue<TextAlign>{
                  {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}})
          .Property(
              "valign", [](const Label& l) { return l.VAlign(); },
              [](Label& l, TextVAlign a) { l.SetVAlign(a); },
              ChoiceValue<TextVAlign>{
                  {{"top", TextVAlign::Top}, {"middle", TextVAlign::Middle}, {"bottom", TextVAlign::Bottom}}})
          .Property(
              "wrap", [](const Label& l) { return l.Wrap(); }, [](Label& l, bool wrap) { l.SetWrap(wrap); },
              BoolValue{})
          .Property(
              "rightToLeft", [](const Label& l) { return l.RightToLeft(); },
              [](Label& l, bool rtl) { l.SetRightToLeft(rtl); }, BoolValue{})
          .Field("raycast", &Label::raycastTarget, BoolValue{})
          .Field("shrinkToFit", &Label::shrinkToFit, BoolValue{});
  return fields;
}

std::unique_ptr<Component> Label::Clone() const {
  return Fields().Clone(*this);
}

}  // namespace kt
