// TopWidgetViewRefs: the bindings of the resource bar (template UI_TOP_WIDGET). Hosts reach the
// counter rects directly: the coin rect is the target of coin bursts, the build-ticket icon rect
// the target of ticket flights, the lives-count object the target of heart flights.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// Ties typed getters to node paths inside the bar's template, so that the bar's logic and its
// hosts need not know the node layout. A root must be set first, through one of the InitRoot forms
// or SetRoot, since each getter hands the current root to its binding and the paths are relative
// to it. The using-declaration keeps the inherited InitRoot callable with a rect; without it the
// form without arguments would hide it, and WidgetFactory::Make would not compile for this type.
// OnDestroy clears the bindings together.
class TopWidgetViewRefs : public UINodeRefs {
public:
    using UINodeRefs::InitRoot;
    // The component's own rect becomes the root.
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Of(transform())); }
    void SetRoot(engine::RectTransform* root) { UINodeRefs::InitRoot(root); }

    engine::RectTransform* GetLifeRect() { return lifeRect_.Get(GetRoot()); }
    engine::GameObject* GetLifeGo() { return lifeGo_.Get(GetRoot()); }
    engine::RichText* GetLifeTmpu() { return lifeTmpu_.Get(GetRoot()); }
    engine::GameObject* GetInfinityLifeGo() { return infinityLifeGo_.Get(GetRoot()); }
    engine::RichText* GetLifeTimeTmpu() { return lifeTimeTmpu_.Get(GetRoot()); }
    engine::RichText* GetLifeTimeFullTmpu() { return lifeTimeFullTmpu_.Get(GetRoot()); }
    engine::GameObject* GetFreeLifeHintGo() { return freeLifeHintGo_.Get(GetRoot()); }
    engine::RichText* GetFreeLifeHintTmpu() { return freeLifeHintTmpu_.Get(GetRoot()); }
    engine::CanvasGroup* GetLifeFullCg() { return lifeFullCg_.Get(GetRoot()); }
    engine::RichText* GetLifeFullTmpu() { return lifeFullTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetCoinRect() { return coinRect_.Get(GetRoot()); }
    engine::RichText* GetCoinTmpu() { return coinTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetBuildTicketRect() { return buildTicketRect_.Get(GetRoot()); }
    engine::RectTransform* GetBuildTicketIconRect() { return buildTicketIconRect_.Get(GetRoot()); }
    engine::RichText* GetBuildTicketTmpu() { return buildTicketTmpu_.Get(GetRoot()); }
    engine::GameObject* GetPortraitRootGo() { return portraitRootGo_.Get(GetRoot()); }
    engine::RectTransform* GetPortraitRect() { return portraitRect_.Get(GetRoot()); }

    void OnDestroy() override {
        // The list is kept by hand: a binding added below must be added here too, or it is not
        // cleared with the others.
        ClearWidgets(lifeRect_, lifeGo_, lifeTmpu_, infinityLifeGo_, lifeTimeTmpu_, lifeTimeFullTmpu_, freeLifeHintGo_,
                     freeLifeHintTmpu_, lifeFullCg_, lifeFullTmpu_, coinRect_, coinTmpu_, buildTicketRect_,
                     buildTicketIconRect_, buildTicketTmpu_, portraitRootGo_, portraitRect_);
    }

private:
    UIWidget<engine::RectTransform> lifeRect_{"life_rect"};
    // The count label is a child of this node, so switching the node off hides the number as well,
    // while the time labels, its siblings, keep their own state.
    UIWidget<engine::GameObject> lifeGo_{"life_rect/life/life_go"};
    UIWidget<engine::RichText> lifeTmpu_{"life_rect/life/life_go/life_tmpu"};
    UIWidget<engine::GameObject> infinityLifeGo_{"life_rect/life/infinity_life_go"};
    UIWidget<engine::RichText> lifeTimeTmpu_{"life_rect/life/life_time_tmpu"};
    UIWidget<engine::RichText> lifeTimeFullTmpu_{"life_rect/life/life_time_full_tmpu"};
    // The hint's label lies under this node and is shown or hidden with it.
    UIWidget<engine::GameObject> freeLifeHintGo_{"life_rect/life/free_life_hint_go"};
    UIWidget<engine::RichText> freeLifeHintTmpu_{"life_rect/life/free_life_hint_go/free_life_hint_tmpu"};
    // Sits beside the life node, not in it, so its alpha fades the label inside without touching
    // the lives count or time.
    UIWidget<engine::CanvasGroup> lifeFullCg_{"life_rect/life_full_cg"};
    UIWidget<engine::RichText> lifeFullTmpu_{"life_rect/life_full_cg/life_full_tmpu"};
    UIWidget<engine::RectTransform> coinRect_{"coin_rect"};
    UIWidget<engine::RichText> coinTmpu_{"coin_rect/coin/coin_tmpu"};
    UIWidget<engine::RectTransform> buildTicketRect_{"build_ticket_rect"};
    // A sibling of the ticket label: moving or scaling the icon leaves the number still.
    UIWidget<engine::RectTransform> buildTicketIconRect_{"build_ticket_rect/build_ticket_bg/build_ticket_icon_rect"};
    UIWidget<engine::RichText> buildTicketTmpu_{"build_ticket_rect/build_ticket_bg/build_ticket_tmpu"};
    // Parent of the portrait rect, so switching it off hides whatever is built under that rect.
    UIWidget<engine::GameObject> portraitRootGo_{"portrait_root_go"};
    UIWidget<engine::RectTransform> portraitRect_{"portrait_root_go/portrait_rect"};
};

}  // namespace game
