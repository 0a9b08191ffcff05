// ChangeTeamConfirmWindowView: the change-team window (ChangeTeamConfirm, template
// UI_CHANGE_TEAM_CONFIRM). A player in a team who asks to join another sees both teams side by
// side, each with its badge and name; confirming joins the new team through the adapter and the
// window closes once the join has ended, whatever its outcome (the adapter's hooks report it).
// Opened with the two teams as payloads of the backend client's Team record; without both it
// keeps what it showed and confirming does nothing but the click feedback.
#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/team/ChangeTeamConfirmViewRefs.h"
#include "game/team/CommonTeamBadge.h"

namespace game {

class ChangeTeamConfirmWindowView : public ChangeTeamConfirmViewRefs {
public:
    using TeamRecord = std::shared_ptr<const Quillmark::entry::Team>;

    // The gap between a badge and its name.
    static constexpr float BadgeNameGap = 5;
    // The name label's width while its preferred width is measured.
    static constexpr float MeasureWidth = 1000;

    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void SetTeams(const engine::Value& current, const engine::Value& target) override;
    void SetTeams(TeamRecord current, TeamRecord next);

private:
    // Puts the badge and the name side by side about their common anchor.
    static void LayoutPair(engine::RichText* label, engine::RectTransform* badge, const Quillmark::Text& name);
    void OnConfirm();
    // Runs on a pooled runner, so closing the window does not stop the join.
    static engine::Coroutine JoinNewTeam(TeamRecord team);
    static void CloseSelf();

    TeamRecord current_;
    TeamRecord next_;
    engine::WeakRef<CommonTeamBadge> currentBadge_;
    engine::WeakRef<CommonTeamBadge> newBadge_;
};

}  // namespace game
