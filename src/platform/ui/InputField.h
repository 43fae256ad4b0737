#pragma once
// A one-line text editor. A click starts editing: typed text (SDL text input) is appended
// up to characterLimit code points (0: no limit), Backspace removes the last one, and each
// change fires onValueChanged with the text. Return, Escape, or a touch elsewhere ends
// editing and fires onEndEdit with the text. Bindings without an argument of their own
// receive the text. textComponent shows the text, placeholder shows while it is empty.
// With selectAllOnFocus, editing starts with the whole text selected: the first thing typed
// replaces it and Backspace clears it, so a suggested value need not be deleted by hand.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

namespace trifront::ui {

class InputField : public Selectable {
  TRIFRONT_COMPONENT(InputField)
 public:
  std::string text;
  int characterLimit = 0;
  bool selectAllOnFocus = false;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  Event onValueChanged;
  Event onEndEdit;

  bool IsFocused() const { return focused; }
  // The whole text is selected (editing, not empty, nothing typed since the tap).
  bool IsAllSelected() const { return focused && allSelected && !text.empty(); }
  void ActivateInputField();
  void DeactivateInputField();
  // Sets the text (cut to the limit) and fires onValueChanged when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  void OnLayout(LayoutPass& pass) override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData&) override;
  void OnKey(const std::string& key) override;
  void OnText(const std::string& typed) override;
  void OnDeselect() override;
  void OnSubmit() override;

 private:
  std::string Limited(const std::string& value) const;
  // Puts the text on textComponent and shows or hides the placeholder.
  void Show();
  bool focused = false;
  bool allSelected = false;
};

}  // namespace trifront::ui
