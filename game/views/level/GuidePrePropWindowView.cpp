/*
 * Borrows one booster tile from the level start window for as long as this window is open. OnOpen
 * moves the tile into the frame, marks it free and switches off its raycasts; the frame, the
 * background and the continue button all lead to CloseSelf. OnClose then runs the tile's own click
 * if it is not selected yet, and undoes the loan. Prop has to be set before opening, because both
 * the tile and the text are chosen by it.
 */
#include "game/views/level/GuidePrePropWindowView.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartView.h"
#include "game/views/level/PrePropNode.h"

namespace game {

namespace {

// While lent, no part of the tile catches a tap (its icon and badges would toggle the booster
// themselves): a tap on it lands on the frame, which closes the tutorial and picks the booster once.
void SetRaycast(PrePropNode* tile, bool on) {
    if (auto* image = tile->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(on);
    // Lending adds a canvas group to a tile that has none. Giving back only looks for one, since
    // without a group there is nothing to switch on again.
    if (on) {
        if (auto* group = tile->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
    } else {
        tile->gameObject()->GetOrAddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    }
}

// A null node is skipped, so OnInit can pass widgets that were not found.
void OnClick(engine::GameObject* node, std::function<void()> action) {
    if (ZEventListener* listener = node ? ZEventListener::Get(node) : nullptr) listener->OnClick = std::move(action);
}

}  // namespace

void GuidePrePropWindowView::OnInit() {
    root_ = engine::RectTransform::Ensure(gameObject());
    OnClick(bgCloseGo_.Get(root_.Get()), [this] { CloseSelf(); });
    OnClick(continueBtn_.Get(root_.Get()), [this] {
        GameUtil::PlayClickFeedback();
        CloseSelf();
    });
    engine::RectTransform* frame = GetArrowPosRect();
    OnClick(frame ? frame->gameObject() : nullptr, [this] { CloseSelf(); });
    if (engine::RectTransform* arrow = GetArrowRect()) {
        // The tween loops without end between the arrow's starting height and ArrowY, one second
        // each way, so OnDestroy has to kill it.
        arrowTween_ = engine::Tweens::AnchorPosY(arrow, ArrowY, ArrowSeconds);
        arrowTween_->SetEase(engine::Ease::OutSine);
        arrowTween_->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void GuidePrePropWindowView::OnDestroy() {
    if (arrowTween_) arrowTween_->Kill();
    arrowTween_.reset();
    // Covers a window destroyed while the tile is still lent.
    lent_.Return();
    tile_.Reset();
    root_.Reset();
    ClearWidgets(bgCloseGo_, descTmpu_, continueBtn_, continueTmpu_, arrowPosRect_, arrowRect_, descRect_);
}

void GuidePrePropWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::GuidePreProp); }

void GuidePrePropWindowView::OnOpen() {
    auto* level = UIMgr::GetInstance().GetView<LevelStartView>(UIId::Level);
    PrePropNode* tile = level ? level->GetPrePropNode(Prop) : nullptr;
    engine::RectTransform* frame = GetArrowPosRect();
    engine::RectTransform* tileRoot = tile ? tile->GetRoot() : nullptr;
    // Without a tile or a frame nothing is borrowed: tile_ stays empty and OnClose has nothing to
    // undo.
    if (!tileRoot || !frame) return;
    // The frame takes its place and size from the tile while the tile still stands in its own
    // window; only then is the tile moved into it.
    guidewindow::PlaceOver(root_.Get(), frame, tileRoot);
    frame->SetSizeDelta(tileRoot->Size());
    lent_.Take(tileRoot, frame);
    tile->SetFree(true);
    SetRaycast(tile, false);
    tile_ = tile;
    // The box with its continue button stands beside the tile and its arrow, inside the screen.
    engine::RectTransform* desc = GetDescRect();
    engine::RectTransform* arrow = GetArrowRect();
    if (desc && arrow)
        guidewindow::PlaceBeside(root_.Get(), desc, guidewindow::Around(frame->ScreenRect(), arrow->ScreenRect()),
                                 guidewindow::Side::Below, guidewindow::BoxGap, guidewindow::ScreenMargin);
}

void GuidePrePropWindowView::OnClose() {
    PrePropNode* tile = tile_.Get();
    // Emptied before the click runs, so that an OnClose reached again from inside the click
    // returns at the check below instead of clicking twice.
    tile_.Reset();
    if (!tile) return;
    // The booster the tutorial asked for stays picked: a tile already selected is not clicked off.
    ZEventListener* listener = tile->IsSelected() ? nullptr : ZEventListener::Get(tile->gameObject());
    if (listener && listener->OnClick) {
        // Calling a copy keeps the running callback alive even if the click replaces the
        // listener's handler. The tile is still lent and free during the call; both are undone
        // after it.
        const ZEventListener::Callback click = listener->OnClick;
        click();
    }
    SetRaycast(tile, true);
    lent_.Return();
    tile->SetFree(false);
}

void GuidePrePropWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    // For a type other than these two the description keeps the text it had.
    if (Prop == PropType::PreProp1) LocalizationMgr::SetText(GetDescTmpu(), LocalizationMgr::GetText("GuidePreProp1Desc"));
    if (Prop == PropType::PreProp2) LocalizationMgr::SetText(GetDescTmpu(), LocalizationMgr::GetText("GuidePreProp2Desc"));
}

}  // namespace game
