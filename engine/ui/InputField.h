// InputField: a single line the player types into. A click focuses it; typed text (Input's text
// of the frame) is filtered by the content type and cut at the character limit, counted in code
// points; Backspace deletes the last character; Return, or selecting anything else, ends the edit.
// The text shown goes to the text component escaped, so typed text never becomes markup, and as
// asterisks for a password.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    const std::string& GetText() const { return text_; }
    // Filtered and limited like typed text; notifies a change.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    int CharacterLimit() const { return characterLimit_; }
    // 0: no limit.
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType t);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);
    Signal<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Signal<const std::string&>& OnEndEdit() { return onEndEdit_; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Whether `c` may follow `before` under the content type.
    static bool IsValidChar(ContentType type, const std::string& before, char32_t c);

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override { DeactivateInputField(); }

private:
    void Set(std::string_view text, bool notify);
    std::string Filter(std::string_view text) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    WeakRef<Text> textComponent_;
    WeakRef<Graphic> placeholder_;
    bool focused_ = false;
    Signal<const std::string&> onValueChanged_{"InputField value changed"};
    Signal<const std::string&> onEndEdit_{"InputField end edit"};
};

}  // namespace engine
