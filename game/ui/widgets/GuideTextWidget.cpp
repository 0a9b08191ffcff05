/*
 * Fits a tutorial text box to its text and stacks an optional OK button under it. Init records the
 * template's box size and derives the text area from it; each SetText measures the new text
 * against those base sizes, so a short text after a long one shrinks the box again.
 */
#include "game/ui/widgets/GuideTextWidget.h"

#include <algorithm>
#include <utility>

#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"

namespace game {

void GuideTextWidget::Init() {
    engine::RectTransform* own = engine::RectTransform::Of(transform());
    InitRoot(own);
    ownRect_ = own;
    engine::RichText* label = GetShowTmpu();
    textRect_ = label ? engine::RectTransform::Of(label->transform()) : nullptr;
    engine::Button* ok = GetOkBtn();
    okRect_ = ok ? engine::RectTransform::Of(ok->transform()) : nullptr;
    // The base size is read from the live box, so Init belongs before the first SetText;
    // afterwards it would take a grown box as the template.
    if (engine::RectTransform* box = GetContentRect()) boxBaseSize_ = box->SizeDelta();
    textBaseWidth_ = boxBaseSize_.x - TextMargins.Left - TextMargins.Right;
    textBaseHeight_ = boxBaseSize_.y - TextMargins.Top - TextMargins.Bottom;
    if (engine::RectTransform* text = textRect_.Get())
        text->SetAnchoredPosition({TextMargins.Left - TextMargins.Right, TextMargins.Bottom - TextMargins.Top});
}

void GuideTextWidget::SetText(const std::string& key, std::function<void()> onOk) {
    engine::RectTransform* box = GetContentRect();
    engine::RectTransform* text = textRect_.Get();
    engine::RichText* label = GetShowTmpu();
    if (!box || !text || !label) return;
    box->SetAnchoredPosition({0, 0});
    // The width must be final before measuring, because wrapping decides the preferred height; the
    // height of 1000 is only provisional.
    text->SetSizeDelta({textBaseWidth_, 1000});
    LocalizationMgr::SetText(label, LocalizationMgr::GetText(key), false, false);
    const float h = std::max(textBaseHeight_, label->PreferredHeight());
    text->SetSizeDelta({textBaseWidth_, h});
    // A template box 100 high leaves 60 for text; a text 90 high then gives 90 + 100 - 60 = 130,
    // margins kept.
    box->SetSizeDelta({boxBaseSize_.x, h + boxBaseSize_.y - textBaseHeight_});

    float total = box->SizeDelta().y;
    engine::RectTransform* ok = okRect_.Get();
    if (ok) {
        if (onOk) {
            ok->gameObject()->SetActive(true);
            ZEventListener::Get(ok->gameObject(), false)->OnClick = std::move(onOk);
            // The button hangs at the box's lower edge, and its height counts towards the widget
            // only while it is shown.
            ok->SetAnchoredPosition({0, -total});
            total += ok->SizeDelta().y;
        } else {
            ok->gameObject()->SetActive(false);
        }
    }
    if (engine::RectTransform* own = ownRect_.Get()) own->SetSizeDelta({boxBaseSize_.x, total});
}

void GuideTextWidget::RefreshTexts() { LocalizationMgr::SetLocalizedText(GetOkTmpu(), "OK"); }

}  // namespace game
