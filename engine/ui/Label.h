#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/input/RaycastTarget.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace kt {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Text drawn into its object's rectangle. Every setter that changes how the text is laid out
// bumps Revision(), so a layout cache can tell when to lay it out again.
class Label : public Component, public RaycastTarget {
 public:
  Label() = default;
  explicit Label(std::string text) : text_(std::move(text)) {}

  Color color{0.231f, 0.184f, 0.184f, 1};  // the art's outline brown, readable on paper
  bool raycastTarget = false;
  // A text that does not fit its box (taller or wider than it, or wrapped with a word split
  // between characters) is drawn smaller until it fits (down to a readable least), so that it
  // stays inside the frame drawn around it.
  bool shrinkToFit = false;

  // UTF-8 in logical order.
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Family key: "sans" or "arabic"; the layout still picks a font per script.
  const std::string& Font() const { return font_; }
  void SetFont(std::string font);
  // In reference pixels.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign align);
  TextVAlign VAlign() const { return valign_; }
  void SetVAlign(TextVAlign valign);
  // Paragraph direction.
  bool RightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);

  uint64_t Revision() const { return revision_; }

  bool TakesRaycast() const override { return raycastTarget; }

  static const ComponentFields<Label>& Fields();
  std::unique_ptr<Component> Clone() const override;

 private:
  template <typename T>
  void Change(T& field, T value);

  std::string text_;
  std::string font_ = "sans";
  float fontSize_ = 40;
  TextAlign align_ = TextAlign::Left;
  TextVAlign valign_ = TextVAlign::Middle;
  bool rightToLeft_ = false;
  bool wrap_ = true;
  uint64_t revision_ = 1;
};

}  // namespace kt
