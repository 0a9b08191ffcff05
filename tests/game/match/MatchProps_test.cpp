// Props, pre-level boosters and special items: the hint's pick, the return to the board, the
// shake cool-down, the freeze, lightning and its pick order, special items leaving the tray, the
// crown extras, granted props and the prop unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ActionWrapper.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/match/MatchEntity.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// These strings are the ids looked up in the entity table. kPlum is defined by the rows that
// CatalogueWithSpecials adds, so it is usable only in tests built on PropsTest.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCherry = "family_cherry_red";
constexpr const char* kCup = "family_cup_blue";
constexpr const char* kBlock = "family_block_blue";
constexpr const char* kDonut = "family_donut_pink";
constexpr const char* kBanana = "family_banana_yellow";
constexpr const char* kCarrot = "family_carrot_orange";
constexpr const char* kPlum = "family_plum_purple";

// Records the windows opened with arguments, keeps each open for a few frames and logs, in
// order, their openings, their closings and the sounds played.
class PropHost : public RecordingHost {
public:
    // The arguments are kept by value, so a test can read them, or run a callback held in them,
    // long after the call that opened the window has returned.
    struct Opened {
        MatchWindow window;
        engine::Args args;
    };
    // Both vectors are held by reference. The fixture hands ownership of this host to MatchHost,
    // yet still reads the records from its own members.
    PropHost(HostCalls& calls, std::vector<Opened>& opened, std::vector<std::string>& log)
        : RecordingHost(calls), opened_(opened), log_(log) {}

    // Opening again puts the countdown back to OpenFrames. The base class is not called, so a
    // window opened with arguments shows up in opened_ and log_ rather than through RecordingHost.
    bool OpenWindowWith(MatchWindow window, const engine::Args& args) override {
        opened_.push_back({window, args});
        framesLeft_[window] = OpenFrames;
        log_.push_back("open " + std::to_string(static_cast<int>(window)));
        return true;
    }
    // The countdown runs per query, not per frame: code that polls once a frame sees five frames
    // open. The sixth query logs the closing, forgets the window and returns false; from then on
    // the base class answers for it.
    bool IsWindowOpen(MatchWindow window) override {
        auto it = framesLeft_.find(window);
        if (it == framesLeft_.end()) return RecordingHost::IsWindowOpen(window);
        if (it->second-- > 0) return true;
        framesLeft_.erase(it);
        log_.push_back("closed " + std::to_string(static_cast<int>(window)));
        return false;
    }
    // The base call must stay, because the Sounds helper counts from host.sounds. The extra log
    // entry puts the sound in order with the window openings and closings.
    void PlaySound(AudioName name, float guard) override {
        RecordingHost::PlaySound(name, guard);
        log_.push_back(EnumName(name));
    }
    // Each effect is counted, but only the two lightning effects have their tilt and lifetime
    // checked, so other effects may use other values. The base class is not called.
    void PlayEffect(PrefabName name, engine::Vector3 /*position*/, engine::Vector3 euler, float seconds) override {
        ++effects[name];
        if (name != PrefabName::EFFECT_LIGHTING && name != PrefabName::EFFECT_LIGHTING_HIT) return;
        EXPECT_FLOAT_EQ(euler.x, 75.0f);
        EXPECT_FLOAT_EQ(seconds, 2.0f);
    }

    static constexpr int OpenFrames = 5;
    std::map<PrefabName, int> effects;

private:
    std::vector<Opened>& opened_;
    std::vector<std::string>& log_;
    // Holds a window only from its opening until the query that reports it closed; a missing entry
    // means the base class decides.
    std::map<MatchWindow, int> framesLeft_;
};

// The test catalogue with one more plain kind and the two special families of the crown extras.
std::string CatalogueWithSpecials() {
    // The rows go in just before the bracket that closes the entity array, and they start with a
    // comma, so the array must already hold an entry. If the table's layout changes and the marker
    // is not found, insert throws std::out_of_range instead of building a wrong table.
    std::string table = TestEntityTable();
    const std::string rows =
        R"(,{"id":"family_plum_purple","Type":1,"Tags":["red"],"Shape":"sphere","Color":"#7B2CBF","Size":[0.6]})"
        R"(,{"id":"family_lightning_blue","Type":0,"Tags":["blue"],"Shape":"cone","Color":"#4895EF","Size":[0.5,0.8,0.5]})"
        R"(,{"id":"family_countdown","Type":0,"Tags":["pink"],"Shape":"cylinder","Color":"#F72585","Size":[0.7,0.25,0.7]})";
    table.insert(table.find("],\"Tags\""), rows);
    return table;
}

// Runs the props against a PropHost and the extended catalogue. A typical test calls StartLevel,
// fills the tray with TapAll, uses a prop through Mgr(), then compares tray, board, goals and
// recorded calls. Waits between the steps matter, since items fly, dissolve and clear over several
// frames.
class PropsTest : public MatchTest {
protected:
    PropsTest() {
        WriteAsset("Configs/Entity.json", CatalogueWithSpecials());
        // The raw pointer is taken before the move, because owned is empty afterwards and the
        // tests still need the effect counts.
        auto owned = std::make_unique<PropHost>(host, opened, log);
        propHost = owned.get();
        MatchHost::Install(std::move(owned));
    }
    // The handlers capture this, so they must be gone before the fixture is. The calls also run
    // for tests that never registered a handler.
    ~PropsTest() override {
        ZEventSystem::UnRegist(ZEventType::OnShowFreezeTime, this);
        ZEventSystem::UnRegist(ZEventType::OnGameCollectEntity, this);
    }
    // Called by the tests that need it, so each one chooses the moment from which events count.
    void ListenToFreezeAndCollect() {
        ZEventSystem::Regist(ZEventType::OnShowFreezeTime, this,
                             ZeventHandler(this, [this](const engine::Args& args) { freezeShown.push_back(args.GetBool(0)); }));
        ZEventSystem::Regist(ZEventType::OnGameCollectEntity, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++collectEvents; }));
    }

    // A try level of the given goals and items, played until the heap has come to rest.
    void StartLevel(std::vector<LevelEntityInfo> targets, std::vector<LevelEntityInfo> items) {
        Mgr().EnterGameScene(true);
        Mgr().StartTryLevel(MakeLevel(9, std::move(targets), std::move(items)), 0);
        // A failed ASSERT in a helper leaves only the helper. The test body goes on with an
        // unsettled heap, so later failures in the same test may just follow from this one.
        ASSERT_TRUE(StepUntilSettled(20.0)) << "the heap did not come to rest";
    }
    // The 0.8 s pass once, after the last tap, not between taps.
    void TapAll(const std::vector<std::string>& kinds) {
        for (const std::string& kind : kinds) Tap(kind);
        app.StepSeconds(0.8);
    }
    // Gives one entry per slot, with an empty string for a free one, so a comparison checks
    // positions as well as kinds.
    std::vector<std::string> TrayKinds() {
        std::vector<std::string> kinds;
        for (int i = 0; i < MatchBoard::SlotCount; ++i)
            kinds.push_back(Mgr().GetSlot(i) ? Mgr().GetSlot(i)->EntityName : "");
        return kinds;
    }
    // Items in the tray are not counted: three cherries in slots and none in the heap give 0.
    int CountOnBoard(const std::string& kind) {
        const std::vector<MatchEntity*> board = Mgr().BoardEntities();
        return static_cast<int>(std::count_if(board.begin(), board.end(), [&](const MatchEntity* e) { return e->EntityName == kind; }));
    }
    int Sounds(AudioName name) const { return static_cast<int>(std::count(host.sounds.begin(), host.sounds.end(), name)); }

    PropHost* propHost = nullptr;
    std::vector<PropHost::Opened> opened;
    std::vector<std::string> log;
    std::vector<bool> freezeShown;
    int collectEvents = 0;
};

// ---- Lightning's pick order (pure) ----

TEST(LightningPick, ExposedKindsFirstToppedUpFromTheHidden) {
    using Pick = MatchMgr::LightningPick;
    // A pick pairs a flag with an index: {true, 5} is entry 5 of exposed, {false, 2} is entry 2 of
    // hidden. triples is the number of rounds, each striking up to three items of one kind.
    struct Case {
        const char* name;
        std::vector<std::string> exposed, hidden;
        int triples;
        std::vector<Pick> picks;
    };
    // In the re-sorting case A leads with four exposed, so round one takes 3, 2 and 1. That leaves
    // one A against two B, so round two takes B at 5 and 4 and fills up with the hidden B at 0. In
    // the tie case A wins by coming first, and its two missing items come from hidden 2 and 1.
    const std::vector<Case> cases = {
        {"most exposed kind, from the list's end", {"A", "B", "B", "A", "B", "B"}, {}, 1,
         {{true, 5}, {true, 4}, {true, 2}}},
        {"a tie goes to the first kind", {"A", "B"}, {"B", "A", "A"}, 1, {{true, 0}, {false, 2}, {false, 1}}},
        {"no exposed: a hidden kind of three or more", {}, {"C", "D", "D", "D", "D"}, 1,
         {{false, 4}, {false, 3}, {false, 2}}},
        {"no exposed and no hidden triple: nothing", {}, {"C", "C", "D", "D"}, 2, {}},
        {"short kinds strike what there is", {"A"}, {}, 2, {{true, 0}}},
        {"rounds re-sort by what is left", {"A", "A", "A", "A", "B", "B"}, {"B"}, 2,
         {{true, 3}, {true, 2}, {true, 1}, {true, 5}, {true, 4}, {false, 0}}},
        {"a round taking the last exposed one falls back to the hidden", {"A", "A", "A"}, {"C", "C", "C"}, 2,
         {{true, 2}, {true, 1}, {true, 0}, {false, 2}, {false, 1}, {false, 0}}},
    };
    // The comparison includes the order of the picks, which is the order the strikes are expected
    // in, not just the set of items.
    for (const Case& c : cases) EXPECT_EQ(MatchMgr::PickLightningStrikes(c.exposed, c.hidden, c.triples), c.picks) << c.name;
}

// ---- Hint ----

TEST_F(PropsTest, HintCompletesTheGoalThatNeedsFewestItemsThatFit) {
    // The goal of 6 apples drops to 5 with the one tapped. The four other kinds are singles that
    // fill the tray without completing anything.
    StartLevel({{kApple, 6}, {kCherry, 3}}, {{kCup, 3}, {kBlock, 3}, {kDonut, 3}, {kBanana, 3}});
    TapAll({kApple, kCup, kBlock, kDonut, kBanana});
    ASSERT_EQ(Mgr().GetGoalCount(kApple), 5);
    ASSERT_EQ(Mgr().CountUsedSlots(), 5);

    // Apple needs 5 mod 3 = 2, cherry 3; only two slots are free.
    EXPECT_TRUE(Mgr().UseHintProp());
    // The two new apples join the one in slot 0 and push the other four kinds right: 1 + 2 + 4
    // fills all seven slots. No frame has run since the hint, so the finished triple is still
    // there to be seen.
    EXPECT_EQ(TrayKinds(), (std::vector<std::string>{kApple, kApple, kApple, kCup, kBlock, kDonut, kBanana}));
    // The goal falls as soon as the items are chosen, from 5 to 3, without waiting for them to
    // arrive or clear.
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 3);
    EXPECT_EQ(Mgr().GetGoalCount(kCherry), 3);
    // A hint restarts the idle clock just as a tap does.
    EXPECT_EQ(Mgr().SinceLastTap(), 0.0f);
}

TEST_F(PropsTest, HintWithGoalsMetCompletesTheTrayKindNearestATriple) {
    StartLevel({{kApple, 3}}, {{kCherry, 3}, {kCup, 3}, {kBlock, 3}, {kDonut, 3}, {kBanana, 3}, {kCarrot, 3}, {kPlum, 3}});
    // Meeting the only goal first is what sends the hint to its other rule, where it looks at the
    // kinds in the tray.
    TapAll({kApple, kApple, kApple});
    app.StepSeconds(1.0);
    ASSERT_EQ(Mgr().GetGoalCount(""), 0);
    ASSERT_EQ(Mgr().CountUsedSlots(), 0);

    // The cup goes in first on purpose: it needs two more and the cherries one, so a hint that
    // just took the first slot would fail here.
    TapAll({kCup, kCherry, kCherry});
    ASSERT_EQ(TrayKinds(), (std::vector<std::string>{kCup, kCherry, kCherry, "", "", "", ""}));
    EXPECT_TRUE(Mgr().UseHintProp());
    EXPECT_EQ(TrayKinds(), (std::vector<std::string>{kCup, kCherry, kCherry, kCherry, "", "", ""})) << "one cherry";
    EXPECT_EQ(CountOnBoard(kCherry), 0);
    app.StepSeconds(1.5);

    // One free slot: every tray kind needs two, so the hint is refused and nothing moves.
    TapAll({kBlock, kDonut, kBanana, kCarrot, kPlum});
    ASSERT_EQ(Mgr().CountUsedSlots(), 6);
    // Tray and board are both captured, so a refused hint that had already moved something would
    // be noticed.
    const std::vector<std::string> before = TrayKinds();
    const size_t boardBefore = Mgr().BoardEntities().size();
    EXPECT_FALSE(Mgr().UseHintProp());
    EXPECT_EQ(TrayKinds(), before);
    EXPECT_EQ(Mgr().BoardEntities().size(), boardBefore);
}

// ---- Return to the board ----

TEST_F(PropsTest, ReturnedItemsLandInTheirOwnBandsAboveTheHeapAndRaiseTheirGoals) {
    StartLevel({{kApple, 3}, {kCherry, 3}}, {{kCup, 3}, {kBlock, 3}, {kDonut, 3}, {kBanana, 3}});
    const std::vector<std::string> kinds{kApple, kCherry, kCup, kBlock, kDonut, kBanana};
    TapAll(kinds);
    ASSERT_EQ(TrayKinds(), (std::vector<std::string>{kApple, kCherry, kCup, kBlock, kDonut, kBanana, ""}));

    EXPECT_TRUE(Mgr().ReturnSlotEntity(6)) << "an empty slot returns nothing";
    EXPECT_EQ(Mgr().CountUsedSlots(), 6);
    // Slot 6 is empty, so the last item is the banana in slot 5; the call has to skip free slots
    // at the end.
    MatchEntity* last = Mgr().GetSlot(5);
    EXPECT_TRUE(Mgr().ReturnLastSlotEntity());
    EXPECT_EQ(Mgr().GetSlot(5), nullptr);
    EXPECT_EQ(last->SlotIndex, -1);
    // The flight has to end before the item can go back in the tray, where it restores the six
    // items needed below.
    app.StepSeconds(1.1);
    ASSERT_TRUE(Mgr().PutEntityInSlot(last));
    app.StepSeconds(0.8);
    ASSERT_EQ(Mgr().CountUsedSlots(), 6);

    std::vector<MatchEntity*> returned;
    for (int i = 0; i < 6; ++i) returned.push_back(Mgr().GetSlot(i));
    // The highest item is measured before the return, while the six are still in the tray, as
    // their landing height is checked against it.
    float top = -1000.0f;
    for (const MatchEntity* e : Mgr().BoardEntities()) top = std::max(top, e->transform()->LocalPosition().y);

    // An empty list means every slot. Apple and cherry each go from 2 back to 3.
    EXPECT_TRUE(Mgr().ReturnEntitiesFromSlots({}));
    EXPECT_EQ(Mgr().CountUsedSlots(), 0);
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 3);
    EXPECT_EQ(Mgr().GetGoalCount(kCherry), 3);

    // Each item's position at the frame it rejoins the board.
    std::vector<engine::Vector3> landed(returned.size());
    std::vector<bool> back(returned.size(), false);
    // Stops when all six are back or after 120 frames. Each position is read on the first frame
    // the item is on the board, before gravity has moved it far from its landing point.
    for (int frame = 0; frame < 120 && std::count(back.begin(), back.end(), true) < 6; ++frame) {
        app.Step();
        const std::vector<MatchEntity*> board = Mgr().BoardEntities();
        for (size_t i = 0; i < returned.size(); ++i)
            if (!back[i] && std::find(board.begin(), board.end(), returned[i]) != board.end()) {
                back[i] = true;
                landed[i] = returned[i]->transform()->LocalPosition();
            }
    }
    for (size_t i = 0; i < returned.size(); ++i) {
        ASSERT_TRUE(back[i]) << i;
        // Undoes a grid six columns wide, with x = column - 2.5 and z = row - 3. An item at x =
        // -1.5, z = -2 is in column 1, row 1, so cell 1 * 6 + 1 = 7.
        const int column = static_cast<int>(std::lround(landed[i].x + 2.5f));
        const int row = static_cast<int>(std::lround(landed[i].z + 3.0f));
        const int cell = row * 6 + column;
        // Item i may land in cells 7i to 7i + 5: item 0 in 0 to 5, item 1 in 7 to 12, item 5 in 35
        // to 40. The bands never overlap, so no two items share a cell.
        EXPECT_GE(cell, 7 * static_cast<int>(i)) << i;
        EXPECT_LE(cell, 7 * static_cast<int>(i) + 5) << i;
        EXPECT_NEAR(landed[i].y, top + 1.0f, 0.05f) << i;
        // The body must be dynamic again, or the item would hang in the air above the heap.
        EXPECT_FALSE(returned[i]->GetRigidbody()->IsKinematic()) << i;
        EXPECT_EQ(returned[i]->SlotIndex, -1);
    }
}

TEST_F(PropsTest, ClearingTheBoardDuringAReturnFlightDestroysTheFlyingItems) {
    StartLevel({{kApple, 3}}, {{kCup, 3}, {kBlock, 3}});
    TapAll({kCup, kBlock});
    // A weak reference lets the test see the item destroyed without holding on to it. The block
    // was tapped second, so it sits in slot 1 and is the one returned.
    const engine::WeakRef<MatchEntity> flying = Mgr().GetSlot(1);
    ASSERT_TRUE(flying.Get());
    ASSERT_TRUE(Mgr().ReturnLastSlotEntity());
    app.StepSeconds(0.3);

    // In mid-flight the item has left its slot but has not rejoined the board, so clearing those
    // two alone would miss it. The second that follows gives a leftover landing time to show
    // itself.
    Mgr().ClearBoard();
    app.StepSeconds(1.0);
    EXPECT_TRUE(Mgr().BoardEntities().empty()) << "the landing added nothing";
    EXPECT_EQ(flying.Get(), nullptr);
}

// ---- Shake and freeze ----

TEST_F(PropsTest, ShakePushesEveryItemUpAndCoolsDownFor2Seconds) {
    StartLevel({{kApple, 3}}, {{kCup, 3}, {kBlock, 3}});
    EXPECT_TRUE(Mgr().UseShakeProp());
    app.StepSeconds(0.03);  // one physics step at least
    for (MatchEntity* entity : Mgr().BoardEntities()) EXPECT_GT(entity->GetRigidbody()->Velocity().y, 1.0f) << entity->EntityName;
    EXPECT_EQ(Sounds(AudioName::SOUND_PROP_3), 1);

    // 0.03 + 1.9 = 1.93 s is still inside the cool-down; the further 0.15 s brings it to 2.08 s.
    // The refused call in between must not play the sound.
    app.StepSeconds(1.9);
    EXPECT_FALSE(Mgr().UseShakeProp()) << "within 2 s";
    EXPECT_EQ(Sounds(AudioName::SOUND_PROP_3), 1);
    app.StepSeconds(0.15);
    EXPECT_TRUE(Mgr().UseShakeProp());
    EXPECT_EQ(Sounds(AudioName::SOUND_PROP_3), 2);
}

TEST_F(PropsTest, FreezeOnlyInPlayAndNotTwice) {
    ListenToFreezeAndCollect();
    ASSERT_EQ(Mgr().State(), MatchState::Prepare);
    // A refusal before play must leave no trace: the event list checked at the end holds nothing
    // for it.
    EXPECT_FALSE(Mgr().UseFreezeProp());
    EXPECT_EQ(Mgr().FreezeLeft(), 0.0f);

    StartLevel({{kApple, 3}}, {{kCup, 3}});
    ASSERT_EQ(Mgr().State(), MatchState::Play);
    EXPECT_TRUE(Mgr().UseFreezeProp());
    // Exact equality holds because no frame has run since the freeze began.
    EXPECT_EQ(Mgr().FreezeLeft(), MatchMgr::FreezeSeconds);
    EXPECT_TRUE(Mgr().IsTimerHalted());
    EXPECT_FALSE(Mgr().UseFreezeProp()) << "a freeze runs";
    Mgr().StopFreeze();
    EXPECT_TRUE(Mgr().UseFreezeProp());
    // The three entries are the first freeze, StopFreeze and the second freeze. The refused call
    // adds neither an event nor a sound.
    EXPECT_EQ(freezeShown, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Sounds(AudioName::SOUND_PROP_4), 2);
}

// ---- Lightning ----

TEST_F(PropsTest, LightningBoosterStrikesThreeWholeNonTargetKindsOneBy200Ms) {
    StartLevel({{kApple, 3}}, {{kCherry, 3}, {kCup, 3}, {kBlock, 3}, {kDonut, 3}, {kBanana, 3}, {kCarrot, 3}});
    const std::vector<MatchEntity*> before = Mgr().BoardEntities();
    // The struck items are destroyed during the loop, so weak references track them and their
    // names are copied beforehand.
    std::vector<engine::WeakRef<MatchEntity>> refs(before.begin(), before.end());
    std::vector<std::string> names;
    for (MatchEntity* e : before) names.push_back(e->EntityName);

    Mgr().RunPreProp(PropType::PreProp1);
    EXPECT_EQ(Mgr().BoardEntities().size(), before.size() - 9) << "all struck items leave the board at once";
    // -1 marks an item that still exists. The 3 s loop leaves room for the last strike, which
    // comes 8 * 0.2 = 1.6 s after the first.
    std::vector<double> goneAt(refs.size(), -1);
    for (double t = 0; t < 3.0; t += app.FrameSeconds()) {
        app.Step();
        for (size_t i = 0; i < refs.size(); ++i)
            if (goneAt[i] < 0 && !refs[i].Get()) goneAt[i] = t;
    }
    std::vector<double> times;
    std::map<std::string, int> struck;
    for (size_t i = 0; i < refs.size(); ++i)
        if (goneAt[i] >= 0) {
            times.push_back(goneAt[i]);
            ++struck[names[i]];
        }
    // This has to be an ASSERT, since times.front() below is undefined on an empty list.
    ASSERT_EQ(times.size(), 9u);
    EXPECT_EQ(struck.count(kApple), 0u) << "targets are never struck";
    EXPECT_EQ(struck.size(), 3u);
    for (const auto& [kind, count] : struck) EXPECT_EQ(count, 3) << kind;
    std::sort(times.begin(), times.end());
    const double frame = app.FrameSeconds();
    // Destruction is seen only once per frame, so the times are compared within two frames. The
    // first item goes after one dissolve, and the others follow 0.2 s apart.
    EXPECT_NEAR(times.front(), MatchMgr::DissolveSeconds, 2 * frame);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, 2 * frame) << i;
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 3);
    EXPECT_EQ(Sounds(AudioName::SOUND_LIGHTING), 9);
    EXPECT_EQ(propHost->effects[PrefabName::EFFECT_LIGHTING], 9);
    EXPECT_EQ(propHost->effects[PrefabName::EFFECT_LIGHTING_HIT], 9);
}

// ---- Special items ----

TEST_F(PropsTest, SpecialItemsActWhenTheyLeaveTheTray) {
    StartLevel({{kApple, 3}}, {{kCherry, 3}, {kCup, 3}, {kBlock, 3}});
    ListenToFreezeAndCollect();

    MatchEntity* collect = Mgr().SpawnExtraEntity(kCarrot, EntitySpecialType::CollectEntity);
    ASSERT_NE(collect, nullptr);
    app.StepSeconds(1.0);
    ASSERT_TRUE(Mgr().PutEntityInSlot(collect));
    app.StepSeconds(1.0);
    // The special carrot has already counted itself once on leaving the tray. The direct call
    // makes it 2, the cup gets its own entry after it, and the three counts give three events.
    Mgr().CountCollectEntity(kCarrot);
    Mgr().CountCollectEntity(kCup);
    ASSERT_EQ(Mgr().Collected().size(), 2u);
    EXPECT_EQ(Mgr().Collected()[0].EntityId, kCarrot);
    EXPECT_EQ(Mgr().Collected()[0].Count, 2);
    EXPECT_EQ(Mgr().Collected()[1].Count, 1);
    EXPECT_EQ(collectEvents, 3);

    // Measured before the lightning item is spawned. That item leaves through the tray, so the
    // board ends up short by just the three it struck.
    const size_t boardBefore = Mgr().BoardEntities().size();
    MatchEntity* lightning = Mgr().SpawnExtraEntity(GameConst::LightningFamily, EntitySpecialType::Lighting);
    ASSERT_NE(lightning, nullptr);
    app.StepSeconds(1.0);
    ASSERT_TRUE(Mgr().PutEntityInSlot(lightning));
    app.StepSeconds(2.0);
    EXPECT_EQ(Mgr().BoardEntities().size(), boardBefore - 3) << "one triple struck";
    EXPECT_EQ(Sounds(AudioName::SOUND_LIGHTING), 3);
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 3);
    EXPECT_EQ(Mgr().CountUsedSlots(), 0);

    // The level timer runs meanwhile: what it took is added back through TimeUsed.
    const float timeBefore = Mgr().TimeLeft() + Mgr().TimeUsed;
    MatchEntity* countdown = Mgr().SpawnExtraEntity(GameConst::CountdownFamily, EntitySpecialType::AddTime);
    ASSERT_NE(countdown, nullptr);
    app.StepSeconds(1.0);
    ASSERT_TRUE(Mgr().PutEntityInSlot(countdown));
    app.StepSeconds(1.5);
    // Running time moves from TimeLeft to TimeUsed, so their sum changes only by what the
    // countdown item adds, however long the waits last.
    EXPECT_NEAR(Mgr().TimeLeft() + Mgr().TimeUsed - timeBefore, MatchMgr::SpecialAddSeconds, 1e-3f);
    EXPECT_EQ(Mgr().PauseCount(), 0);
}

// ---- At the start of play ----

TEST_F(PropsTest, CrownGradesAddLightningAndCountdownItemsWhereTheCrownIsOpen) {
    struct Case {
        int level, grade, perKind;
    };
    // Levels without a tutorial of their own.
    SetMiscConfig(R"({"drop_ab_test_rate":0,"free_revive_lv":5,"crown_open_lv":12})");
    // With the crown opening at level 12, the first case sits exactly on the limit and gets three
    // of each. Level 10 has the grade but is too low, and level 14 is open but has grade 0.
    for (const Case& c : {Case{12, 3, 3}, Case{10, 3, 0}, Case{14, 0, 0}}) {
        WriteLevel(MakeLevel(c.level, {{kApple, 3}}, {{kCup, 3}}));
        // The stored level and grade are set before the level starts, because the start of play is
        // what adds the extras.
        LocalStore::SetInt(PrefKey::Life, 1);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        LocalStore::SetInt(PrefKey::CrownLv, c.grade);
        Mgr().EnterGameScene(true);
        Run(Mgr().StartNormalLevel(true, c.level, std::nullopt));
        ASSERT_TRUE(StepUntilSettled(20.0));
        app.StepSeconds(0.2);
        int lightning = 0;
        int countdown = 0;
        for (const MatchEntity* e : Mgr().BoardEntities()) {
            // Name and special type must both match, so a plain item of the same family would not
            // count as an extra.
            if (e->EntityName == GameConst::LightningFamily && e->SpecialType == EntitySpecialType::Lighting) ++lightning;
            if (e->EntityName == GameConst::CountdownFamily && e->SpecialType == EntitySpecialType::AddTime) ++countdown;
        }
        EXPECT_EQ(lightning, c.perKind) << "level " << c.level;
        EXPECT_EQ(countdown, c.perKind) << "level " << c.level;
        // Leaves the scene so that the next case enters it afresh, without this level's items.
        Mgr().ExitGameScene();
    }
}

TEST_F(PropsTest, GrantedPropsRunInOrderEachAfterTheLastHasEnded) {
    StartLevel({{kApple, 3}}, {{kCherry, 3}, {kCup, 3}});
    // Drops whatever was logged while the level started, so the log holds only what the routine
    // does.
    log.clear();
    Mgr().GrantedProps = {PropType::Prop3, PropType::Coin, PropType::PreProp1, PropType::Prop1};
    Run(Mgr().GrantedPropsRoutine());

    const std::string claim = std::to_string(static_cast<int>(MatchWindow::GameClaimProp));
    // Two non-target kinds on the board: the lightning booster strikes two triples.
    std::vector<std::string> expected{"open " + claim, "closed " + claim};
    // Cherry and cup give 2 * 3 = 6 strikes, although the booster can take three kinds. The coin
    // leaves no entry at all, and the second claim window opens only after the last strike.
    expected.insert(expected.end(), 6, "SOUND_LIGHTING");
    expected.insert(expected.end(), {"open " + claim, "closed " + claim});
    EXPECT_EQ(log, expected);
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& [call, type] : {std::pair{opened[0], PropType::Prop3}, std::pair{opened[1], PropType::Prop1}}) {
        const engine::ValueList list = call.args.GetList(0);
        // Each claim window gets a list with a single prop. Its value is wrapped in a new Args
        // just to read it back as an enum.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(engine::Args({list[0]}).GetEnum<PropType>(0), type);
    }
}

TEST_F(PropsTest, UnlockShowsOnceAndHoldsThePauseUntilTheWindowHasCalledBack) {
    // Stored as locked first, because the routine shows nothing for a prop already unlocked.
    LocalStore::SetBool(PrefKey::UnlockProp2, false);
    auto task = CoroutineHost::GetInstance()->StartCoroutine(Mgr().UnlockPropRoutine(PropType::Prop2));
    app.Step();
    ASSERT_EQ(opened.size(), 1u);
    // This reference points into the opened vector and would dangle if another window were
    // recorded while it is in use.
    const engine::Args& args = opened[0].args;
    EXPECT_EQ(opened[0].window, MatchWindow::UnlockProp);
    EXPECT_EQ(args.GetEnum<PropType>(0), PropType::Prop2);
    EXPECT_EQ(args.GetInt(1), 3);
    EXPECT_TRUE(args.GetBool(2));
    // The unlock is stored once the window is open, not when it calls back, so an interrupted
    // window does not show again.
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::UnlockProp2));
    EXPECT_EQ(Mgr().PauseCount(), 1);

    // Eight frames outlast the five the window stays open, so only the missing callback can still
    // be holding the routine and its pause.
    app.Step(PropHost::OpenFrames + 3);
    EXPECT_TRUE(task.IsRunning()) << "closed, but the callback has not run";
    EXPECT_EQ(Mgr().PauseCount(), 1);
    // The test plays the window's part here: argument 3 carries the action a real window would run
    // when it is done.
    const auto* callback = args.GetPayload<ActionWrapper<>>(3);
    ASSERT_NE(callback, nullptr);
    callback->Action();
    app.Step(2);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(Mgr().PauseCount(), 0);

    Run(Mgr().UnlockPropRoutine(PropType::Prop2));
    EXPECT_EQ(opened.size(), 1u) << "already unlocked";
    EXPECT_EQ(Mgr().PauseCount(), 0);
}

}  // namespace
}  // namespace game::testing
