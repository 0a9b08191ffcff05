/*
 * Shows a page dot's state by swapping its sprite, and reads it back from the sprite's name.
 */
#include "game/ui/widgets/HorizonScrollSelectNode.h"

namespace game {

void HorizonScrollSelectNode::SetSelected(bool selected) {
    if (engine::Image* dot = GetDotImg()) dot->SetSprite(selected ? SelectSp : NormalSp);
}

bool HorizonScrollSelectNode::IsSelected() {
    engine::Image* dot = GetDotImg();
    return dot && dot->SpriteName() == SelectSp;
}

}  // namespace game
