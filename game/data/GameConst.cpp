/*
 * Holds the award tables as function-local statics, each built on its first call and returned by
 * const reference, so a reference stays good while the program runs. The lookups test the position
 * before casting it to size_t and answer one outside the list with a number instead of failing.
 * Some tables pair by position with constexpr arrays in the class, so their rows must be moved
 * together.
 */
#include "game/data/GameConst.h"

#include "engine/core/DateTime.h"

namespace game {

namespace {
PropConfigWeight Row(PropType type, int count, int weight) { return PropConfigWeight{type, count, weight}; }
PropConfigWeight Nothing(int weight) { return PropConfigWeight{PropType::None, 0, weight}; }
}  // namespace

// Index 1 gives 1900, index 7 gives the last price, 2900, and index -1 gives 0.
int GameConst::GetRevivePrice(int index) {
    if (index < 0) return 0;
    if (index >= static_cast<int>(RevivePrices.size())) return RevivePrices.back();
    return RevivePrices[static_cast<size_t>(index)];
}

// Weights count only within their own group and need not share a total: the first group sums to
// 10, the third to 17, of which 10 is the empty outcome.
const std::vector<AwardGroup>& GameConst::OpenBoxAwards0() {
    static const std::vector<AwardGroup> table = {
        {Row(PropType::Coin, 100, 6), Row(PropType::Coin, 200, 3), Row(PropType::Coin, 300, 1)},
        {Row(PropType::Prop1, 1, 1), Row(PropType::Prop2, 1, 4), Row(PropType::Prop3, 1, 2), Row(PropType::Prop4, 1, 2),
         Nothing(1)},
        {Row(PropType::PreProp1, 1, 2), Row(PropType::PreProp2, 1, 2), Row(PropType::Life, 5, 3), Nothing(10)},
    };
    return table;
}

const std::vector<AwardGroup>& GameConst::OpenBoxAwards1() {
    static const std::vector<AwardGroup> table = {
        {Row(PropType::Coin, 100, 5), Row(PropType::Coin, 200, 3), Row(PropType::Coin, 300, 2)},
        {Row(PropType::Prop1, 1, 3), Row(PropType::Prop2, 1, 4), Row(PropType::Prop3, 1, 4), Row(PropType::Prop4, 1, 2)},
        {Row(PropType::PreProp1, 1, 2), Row(PropType::PreProp2, 1, 1), Nothing(2)},
    };
    return table;
}

// Rows stand in the order of DailyChallengeAwardDays: the first is for 3 days, the second for 10,
// the last for the whole month.
const std::vector<std::vector<PropConfig>>& GameConst::DailyChallengeAwards() {
    static const std::vector<std::vector<PropConfig>> table = {
        {{PropType::InfinityLife, 1800}, {PropType::Coin, 250}},
        {{PropType::InfinityLife, 3600}, {PropType::Coin, 500}, {PropType::PreProp1, 1}, {PropType::PreProp2, 1}},
        {{PropType::InfinityLife, 7200},
         {PropType::Coin, 2000},
         {PropType::Prop2, 5},
         {PropType::Prop1, 5},
         {PropType::Prop3, 5},
         {PropType::Prop4, 5}},
    };
    return table;
}

int GameConst::GetDailyChallengeAwardDays(int index, int year, int month) {
    if (index < 0 || index >= static_cast<int>(DailyChallengeAwardDays.size())) return 0;
    // Index 2 holds -1 and so takes the month's length: 29 for February 2024, 28 for February
    // 2023.
    int days = DailyChallengeAwardDays[static_cast<size_t>(index)];
    return days == -1 ? engine::DateTime::DaysInMonth(year, month) : days;
}

// Unlike the revive price, a stage past the end gives 0, not the last value: stage 4 gives 1600,
// stage 5 gives 0.
int GameConst::GetVideoCoinStage(int stage) {
    if (stage < 0 || stage >= static_cast<int>(VideoCoinStages.size())) return 0;
    return VideoCoinStages[static_cast<size_t>(stage)];
}

// Slot order must match WheelWeights: slot 0, the 5000 coins, has weight 1 of 1001, and slot 1 has
// 300.
const std::array<PropConfig, 8>& GameConst::WheelAwards() {
    static const std::array<PropConfig, 8> table = {
        PropConfig{PropType::Coin, 5000},  PropConfig{PropType::InfinityLife, 1800}, PropConfig{PropType::Coin, 100},
        PropConfig{PropType::PreProp2, 1}, PropConfig{PropType::Coin, 1000},         PropConfig{PropType::Prop4, 1},
        PropConfig{PropType::PreProp1, 1}, PropConfig{PropType::Prop1, 1},
    };
    return table;
}

// Index 0 is day 1, so the 400 coins at index 5 belong to day 6.
const std::array<PropConfig, 6>& GameConst::SignDayAwards() {
    static const std::array<PropConfig, 6> table = {
        PropConfig{PropType::InfinityLife, 900}, PropConfig{PropType::Prop2, 1}, PropConfig{PropType::Prop1, 1},
        PropConfig{PropType::Coin, 200},         PropConfig{PropType::Prop3, 1}, PropConfig{PropType::Coin, 400},
    };
    return table;
}

const std::vector<PropConfig>& GameConst::SignDay7Awards() {
    static const std::vector<PropConfig> table = {{PropType::Prop1, 2}, {PropType::Prop4, 2}};
    return table;
}

}  // namespace game
