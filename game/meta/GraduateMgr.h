// GraduateMgr: the graduate cycles, the end game of a player who has finished every level and every
// building scene. A cycle runs until a fixed end date; meanwhile the play button plays round levels
// from a fixed list, each won round raises the round count, and the players of one backend group
// (category 0) are ranked by it. Once the end has passed, the player's place earns an award.
//
// This class is the slot the play entry, the home tab, the level start, the match manager, the
// boot and the shop call, with the fixed tables; its operations answer "no cycle runs, none can
// start, no round has a level" until the boot installs the cycles themselves (GraduateCycle,
// beside it), which keep their state in the local store.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/level/LevelConfigMgr.h"

namespace game {

// One line of the round list: the level it plays and how hard the round is.
struct GraduateRoundLevel {
    int LevelId = 0;
    LevelHardness Difficulty = LevelHardness::Normal;
};

class GraduateMgr {
public:
    using LoadedCallback = LevelConfigMgr::LoadedCallback;

    // The graduate group of the backend, ranked by "RoundCompCnt".
    static constexpr int GroupCategory = 0;
    // Cycles follow one another in steps of this many days.
    static constexpr int CycleDays = 14;
    // The backend group's window lasts this many calendar months.
    static constexpr int GroupWindowMonths = 2;

    virtual ~GraduateMgr() = default;

    static GraduateMgr& GetInstance() { return ServiceSlot<GraduateMgr>::Get(); }
    static void Install(std::unique_ptr<GraduateMgr> manager) { ServiceSlot<GraduateMgr>::Install(std::move(manager)); }

    // The award of places 1 to 5 (index = place - 1); later places get nothing.
    static const std::vector<PropConfig>& RankAwards() {
        static const std::vector<PropConfig> table{{PropType::Coin, 3000}, {PropType::Coin, 2000}, {PropType::Coin, 1000},
                                                   {PropType::Prop1, 1},   {PropType::Prop1, 1}};
        return table;
    }

    // A cycle runs (also past its end, until the final window ends it).
    virtual bool IsActive() { return false; }
    // A cycle runs, or a new one may be started now.
    virtual bool IsAvailable() { return false; }
    // A cycle runs and its end time has passed.
    virtual bool IsFinished() { return false; }
    // Finished, and the final window may ask for the result now: not while a failed ask waits
    // out its back-off.
    virtual bool IsResultDue() { return IsFinished(); }
    // The final window could not get the result: the next ask waits, each failure longer.
    virtual void PutOffResult() {}
    // End time of the running cycle minus now (negative once over).
    virtual engine::TimeSpan GetRemainingTime() { return {}; }
    // Writes the time left of the running cycle into the label.
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // Frame task: joins the graduate group and starts a cycle; nothing while one runs or none may start.
    virtual engine::Coroutine StartAndJoin() { co_return; }
    // Ends the running cycle and grants the place's award.
    virtual void EndCycle(int /*place*/) {}
    // The player's 1-based place in the graduate group; 0 without one.
    virtual int GetMyRank() { return 0; }
    // The award table the rank rows read (index = place - 1).
    virtual const std::vector<PropConfig>& GetRankAwards() { return RankAwards(); }
    // The award of a place (negative: the player's own place); type None when there is none.
    virtual PropConfig GetRankAward(int place) {
        if (place < 0) place = GetMyRank();
        const auto& table = GetRankAwards();
        return place >= 1 && place <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(place - 1)]
                                                                     : PropConfig(PropType::None, 0);
    }
    // The list line the round plays (the list repeats from the top); none for a negative round or an empty list.
    virtual std::optional<GraduateRoundLevel> GetRoundLevel(int /*round*/) { return std::nullopt; }
    // The round's hardness; Normal when it has no line.
    virtual LevelHardness GetRoundDifficulty(int round) {
        const std::optional<GraduateRoundLevel> line = GetRoundLevel(round);
        return line ? line->Difficulty : LevelHardness::Normal;
    }
    // The level of the round loaded at once (its variant chosen), null when there is none.
    virtual LevelPtr GetRoundLevelData(int /*round*/) { return nullptr; }
    // Frame task that loads the round's level and hands it to `done`; without a line `done` is never called.
    virtual engine::Coroutine LoadRoundLevelAsync(int round, LoadedCallback done) {
        if (LevelPtr level = GetRoundLevelData(round); level && done) done(false, 0, false, std::move(level));
        co_return;
    }
};

}  // namespace game
