// The views of the team windows, as far as their controllers reach them: each operation a
// controller calls, doing nothing until the teams give it a body, and the fields a controller
// stores for the view to read when it opens.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "game/core/ResRef.h"
#include "game/core/UIId.h"
#include "game/ui/MinimalView.h"

namespace game {

enum class TeamBattleEntryMode : int { None = 0, Play = 1, Join = 2, Continue = 3 };
enum class TeamTreasureEntryMode : int { None = 0, Play = 1, Join = 2 };

// The argument of the badge picker: the badge chosen now and who hears of the one picked.
struct SelectBadgeParam {
    std::string SelectBadge;
    std::function<void(const BadgeInfo&)> OnSelectCallback;
};

class SelectBadgeView : public MinimalView {
public:
    virtual void Setup(const std::string& /*badge*/, const std::function<void(const BadgeInfo&)>& /*onSelect*/) {}
};

class TeamInfoView : public MinimalView {
public:
    std::string TeamId;
    virtual void SetTeamId(const std::string& id) { TeamId = id; }
    virtual void Reload() {}
    virtual void RefreshMyTeamInfo() {}
    virtual void SetQueryResult(bool /*success*/) {}
};

TRAYFALL_MINIMAL_VIEW(TeamEditView);

class TeamBattleView : public MinimalView {
public:
    virtual void SetArgs(TeamBattleEntryMode /*mode*/, UIId /*next*/) {}
    virtual void SetQueryResult(bool /*success*/) {}
};

TRAYFALL_MINIMAL_VIEW(TeamBattleRankView);

class TeamBattleFinishView : public MinimalView {
public:
    virtual void RefreshRank() {}
    virtual void SetQueryResult(bool /*success*/) {}
};

class TeamTreasureView : public MinimalView {
public:
    virtual void SetArgs(TeamTreasureEntryMode /*mode*/, UIId /*next*/) {}
    virtual void SetQueryResult(bool /*success*/) {}
};

TRAYFALL_MINIMAL_VIEW(TeamTreasureRankView);

class ChangeTeamConfirmView : public MinimalView {
public:
    // The backend's team records as they travelled.
    virtual void SetTeams(const engine::Value& /*current*/, const engine::Value& /*target*/) {}
};

}  // namespace game
