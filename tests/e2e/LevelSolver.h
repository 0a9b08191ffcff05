// LevelSolver: picks the next tap of a level from what a player sees: the kinds in the tray, the
// items on the board and the goals left. A triple the tray has begun comes first (the kind with
// most items in the tray), else a kind with goals left, else the most common kind on the board;
// within a kind an uncovered item is taken before a covered one, earlier in board order first.
#pragma once

#include <string>
#include <vector>

namespace game {
class MatchMgr;
}

namespace e2e {

struct BoardItem {
    int Id = 0;
    std::string Kind;
    bool Uncovered = true;
};

struct GoalLeft {
    std::string Kind;
    int Count = 0;
};

struct LevelView {
    std::vector<std::string> Tray;  // kinds, left to right
    std::vector<BoardItem> Board;
    std::vector<GoalLeft> Goals;
};

// The id of the board item to tap; 0 when the board is empty.
int PickNextTap(const LevelView& view);

// What the match manager shows now.
LevelView ReadLevel(const game::MatchMgr& mgr);

}  // namespace e2e
