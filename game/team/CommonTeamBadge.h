// CommonTeamBadge: a team's badge (template UI_COMMON_TEAM_BADGE), as the team windows, rows and
// the change-team window show it. A team's logo is the name of its badge in the badge set
// (ResRef.AllBadgets); an empty or unknown name shows no picture. The background image of the
// template is never changed. A badge inside a template that is cloned (a row of a list) is cloned
// with it, bound again to its own copy of the nodes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonTeamBadge : public engine::Cloneable<CommonTeamBadge, UINodeRefs> {
public:
    CommonTeamBadge() = default;
    // Takes the badge's name and how it was bound, never the original's nodes.
    CommonTeamBadge(const CommonTeamBadge& other);
    // A clone of a bound badge binds itself under its own node.
    void Awake() override;

    // A new badge under the rect, bound, its root taking no touches; null without the template.
    static CommonTeamBadge* Create(engine::RectTransform* parent);
    // Binds the badge under its own rect; whether its root image takes touches (every user
    // passes false, so taps reach the row or button behind the badge).
    void Init(bool raycast);
    // Shows the badge of that name (the first of the set with it).
    void SetBadge(const std::string& name);
    // Shows that sprite under that name, without a lookup; an empty sprite clears the picture.
    void SetBadge(const std::string& name, const std::string& sprite);
    // Whether masks above the badge clip both its images (rows inside masked scroll lists).
    void SetMaskable(bool on);
    const std::string& BadgeName() const { return name_; }

    engine::Image* GetRootImg() { return rootImg_.Get(); }
    engine::Image* GetBgImg() { return bgImg_.Get(GetRoot()); }
    engine::Image* GetBadgeImg() { return badgeImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(bgImg_, badgeImg_); }

private:
    std::string name_;
    bool bound_ = false;
    bool raycast_ = false;
    engine::WeakRef<engine::Image> rootImg_;
    UIWidget<engine::Image> bgImg_{"bg_img"};
    UIWidget<engine::Image> badgeImg_{"bg_img/badge_img"};
};

}  // namespace game
