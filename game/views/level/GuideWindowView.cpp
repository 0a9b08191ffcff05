/*
 * Runs one tutorial step at a time from the stored GuideParam. OnInit makes the text box, hand and
 * arrow once, and they are reused by later steps, so each opening sets their state again. SetParam
 * has to come before OnOpen, which places the frame and then the text that is measured from it;
 * PlayOpenAnim afterwards grows the text box. A tap on the frame and the OK button both end in
 * OnTargetClick, which closes the window before running what the step leads to.
 */
#include "game/views/level/GuideWindowView.h"

#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/GuideArrow.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class W>
void ShowWidget(W* widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}


}  // namespace

void GuideWindowView::OnInit() {
    root_ = engine::RectTransform::Ensure(gameObject());
    engine::RectTransform* root = root_.Get();
    engine::Canvas* canvas = GetCanvas();
    if (GuideTextWidget* text = WidgetFactory::Make<GuideTextWidget>(PrefabName::UI_GUIDE_TEXT_WIDGET, root)) {
        text->Init();
        text_ = text;
    }
    if (GuideHand* hand = WidgetFactory::Make<GuideHand>(PrefabName::UI_GUIDE_HAND, root)) {
        hand->Init();
        if (canvas) hand->SetSorting(canvas->SortingLayerIndex(), canvas->SortingOrder());
        hand->SetVisible(false);
        hand_ = hand;
    }
    if (GuideArrow* arrow = WidgetFactory::Make<GuideArrow>(PrefabName::UI_GUIDE_ARROW, root)) {
        arrow->PlayBounce();
        ShowWidget(arrow, false);
        arrow_ = arrow;
    }
    // The frame has a canvas of its own so that its order can be set apart from the window's: a
    // window at order 20 gets a frame at 120.
    if (engine::RectTransform* frame = GetGuideRect()) {
        engine::Canvas* frameCanvas = frame->gameObject()->GetOrAddComponent<engine::Canvas>();
        frameCanvas->SetOverrideSorting(true);
        if (canvas) {
            frameCanvas->SetSortingLayerName(canvas->SortingLayerName());
            frameCanvas->SetSortingOrder(canvas->SortingOrder() + FrameOrderLift);
        }
    }
}

void GuideWindowView::OnDestroy() {
    // Done before the references are cleared, so an element still on loan goes back to its own
    // window.
    lifted_.Return();
    root_.Reset();
    text_.Reset();
    hand_.Reset();
    arrow_.Reset();
    ClearWidgets(bgImg_, showRect_, blockGo_, guideRect_, dialogPosRect_, handRect_, arrowRect_);
}

void GuideWindowView::SetParam(const engine::Value& param) { SetParam(GuideParam::Read(param)); }

void GuideWindowView::SetParam(const GuideParam& param) {
    param_ = param;
    // A new step never puts back an element lifted by the last one.
    lifted_ = {};
}

// The back key lock taken here is released in OnClose. The frame is hidden first and shown again
// by PointAtTarget only when the step has a target, so a step with text alone shows no frame from
// an earlier one.
void GuideWindowView::OnOpen() {
    UIMgr::GetInstance().SetBackKeyLocked(true);
    Show(GetBlockGo(), !param_.FreeGuide);
    // Set here rather than in the open animation, so an immediate open dims the same way.
    if (engine::Image* dim = GetBgImg()) {
        engine::Color color = dim->GetColor();
        color.a = param_.FreeGuide ? 0.0f : DimAlpha;
        dim->SetColor(color);
    }
    Show(GetGuideRect() ? GetGuideRect()->gameObject() : nullptr, false);
    // Must run before ShowText, which reads the frame's position and height.
    PointAtTarget();
    ShowText();
}

// Does nothing without a target, which leaves the arrow and the frame hidden.
void GuideWindowView::PointAtTarget() {
    engine::RectTransform* target = param_.UI.Get();
    engine::RectTransform* frame = GetGuideRect();
    if (!target || !frame) return;
    GuideArrow* arrow = arrow_.Get();
    ShowWidget(arrow, true);
    const engine::Vector2 point = guidewindow::ScreenToLocal(root_.Get(), target->Position().XY());
    const engine::Vector2 size = target->Size();
    const engine::Vector2 pivot = target->Pivot();
    // The target's position is that of its pivot, while the frame is placed by its middle. A
    // target 200 wide with pivot x 0 shifts the frame by 200 * 0.5 = 100 to the right; a pivot of
    // 0.5 gives no shift.
    frame->SetAnchoredPosition(point + engine::Vector2{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)});
    const engine::Vector3 scale = target->LocalScale();
    const engine::Vector2 framed{size.x * scale.x, size.y * scale.y};
    frame->SetSizeDelta(framed);
    if (arrow) arrow->SetTarget(framed, param_.Dir);

    Show(frame->gameObject(), !param_.FreeGuide);
    if (ZEventListener* listener = ZEventListener::Get(frame->gameObject())) {
        // Held weakly because the other window may destroy its element before the tap;
        // OnTargetClick accepts null.
        engine::WeakRef<engine::RectTransform> clicked(target);
        // The frame is shared by all steps, so the handler is cleared explicitly; otherwise a tap
        // could still run the one set by an earlier step.
        if (param_.RequireOK) listener->OnClick = nullptr;
        else listener->OnClick = [this, clicked] { OnTargetClick(clicked.Get()); };
    }
    engine::RectTransform* lift = param_.ShowUI.Get() ? param_.ShowUI.Get() : target;
    // A free step has no dim to rise above, so its element stays where it is.
    if (!param_.FreeGuide) {
        lifted_.Take(lift, GetShowRect());
    }
    if (arrow && arrow->GetRoot()) arrow->GetRoot()->SetAnchoredPosition(frame->AnchoredPosition());
}

void GuideWindowView::ShowText() {
    GuideTextWidget* text = text_.Get();
    if (!text) return;
    if (param_.ShowText.empty()) {
        ShowWidget(text, false);
        return;
    }
    std::function<void()> onOk;
    // Without RequireOK the callback stays empty.
    if (param_.RequireOK) onOk = [this] { OnOkClick(); };
    text->SetText(param_.ShowText, std::move(onOk));
    engine::RectTransform* frame = GetGuideRect();
    engine::RectTransform* box = text->GetRoot();
    if (!box) return;
    const float y0 = frame ? frame->AnchoredPosition().y : 0;
    const float g = frame ? frame->Size().y : 0;
    const float t = box->Size().y;
    float y = 0;
    // Dir B puts the box below the frame and T above it. With the frame at y 100 and 80 high, a
    // box 60 high and no offset, B gives 100 - 40 - 120 - 30 = -90 and T gives 100 + 40 + 120 + 30
    // = 290.
    switch (param_.Dir) {
    case GuideDir::B:
    case GuideDir::LB:
    case GuideDir::RB: y = y0 - g / 2 - TextGap - t / 2 - param_.TextOffset; break;
    case GuideDir::LT:
    case GuideDir::T:
    case GuideDir::RT: y = y0 + g / 2 + TextGap + t / 2 + param_.TextOffset; break;
    case GuideDir::L:
    case GuideDir::R: y = y0 + g / 2 + TextGap + param_.TextOffset; break;
    }
    box->SetAnchoredPosition({0, y});
    // Starts at nothing; PlayOpenAnim brings the scale to one.
    box->SetLocalScale({0, 0, 0});
    ShowWidget(text, true);
}

engine::Coroutine GuideWindowView::PlayOpenAnim() {
    // Lives as long as the coroutine, so it spans the pop and also ends on the early co_return.
    UIInputHold hold;
    GuideTextWidget* text = text_.Get();
    if (param_.ShowText.empty() || !text || !text->GetRoot()) co_return;
    engine::TweenPtr pop = engine::Tweens::Scale(text->GetRoot(), {1, 1, 1}, TextPopSeconds);
    pop->SetTarget(text);
    co_await pop->AwaitCompletion();
}

void GuideWindowView::OnUpdate() {
    if (param_.FreeGuide && engine::Input::Pointer().Held) CloseSelf();
}

void GuideWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::Guide); }

// Closing comes first, so the lent element can be back in its window and the back key released
// before the action runs, and the action may open another window. A ClickAct replaces the
// element's own click; the two never both run.
void GuideWindowView::OnTargetClick(engine::RectTransform* target) {
    CloseSelf();
    if (param_.ClickAct) {
        // Copied because the action may start a new step, and SetParam would then overwrite the
        // function while it is running.
        const std::function<void()> act = param_.ClickAct;
        act();
        return;
    }
    ZEventListener* listener = target ? target->gameObject()->GetComponent<ZEventListener>() : nullptr;
    if (listener && listener->OnClick) {
        // Copied for the same reason: the click may change or destroy the listener that holds it.
        const ZEventListener::Callback click = listener->OnClick;
        click();
    }
}

void GuideWindowView::OnOkClick() {
    GameUtil::PlayClickFeedback();
    OnTargetClick(param_.UI.Get());
}

void GuideWindowView::OnClose() {
    UIMgr::GetInstance().SetBackKeyLocked(false);
    if (!param_.FreeGuide) lifted_.Return();
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(false);
    ShowWidget(arrow_.Get(), false);
}

void GuideWindowView::OnRefreshTexts() {
    if (GuideTextWidget* text = text_.Get()) text->RefreshTexts();
}

}  // namespace game
