/*
 * Shows one toast at a time: Show ends the running one, fits the box to the text, places it at the
 * height of the anchor point and starts a sequence that grows, lifts, holds and then hides it.
 * toastSequence_ is set only while a toast runs, and both Hide and the sequence's own end clear
 * it. Init must run before Show, which needs the root and the text rect.
 */
#include "game/ui/widgets/CommonPop.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/LocalizationMgr.h"

namespace game {

void CommonPop::Init(engine::Component* camera) {
    InitRoot(engine::RectTransform::Of(transform()));
    uiCamera_ = camera;
    if (engine::RichText* label = GetUiPopTmpu()) textRect_ = engine::RectTransform::Of(label->transform());
}

void CommonPop::SetAnchoredPos(engine::Vector2 position) {
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition(position);
}

void CommonPop::Show(const PopParam& param) {
    Hide();
    std::string text = param.Content;
    if (param.Translate) {
        text = LocalizationMgr::GetText(param.Content);
        if (!param.ContentArgs.empty()) {
            std::vector<engine::Value> args(param.ContentArgs.begin(), param.ContentArgs.end());
            try {
                text = FormatCompositeValues(text, args);
            } catch (...) {
                // A text that does not format is shown as it is.
            }
        }
    }
    engine::RectTransform* toast = GetUiPopNodeRect();
    engine::RichText* label = GetUiPopTmpu();
    engine::RectTransform* textRect = textRect_.Get();
    engine::RectTransform* root = GetRoot();
    // The old toast is already hidden here, so a missing child means that no toast shows at all.
    if (!toast || !label || !textRect || !root) return;

    // The width stays and the height is made ample before the text is measured; the preferred
    // height then sizes both label and toast.
    textRect->SetSizeDelta({textRect->SizeDelta().x, 1000});
    LocalizationMgr::SetText(label, text, false, false);
    textRect->SetSizeDelta({textRect->SizeDelta().x, label->PreferredHeight()});
    toast->SetSizeDelta(textRect->SizeDelta());

    // WorldPos wins over PosTrans, and with neither the toast starts at the root's own height.
    // Only the y is used, as x is fixed at 0.
    engine::Vector3 anchor = param.UseWorldPos ? param.WorldPos
                             : param.PosTrans ? param.PosTrans->Position()
                                              : root->Position();
    const float localY = root->ScreenPointToLocal({anchor.x, anchor.y}).y;
    toast->gameObject()->SetActive(true);
    toast->SetAnchoredPosition({0, localY});
    toast->SetLocalScale({StartScale, StartScale, StartScale});

    engine::WeakRef<CommonPop> self = this;
    engine::WeakRef<engine::RectTransform> weakToast = toast;
    toastSequence_ = engine::Tweens::CreateSequence();
    toastSequence_->Append(engine::Tweens::Scale(toast, {1, 1, 1}, 0.1f)->SetEase(engine::Ease::OutSine));
    // With localY 100 and a toast 60 high, the rise ends at 100 + 60 + 50 = 210.
    toastSequence_->Append(engine::Tweens::AnchorPosY(toast, localY + toast->SizeDelta().y + RiseAbove, 1.5f)
                               ->SetEase(engine::Ease::OutCubic));
    toastSequence_->AppendInterval(1.0f);
    toastSequence_->OnComplete([self, weakToast] {
        if (CommonPop* pop = self.Get()) pop->toastSequence_.reset();
        if (engine::RectTransform* t = weakToast.Get()) t->gameObject()->SetActive(false);
    });
}

void CommonPop::Hide() {
    if (auto running = toastSequence_) {
        // Cleared before the kill, so a completion callback run by Kill finds no sequence left to
        // reset.
        toastSequence_.reset();
        running->Kill(true);
    }
    if (engine::RectTransform* toast = GetUiPopNodeRect()) toast->gameObject()->SetActive(false);
}

}  // namespace game
