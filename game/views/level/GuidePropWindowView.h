// GuidePropWindowView: the prop tutorial of a prop's unlock level (window `GuideProp`, registered
// as the view "GuidePropView"). It lifts the in-level screen's button of the prop into its own
// frame, shown as free, with the tapping hand and the prop's description above it; a tap on the
// frame closes the window and then uses the prop through the button's own click. Board picking is
// blocked while the window is open.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GuideWindowCommon.h"

namespace game {

class GamePropNode;
class GuideHand;

class GuidePropWindowView : public GuidePropView {
public:
    // The description box's distance above the button, and its least distance to the sides.
    static constexpr float DescLift = 100;
    static constexpr float DescMargin = 50;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;

    void SetPropType(PropType type) { Prop = type; }
    // With a borrowed button: closes the window, then runs the button's own click.
    void OnFrameClick();

    GamePropNode* Borrowed() const { return button_.Get(); }
    GuideHand* Hand() const { return hand_.Get(); }
    engine::RectTransform* GetDescRect() { return descRect_.Get(root_.Get()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(root_.Get()); }
    engine::RectTransform* GetHandPosRect() { return handPosRect_.Get(root_.Get()); }

private:
    void PlaceDesc(engine::RectTransform* buttonRoot);

    engine::WeakRef<engine::RectTransform> root_;
    engine::WeakRef<GuideHand> hand_;
    engine::WeakRef<GamePropNode> button_;
    guidewindow::Borrowed lent_;

    UIWidget<engine::RectTransform> descRect_{"desc_rect"};
    UIWidget<engine::RichText> descTmpu_{"desc_rect/desc_tmpu"};
    UIWidget<engine::RectTransform> handPosRect_{"hand_pos_rect"};
};

}  // namespace game
