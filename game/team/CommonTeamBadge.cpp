/*
 * Draws a badge's sprite on a template's image and rebinds itself when the template is cloned.
 * Init stores the root under which the image getters search, so it comes before SetBadge; if the
 * picture is not found, just the name is kept. A clone takes over the name and flags, and its
 * Awake repeats Init on its own node.
 */
#include "game/team/CommonTeamBadge.h"

#include "engine/core/GameObject.h"
#include "game/core/CommonExtensions.h"
#include "game/core/ResRef.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

CommonTeamBadge* CommonTeamBadge::Create(engine::RectTransform* parent) {
    auto* badge = WidgetFactory::Make<CommonTeamBadge>(PrefabName::UI_COMMON_TEAM_BADGE, parent);
    if (badge) badge->Init(false);
    return badge;
}

CommonTeamBadge::CommonTeamBadge(const CommonTeamBadge& other)
    : Cloneable(other), name_(other.name_), bound_(other.bound_), raycast_(other.raycast_) {
    // Leaves the copy without a root, which is how Awake can tell that it still has to bind.
    InitRoot(nullptr);
}

void CommonTeamBadge::Awake() {
    if (bound_ && !GetRoot()) Init(raycast_);
}

void CommonTeamBadge::Init(bool raycast) {
    bound_ = true;
    raycast_ = raycast;
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    rootImg_ = gameObject()->GetComponent<engine::Image>();
    if (engine::Image* image = rootImg_.Get()) image->SetRaycastTarget(raycast);
}

void CommonTeamBadge::SetBadge(const std::string& name) { SetBadge(name, ResRef::GetBadge(name)); }

void CommonTeamBadge::SetBadge(const std::string& name, const std::string& sprite) {
    name_ = name;
    engine::Image* picture = GetBadgeImg();
    if (!picture) return;
    picture->SetSprite(sprite);
    // An image without a sprite draws a plain rectangle: no badge shows nothing.
    picture->SetEnabled(!sprite.empty());
}

void CommonTeamBadge::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetBgImg(), on);
    CommonExtensions::SetMaskable(GetBadgeImg(), on);
}

}  // namespace game
