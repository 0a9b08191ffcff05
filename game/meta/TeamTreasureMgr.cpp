// The team treasure's box and rank tables; the treasure itself is the team library's
// (TeamTreasureMgr::Create).
#include "game/meta/TeamTreasureMgr.h"

#include <algorithm>
#include <array>

#include "game/data/RemoteConfigMgr.h"

namespace game {

namespace {

const std::array<PropConfig, 3> RankAwards{{
    {PropType::InfinityLife, 7200},
    {PropType::InfinityLife, 3600},
    {PropType::InfinityLife, 1800},
}};

// Indexed by box from 0. The Coin entry of the last box holds 0 only until GetStageAwards fills in
// the configured amount; without that entry the coins would not be granted.
const std::array<std::vector<PropConfig>, 3>& StageAwards() {
    static const std::array<std::vector<PropConfig>, 3> table{{
        {{PropType::InfinityLife, 900}, {PropType::InfinityPreProp1, 900}, {PropType::InfinityPreProp2, 900}},
        {{PropType::InfinityLife, 1800}, {PropType::InfinityPreProp1, 1800}, {PropType::InfinityPreProp2, 1800}},
        {{PropType::Coin, 0}, {PropType::PreProp1, 1}, {PropType::PreProp2, 1}, {PropType::Prop1, 1},
         {PropType::Prop2, 1}, {PropType::Prop3, 1}, {PropType::Prop4, 1}},
    }};
    return table;
}

// The configuration entry of a team level (clamped to the entries there are); none without any.
GlboalConfigData LevelEntry(int teamLevel) {
    const std::optional<std::vector<GlboalConfigData>> levels =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::team_treasure, {"levels"}).GetArray();
    // Must come before the clamp: with no entries `last` would be -1, below the lower bound, which
    // std::clamp does not allow.
    if (!levels || levels->empty()) return {};
    const int last = static_cast<int>(levels->size()) - 1;
    // Team levels count from 1. With four entries, level 1 reads entry 0, level 9 reads entry 3
    // and level 0 reads entry 0.
    return (*levels)[static_cast<std::size_t>(std::clamp(teamLevel - 1, 0, last))];
}

}  // namespace

std::vector<int> TeamTreasureMgr::GetStageTargets(int teamLevel) {
    std::vector<int> targets;
    // Targets keep the configuration's order; without a "stages" array the list stays empty.
    if (const auto stages = LevelEntry(teamLevel)["stages"].GetArray())
        for (const GlboalConfigData& stage : *stages) targets.push_back(stage.GetInt());
    return targets;
}

std::optional<std::vector<PropConfig>> TeamTreasureMgr::GetStageAwards(int box, int teamLevel) {
    if (box < 0 || box >= BoxCount) return std::nullopt;
    // A copy, because the coin count written below depends on the team level and must not reach
    // the shared table.
    std::vector<PropConfig> awards = StageAwards()[static_cast<std::size_t>(box)];
    if (box == 2) {
        const auto coin = std::find_if(awards.begin(), awards.end(), [](const PropConfig& a) { return a.Type == PropType::Coin; });
        if (coin != awards.end()) coin->Count = LevelEntry(teamLevel)["coins"].GetInt();
    }
    return awards;
}

PropConfig TeamTreasureMgr::GetRankAward(int rank) {
    // The upper bound follows the table's length. Rank 0 or below ends here as well, since this
    // base version knows no player's place.
    if (rank < 1 || rank > static_cast<int>(RankAwards.size())) return {PropType::None, 0};
    return RankAwards[static_cast<std::size_t>(rank - 1)];
}

}  // namespace game
