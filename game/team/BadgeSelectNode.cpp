/*
 * Fills a grid cell with a badge copied from a template and keeps the cell's entry and selection
 * state. Init has to run first, because SetBadge draws on the copy it makes; without that copy an
 * entry is still stored, just not drawn.
 */
#include "game/team/BadgeSelectNode.h"

#include "engine/core/Transform.h"

namespace game {

void BadgeSelectNode::Init(const CommonTeamBadge* badgeTemplate) {
    BindRoot();
    engine::GameObject* mark = GetSelectGo();
    // Reads the mark's actual state, so the early return in SetSelected compares against what is
    // on screen.
    selected_ = mark && mark->ActiveSelf();
    engine::RectTransform* at = GetBadgePosRect();
    if (!badgeTemplate || !at) return;
    engine::GameObject* copy = engine::GameObject::Instantiate(*badgeTemplate->gameObject(), at);
    if (!copy) return;
    copy->SetActive(true);
    // The badge's bindings belong to each copy: they are made anew, never copied.
    CommonTeamBadge* badge = copy->GetOrAddComponent<CommonTeamBadge>();
    badge->Init(false);
    badge_ = badge;
}

void BadgeSelectNode::SetBadge(const BadgeInfo& entry) {
    entry_ = entry;
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(entry.Name, entry.Res);
}

void BadgeSelectNode::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    if (engine::GameObject* mark = GetSelectGo()) mark->SetActive(selected);
}

}  // namespace game
