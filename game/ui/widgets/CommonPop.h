// CommonPop: the common toast, a short text that pops up at the height of a point, rises and
// disappears (template UI_COMMON_POP). The UI root keeps one; the main window one per tab page. A
// toast lasts 2.6 s; a new one replaces a running one at once.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/PopParam.h"
#include "game/ui/PopWidget.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonPopViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetUiPopNodeRect() { return uiPopNodeRect_.Get(GetRoot()); }
    engine::RichText* GetUiPopTmpu() { return uiPopTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(uiPopNodeRect_, uiPopTmpu_); }

private:
    UIWidget<engine::RectTransform> uiPopNodeRect_{"ui_pop_node_rect"};
    UIWidget<engine::RichText> uiPopTmpu_{"ui_pop_node_rect/ui_pop_tmpu"};
};

class CommonPop : public CommonPopViewRefs, public PopWidget {
public:
    engine::Component* AsComponent() override { return this; }
    static constexpr float StartScale = 0.4f;
    static constexpr float RiseAbove = 50;

    // The interface camera; interface world space is screen pixels, so points map through it as they are.
    void Init(engine::Component* camera) override;
    void SetAnchoredPos(engine::Vector2 position) override;
    void Show(const PopParam& param) override;
    void Hide() override;
    bool IsShowing() const { return static_cast<bool>(toastSequence_); }

private:
    engine::SequencePtr toastSequence_;
    engine::WeakRef<engine::RectTransform> textRect_;
    engine::WeakRef<engine::Component> uiCamera_;
};

}  // namespace game
