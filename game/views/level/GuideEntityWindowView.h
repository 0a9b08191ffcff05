// GuideEntityWindowView: the item tutorial of the first level (window `GuideEntity`, registered
// as the view "GuideEntityView"). A tapping hand points at the first board item of the named kind
// over the 3D board from beside it, and the description box sits under the in-level screen's top
// bar, or beside the item and the hand when it would cover them there. After every
// tap on the board the hand moves to the next item of that kind; when none is left the window
// closes itself.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/match/MatchEntity.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GuideWindowCommon.h"

namespace game {

class GuideHand;

class GuideEntityWindowView : public GuideEntityView {
public:
    // The height a hand below an item needs, in window units.
    static constexpr float HandRoom = 130;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnRefreshTexts() override;

    void SetEntity(const std::string& entityName) override;
    void OnPickEntityOver() override;
    // The first board item of the name becomes the target; without one the window closes.
    void FindTargetEntity();
    void CloseSelf();

    const std::string& EntityName() const { return entityName_; }
    MatchEntity* Target() const { return target_.Get(); }
    GuideHand* Hand() const { return hand_.Get(); }
    engine::RectTransform* GetDescRect() { return descRect_.Get(root_.Get()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(root_.Get()); }
    engine::RectTransform* GetHandPosRect() { return handPosRect_.Get(root_.Get()); }

private:
    std::string entityName_;
    engine::WeakRef<MatchEntity> target_;
    engine::WeakRef<engine::RectTransform> root_;
    engine::WeakRef<GuideHand> hand_;
    engine::Vector2 descHome_;
    guidewindow::SelfClose close_{UIId::GuideEntity};

    UIWidget<engine::RectTransform> descRect_{"desc_rect"};
    UIWidget<engine::RichText> descTmpu_{"desc_rect/desc_tmpu"};
    UIWidget<engine::RectTransform> handPosRect_{"hand_pos_rect"};
};

}  // namespace game
