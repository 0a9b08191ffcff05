/*
 * Lifts one prop button of the in-level screen into a frame of this window and has the player tap
 * it there. OnOpen pauses the entity picker, borrows the button, marks it free, and arranges the
 * description box and the hand around it. A tap lands on the frame, whose OnFrameClick closes the
 * window and then runs the button's own click. OnClose undoes the loan and the pause. Prop must be
 * set before opening, since it selects both the button and the text.
 */
#include "game/views/level/GuidePropWindowView.h"

#include <algorithm>

#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventListener.h"
#include "game/match/EntityPicker.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GamePropNode.h"

namespace game {

namespace {

// Gives null for a type that is not one of the four props; OnRefreshTexts then blanks the
// description.
const char* DescKey(PropType type) {
    switch (type) {
    case PropType::Prop1: return TextKey("GuideProp1Desc");
    case PropType::Prop2: return TextKey("GuideProp2Desc");
    case PropType::Prop3: return TextKey("GuideProp3Desc");
    case PropType::Prop4: return TextKey("GuideProp4Desc");
    default: return nullptr;
    }
}

}  // namespace

void GuidePropWindowView::OnInit() {
    root_ = engine::RectTransform::Ensure(gameObject());
    if (GuideHand* hand = WidgetFactory::Make<GuideHand>(PrefabName::UI_GUIDE_HAND, GetHandPosRect())) {
        hand->Init();
        hand_ = hand;
    }
    if (ZEventListener* listener = ZEventListener::Get(GetHandPosRect())) listener->OnClick = [this] { OnFrameClick(); };
}

void GuidePropWindowView::OnDestroy() {
    // Covers a window destroyed while the button is still lent.
    lent_.Return();
    root_.Reset();
    hand_.Reset();
    button_.Reset();
    ClearWidgets(descRect_, descTmpu_, handPosRect_);
}

void GuidePropWindowView::OnOpen() {
    // Set ahead of the early returns below, so the picker is paused even when there is no button
    // or hand to show. OnClose clears it again.
    EntityPicker::GetInstance().Paused = true;
    GameView* game = UIMgr::GetInstance().GetView<GameView>(UIId::Game);
    GamePropNode* button = game ? game->GetPropButton(Prop) : nullptr;
    engine::RectTransform* frame = GetHandPosRect();
    engine::RectTransform* buttonRoot = button ? button->GetRoot() : nullptr;
    if (buttonRoot && frame) {
        // The frame and the box are placed from the button's own position before Take moves the
        // button into the frame.
        guidewindow::PlaceOver(root_.Get(), frame, buttonRoot);
        frame->SetSizeDelta(buttonRoot->Size());
        PlaceDesc(buttonRoot);
        lent_.Take(buttonRoot, frame);
        button->SetFree(true);
        // A tap on the lifted button reaches the frame, which closes the window before the prop is used.
        if (engine::Image* image = button->GetOwnImage()) image->SetRaycastTarget(false);
        button_ = button;
    }
    GuideHand* hand = hand_.Get();
    if (!hand) return;
    // The buttons stand at the bottom of the screen: the hand points down at the frame from above,
    // and the box moves higher still when it would cover either.
    guidewindow::HangHand(hand->transform(), guidewindow::Side::Above);
    hand->SetVisible(true);
    engine::RectTransform* desc = GetDescRect();
    auto* handRect = engine::RectTransform::Of(hand->transform());
    if (!buttonRoot || !frame || !desc || !handRect) return;
    // Both rectangles are read after the frame and the hand have been placed; together they are
    // the area the box must not cover. The box stays where PlaceDesc put it unless it overlaps
    // them.
    const engine::Rect a = frame->ScreenRect(), b = handRect->ScreenRect();
    const engine::Rect pointed = guidewindow::Around(a, b);
    if (desc->ScreenRect().Overlaps(pointed))
        guidewindow::PlaceBeside(root_.Get(), desc, pointed, guidewindow::Side::Above, guidewindow::BoxGap, DescMargin);
}

// Centres the box over the button, then shifts it sideways as far as needed to stay inside the
// window's margins.
void GuidePropWindowView::PlaceDesc(engine::RectTransform* buttonRoot) {
    engine::RectTransform* root = root_.Get();
    engine::RectTransform* desc = GetDescRect();
    if (!root || !desc) return;
    const engine::Vector2 local = guidewindow::ScreenToLocal(root, buttonRoot->Position().XY());
    const engine::Vector2 box = desc->Size();
    const float half = root->Size().x / 2;
    // The bounds are for the middle of the box, measured from the middle of the window. For
    // example, with a window 1000 wide, a box of 400 and a margin of 20, they are -280 and 280: a
    // button at 400 puts the box at 280, its right edge at 480, which is 20 short of the window's
    // edge at 500.
    const float low = DescMargin - half + box.x / 2;
    const float high = half - DescMargin - box.x / 2;
    // A box wider than the window keeps the left bound.
    const float x = std::max(low, std::min(local.x, high));
    desc->SetAnchoredPosition({x, local.y + DescLift + box.y});
}

void GuidePropWindowView::OnClose() {
    EntityPicker::GetInstance().Paused = false;
    // button_ is set only when OnOpen borrowed a button, so its free mark and raycast target are
    // restored only in that case.
    if (GamePropNode* button = button_.Get()) {
        button->SetFree(false);
        if (engine::Image* image = button->GetOwnImage()) image->SetRaycastTarget(true);
    }
    lent_.Return();
    button_.Reset();
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(false);
}

void GuidePropWindowView::OnFrameClick() {
    // Without a borrowed button the frame takes no click: the window waits to be closed by others.
    GamePropNode* button = button_.Get();
    if (!button) return;
    ZEventListener* listener = ZEventListener::Get(button->gameObject());
    // Copied before Close, because OnClose gives the button back and empties button_. The copy is
    // called last, once the close has been asked for.
    const ZEventListener::Callback click = listener ? listener->OnClick : nullptr;
    UIMgr::GetInstance().Close(UIId::GuideProp);
    if (click) click();
}

void GuidePropWindowView::OnRefreshTexts() {
    const char* key = DescKey(Prop);
    // The else branch clears the text, so a description shown earlier for another prop does not
    // remain.
    if (key) LocalizationMgr::SetLocalizedText(GetDescTmpu(), key);
    else LocalizationMgr::SetText(GetDescTmpu(), "");
}

}  // namespace game
