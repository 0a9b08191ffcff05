/*
 * Copies the state of a MatchMgr into a plain LevelView and picks the next item id from that copy
 * alone, so the choice also works on hand-written boards. The view does not follow the level, so
 * it has to be read again after each tap.
 */
#include "tests/e2e/LevelSolver.h"

#include <algorithm>
#include <map>

#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"

namespace e2e {

namespace {

int CountOf(const std::vector<std::string>& kinds, const std::string& kind) {
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

// The first uncovered item of the kind, else its first item; 0 when the board has none.
int ItemOf(const LevelView& view, const std::string& kind) {
    // Zero doubles as "none found", so an item with id 0 could never be picked.
    int covered = 0;
    for (const BoardItem& item : view.Board) {
        if (item.Kind != kind) continue;
        if (item.Uncovered) return item.Id;
        if (covered == 0) covered = item.Id;
    }
    return covered;
}

}  // namespace

int PickNextTap(const LevelView& view) {
    std::vector<std::string> started = view.Tray;
    // Stable, so kinds with equal counts stay in tray order: cup, pear, pear becomes pear, pear,
    // cup. Counts come from view.Tray because started is being reordered.
    std::stable_sort(started.begin(), started.end(), [&](const std::string& a, const std::string& b) {
        return CountOf(view.Tray, a) > CountOf(view.Tray, b);
    });
    for (const std::string& kind : started)
        if (int id = ItemOf(view, kind)) return id;

    for (const GoalLeft& goal : view.Goals)
        if (goal.Count > 0)
            if (int id = ItemOf(view, goal.Kind)) return id;

    std::map<std::string, int> counts;
    for (const BoardItem& item : view.Board) ++counts[item.Kind];
    const BoardItem* best = nullptr;
    // The strict comparison leaves a tie to the kind met first on the board.
    for (const BoardItem& item : view.Board)
        if (!best || counts[item.Kind] > counts[best->Kind]) best = &item;
    return best ? ItemOf(view, best->Kind) : 0;
}

LevelView ReadLevel(const game::MatchMgr& mgr) {
    LevelView view;
    // Empty slots and items with IsElimnating set are skipped, so an index in Tray need not be a
    // slot number.
    for (int i = 0; i < game::MatchBoard::SlotCount; ++i)
        if (const game::MatchEntity* held = mgr.GetSlot(i); held && !held->IsElimnating) view.Tray.push_back(held->EntityName);
    for (game::MatchEntity* item : mgr.BoardEntities())
        view.Board.push_back({item->InstanceId(), item->EntityName, item->IsUncovered()});
    for (const game::LevelEntityInfo& goal : mgr.Goals()) view.Goals.push_back({goal.Name, goal.Num});
    return view;
}

}  // namespace e2e
