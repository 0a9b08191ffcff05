#include "game/team/CommonTeamBadge.h"

#include "engine/core/GameObject.h"

namespace game {

void CommonTeamBadge::Init(bool raycast) {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(raycast);
    if (engine::Image* badge = GetBadgeImg()) badge->SetRaycastTarget(raycast);
}

void CommonTeamBadge::SetBadge(const std::string& logo) {
    if (engine::Image* badge = GetBadgeImg()) badge->SetSprite(logo);
}

}  // namespace game
