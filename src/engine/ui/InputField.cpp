/*
 * Keeps one edited UTF-8 string in step with a label and with a placeholder enabled only while the
 * string is empty. Typing flows from OnUpdateSelected through ReadKeys to AppendText, and assigned
 * text goes through Set; both pass Filter, which admits characters one at a time. The focused_
 * flag marks an edit in progress: ActivateInputField raises it and saves the text for a cancel,
 * and Finish lowers it and reports the end.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
size_t CodepointCount(const std::string& s) {
  size_t n = 0;
  // NextCodepoint advances i itself, so the loop has no step; a two-byte character counts once.
  for (size_t i = 0; i < s.size();) {
    NextCodepoint(s, i);
    ++n;
  }
  return n;
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character a key types, or 0.
char KeyChar(KeyCode k, bool shift) {
  int ki = static_cast<int>(k);
  // Relies on KeyCode numbering the letters consecutively: the key two after A gives 'c', or 'C'
  // with shift.
  if (ki >= static_cast<int>(KeyCode::A) && ki <= static_cast<int>(KeyCode::Z))
    return static_cast<char>((shift ? 'A' : 'a') + (ki - static_cast<int>(KeyCode::A)));
  if (ki >= static_cast<int>(KeyCode::Alpha0) && ki <= static_cast<int>(KeyCode::Alpha9))
    return static_cast<char>('0' + (ki - static_cast<int>(KeyCode::Alpha0)));
  if (k == KeyCode::Space) return ' ';
  return 0;
}
}  // namespace

Text* InputField::textComponent() const { return textComponent_.get(); }
Graphic* InputField::placeholder() const { return placeholder_.get(); }

void InputField::SetTextComponent(Ref<Text> t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Ref<Graphic> g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  // Filters the current text again, so "hello" under a new limit of 3 becomes "hel" and listeners
  // hear of it.
  Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  Set(text_, true);
}

bool InputField::Accepts(uint32_t cp, const std::string& before) const {
  // Must precede the control character test, which would reject a newline in every line type.
  if (cp == '\n') return lineType_ == LineType::MultiLineNewline;
  if (cp < 0x20 || cp == 0x7F) return false;
  switch (contentType_) {
    case ContentType::IntegerNumber: return IsDigit(cp) || (cp == '-' && before.empty());
    case ContentType::DecimalNumber:
      // The sign and point rules depend on the text accepted so far: "-1.5.2" comes out as
      // "-1.52".
      return IsDigit(cp) || (cp == '-' && before.empty()) || (cp == '.' && before.find('.') == std::string::npos);
    case ContentType::Pin: return IsDigit(cp);
    case ContentType::Alphanumeric: return IsDigit(cp) || IsAsciiLetter(cp);
    case ContentType::Name: return !IsDigit(cp) && (cp >= 0x80 || IsAsciiLetter(cp) || cp == ' ' || cp == '\'');
    case ContentType::EmailAddress:
      return cp < 0x80 && (IsDigit(cp) || IsAsciiLetter(cp) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(cp)) != std::string_view::npos);
    default: return true;
  }
}

std::string InputField::Filter(const std::string& utf8, const std::string& before) const {
  std::string out = before;
  size_t count = CodepointCount(before);
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    uint32_t cp = NextCodepoint(utf8, i);
    // The limit covers the text in before as well. Rejected characters use up none of it: with a
    // limit of 2, "a1b2" in a Pin field gives "12".
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    if (!Accepts(cp, out)) continue;
    out.append(utf8, start, i - start);
    ++count;
  }
  return out;
}

void InputField::Set(std::string t, bool notify) {
  std::string filtered = Filter(t, "");
  // Compares after filtering, so an assignment whose changes are all filtered away raises no
  // event.
  if (filtered == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(filtered);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) {
    if (contentType_ == ContentType::Password)
      t->SetText(std::string(CodepointCount(text_), '*'));
    else
      t->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) {
    // Calls SetEnabled only when the placeholder's state is the opposite of what the text needs.
    if (p->enabled() == !text_.empty()) p->SetEnabled(text_.empty());
  }
}

void InputField::AppendText(const std::string& utf8) {
  if (readOnly_) return;
  // Starting from the existing text applies the limit and the sign and point rules to the whole
  // string, not just the addition.
  std::string next = Filter(utf8, text_);
  if (next == text_) return;
  text_ = std::move(next);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (readOnly_ || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes to the lead byte. For bytes 61 C3 A9, cut moves from
  // 2 to 1 and the erase leaves 61, never half a character.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  text_.erase(cut);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // Set before selecting the object, because OnSelect calls this method again and must then stop
  // at the guard above.
  focused_ = true;
  originalText_ = text_;
  if (UiSystem* ui = UiSystem::Find(); ui && ui->selectedGameObject() != gameObject() && !ui->alreadySelecting())
    ui->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() { Finish(false, false); }

void InputField::Finish(bool submitted, bool canceled) {
  // Lets an edit end only once: after Enter has finished it, a later deselect raises no second
  // onEndEdit.
  if (!focused_) return;
  focused_ = false;
  if (canceled && text_ != originalText_) {
    text_ = originalText_;
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  if (submitted) onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
}

void InputField::ReadKeys() {
  UiSystem& ui = UiSystem::Get();
  std::string typed = ui.TakeTextInput();
  if (!typed.empty()) AppendText(typed);
  InputManager& in = Engine::current().input();
  // Key events are only a fallback; reading them beside the back end's text would enter characters
  // twice.
  if (!ui.hasTextInput()) {
    bool shift = in.key(KeyCode::LeftShift) || in.key(KeyCode::RightShift);
    std::string keys;
    for (int k = static_cast<int>(KeyCode::Space); k < static_cast<int>(KeyCode::Count); ++k) {
      if (!in.keyDown(static_cast<KeyCode>(k))) continue;
      if (char c = KeyChar(static_cast<KeyCode>(k), shift)) keys.push_back(c);
    }
    if (!keys.empty()) AppendText(keys);
  }
  // Runs after typed text is added, so when both arrive together it removes the newest character.
  if (in.keyDown(KeyCode::Backspace)) Backspace();
  if (in.keyDown(KeyCode::Return)) {
    // Return adds a newline here only when the back end has no text input. Both other line types
    // submit, MultiLineSubmit included.
    if (lineType_ == LineType::MultiLineNewline && !ui.hasTextInput())
      AppendText("\n");
    else if (lineType_ != LineType::MultiLineNewline)
      Finish(true, false);
  }
  // Has no effect if Return has just finished the edit, so the submitted text stands.
  if (in.keyDown(KeyCode::Escape)) Finish(false, true);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  ReadKeys();
  e.Use();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  // Starts a new edit on a field whose last one has ended.
  if (!focused_) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Quietly: a disable may come from destruction, when the listeners' owners may be gone already.
  focused_ = false;
  Selectable::OnDisable();
}

MAW_COMPONENT(InputField) {
  // Writing "text" here raises no onValueChanged, while "contentType" and "characterLimit" do
  // raise it if they alter the text.
  c.Base<Selectable>()
      .Property("textComponent", &InputField::textComponentRef, &InputField::SetTextComponent)
      .Property("placeholder", &InputField::placeholderRef, &InputField::SetPlaceholder)
      .Property("contentType", &InputField::contentType, &InputField::SetContentType)
      .Property("lineType", &InputField::lineType, &InputField::SetLineType)
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .Property("readOnly", &InputField::readOnly, &InputField::SetReadOnly)
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit);
}

}  // namespace engine
