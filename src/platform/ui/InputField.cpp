/*
 * Applies keys and typed text to a string while focused, and mirrors that string into a Text and a
 * placeholder. Edits go through SetText, which limits, shows and then notifies. Focus starts in
 * ActivateInputField and ends in DeactivateInputField, which deselecting, disabling and the
 * closing keys all share; the two keep the selection and the text entry mode in step with focused.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cctype>

namespace trifront::ui {

TRIFRONT_REGISTER(InputField, Selectable) {
  type.Field("text", &InputField::text);
  type.Field("characterLimit", &InputField::characterLimit);
  type.Field("selectAllOnFocus", &InputField::selectAllOnFocus);
  type.Field("textComponent", &InputField::textComponent);
  type.Field("placeholder", &InputField::placeholder);
  type.Field("onValueChanged", &InputField::onValueChanged);
  type.Field("onEndEdit", &InputField::onEndEdit);
  type.Operation("SetText", &InputField::SetText);
  type.Operation("ActivateInputField", &InputField::ActivateInputField);
  type.Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
// Ignores case; the lengths must match too, so a prefix is not enough.
bool IsKey(const std::string& key, std::string_view name) {
  return std::equal(key.begin(), key.end(), name.begin(), name.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

// The limit counts code points, not bytes: with a limit of 2, "aéb" is cut after 3 bytes to "aé".
// Zero or less means no limit.
std::string InputField::Limited(const std::string& value) const {
  if (characterLimit <= 0) return value;
  size_t i = 0;
  for (int n = 0; n < characterLimit && i < value.size(); ++n) NextCodePoint(value, i);
  return value.substr(0, i);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = Limited(value);
  Show();
}

void InputField::SetText(const std::string& value) {
  const std::string next = Limited(value);
  // Compared after limiting, so typing into a full field raises no event.
  if (next == text) return;
  text = next;
  Show();
  // Comes last, so a listener finds the new text already stored and shown. If it calls SetText
  // with the same value, the comparison above ends the call.
  onValueChanged.Invoke(Value(text));
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) {
    // What is typed is shown as typed, tags and all.
    t->supportRichText = false;
    // Written only on a difference, since Show also runs on every layout pass.
    if (t->text != text) t->text = text;
  }
  if (Graphic* p = placeholder.Get(); p && p->Enabled() != text.empty()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
  if (focused || !IsInteractable()) return;
  UiSystem* ui = GetEngine().GetSystem<UiSystem>();
  if (!ui) return;
  focused = true;
  allSelected = selectAllOnFocus;
  ui->Events().SetSelected(this);
  ui->SetTextEntry(true);
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  // Cleared before the selection is released: should that lead back here through OnDeselect, the
  // guard above stops it and onEndEdit fires once.
  focused = false;
  allSelected = false;
  if (UiSystem* ui = GetEngine().GetSystem<UiSystem>()) {
    // A selection that has already moved to another control is left alone.
    if (ui->Events().Selected() == this) ui->Events().SetSelected(nullptr);
    ui->SetTextEntry(false);
  }
  onEndEdit.Invoke(Value(text));
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  // Ends the edit first, so that a disabled field does not leave text entry switched on.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (TakeClick()) ActivateInputField();
}

void InputField::OnKey(const std::string& key) {
  if (!focused) return;
  if (IsKey(key, "Backspace")) {
    if (IsAllSelected()) {
      allSelected = false;
      SetText("");
      return;
    }
    if (text.empty()) return;
    // Back to the start of the last code point.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // For "aé" (bytes 61 C3 A9) cut steps back from 2 to 1, over the continuation byte, and "a"
    // remains.
    SetText(text.substr(0, cut));
  } else if (IsKey(key, "Return") || IsKey(key, "Keypad Enter") || IsKey(key, "Escape")) {
    // Escape ends the edit just as Return does: the text stays as typed and onEndEdit fires.
    DeactivateInputField();
  }
}

void InputField::OnText(const std::string& typed) {
  if (!focused || !IsInteractable()) return;
  // Asked before the flag is cleared: the first input replaces a fully selected text, and later
  // input is appended.
  const bool replace = IsAllSelected();
  allSelected = false;
  SetText(replace ? typed : text + typed);
}

void InputField::OnLayout(LayoutPass& pass) {
  Selectable::OnLayout(pass);
  // Picks up a text that was assigned directly, without SetText.
  Show();
}

void InputField::OnSubmit() {
  if (IsInteractable()) ActivateInputField();
}

}  // namespace trifront::ui
