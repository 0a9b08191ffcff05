// The team battle's award tables; the battle itself is the team library's (TeamBattleMgr::Create).
#include "game/meta/TeamBattleMgr.h"

#include <array>

namespace game {

namespace {

// Ordered by place, first place at index 0, and built on the first call. Places 4 and 5 share a
// picture but not an amount.
const std::array<TeamBattleAward, 5>& TeamAwards() {
    static const std::array<TeamBattleAward, 5> table{{
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_4, {{PropType::Coin, 6000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_3, {{PropType::Coin, 3000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_2, {{PropType::Coin, 2000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_1, {{PropType::Coin, 1500}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_1, {{PropType::Coin, 1000}}},
    }};
    return table;
}

const std::array<TeamBattleAward, 3>& MemberAwards() {
    static const std::array<TeamBattleAward, 3> table{{
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_4, {{PropType::Coin, 1000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_3, {{PropType::Coin, 500}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_2, {{PropType::Coin, 200}}},
    }};
    return table;
}

// A template because the two tables differ in length, so the valid places follow the table: place
// 4 has a team award but gives an empty one for members. Place 0, the "not found" rank, is empty
// too. The row is returned as a copy, so a caller may change it.
template <class Table>
TeamBattleAward Row(const Table& table, int place) {
    if (place < 1 || place > static_cast<int>(table.size())) return {};
    return table[static_cast<std::size_t>(place - 1)];
}

}  // namespace

TeamBattleAward TeamBattleMgr::GetRankAward(int place, bool isMember) {
    return isMember ? Row(MemberAwards(), place) : Row(TeamAwards(), place);
}

void TeamBattleMgr::AddAward(std::vector<PropConfig>& list, const PropConfig& award) {
    for (PropConfig& entry : list) {
        if (entry.Type != award.Type) continue;
        // Coin 500 plus an award of Coin 200 leaves one Coin 700 entry in its old position. Only
        // the first entry of the kind grows.
        entry = PropConfig(entry.Type, entry.Count + award.Count);
        return;
    }
    list.push_back(award);
}

// Going through AddAward item by item also folds repeats within `awards` itself; new kinds are
// appended in their order there.
void TeamBattleMgr::MergeAwards(std::vector<PropConfig>& list, const std::vector<PropConfig>& awards) {
    for (const PropConfig& award : awards) AddAward(list, award);
}

}  // namespace game
