#include "engine/ui/Label.h"

#include <utility>

namespace kt {

template <typename T>
void Label::Change(T& field, T value) {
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

std::unique_ptr<Component> Label::Clone() const {
  auto copy = std::make_unique<Label>(text_);
  copy->color = color;
  copy->raycastTarget = raycastTarget;
  copy->font_ = font_;
  copy->fontSize_ = fontSize_;
  copy->align_ = align_;
  copy->valign_ = valign_;
  copy->rightToLeft_ = rightToLeft_;
  copy->wrap_ = wrap_;
  return copy;
}

}  // namespace kt
