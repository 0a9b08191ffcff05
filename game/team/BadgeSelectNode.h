// BadgeSelectNode: one cell of the badge picker's grid (template UI_BADGE_SELECT_NODE): a badge
// with its selection mark. The cell's own rect is its root.
#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ResRef.h"
#include "game/team/CommonTeamBadge.h"
#include "game/ui/UIBindings.h"

// clang-format off
#define TRAYFALL_BADGE_SELECT_NODE_BINDINGS(X) \
    X(SelectGo, engine::GameObject, "select_go") \
    X(BadgePosRect, engine::RectTransform, "badge_pos_rect")
// clang-format on

namespace game {

class BadgeSelectNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_BADGE_SELECT_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class BadgeSelectNode : public BadgeSelectNodeViewRefs {
public:
    // Binds the cell and puts a copy of the badge template under its badge rect.
    void Init(const CommonTeamBadge* badgeTemplate);
    // Shows the entry's own picture (no lookup by name).
    void SetBadge(const BadgeInfo& entry);
    // The entry's name; empty before SetBadge.
    std::string BadgeName() const { return entry_ ? entry_->Name : std::string(); }
    const std::optional<BadgeInfo>& Entry() const { return entry_; }
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    CommonTeamBadge* GetBadge() const { return badge_.Get(); }

private:
    bool selected_ = false;
    std::optional<BadgeInfo> entry_;
    engine::WeakRef<CommonTeamBadge> badge_;
};

}  // namespace game
