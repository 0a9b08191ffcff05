// ChangeTeamConfirmViewRefs: the widget bindings of the change-team window (template
// UI_CHANGE_TEAM_CONFIRM), the base of its view. Each child is found by its path on first use and
// cached.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/TeamWindowViews.h"

namespace game {

// Pairs each getter with a UIWidget field that holds the child's path, and hands the window's root
// to that field on every call. OnInit has to run before the getters are used, since Root() is null
// until then; a derived class that overrides OnInit must call this one first. OnDestroy drops the
// root and the cached widgets together.
class ChangeTeamConfirmViewRefs : public ChangeTeamConfirmView {
public:
    // The nodes that take clicks are fetched as GameObject, the ones that are moved, animated or
    // decorated as RectTransform, and the texts as RichText. The getters are not const because a
    // lookup may fill the cache.
    engine::GameObject* GetBgCloseGo() { return bgCloseGo_.Get(Root()); }
    engine::RectTransform* GetMainRect() { return mainRect_.Get(Root()); }
    engine::RichText* GetTittleTmpu() { return tittleTmpu_.Get(Root()); }
    engine::RectTransform* GetFestvalRect() { return festvalRect_.Get(Root()); }
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(Root()); }
    engine::RectTransform* GetChangeTeamRect() { return changeTeamRect_.Get(Root()); }
    engine::RichText* GetCurTeamDescTmpu() { return curTeamDescTmpu_.Get(Root()); }
    engine::RichText* GetNewTeamDescTmpu() { return newTeamDescTmpu_.Get(Root()); }
    engine::RectTransform* GetCurBadgePosRect() { return curBadgePosRect_.Get(Root()); }
    engine::RichText* GetCurTeamTmpu() { return curTeamTmpu_.Get(Root()); }
    engine::RectTransform* GetNewBadgePosRect() { return newBadgePosRect_.Get(Root()); }
    engine::RichText* GetNewTeamTmpu() { return newTeamTmpu_.Get(Root()); }
    engine::RichText* GetDesc2Tmpu() { return desc2Tmpu_.Get(Root()); }
    engine::GameObject* GetConfirmBtn() { return confirmBtn_.Get(Root()); }
    engine::RichText* GetConfirmTmpu() { return confirmTmpu_.Get(Root()); }
    engine::GameObject* GetCancelBtn() { return cancelBtn_.Get(Root()); }
    engine::RichText* GetCancelTmpu() { return cancelTmpu_.Get(Root()); }

    // Stores the root alone; no child is looked up yet.
    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        // With the root reset first, a getter called from here on passes null to its widget
        // instead of a transform that is being destroyed.
        root_.Reset();
        // Names each UIWidget field of the class. A widget added below must be added here too, or
        // it keeps its cached child after the window is destroyed.
        ClearWidgets(bgCloseGo_, mainRect_, tittleTmpu_, festvalRect_, closeBtn_, descTmpu_, changeTeamRect_,
                     curTeamDescTmpu_, newTeamDescTmpu_, curBadgePosRect_, curTeamTmpu_, newBadgePosRect_, newTeamTmpu_,
                     desc2Tmpu_, confirmBtn_, confirmTmpu_, cancelBtn_, cancelTmpu_);
    }

protected:
    // Null before OnInit, after OnDestroy, and once the transform itself is gone, as the reference
    // is weak.
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    // Paths start at the window's root and must match the template's node names letter for letter,
    // "tittle" and "festval" included; respelling one here alone would lose the node.
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle/tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::RichText> descTmpu_{"main_rect/desc_tmpu"};
    UIWidget<engine::RectTransform> changeTeamRect_{"main_rect/change_team_rect"};
    UIWidget<engine::RichText> curTeamDescTmpu_{"main_rect/change_team_rect/cur_team_desc_tmpu"};
    UIWidget<engine::RichText> newTeamDescTmpu_{"main_rect/change_team_rect/new_team_desc_tmpu"};
    // The badge rect and its name label are siblings under the same parent, so each can be moved
    // without dragging the other along.
    UIWidget<engine::RectTransform> curBadgePosRect_{"main_rect/change_team_rect/cur_badge_pos_rect"};
    UIWidget<engine::RichText> curTeamTmpu_{"main_rect/change_team_rect/cur_team_tmpu"};
    UIWidget<engine::RectTransform> newBadgePosRect_{"main_rect/change_team_rect/new_badge_pos_rect"};
    UIWidget<engine::RichText> newTeamTmpu_{"main_rect/change_team_rect/new_team_tmpu"};
    UIWidget<engine::RichText> desc2Tmpu_{"main_rect/desc_2_tmpu"};
    UIWidget<engine::GameObject> confirmBtn_{"main_rect/confirm_btn"};
    UIWidget<engine::RichText> confirmTmpu_{"main_rect/confirm_btn/confirm_tmpu"};
    UIWidget<engine::GameObject> cancelBtn_{"main_rect/cancel_btn"};
    UIWidget<engine::RichText> cancelTmpu_{"main_rect/cancel_btn/cancel_tmpu"};
};

}  // namespace game
