// The row widgets of the team event rankings: the kinds of rows and the interface a list reaches a
// row widget through. The team battle's cells implement ITeamBattleRankCell; the treasure's member
// list takes ITeamTreasureRankCell, which the battle's separator cell implements as well, so both
// lists share it.
#pragma once

#include "engine/ui/RectTransform.h"

namespace game {

enum class TeamBattleRankRowKind : int { Team = 0, Member = 1, Seperate = 2 };

class ITeamBattleRankCell {
public:
    virtual ~ITeamBattleRankCell() = default;
    virtual engine::RectTransform* GetRect() = 0;
    // Whether the masks above clip every drawn element of the cell.
    virtual void SetMaskable(bool on) = 0;
    virtual TeamBattleRankRowKind GetKind() = 0;
};

class ITeamTreasureRankCell {
public:
    virtual ~ITeamTreasureRankCell() = default;
    virtual engine::RectTransform* GetRect() = 0;
    virtual void SetMaskable(bool on) = 0;
    virtual TeamBattleRankRowKind GetKind() = 0;
};

}  // namespace game
