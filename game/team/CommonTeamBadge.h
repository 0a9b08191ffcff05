// CommonTeamBadge: a team's badge (template UI_COMMON_TEAM_BADGE), as the team windows, rows and
// the change-team window show it. A team's logo is the name of its badge's sprite.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonTeamBadge : public UINodeRefs {
public:
    // Whether the badge takes touches.
    void Init(bool raycast);
    // Shows the badge named by the logo.
    void SetBadge(const std::string& logo);

    engine::Image* GetBadgeImg() { return badgeImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(badgeImg_); }

private:
    UIWidget<engine::Image> badgeImg_{"badge_img"};
};

}  // namespace game
