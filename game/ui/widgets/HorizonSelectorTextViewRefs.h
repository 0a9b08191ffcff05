// HorizonSelectorTextViewRefs: the bindings of a left/right selector with a plain text label.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// Finds the label, the two step buttons and the background of a selector by child name under the
// root held by UINodeRefs, so a root has to be bound before the getters are used. OnDestroy clears
// the four bindings together, and a binding added here has to join that call.
class HorizonSelectorTextViewRefs : public UINodeRefs {
public:
    engine::Text* GetValueTxt() { return valueTxt_.Get(GetRoot()); }
    engine::Button* GetLeftBtn() { return leftBtn_.Get(GetRoot()); }
    engine::Button* GetRightBtn() { return rightBtn_.Get(GetRoot()); }
    engine::Image* GetBgImg() { return bgImg_.Get(GetRoot()); }

    void OnDestroy() override { ClearWidgets(valueTxt_, leftBtn_, rightBtn_, bgImg_); }

private:
    UIWidget<engine::Text> valueTxt_{"value_txt"};
    UIWidget<engine::Button> leftBtn_{"left_btn"};
    UIWidget<engine::Button> rightBtn_{"right_btn"};
    UIWidget<engine::Image> bgImg_{"bg_img"};
};

}  // namespace game
