/*
 * Keeps a filtered text, shows it in a label and edits it from keyboard input while focused. Text
 * set through Set and text typed in Update pass the same character rules, and Set alone stores the
 * result, refreshes the label and fires the change event. Activation and deactivation keep the
 * focus flag in step with the event system's selection.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII count as letters for names (accents, other scripts).
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }
}  // namespace

// Judges a character by the accepted text before it, as input is only ever appended. A minus
// therefore counts only at the start, and a second point is refused.
bool InputField::IsValidChar(ContentType type, const std::string& before, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters, newlines included
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == U'-' && before.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && before.empty()) || (c == U'.' && before.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            if (IsLetter(c)) return true;
            // A separator must follow something other than a separator, so a name cannot start
            // with a space or hold two in a row.
            return (c == U' ' || c == U'\'') && !before.empty() && before.back() != ' ' && before.back() != '\'';
        case ContentType::EmailAddress: {
            static const std::u32string allowed = U"!#$%&'*+-/=?^_`{|}~.";
            if (IsDigit(c) || IsAsciiLetter(c) || allowed.find(c) != std::u32string::npos) return true;
            return c == U'@' && before.find('@') == std::string::npos;
        }
    }
    return false;
}

// Rejected characters do not use up the limit: "1a2b34" as an integer with limit 3 gives "123". A
// limit of 0 means none.
std::string InputField::Filter(std::string_view text) const {
    std::string out;
    std::size_t count = 0;
    for (char32_t c : Utf8::Decode(text)) {
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
        if (!IsValidChar(contentType_, out, c)) continue;
        out += Utf8::Encode(c);
        ++count;
    }
    return out;
}

// The filtered copy is complete before text_ is replaced, so callers may pass text_ itself to
// filter it again. An unchanged result fires no event.
void InputField::Set(std::string_view text, bool notify) {
    std::string filtered = Filter(text);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    // Negative limits become 0, no limit; a lower limit cuts the present text at once.
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    Set(text_, true);
    // Set returns early when the text passes unchanged, yet the label must still switch to or from
    // asterisks.
    UpdateLabel();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        std::string shown = contentType_ == ContentType::Password ? std::string(Utf8::Length(text_), '*') : text_;
        // Escaping makes typed markup show as plain characters instead of styling the label.
        label->SetText(label->SupportRichText() ? EscapeRichText(shown) : shown);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again does not fire
    // the end event twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left) return;
    ActivateInputField();
}

// Losing interactability while focused ends the edit. Otherwise the frame's input is applied to a
// copy, backspace first, and stored by one Set call, so the change event fires at most once a
// frame from here.
void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string typed = Input::InputString();
    std::string next = text_;
    if (Input::GetKeyDown(Key::Backspace)) next = Utf8::DropLast(next);
    for (char32_t c : Utf8::Decode(typed)) {
        if (characterLimit_ > 0 && Utf8::Length(next) >= static_cast<std::size_t>(characterLimit_)) break;
        if (IsValidChar(contentType_, next, c)) next += Utf8::Encode(c);
    }
    if (next != text_) Set(next, true);
    // Comes after the text is stored, so the end event carries characters typed in the same frame.
    if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

}  // namespace engine
