/*
 * Draws one coin stage from two stored values and a state. Init only stores and shows nothing, so
 * SetState must follow it, and again after a later Init.
 */
#include "game/ui/widgets/VideoCoinNode.h"

#include "game/core/CommonExtensions.h"

namespace game {

void VideoCoinNode::Init(bool isMax, int coins) {
    InitRoot(engine::RectTransform::Of(transform()));
    isMax_ = isMax;
    coins_ = coins;
}

void VideoCoinNode::SetState(State state) {
    std::string sprite;
    std::string material;
    switch (state) {
        case State::Normal:
            // Only the normal state sets the last stage apart; once current or over, it looks like
            // the others.
            sprite = isMax_ ? MaxSp : NormalSp;
            material = isMax_ ? "font_en SDF - purple - outline" : "font_en SDF - light - brown - outline";
            break;
        case State::Cur:
            sprite = CurSp;
            material = "font_en SDF - green - outline";
            break;
        case State::Over:
            sprite = OverSp;
            material = "font_en SDF - brown - outline";
            break;
    }
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(sprite);
    if (engine::RichText* label = GetCoinTmpu())
        label->SetText(CommonExtensions::WrapFontMaterial(std::to_string(coins_), material));
    // Set on every call, so leaving Over hides the mark again.
    if (engine::GameObject* complete = GetCompleteGo()) complete->SetActive(state == State::Over);
}

}  // namespace game
