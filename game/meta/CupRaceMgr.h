// CupRaceMgr: the cup race, a two-day tournament that can open on Monday and on Wednesday at 08:00
// UTC. Won levels earn cups (the multiplier of a run of wins times the level's hardness), reported
// to the race's backend group; when the race has ended, the player's place in the group decides the
// award. This class is the slot the level end, the level windows, the home tab and the shop call,
// with the race's fixed tables; its operations answer "no race runs" until the boot installs the
// race itself (CupRace, beside it), which keeps its state in the local store.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

class CupRaceMgr {
public:
    // The race's backend group.
    static constexpr int GroupCategory = 1;
    static constexpr int StartHour = 8;  // UTC
    static constexpr int DurationDays = 2;
    static constexpr std::array<engine::DayOfWeek, 2> StartWeekdays{engine::DayOfWeek::Monday,
                                                                    engine::DayOfWeek::Wednesday};
    static constexpr std::array<int, 5> Multipliers{1, 2, 4, 6, 10};
    static constexpr int MaxMultiplierIndex = static_cast<int>(Multipliers.size()) - 1;
    static constexpr int JoinAwardSeconds = 1800;

    virtual ~CupRaceMgr() = default;

    static CupRaceMgr& GetInstance() { return ServiceSlot<CupRaceMgr>::Get(); }
    static void Install(std::unique_ptr<CupRaceMgr> manager) { ServiceSlot<CupRaceMgr>::Install(std::move(manager)); }

    // The multipliers as the multiplier rows take them.
    static std::vector<int> MultiplierList() { return {Multipliers.begin(), Multipliers.end()}; }
    // Thirty minutes of infinite lives, granted when the join window opens.
    static PropConfig JoinAward() { return {PropType::InfinityLife, JoinAwardSeconds}; }
    // The awards of places 1 to 10 (index = place - 1); later places get nothing.
    static const std::vector<std::vector<PropConfig>>& RankAwards() {
        static const std::vector<std::vector<PropConfig>> table = [] {
            std::vector<std::vector<PropConfig>> rows{
                {{PropType::Coin, 2000}, {PropType::Prop1, 2}, {PropType::InfinityLife, 7200}},
                {{PropType::Coin, 1000}, {PropType::Prop3, 2}, {PropType::InfinityLife, 3600}},
                {{PropType::Coin, 500}, {PropType::Prop2, 2}, {PropType::InfinityLife, 1800}},
            };
            for (int place = 4; place <= 10; ++place)
                rows.push_back({{PropType::PreProp1, 1}, {PropType::PreProp2, 1}, {PropType::Prop1, 1}});
            return rows;
        }();
        return table;
    }
    // The gift of a place: red for 1 (and below), purple 2, blue 3, green from 4 on.
    static SpriteName GiftSpriteOfPlace(int place) {
        static constexpr std::array<SpriteName, 4> gifts{SpriteName::UI_ICON_COMMON_GIFT_RED, SpriteName::UI_ICON_COMMON_GIFT_PURPLE,
                                                         SpriteName::UI_ICON_COMMON_GIFT_BLUE, SpriteName::UI_ICON_COMMON_GIFT_GREEN};
        const int index = place - 1 < 0 ? 0 : (place - 1 > 3 ? 3 : place - 1);
        return gifts[static_cast<std::size_t>(index)];
    }

    // From the start of a race until it is settled (also past its end).
    virtual bool IsActive() { return false; }
    // Active and past its end time.
    virtual bool IsFinished() { return true; }
    // The player is in this race's backend group.
    virtual bool HasJoinedGroup() { return false; }
    // Starts a race when one is due (called by the home tab's popup queue).
    virtual void StartIfDue() {}
    // Ends a finished race and grants the place's awards (negative: the player's own place).
    virtual void SettleAndGrantAwards(int /*place*/) {}
    // The player's 1-based place among the group's rows; 0 without a group or a row.
    virtual int GetMyRank() { return 0; }
    // The awards of the place (negative: the own place); null for no award.
    virtual const std::vector<PropConfig>* GetRankAwards(int place) {
        if (place < 0) place = GetMyRank();
        const auto& table = RankAwards();
        return place >= 1 && place <= static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(place - 1)]
                                                                     : nullptr;
    }
    // The gift sprite of the place (negative: the own place).
    virtual SpriteName GetRankGiftSprite(int place) { return GiftSpriteOfPlace(place < 0 ? GetMyRank() : place); }
    // The index of the current multiplier (0 is the first, which shows no badge).
    virtual int GetMultiplierIndex() { return 0; }
    // The multiplier at the index, clamped to the table; negative is the current one.
    virtual int GetMultiplier(int index) {
        if (index < 0) index = GetMultiplierIndex();
        return Multipliers[static_cast<std::size_t>(index > MaxMultiplierIndex ? MaxMultiplierIndex : (index < 0 ? 0 : index))];
    }
    // A credited win moves to the next multiplier; a lost or abandoned level starts them over.
    virtual void AdvanceMultiplier() {}
    virtual void ResetMultiplierIndex() {}
    virtual engine::DateTime GetStartTime() { return {}; }
    virtual engine::DateTime GetEndTime() { return {}; }
    // End time minus now (negative after the end).
    virtual engine::TimeSpan GetRemainingTime() { return {}; }
    // Writes the race's time left into the label.
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // Called by the cup windows after each join request has finished.
    virtual void OnJoinGroupDone() {}
};

}  // namespace game
