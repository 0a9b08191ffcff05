// GameConst: the game's fixed balance values: unlock levels of props and boosters, revive prices,
// the award tables of the reward boxes, the lucky wheel, the daily-challenge calendar and the
// daily sign-in, the victory coin bar and the coins-for-videos stages, the level-id ranges and a
// few single values. Built once at first use, never changed.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/services/PayProduct.h"

namespace game {

// One row of the level-gift track: the level that unlocks it (also its identity among the bought
// rows), the percent shown on its off flag (0 or less: none), its style (1, 2 or any other), the
// product that buys it and what it grants.
struct LevelGiftData {
    int Level = 0;
    int Discount = 0;
    int Color = 0;
    PayProduct Pay = PayProduct::None;
    std::vector<PropConfig> Awards;

    LevelGiftData() = default;
    LevelGiftData(int level, int discount, int color, PayProduct pay, std::vector<PropConfig> awards)
        : Level(level), Discount(discount), Color(color), Pay(pay), Awards(std::move(awards)) {}
};

// The rows of the level-gift track in rising level. The game ships none; a test installs a table
// of its own in the slot.
class LevelGiftTable {
public:
    virtual ~LevelGiftTable() = default;
    virtual std::span<const LevelGiftData> Rows() { return {}; }
};

// The outcomes of one weighted pick.
using AwardGroup = std::vector<PropConfigWeight>;

class GameConst {
public:
    GameConst() = delete;

    // The prop at a position is usable once the current level reaches the level at that position.
    static constexpr std::array<PropType, 4> PropUnlockKinds = {PropType::Prop1, PropType::Prop2, PropType::Prop3,
                                                                PropType::Prop4};
    static constexpr std::array<int, 4> PropUnlockLevels = {3, 5, 7, 9};
    static constexpr std::array<PropType, 2> PrePropKinds = {PropType::PreProp1, PropType::PreProp2};
    static constexpr std::array<int, 2> PrePropUnlockLevels = {11, 13};

    static constexpr std::array<int, 3> RevivePrices = {900, 1900, 2900};
    // The coin price of the revive at that index: 0 below the first, the last price beyond the end.
    static int GetRevivePrice(int index);

    // Box kinds 0 and 1: one weighted pick per group.
    static const std::vector<AwardGroup>& OpenBoxAwards0();
    static const std::vector<AwardGroup>& OpenBoxAwards1();

    // Days of the month to complete for each calendar award; -1 means every day of the month.
    static constexpr std::array<int, 3> DailyChallengeAwardDays = {3, 10, -1};
    static const std::vector<std::vector<PropConfig>>& DailyChallengeAwards();
    // The days to complete for the award at that position in the given month (0 outside the table).
    static int GetDailyChallengeAwardDays(int index, int year, int month);

    // The level-gift rows, in row order. No row is built in.
    static std::span<const LevelGiftData> LevelGifts() { return ServiceSlot<LevelGiftTable>::Get().Rows(); }

    static constexpr std::array<int, 5> VictoryCoinBar = {100, 200, 500, 200, 100};
    static constexpr std::array<int, 5> VideoCoinStages = {100, 200, 400, 800, 1600};
    // The coins of the video stage at that position; 0 outside the list.
    static int GetVideoCoinStage(int stage);

    // The eight lucky-wheel slots in slot order, with their relative pick weights (sum 1001).
    static const std::array<PropConfig, 8>& WheelAwards();
    static constexpr std::array<int, 8> WheelWeights = {1, 300, 100, 230, 40, 50, 230, 50};

    // The daily sign-in: one award for each of days 1 to 6, a list for day 7.
    static const std::array<PropConfig, 6>& SignDayAwards();
    static const std::vector<PropConfig>& SignDay7Awards();

    static constexpr int LifeRegenSeconds = 1800;
    // A won level gives 3 stars at or above this share of its duration left, 2 at or above the next.
    static constexpr float ThreeStarTimeShare = 0.6f;
    static constexpr float TwoStarTimeShare = 0.3f;
    static constexpr int ChallengeLevelStart = 10001;
    // A challenge number below this is made a level id by adding 90000.
    static constexpr int ChallengeLevelIdBase = 100001;
    // A graduate-round level's id is its index plus this.
    static constexpr int RoundLevelIdBase = 200001;
    // Entity families preloaded for every level.
    static constexpr std::string_view LightningFamily = "family_lightning_blue";
    static constexpr std::string_view CountdownFamily = "family_countdown";
};

}  // namespace game
