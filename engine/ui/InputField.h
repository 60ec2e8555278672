#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/TextHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace kt {

// A one-line text entry. A tap gives it the focus; typed text is appended at the caret, which
// stays at the end; Backspace removes the last character (a whole UTF-8 sequence), Return submits
// and lets go of the focus, Escape lets go without submitting.
class InputField : public Component, public ClickHandler, public TextHandler {
 public:
  static constexpr float kCaretBlinkPeriod = 1.06f;

  bool interactable = true;
  // In characters (code points); 0 is no limit.
  size_t maxLength = 0;
  // Shows the text.
  Ref<Label> textLabel;
  // Shown while the text is empty.
  Ref<GameObject> placeholder;
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnSubmit;

  const std::string& Text() const { return text_; }
  // Malformed UTF-8 and control characters are dropped and the text cut to maxLength; raises
  // OnValueChanged when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool IsInteractable() const;
  bool IsFocused() const { return focused_; }
  // Asks the scene's input system for the focus (when interactable) or gives it back.
  void Focus();
  void Unfocus();
  // Byte offset of the caret in Text().
  size_t CaretIndex() const { return text_.size(); }
  // Blinks while focused.
  bool CaretVisible() const;

  void OnPointerClick(const PointerEvent& event) override;
  void OnTextInput(std::string_view utf8) override;
  bool OnKey(std::string_view name) override;
  void OnFocusChanged(bool focused) override;

  static const ComponentFields<InputField>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnShown() override { ShowText(); }
  void OnHidden() override;
  void OnUpdate(float dt) override;

 private:
  bool Assign(std::string_view text);
  void ShowText();

  std::string text_;
  bool focused_ = false;
  float blinkTime_ = 0;
};

}  // namespace kt
