/*
 * Holds one line of typed text and keeps its label, placeholder and caret in step with it. Typing,
 * Backspace and both setters go through Assign, which cleans and cuts the text before comparing it
 * with the old one, so OnValueChanged is raised only for a real change. Focus and Unfocus ask the
 * InputSystem, while focused_ itself is set in OnFocusChanged.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/platform/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {
namespace {

// Keeps well-formed characters that are not ASCII controls; a one-line field has no use for
// newlines or tabs.
std::string Clean(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8::SequenceLength(text, i);
    // No well-formed character starts here, so one byte is dropped and the scan resumes at the
    // next.
    if (length == 0) {
      ++i;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length > 1 || (lead >= 0x20 && lead != 0x7F)) clean.append(text.substr(i, length));
    i += length;
  }
  return clean;
}

}  // namespace

bool InputField::Assign(std::string_view text) {
  std::string clean = Clean(text);
  // Cutting comes after cleaning, so dropped characters use up none of the limit: with a limit of
  // 3, "a", a tab and "bcd" become "abc". A limit of 0 means none.
  if (maxLength > 0) clean = std::string(Utf8::Prefix(clean, maxLength));
  // Typing into a full field ends here, as the cut text equals the old one.
  if (clean == text_) return false;
  text_ = std::move(clean);
  ShowText();
  return true;
}

void InputField::SetText(std::string_view text) {
  if (Assign(text)) OnValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  Assign(text);
}

bool InputField::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Owner());
}

void InputField::Focus() {
  Scene* scene = GetScene();
  if (scene && IsActiveAndEnabled() && IsInteractable()) scene->System<InputSystem>().Focus(*this);
}

void InputField::Unfocus() {
  // Without the check, hiding this field could take the focus from another one.
  if (focused_) GetScene()->System<InputSystem>().ClearFocus();
}

bool InputField::CaretVisible() const {
  // The caret shows in the first half of each period, so setting blinkTime_ to 0 makes it visible
  // at once.
  return focused_ && std::fmod(blinkTime_, kCaretBlinkPeriod) < kCaretBlinkPeriod / 2;
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
  Focus();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!IsInteractable()) return;
  blinkTime_ = 0;
  SetText(text_ + std::string(utf8));
}

bool InputField::OnKey(std::string_view name) {
  if (name == "Backspace") {
    if (IsInteractable() && !text_.empty()) {
      std::string shorter = text_;
      Utf8::PopBack(shorter);
      blinkTime_ = 0;
      SetText(shorter);
    }
    // The key counts as handled even when there was nothing to erase.
    return true;
  }
  if (name == "Return" || name == "Keypad Enter") {
    // Copied first, so whatever runs on losing focus cannot change the text that is submitted.
    const std::string submitted = text_;
    Unfocus();
    OnSubmit.Raise(submitted);
    return true;
  }
  if (name == "Escape") {
    Unfocus();
    return true;
  }
  return false;
}

void InputField::OnFocusChanged(bool focused) {
  focused_ = focused;
  blinkTime_ = 0;
}

void InputField::OnHidden() {
  Unfocus();
}

void InputField::OnUpdate(float dt) {
  // Wrapping keeps the time small, so adding dt stays precise however long the field is focused.
  if (focused_) blinkTime_ = std::fmod(blinkTime_ + dt, kCaretBlinkPeriod);
}

void InputField::ShowText() {
  if (Label* label = textLabel.Get()) label->SetText(text_);
  // The placeholder is active exactly while the text is empty, and is switched only when that
  // changes.
  if (GameObject* object = placeholder.Get(); object && object->ActiveSelf() != text_.empty()) {
    object->SetActive(text_.empty());
  }
}

const ComponentFields<InputField>& InputField::Fields() {
  // The limit before the text, which it cuts.
  static const auto fields =
      ComponentFields<InputField>()
          .Field("interactable", &InputField::interactable, BoolValue{})
          .Field("maxLength", &InputField::maxLength, CountValue{})
          .Property(
              "text", [](const InputField& f) { return f.Text(); },
              [](InputField& f, const std::string& text) { f.SetTextWithoutNotify(text); }, TextValue{})
          .Copied(&InputField::textLabel)
          .Copied(&InputField::placeholder);
  return fields;
}

std::unique_ptr<Component> InputField::Clone() const {
  return Fields().Clone(*this);
}

void InputField::RemapReferences(const CopyMap& copies) {
  // The handles were copied from the original field, so they are mapped to the copies of its label
  // and placeholder.
  textLabel.Remap(copies);
  placeholder.Remap(copies);
}

}  // namespace kt
