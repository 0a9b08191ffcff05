// The tray: insertion after twins, the shift of the items behind, the merge once nothing of a
// triple flies, the bounce off a full tray, the flight and shift timings, the elimination timings,
// special items, the goal events and the danger light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/core/ZEventSystem.h"
#include "game/match/MatchEntity.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

constexpr const char* kApple = "family_apple_red";
constexpr const char* kCherry = "family_cherry_red";
constexpr const char* kCup = "family_cup_blue";
// Seven different kinds, as many as the tray has slots, so one of each fills it without forming a
// triple. The first two are the goal kinds of the fixture's level.
const std::vector<std::string> kKinds{kApple,  kCherry, kCup, "family_block_blue", "family_donut_pink",
                                      "family_banana_yellow", "family_carrot_orange"};

class TrayTest : public MatchTest {
protected:
    TrayTest() {
        Mgr().EnterGameScene(true);
        std::vector<LevelEntityInfo> items;
        // Starts at 2 because apple and cherry are already in as goals. The board then holds 3
        // apples, 6 cherries and 3 of each of the other five kinds, 24 items in all.
        for (size_t i = 2; i < kKinds.size(); ++i) items.push_back({kKinds[i], 3});
        Mgr().StartTryLevel(MakeLevel(9, {{kApple, 3}, {kCherry, 6}}, items), 0);
        EXPECT_TRUE(StepUntilSettled(20.0)) << "the heap did not come to rest";
        // The handler is registered under this fixture's address and captures it, so the
        // destructor has to unregister it with the same key before the object goes away.
        ZEventSystem::Regist(ZEventType::OnRemoveGoals, this, ZeventHandler(this, [this](const engine::Args& args) {
                                 removed.push_back(args.GetString(0));
                             }));
    }
    ~TrayTest() override { ZEventSystem::UnRegist(ZEventType::OnRemoveGoals, this); }

    // One entry for each slot from left to right, with an empty string for a free slot, so a
    // comparison also catches gaps.
    std::vector<std::string> TrayKinds() {
        std::vector<std::string> kinds;
        for (int i = 0; i < MatchBoard::SlotCount; ++i)
            kinds.push_back(Mgr().GetSlot(i) ? Mgr().GetSlot(i)->EntityName : "");
        return kinds;
    }
    // Steps frame by frame until the condition holds; the seconds it took, or -1.
    template <class F>
    double SecondsUntil(F condition, double limit = 3.0) {
        // The condition is tested before the first step, so one that already holds gives 0 and not
        // a frame's length.
        for (double t = 0; t <= limit; t += app.FrameSeconds()) {
            if (condition()) return t;
            app.Step();
        }
        return -1;
    }

    std::vector<std::string> removed;
};

TEST_F(TrayTest, NewItemGoesAfterItsTwinsAndMergesOnlyAfterLanding) {
    // The waits between the taps are longer than the 0.425 s flight, so the tray is at rest before
    // the third apple comes.
    MatchEntity* a1 = Tap(kApple);
    app.StepSeconds(0.6);
    MatchEntity* a2 = Tap(kApple);
    MatchEntity* b = Tap(kCherry);
    MatchEntity* c = Tap(kCup);
    app.StepSeconds(0.8);
    ASSERT_EQ(TrayKinds(), (std::vector<std::string>{kApple, kApple, kCherry, kCup, "", "", ""}));

    // The third apple takes slot 2 behind its twins, which moves the cherry from 2 to 3 and the
    // cup from 3 to 4. SlotIndex changes within the call, while ShowSlotIndex follows as the item
    // walks there.
    MatchEntity* a3 = Tap(kApple);
    EXPECT_EQ(a3->SlotIndex, 2);
    EXPECT_EQ(b->SlotIndex, 3);
    EXPECT_EQ(c->SlotIndex, 4);
    EXPECT_TRUE(a1->IsElimnating && a2->IsElimnating && a3->IsElimnating) << "marked at once";
    EXPECT_EQ(Mgr().PendingEliminations(), 0) << "no merge while the third one flies";
    // Long enough for a shift step of 0.12 s, but still short of the landing, so the neighbours
    // have moved while the triple is unmerged.
    app.StepSeconds(0.3);
    EXPECT_EQ(b->ShowSlotIndex, 3) << "the items behind step right";
    EXPECT_EQ(c->ShowSlotIndex, 4);
    EXPECT_EQ(Mgr().PendingEliminations(), 0);
    EXPECT_EQ(Mgr().CountUsedSlots(), 5);

    // 0.3 + 0.15 = 0.45 s after the tap, just past the landing.
    app.StepSeconds(0.15);
    EXPECT_EQ(Mgr().PendingEliminations(), 1) << "merged after the landing at 0.425 s";
    EXPECT_TRUE(host.effects.empty()) << "the burst comes with the pop, not the merge";
    // Five used slots less the three of the triple. The cherry and the cup remain in 3 and 4 until
    // the shift brings them to 0 and 1.
    EXPECT_EQ(Mgr().CountUsedSlots(), 2) << "the triple's slots are cleared at once";
    app.StepSeconds(1.2);
    EXPECT_EQ(host.effects, std::vector<PrefabName>{PrefabName::EFFECT_ENTITY_ELIMINATE}) << "one burst a triple";
    EXPECT_EQ(TrayKinds(), (std::vector<std::string>{kCherry, kCup, "", "", "", "", ""}));
    EXPECT_EQ(b->ShowSlotIndex, 0);
    EXPECT_EQ(removed, std::vector<std::string>{kApple}) << "the apple goal reached 0";
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 0);
    // Six cherries were wanted and one was tapped. The goal falls when an item enters the tray,
    // not when it merges.
    EXPECT_EQ(Mgr().GetGoalCount(kCherry), 5);
}

// BusyCount drops to 0 at the landing while IsFlying() stays true through the bounce. A shift that
// waited for IsFlying() to end would leave the apple standing in the way of the new cherry.
TEST_F(TrayTest, AnItemInItsLandingBounceStillMakesRoom) {
    Tap(kCherry);
    app.StepSeconds(0.6);
    MatchEntity* apple = Tap(kApple);
    ASSERT_GE(SecondsUntil([&] { return apple->BusyCount == 0; }), 0) << "the apple lands";
    ASSERT_TRUE(apple->IsFlying()) << "and bounces";
    Tap(kCherry);  // goes beside its twin, pushing the apple one slot right
    EXPECT_EQ(apple->SlotIndex, 2);
    // The new cherry needs 0.425 s, so at 0.3 s the apple's move cannot have been set off by that
    // landing.
    app.StepSeconds(0.3);  // before the new cherry lands
    EXPECT_EQ(apple->ShowSlotIndex, 2) << "the apple walks at once instead of waiting for the next move";
}

TEST_F(TrayTest, FullTrayBouncesTheItemBack) {
    // No two of these kinds are alike, so nothing merges and all seven slots stay taken.
    for (const std::string& kind : kKinds) Tap(kind);
    app.StepSeconds(0.8);
    ASSERT_EQ(Mgr().CountUsedSlots(), 7);
    MatchEntity* extra = Board(kApple);
    const size_t boardBefore = Mgr().BoardEntities().size();
    // A refusal returns false and leaves the item's slot, the board and the goals as they were; a
    // null item is refused in the same way.
    EXPECT_FALSE(Mgr().PutEntityInSlot(extra));
    EXPECT_FALSE(Mgr().PutEntityInSlot(nullptr));
    EXPECT_EQ(extra->SlotIndex, -1);
    EXPECT_EQ(Mgr().BoardEntities().size(), boardBefore) << "it stays on the board";
    // The goal was 3 and the apple already in the tray took one off; the refused apple would have
    // made it 1.
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 2) << "a bounce takes nothing off the goal";
    EXPECT_FALSE(Mgr().HasPendingMatch());
}

// A push in mid-air changes the target but does not restart the flight. The cherry heads for slot
// 1, and 0.1 s later the second apple takes that slot and sends it on to 2.
TEST_F(TrayTest, FlightLandsAt0425AlsoWhenRetargetedMidAir) {
    Tap(kApple);
    app.StepSeconds(0.6);
    MatchEntity* flying = Tap(kCherry);
    ASSERT_EQ(flying->SlotIndex, 1);
    app.StepSeconds(0.1);
    Tap(kApple);
    EXPECT_EQ(flying->SlotIndex, 2) << "pushed right while in the air";
    EXPECT_EQ(flying->ShowSlotIndex, 1);
    const double landed = SecondsUntil([&] { return flying->ShowSlotIndex == 2; });
    // The 0.1 s flown before the push is added to the time measured after it, so a restarted
    // flight would show up as about 0.525 s.
    EXPECT_NEAR(0.1 + landed, MatchEntity::FlySeconds, 0.04);
    // Lets the landing bounce die out, so that the position can be compared with the slot itself.
    app.StepSeconds(0.4);
    const engine::Vector3 at = flying->transform()->LocalPosition();
    const engine::Vector3 slot = Mgr().GetSlotLocalPosition(flying, 2);
    EXPECT_NEAR(at.x, slot.x, 1e-3);
    EXPECT_NEAR(at.y, slot.y, 1e-3);
    EXPECT_NEAR(at.z, slot.z, 1e-3);
    EXPECT_EQ(flying->BusyCount, 0);
}

// The axis with the largest turn sets the time: from (5, 0, 0) to (350, 0, 40) x turns 15 degrees
// and z 40, so 40 * 0.002125 = 0.085 s. The chosen angle may leave 0 to 360 to keep the turn
// short: 350 to 10 goes on to 370, a turn of 20 degrees. A start of -10 counts as 350, which is
// why its target 0 becomes 360, and the tie at 180 goes upwards.
TEST(MatchEntityRotation, TakesTheNearestTurnAt0002125SecondsPerDegree) {
    struct Case {
        engine::Vector3 current, target;
        float seconds, chosenX;
    };
    for (const Case& c : {Case{{0, 0, 0}, {10, 0, 0}, 0.02125f, 10},
                          Case{{180, 0, 0}, {0, 0, 0}, 0.3825f, 360},
                          Case{{350, 0, 0}, {10, 0, 0}, 0.0425f, 370},
                          Case{{-10, 0, 0}, {0, 0, 0}, 0.02125f, 360},
                          Case{{5, 0, 0}, {350, 0, 40}, 0.085f, -10}}) {
        engine::Vector3 chosen;
        EXPECT_NEAR(MatchEntity::RotationSeconds(c.current, c.target, &chosen), c.seconds, 1e-5) << c.current.x;
        EXPECT_FLOAT_EQ(chosen.x, c.chosenX) << c.current.x;
    }
}

TEST_F(TrayTest, TripleEliminationTimingsAndTheShiftThatFollows) {
    Tap(kApple);
    app.StepSeconds(0.6);
    Tap(kApple);
    MatchEntity* b = Tap(kCherry);
    MatchEntity* c = Tap(kCup);
    app.StepSeconds(0.8);
    // The first two are taken from their slots before the last tap, because the merge clears those
    // slots.
    std::array<MatchEntity*, 3> triple{Mgr().GetSlot(0), Mgr().GetSlot(1), nullptr};
    triple[2] = Tap(kApple);
    // The three items are destroyed while the loop below still looks at them, so it goes through
    // weak references, which turn null.
    std::array<engine::WeakRef<MatchEntity>, 3> refs{triple[0], triple[1], triple[2]};
    ASSERT_GE(SecondsUntil([&] { return Mgr().PendingEliminations() == 1; }), 0);

    // From the merge on: when each one first sinks, when EndElimination runs, when they are gone.
    std::array<double, 3> sinks{-1, -1, -1};
    // The height at which each one rests over its slot. An item counts as sinking once it is more
    // than 1e-4 below that.
    std::array<double, 3> rest{};
    for (int i = 0; i < 3; ++i) rest[static_cast<size_t>(i)] = Mgr().GetSlotLocalPosition(triple[static_cast<size_t>(i)], i).y;
    // -1 means not seen yet. Each moment is written once, at the first frame that shows it, so
    // later frames cannot overwrite it.
    double ended = -1, firstGone = -1, shiftStarted = -1, bHome = -1, cHome = -1;
    for (double t = 0; t < 1.5; t += app.FrameSeconds()) {
        for (size_t i = 0; i < 3; ++i)
            if (MatchEntity* e = refs[i].Get(); e && sinks[i] < 0 && e->transform()->LocalPosition().y < rest[i] - 1e-4)
                sinks[i] = t;
        if (ended < 0 && Mgr().PendingEliminations() == 0) ended = t;
        // Just the middle and the right one are watched here, since the left one is shown to the
        // end and goes later.
        if (firstGone < 0 && (!refs[1].Get() || !refs[2].Get())) firstGone = t;
        if (shiftStarted < 0 && b->SlotIndex == 0) shiftStarted = t;
        // Home once the last step has carried it over its slot (the small bounce follows).
        const auto over = [this](MatchEntity* e, int slot) {
            // ShowSlotIndex alone is not enough, as the item may still be on its way, so x has to
            // match the slot too.
            return e->ShowSlotIndex == slot && std::fabs(e->transform()->LocalPosition().x - Mgr().GetSlotLocalPosition(e, slot).x) < 1e-3f;
        };
        if (bHome < 0 && shiftStarted >= 0 && over(b, 0)) bHome = t;
        if (cHome < 0 && shiftStarted >= 0 && over(c, 1)) cHome = t;
        app.Step();
    }
    // Events are noticed at frame boundaries, so the tolerances below are given in frames.
    const double frame = app.FrameSeconds();
    EXPECT_LT(sinks[0], sinks[2]) << "left before right";
    EXPECT_LT(sinks[2], sinks[1]) << "right before middle";
    // The sinks start 0.03 s apart in the order left, right, middle, which puts the middle one
    // 0.06 s after the left.
    EXPECT_NEAR(sinks[2] - sinks[0], 0.03, frame + 1e-3);
    EXPECT_NEAR(sinks[1] - sinks[0], 0.06, frame + 1e-3);
    EXPECT_NEAR(ended, 0.41, 2 * frame);
    EXPECT_NEAR(firstGone, 0.46, 2 * frame) << "the two not shown go when the sequence completes";
    EXPECT_FALSE(refs[0].Get() || refs[1].Get() || refs[2].Get()) << "the shown one pops after them";
    // The shift waits for the elimination to end, so both are seen within a frame of each other.
    EXPECT_NEAR(shiftStarted, ended, frame);
    // Three steps of 0.12 s each; the second item starts 0.05 s later.
    EXPECT_NEAR(bHome - shiftStarted, 3 * MatchEntity::ShiftStepSeconds, 4 * frame);
    EXPECT_NEAR(cHome - bHome, MatchMgr::SlotStagger, 2 * frame);
}

// The special item has the apples' kind and lands right beside two of them, the one arrangement
// that would make a triple if its special type were ignored.
TEST_F(TrayTest, SpecialItemGoesAloneAndNeverJoinsATriple) {
    Tap(kApple);
    Tap(kApple);
    app.StepSeconds(0.6);
    MatchEntity* special = Mgr().SpawnExtraEntity(kApple, EntitySpecialType::Lighting);
    ASSERT_TRUE(StepUntilSettled(10.0));
    engine::WeakRef<MatchEntity> ref = special;
    ASSERT_TRUE(Mgr().PutEntityInSlot(special));
    EXPECT_EQ(special->SlotIndex, 2);
    // The special item counts as a pending match of its own, although the two apples beside it are
    // not marked.
    EXPECT_TRUE(Mgr().HasPendingMatch());
    app.StepSeconds(1.0);
    EXPECT_FALSE(ref.Get()) << "removed on its own once it landed";
    EXPECT_EQ(TrayKinds(), (std::vector<std::string>{kApple, kApple, "", "", "", "", ""}));
    EXPECT_FALSE(Mgr().GetSlot(0)->IsElimnating);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), AudioName::SOUND_COMBO_1), 1);
}

TEST_F(TrayTest, RemoveGoalsOnlyForAKindWhoseGoalReachedZero) {
    for (int i = 0; i < 3; ++i) Tap(kCherry);
    app.StepSeconds(1.2);
    EXPECT_EQ(Mgr().CountUsedSlots(), 0) << "the cherries merged";
    // Six wanted less three merged leaves 3, so no goal event is due. Cups are no goal of this
    // level, and their merge still sends the event.
    EXPECT_EQ(Mgr().GetGoalCount(kCherry), 3);
    EXPECT_TRUE(removed.empty()) << "three cherries are still wanted";
    for (int i = 0; i < 3; ++i) Tap(kCup);
    app.StepSeconds(1.2);
    EXPECT_EQ(removed, std::vector<std::string>{kCup}) << "a kind without a goal counts 0";
}

TEST_F(TrayTest, DangerLightAboveFiveSlotsOnceNothingFlies) {
    // Six different kinds give six used slots without a merge, one above the limit of five.
    for (size_t i = 0; i < 6; ++i) Tap(kKinds[i]);
    app.Step();
    EXPECT_FALSE(Mgr().IsDangerLightOn()) << "six used but still flying";
    app.StepSeconds(0.8);
    EXPECT_TRUE(Mgr().IsDangerLightOn());
    const auto& materials = Mgr().Board().GetSlotMaterials();
    ASSERT_EQ(materials.size(), 7u);
    // Slot 6 is the empty one, so the warning texture reaches the whole tray and not just the used
    // slots.
    EXPECT_EQ(materials[6]->GetTexture("_LightTex"), "GAMESLOTWARN");
    // Emptying the last used slot brings the count from six to five, where the light goes out and
    // the slot gets back the texture of its own layout.
    Mgr().ClearSlot(5, true);
    Mgr().CompactAndAnimate(true);
    app.Step();
    EXPECT_FALSE(Mgr().IsDangerLightOn()) << "five used";
    EXPECT_EQ(materials[6]->GetTexture("_LightTex"), std::string(MatchBoard::SlotLayouts()[6].LightTexture));
}

TEST_F(TrayTest, SettledMeansAMeasuredSmallStep) {
    MatchEntity* fresh = Mgr().SpawnExtraEntity(kCup, EntitySpecialType::Normal);
    // -1 marks a step that has not been measured. It is below the settled limit too, so
    // IsSettled() has to rule it out, or a freshly spawned item would pass as resting.
    EXPECT_FLOAT_EQ(fresh->StepDeltaY(), -1.0f);
    EXPECT_FALSE(fresh->IsSettled());
    EXPECT_FALSE(Mgr().IsBoardSettled()) << "an unmeasured item counts as moving";
    EXPECT_TRUE(StepUntilSettled(10.0));
    EXPECT_GE(fresh->StepDeltaY(), 0.0f);
    EXPECT_LT(fresh->StepDeltaY(), MatchEntity::SettledStepDelta);
}

}  // namespace
}  // namespace game::testing
