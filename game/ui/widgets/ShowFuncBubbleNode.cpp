/*
 * Dresses a bubble button from its parameter and runs the parameter's action on a click. Init
 * binds the root, the button image and the click; SetParam then stores the parameter, from which
 * the sprite, the label and the action are taken.
 */
#include "game/ui/widgets/ShowFuncBubbleNode.h"

#include <utility>

#include "game/core/CaughtError.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

// A style outside 1 to 3 gives an empty name; SetStyle has no branch for it either, so the button
// keeps its sprite.
std::string ShowFuncBubbleNode::StyleMaterial(int style) {
    switch (style) {
        case 1: return "font_en SDF - red - outline - shadow";
        case 2: return "font_en SDF - green - outline - shadow";
        case 3: return "font_en SDF - blue - outline - shadow";
        default: return {};
    }
}

void ShowFuncBubbleNode::Init() {
    InitRoot(engine::RectTransform::Of(transform()));
    buttonImage_ = GetComponent<engine::Image>();
    // The click handler holds the node weakly, so a click that comes after the node is gone does
    // nothing.
    engine::WeakRef<ShowFuncBubbleNode> self = this;
    ZEventListener::Get(gameObject(), false)->OnClick = [self] {
        if (ShowFuncBubbleNode* node = self.Get()) node->Execute();
    };
}

void ShowFuncBubbleNode::SetParam(BubbleFuncParam param) {
    // Stored first, because RefreshText reads the key and the style from param_, not from an
    // argument.
    param_ = std::move(param);
    SetStyle(param_.Style);
    RefreshText();
}

void ShowFuncBubbleNode::SetStyle(int style) {
    engine::Image* image = buttonImage_.Get();
    if (!image) return;
    if (style == 1) image->SetSprite(RedSprite);
    else if (style == 2) image->SetSprite(GreenSprite);
    else if (style == 3) image->SetSprite(BlueSprite);
}

void ShowFuncBubbleNode::RefreshText() {
    // Without a key the label keeps the text it has.
    if (param_.Key.empty()) return;
    const std::string text = CommonExtensions::WrapFontMaterial(LocalizationMgr::GetText(param_.Key), StyleMaterial(param_.Style));
    LocalizationMgr::SetText(GetShowFuncTmpu(), text, false, true);
}

void ShowFuncBubbleNode::Execute() {
    // Sent before the action is looked at, so a button without one still closes the bubble.
    ZEventSystem::Dispatch(ZEventType::OnExcuteBubbleFuncOver, {});
    WidgetServices::GetInstance().PlayClickFeedback();
    if (!param_.Act) return;
    // The action may close the bubble and destroy this node, so it runs from a copy.
    const auto act = param_.Act;
    // Whatever the action throws stops here and does not travel up into the click listener.
    try {
        act();
    } catch (...) {
        const CaughtError error = CaughtError::Current("game::ShowFuncBubbleNode (ShowFuncBubbleNode.Execute)");
        GameLog::LogErrorFormat("Excute act failed, msg:{0}\n{1}", error.Message, error.StackTrace);
    }
}

}  // namespace game
