#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A text box. Selecting it (a press on it, or Select()) starts editing; typed text is appended at the end and
// Backspace deletes the last character. Enter ends a single-line edit (onSubmit, then onEndEdit), Escape ends
// it with the text as it was before, and selecting something else ends it too (onEndEdit); disabling the field
// ends it without events. Typed text comes from the back end's text input when it has one, else from the key
// events (letters, digits, space; Shift for capitals).
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler, public ISubmitHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  InputField() = default;

  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  UiEvent<std::string> onSubmit;

  const std::string& text() const { return text_; }
  // Cut to the character limit and filtered by the content type.
  void SetText(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
  // Characters (code points) allowed; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  Text* textComponent() const;
  Ref<Text> textComponentRef() const { return textComponent_; }
  void SetTextComponent(Ref<Text> t);
  Graphic* placeholder() const;
  Ref<Graphic> placeholderRef() const { return placeholder_; }
  void SetPlaceholder(Ref<Graphic> g);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Adds typed text as if entered (filtered, limited); used by the key handling and by tests.
  void AppendText(const std::string& utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string t, bool notify);
  std::string Filter(const std::string& utf8, const std::string& before) const;
  bool Accepts(uint32_t cp, const std::string& before) const;
  void UpdateLabel();
  void ReadKeys();
  void Finish(bool submitted, bool canceled);

  std::string text_;
  std::string originalText_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
