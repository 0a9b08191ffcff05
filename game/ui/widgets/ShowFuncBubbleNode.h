// ShowFuncBubbleNode: one coloured action button of the function bubble (template
// UI_SHOW_FUNC_BUBBLE_NODE). A click closes the bubble (OnExcuteBubbleFuncOver), plays the click
// feedback, then runs the action; a failing action is logged and swallowed.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/BubbleFuncParam.h"

namespace game {

class ShowFuncBubbleNodeViewRefs : public UINodeRefs {
public:
    engine::RichText* GetShowFuncTmpu() { return showFuncTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(showFuncTmpu_); }

private:
    UIWidget<engine::RichText> showFuncTmpu_{"show_func_tmpu"};
};

class ShowFuncBubbleNode : public ShowFuncBubbleNodeViewRefs {
public:
    std::string RedSprite = "COMMON_BTN_RED";
    std::string GreenSprite = "COMMON_BTN_GREEN";
    std::string BlueSprite = "COMMON_BTN_BLUE";

    // The label's font material of a style; empty for a style without one.
    static std::string StyleMaterial(int style);

    void Init();
    void SetParam(BubbleFuncParam param);
    void SetStyle(int style);
    // Also called by the bubble window when the language changes.
    void RefreshText();
    // The click.
    void Execute();

    const BubbleFuncParam& GetParam() const { return param_; }

private:
    engine::WeakRef<engine::Image> buttonImage_;
    BubbleFuncParam param_;
};

}  // namespace game
