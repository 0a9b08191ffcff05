/*
 * Checks weighted picks, shuffles, subsets and random vectors by swapping the random source for
 * one that plays back scripted draws. The fixture installs that source for the length of a test; a
 * test fills its queues, calls a helper, and compares the result and often the ranges the helper
 * asked for. The expected values depend on how many draws a helper makes and in which order, so
 * changing either breaks tests even if the distribution stays the same. The merge test draws
 * nothing, and the last test runs the seeded generator itself.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"

using game::GameRandom;
using game::GameUtil;
using game::PropConfig;
using game::PropConfigWeight;
using game::PropType;

namespace {

// Answers each draw with the next scripted value (offset into the range asked for) and records
// the ranges, so a test states exactly which r a pick sees.
class ScriptedRandom : public game::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> intRanges;
    std::vector<std::pair<float, float>> floatRanges;

    // The scripted value is added to min, so 3 in a range from 10 gives 13. An empty queue yields
    // min, and max is not checked, so a script has to stay inside the range by itself.
    int Range(int min, int max) override {
        intRanges.emplace_back(min, max);
        const int v = ints.empty() ? 0 : ints.front();
        if (!ints.empty()) ints.pop_front();
        return min + v;
    }
    // Here the scripted value is returned as it stands, without adding min.
    float Range(float min, float max) override {
        floatRanges.emplace_back(min, max);
        const float v = floats.empty() ? min : floats.front();
        if (!floats.empty()) floats.pop_front();
        return v;
    }
};

class GameUtilRandomTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // Declared after random because members are initialised in order and the guard takes the
    // finished pointer.
    game::ScopedRandomSource guard{random};
};

TEST_F(GameUtilRandomTest, WeightedPropTakesTheFirstRowWhoseRunningSumExceedsTheDraw) {
    const std::vector<PropConfigWeight> rows = {
        {PropType::Coin, 100, 2}, {PropType::Life, 1, 0}, {PropType::Prop1, 3, 5}};
    struct Case {
        int r;
        PropType type;
    };
    // Weights 2, 0, 5 give running sums 2, 2, 7: draws 0 and 1 stop at Coin, draws 2 to 6 go on to
    // Prop1, and no draw can land on Life.
    const Case cases[] = {{0, PropType::Coin}, {1, PropType::Coin}, {2, PropType::Prop1}, {6, PropType::Prop1}};
    for (const Case& c : cases) {
        random->ints = {c.r};
        EXPECT_EQ(GameUtil::WeightedRandomProp(rows).Type, c.type) << c.r;
    }
    // The total 2 + 0 + 5 = 7 is the excluded upper bound, so 6 is the largest possible draw.
    EXPECT_EQ(random->intRanges.back(), std::make_pair(0, 7));
    random->ints = {6};
    EXPECT_EQ(GameUtil::WeightedRandomProp(rows), PropConfig(PropType::Prop1, 3));
}

TEST_F(GameUtilRandomTest, ZeroWeightsPickNothingAndGroupsLeaveSuchPicksOut) {
    const std::vector<PropConfigWeight> zero = {{PropType::Coin, 100, 0}, {PropType::Life, 1, 0}};
    EXPECT_EQ(GameUtil::WeightedRandomProp(zero), PropConfig(PropType::None, 0));
    EXPECT_EQ(GameUtil::WeightedRandomProp({}), PropConfig(PropType::None, 0));
    EXPECT_TRUE(random->intRanges.empty());  // nothing drawn for an empty total

    const std::vector<std::vector<PropConfigWeight>> groups = {
        {{PropType::Coin, 50, 1}},
        zero,
        {{PropType::None, 0, 3}, {PropType::Prop2, 1, 1}},  // a "nothing" row
        {{PropType::None, 0, 3}, {PropType::Prop3, 2, 1}},
    };
    // One draw for each group whose total is above 0: 0 of 1 picks Coin, the zero group uses up no
    // value, 0 of 4 lands on the None row and is left out, and 3 of 4 passes that row's weight of
    // 3 and picks Prop3.
    random->ints = {0, 0, 3};
    EXPECT_EQ(GameUtil::RandomPropsFromGroups(groups),
              (std::vector<PropConfig>{{PropType::Coin, 50}, {PropType::Prop3, 2}}));
    EXPECT_TRUE(GameUtil::RandomPropsFromGroups({}).empty());
}

TEST_F(GameUtilRandomTest, IndexedPickConsidersOnlyTheFirstCountItemsAndTheirWeights) {
    const std::vector<int> items = {10, 20, 30, 40, 50};
    const std::vector<int> weights = {0, 0, 9};
    // Starts at a value no pick from five items could give, so the -1 below must come from the
    // call.
    int index = 7;
    // Count 2: only the two zero weights are in range, so nothing is picked.
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(items, 2, &weights, index), 0);
    EXPECT_EQ(index, -1);
    // Count 7 (beyond the list) takes all five items; items past the weights weigh 0.
    random->ints = {8};
    // The sums run 0, 0, 9, so draw 8 passes two items and stops at index 2. Items 3 and 4 have no
    // weight and leave the total at 9.
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(items, 7, &weights, index), 30);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(random->intRanges.back(), std::make_pair(0, 9));
    // Fewer weights than items, and more weights than the count.
    const std::vector<int> many = {1, 1, 1, 1, 1, 1, 1};
    random->ints = {2};
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(items, 3, &many, index), 30);
    // Only three of the seven weights count, so the total is 3 and not 7.
    EXPECT_EQ(random->intRanges.back(), std::make_pair(0, 3));
    // Without weights the pick is uniform over the first count items.
    random->ints = {1};
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(items, 4, nullptr, index), 20);
    EXPECT_EQ(random->intRanges.back(), std::make_pair(0, 4));
    // No items, or a count of 0.
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(std::vector<int>{}, -1, &weights, index), 0);
    // The returned 0 could also be an item's value; the index of -1 is what marks a call without a
    // pick.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GameUtil::WeightedRandomIndexed(items, 0, nullptr, index), 0);
    EXPECT_EQ(index, -1);

    random->ints = {4};
    // Draw 4 is past the first weight of 3 and below 3 + 5 = 8, so the second item comes back.
    EXPECT_EQ(GameUtil::WeightedRandomOfFirst(items, 2, std::vector<int>{3, 5}), 20);
    const std::vector<std::string> names = {"a", "b"};
    random->ints = {0};
    // A sum of 0 does not exceed a draw of 0, so even the smallest draw skips a leading item of
    // weight 0.
    EXPECT_EQ(GameUtil::WeightedRandom(names, {0, 1}), "b");
}

TEST_F(GameUtilRandomTest, RangePickDrawsInsideTheChosenBandWithBothEnds) {
    const std::vector<int> bounds = {0, 10, 20};
    random->ints = {1, 3};  // band 1 (weights 1, 1, 1), then 10 + 3
    EXPECT_EQ(GameUtil::WeightedRandomInRange(bounds, {1, 1, 1}), 13.0f);
    // Band 1 runs from bounds[1] to bounds[2]. The 21 is 20 + 1, because an int draw excludes its
    // upper bound and 20 has to stay reachable.
    EXPECT_EQ(random->intRanges.back(), std::make_pair(10, 21));
    random->ints = {2};  // the last bound is returned as it is
    EXPECT_EQ(GameUtil::WeightedRandomInRange(bounds, {1, 1, 1}), 20.0f);
    // Two draws for the first call and one for the second: nothing more is drawn once the last
    // bound is chosen.
    EXPECT_EQ(random->intRanges.size(), 3u);
    // The scripted 0 is used up by a draw for the band even though the weights total 0; the 4 is
    // then the offset inside the band.
    random->ints = {0, 4};  // all weights 0: no pick, the band is [0, bounds[0]]
    EXPECT_EQ(GameUtil::WeightedRandomInRange({5, 9}, {0, 0}), 4.0f);
    EXPECT_EQ(random->intRanges.back(), std::make_pair(0, 6));
    EXPECT_EQ(GameUtil::WeightedRandomInRange({}, {1}), 0.0f);
}

TEST_F(GameUtilRandomTest, ShuffleSwapsEachPositionWithOneDrawnFromTheWholeList) {
    std::vector<char> items = {'a', 'b', 'c', 'd'};
    random->ints = {3, 1, 0, 3};
    GameUtil::Shuffle(items);
    // i0<->3: d b c a; i1 stays; i2<->0: c b d a; i3 stays.
    EXPECT_EQ(items, (std::vector<char>{'c', 'b', 'd', 'a'}));
    // The range stays the same for each position. A shuffle that narrows its range as it goes
    // would fail here.
    for (const auto& range : random->intRanges) EXPECT_EQ(range, std::make_pair(0, 4));
}

TEST_F(GameUtilRandomTest, RandomSubsetKeepsSourceOrder) {
    const std::vector<int> source = {1, 2, 3, 4, 5};
    // Old content, to show that the helper replaces the target and does not append to it.
    std::vector<int> target = {9, 9};
    random->ints = {1, 3};  // remove index 1 (2), then index 3 of [1 3 4 5] (5)
    GameUtil::RandomSubset(source, target, 3);
    EXPECT_EQ(target, (std::vector<int>{1, 3, 4}));
    GameUtil::RandomSubset(source, target, 0);
    EXPECT_TRUE(target.empty());
    GameUtil::RandomSubset(source, target, 9);
    EXPECT_EQ(target, source);
}

TEST_F(GameUtilRandomTest, VectorsDrawTheirCoordinatesInOrder) {
    // One float draw each for x, y and z; another order would swap the coordinates.
    random->floats = {0.25f, -0.5f, 1.0f};
    const engine::Vector3 v = GameUtil::RandomVector3(-1, 1);
    EXPECT_EQ(v, engine::Vector3(0.25f, -0.5f, 1.0f));
    random->floats = {0.0f};
    // The single draw is an angle in radians over a full turn, and angle 0 gives the vector (1,
    // 0).
    const engine::Vector2 u = GameUtil::RandomUnitVector2();
    EXPECT_FLOAT_EQ(u.x, 1.0f);
    EXPECT_FLOAT_EQ(u.y, 0.0f);
    EXPECT_EQ(random->floatRanges.back(), std::make_pair(0.0f, 6.2831855f));
}

TEST(GameUtilMergeSameProps, MergesByTypeInFirstSeenOrder) {
    std::vector<PropConfig> list = {{PropType::Coin, 100}, {PropType::Life, 1}, {PropType::Coin, 50}};
    GameUtil::MergeSameProps(list);
    EXPECT_EQ(list, (std::vector<PropConfig>{{PropType::Coin, 150}, {PropType::Life, 1}}));

    // Equal types are not neighbours here, so comparing adjacent rows would not be enough: Prop2
    // adds up to 1 + 2 + 3 = 6 and Coin to 5 + 5 = 10, each at the place of its first row.
    list = {{PropType::Prop2, 1}, {PropType::Coin, 5}, {PropType::Prop2, 2}, {PropType::Life, 1},
            {PropType::Coin, 5}, {PropType::Prop2, 3}};
    GameUtil::MergeSameProps(list);
    EXPECT_EQ(list, (std::vector<PropConfig>{{PropType::Prop2, 6}, {PropType::Coin, 10}, {PropType::Life, 1}}));
}

TEST(GameRandomTest, SeededDrawsRepeatAndKeepToTheirRanges) {
    // With no source installed the draws come from the generator that Seed controls.
    game::ScopedRandomSource guard(nullptr);
    GameRandom::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(GameRandom::Range(0, 1000));
    GameRandom::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GameRandom::Range(0, 1000), first[static_cast<size_t>(i)]);

    std::set<int> seen;
    // Enough draws that each of the four values -2 to 1 turns up, which the size check below
    // needs. The seed is fixed, so the outcome repeats from run to run.
    for (int i = 0; i < 2000; ++i) {
        const int v = GameRandom::Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);  // the upper bound is excluded
        seen.insert(v);
        const float f = GameRandom::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        // A float draw is allowed to touch its upper bound, unlike an int draw.
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty int range gives back its lower bound.
    EXPECT_EQ(GameRandom::Range(5, 5), 5);
    EXPECT_EQ(GameRandom::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
