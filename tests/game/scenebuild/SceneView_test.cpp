/*
 * Drives a scene headless and reads back what a player would see or hear: which nodes are active,
 * their scale and alpha, the current skeleton animation, and the audio sources. A case first fills
 * the config, status, layout and template lists in step, then calls Show, and then changes levels
 * and plays a show while time moves on in whole frames. Levels set before Show give the starting
 * state; a level set after it takes effect when a show is played over that node. Two derived
 * fixtures add three nodes with waits and a registry of clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/ResRef.h"
#include "tests/game/scenebuild/SceneViewFixture.h"

namespace game::testing {
namespace {

// VisibleByLevel is indexed by the node's level, and an index past its end counts as hidden. So
// {false, true} shows at level 1, while {true, true} at level 2 and {true} at level 1 both hide. A
// node without a status record is hidden too, whatever its list says.
TEST_F(SceneViewTest, NodesShowByTheirLevelsSortOnLayerZeroAboveTheCanvasAndMissingPathsAreLeftOut) {
    AddNode("shown", 1, {false, true});
    AddNode("two_items_at_level_2", 2, {true, true});
    AddNode("past_the_list_at_1", 1, {true});
    AddNode("no_status", 0, {true});
    // AddNode appends one entry to each table, so dropping the last status takes away that of
    // no_status. This has to come before the next AddNode, or another node would lose its record.
    status.node_list.pop_back();
    layout.node_list[0].order_in_layer = 5;
    layout.node_list[0].layer_id = 3;
    AddNode("missing", 1, {true, true});
    templateNodes.pop_back();  // in the tables, not in the template
    AddFire(0);
    Show();

    ASSERT_TRUE(scene->HasScene());
    EXPECT_TRUE(group->DrawsScene());
    EXPECT_EQ(scene->Instance()->Name(), SceneName);
    EXPECT_EQ(scene->Instance()->transform()->LocalScale().x, SceneObject::InstanceScale);
    EXPECT_TRUE(Active("shown"));
    EXPECT_FALSE(Active("two_items_at_level_2"));
    EXPECT_FALSE(Active("past_the_list_at_1"));
    EXPECT_FALSE(Active("no_status"));
    EXPECT_EQ(scene->GetNode("missing"), nullptr);

    const engine::Canvas* sorting = scene->GetNode("shown")->GetComponent<engine::Canvas>();
    ASSERT_NE(sorting, nullptr);
    EXPECT_TRUE(sorting->OverrideSorting());
    // The layout's order counts from the canvas: 200 + 5 = 205.
    EXPECT_EQ(sorting->SortingOrder(), CanvasOrder + 5);
    EXPECT_EQ(sorting->SortingLayerIndex(), 0) << "layer_id is not copied";
    EXPECT_NE(scene->GetNode("fire")->GetComponent<engine::Canvas>(), nullptr) << "a skeleton is drawn too";

    ASSERT_NE(scene->GetAnchor("fire_anchor"), nullptr);
    EXPECT_EQ(scene->GetAnchor("fire_anchor")->gameObject()->Name(), "fire_anchor");
    EXPECT_EQ(scene->GetAnchor("nothing"), nullptr);

    // Shows over the missing node pass it by.
    bool done = false;
    // A name without a node must not hold up the queue: the callback still has to run within one
    // frame.
    scene->PlayNodesShow({"missing", "shown"}, [&] { done = true; });
    Step();
    EXPECT_TRUE(done);
}

TEST_F(SceneViewTest, ASceneWithoutItsTemplateShowsNothingAndLogsOnce) {
    AddNode("floor", 1, {true, true});
    engine::LogCapture logs;
    GameLog::SetEnabled(true);
    group->ShowScene(config, status, layout);  // never loaded
    // The second call meets the same lack but must not report it again. The count below takes
    // error lines only, so lines of other levels do not disturb it.
    group->ShowScene(config, status, layout);
    EXPECT_FALSE(scene->HasScene());
    EXPECT_FALSE(group->DrawsScene());
    EXPECT_EQ(scene->GetNode("floor"), nullptr);
    int errors = 0;
    for (const auto& line : logs.Lines()) errors += line.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    GameLog::SetEnabled(false);
}

// The first text breaks off inside its list; the second is valid JSON, but an array where an
// object is needed. Neither may leave a half-read record under its name.
TEST_F(SceneViewTest, ALayoutTextThatIsNoLayoutGivesNoRecord) {
    ScenePosOrderManager& layouts = ScenePosOrderManager::GetInstance();
    engine::LogCapture logs;
    GameLog::SetEnabled(true);
    EXPECT_FALSE(layouts.AddLayout("broken", "{\"scene_name\": \"broken\", \"node_list\": ["));
    EXPECT_FALSE(layouts.AddLayout("array", "[1, 2]"));
    GameLog::SetEnabled(false);
    EXPECT_EQ(layouts.GetSceneInfo("broken"), nullptr);
    EXPECT_EQ(layouts.GetSceneInfo("array"), nullptr);
    EXPECT_FALSE(logs.Lines().empty());

    ASSERT_TRUE(layouts.AddLayout("room", R"({"scene_name": "room", "node_list": [
        {"node_name": "sofa", "x": 1.5, "y": -2, "layer_id": 2, "order_in_layer": 7}, {"node_name": "sofa"}]})"));
    const OutPut_SceneInfo* room = layouts.GetSceneInfo("room");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->GetNodeInfo("sofa"), nullptr);
    EXPECT_EQ(room->GetNodeInfo("sofa")->order_in_layer, 7) << "the first record of the name";
    EXPECT_EQ(room->GetNodeInfo("sofa")->Pos().y, -2);
    EXPECT_EQ(room->GetNodeInfo("lamp"), nullptr);
}

// The rows agree with the larger of width / 720 and height / 1440, the width's share stopping at
// 1.5. So 900 x 1440 gives 900 / 720 = 1.25, 2160 x 1440 gives 1.5 and not 3, and 360 x 1440 stays
// at 1 because the height decides.
TEST_F(SceneViewTest, TheScaleFitsTheDesignSizeToTheScreen) {
    const struct {
        float w, h, factor;
    } cases[] = {{720, 1440, 1}, {1080, 1440, 1.5f}, {2160, 1440, 1.5f}, {360, 1440, 1}, {720, 2880, 2}, {900, 1440, 1.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SceneObjGroup::FitFactor(c.w, c.h), c.factor) << c.w << " x " << c.h;
}

// Three nodes appear one level up, each waiting a second after itself.
class MissionShowTest : public SceneViewTest {
protected:
    // The nodes are built at level 0, where their lists say hidden, and raised to level 1 only
    // after Show. Raising them earlier would make them visible from the start and leave the show
    // nothing to reveal.
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) AddNode(name, 0, {false, true}).LevelUpWait = 1;
        Show();
        for (const char* name : {"A", "B", "C"}) SetLevel(name, 1);
    }
    // Always asks in the order A, B, C, so the string tells which nodes are active, not the order
    // in which they came.
    std::string ActiveNodes() {
        std::string s;
        for (const char* name : {"A", "B", "C"})
            if (Active(name)) s += name;
        return s;
    }
};

// The expected order is A, B, C with one second after each: A in the first frame, B at about 1 s,
// C at about 2 s and the callback at about 3 s. The last step takes 1.1 s to leave room for frame
// rounding.
TEST_F(MissionShowTest, BuildNodesButTheLastComeFirstThenTheExtraNodesThenTheLast) {
    bool done = false;
    group->PlayMissionShow({"A", "C"}, {"B"}, [&] { done = true; });
    Step();
    EXPECT_EQ(ActiveNodes(), "A");
    StepSeconds(1);
    EXPECT_EQ(ActiveNodes(), "AB");
    StepSeconds(1);
    EXPECT_EQ(ActiveNodes(), "ABC");
    EXPECT_FALSE(done) << "the last node's wait comes before the end";
    StepSeconds(1.1);
    EXPECT_TRUE(done);
}

// Four seconds would cover the waits of all three nodes, so B and C staying hidden shows that only
// named nodes are played, even though their levels are already 1.
TEST_F(MissionShowTest, ASingleBuildNodeShowsAloneAndATinyWaitDoesNotWait) {
    group->PlayMissionShow({"A"}, {}, {});
    StepSeconds(4);
    EXPECT_EQ(ActiveNodes(), "A");

    // 0.0005 s is far below a frame of 1/64 s (about 0.0156 s). If such a wait still cost a frame,
    // the single Step below could not bring up all three. C keeps its full second, which does no
    // harm because a node waits after it has appeared.
    Node("A").LevelUpWait = 0.0005f;
    Node("B").LevelUpWait = 0.0005f;
    scene->PlayNodesShow({"A", "B", "C"}, {});
    Step();
    EXPECT_EQ(ActiveNodes(), "ABC");
}

// Level 0 is visible and level 1 hidden, so raising the level asks for a hide. A zero delay,
// hide_now (which ignores its 0.5 s) and a fade without an image to fade end at once. Scaling
// needs no image, so that node still takes its time.
TEST_F(SceneViewTest, HideModesEndWithTheNodeInactive) {
    struct Case {
        const char* name;
        NodeHideMode mode;
        float time;
        bool picture;
        bool goneAtOnce;  // in the frame the hide starts
    } cases[] = {{"delay_zero", NodeHideMode::hide_delay, 0, true, true},
                 {"delay", NodeHideMode::hide_delay, 0.5f, true, false},
                 {"now", NodeHideMode::hide_now, 0.5f, true, true},
                 {"alpha_no_picture", NodeHideMode::alpha_only, 0.5f, false, true},
                 {"alpha", NodeHideMode::alpha_only, 0.5f, true, false},
                 {"scale", NodeHideMode::scale_only, 0.5f, false, false},
                 {"scale_alpha", NodeHideMode::scale_alpha, 0.5f, true, false}};
    for (const Case& c : cases) {
        SceneNodeConfig& node = AddNode(c.name, 0, {true, false}, c.picture);
        node.HideMode = c.mode;
        node.HideTime = c.time;
    }
    AddNode("stays", 0, {true, false});  // hide mode none
    Show();
    std::vector<std::string> names;
    for (const Case& c : cases) {
        SetLevel(c.name, 1);
        names.push_back(c.name);
    }
    SetLevel("stays", 1);
    names.push_back("stays");
    scene->PlayNodesShow(names, {});
    // Read before any frame has run, so this sees just what the call itself did.
    for (const Case& c : cases) EXPECT_EQ(Active(c.name), !c.goneAtOnce) << c.name;
    // 0.6 s comes to 38 whole frames, a little more than the 32 that a hide of 0.5 s needs.
    StepSeconds(0.6);
    for (const Case& c : cases) EXPECT_FALSE(Active(c.name)) << c.name;
    EXPECT_TRUE(Active("stays"));
    EXPECT_FLOAT_EQ(scene->GetNode("alpha")->GetComponent<engine::Image>()->GetColor().a, 0);
}

// The node must be active from the start of the effect, yet small and faint: both values are read
// before the first frame, and both have to end at exactly 1.
TEST_F(SceneViewTest, ShowModesGrowAndFadeTheNodeIn) {
    AddNode("grow", 0, {false, true}).ShowMode = NodeShowMode::scale_alpha;
    Node("grow").ShowTime = 0.5f;
    Show();
    SetLevel("grow", 1);
    scene->PlayNodesShow({"grow"}, {});
    engine::GameObject* grow = scene->GetNode("grow");
    EXPECT_TRUE(grow->ActiveSelf());
    EXPECT_LT(grow->transform()->LocalScale().x, 0.5f);
    EXPECT_LT(grow->GetComponent<engine::Image>()->GetColor().a, 0.5f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(grow->transform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(grow->GetComponent<engine::Image>()->GetColor().a, 1);
}

TEST_F(SceneViewTest, LevelUpsPlayTheirGroupAndThenIdlesFollowAtRandom) {
    SceneNodeConfig& fire = AddFire(0);
    fire.LevelUpAnims = {{"ignite", "missing_name", "burn"}, {"roar"}};
    fire.IdleAnims = {"idle_a", "idle_b"};
    Show();
    // The empty string means a skeleton that plays nothing; a missing node or skeleton would give
    // "(none)".
    EXPECT_EQ(Playing(), "") << "no level animation at level 0";

    GameRandom::Seed(7);
    SetLevel("fire", 1);
    scene->PlayNodesShow({"fire"}, {});
    EXPECT_EQ(Playing(), "ignite") << "level 1 plays group 0";
    StepSeconds(0.6);
    EXPECT_EQ(Playing(), "burn") << "the name the skeleton lacks makes no step";
    EXPECT_FALSE(scene->GetNode("fire")->GetComponent<engine::SkeletonAnimation>()->Current(0)->Loop())
        << "with idles the last step plays once";
    std::vector<std::string> idles;
    // ignite (0.5 s) and burn (1 s) end at 1.5 s, and the first sample falls at about 1.6 s. Each
    // idle lasts 1 s, so each further sample lands early in the next one.
    for (int i = 0; i < 8; ++i) {
        StepSeconds(1);
        idles.push_back(Playing());
    }
    for (const std::string& idle : idles) EXPECT_TRUE(idle == "idle_a" || idle == "idle_b") << idle;
    EXPECT_NE(std::count(idles.begin(), idles.end(), "idle_a"), 8) << "picked at random, not one name";
    EXPECT_NE(std::count(idles.begin(), idles.end(), "idle_b"), 8);

    // Groups are indexed by level - 1, so level 3 asks for index 2 where only 0 and 1 exist.
    SetLevel("fire", 3);  // only two groups
    const std::string before = Playing();
    scene->PlayNodesShow({"fire"}, {});
    EXPECT_EQ(Playing(), before) << "nothing new plays";
    StepSeconds(1.1);
    EXPECT_EQ(Playing(), before);
    EXPECT_TRUE(scene->GetNode("fire")->GetComponent<engine::SkeletonAnimation>()->Current(0)->IsComplete())
        << "the idle ends and no other follows";
}

// LevelAnims is indexed by the level itself, so level 1 picks "burn"; LevelUpAnims and Sounds
// start at level 1 instead.
TEST_F(SceneViewTest, TheLevelAnimationLoopsWithoutIdlesAndTheCompleteShowPlaysItsSequence) {
    SceneNodeConfig& fire = AddFire(1);
    fire.LevelAnims = {"cold", "burn"};
    fire.CompleteAnims = {"roar", "burn"};
    fire.ShowOnComplete = true;
    // Adding a node may move the vector's elements, so the fire reference must not be used after
    // this line.
    AddNode("old", 0, {true}).HideMode = NodeHideMode::hide_now;
    Show();
    ASSERT_EQ(Playing(), "burn");
    EXPECT_TRUE(scene->GetNode("fire")->GetComponent<engine::SkeletonAnimation>()->Current(0)->Loop());

    bool done = false;
    scene->PlayCompleteShow([&] { done = true; });
    StepSeconds(0.9);
    EXPECT_TRUE(Active("old")) << "the show waits a second";
    StepSeconds(0.2);
    EXPECT_FALSE(Active("old"));
    // The callback comes with the end of the one-second wait and does not wait for the animation
    // sequence.
    EXPECT_TRUE(done);
    StepSeconds(1.1);
    // About 2.2 s have passed. roar lasts 1 s, so had it begun right after the wait it would be
    // over by now; the sequence starts later while the level loop is running.
    EXPECT_EQ(Playing(), "roar");
    StepSeconds(1);
    EXPECT_EQ(Playing(), "burn");
}

// Ambient loops and show sounds need clips: the registry gets one per name used.
class SceneSoundTest : public SceneViewTest {
protected:
    // Clips are added in enum order, each under its enum name, which lets a test compare a
    // source's clip by name.
    SceneSoundTest() {
        registry = engine::GameObject::Create("ResRef")->AddComponent<ResRef>();
        for (int i = 0; i < AudioNameCount; ++i)
            registry->AllAudios.push_back(
                AudioInfo{{EnumName(static_cast<AudioName>(i))},
                          std::make_shared<engine::AudioClip>(EnumName(static_cast<AudioName>(i)), 2.0)});
    }
    ResRef* registry = nullptr;
};

// The loop is built even while effects are off, only muted. Were it left out, switching effects on
// would have nothing to unmute.
TEST_F(SceneSoundTest, AmbientLoopsFollowTheEffectsSwitch) {
    AddNode("wind", 1, {true, true}).AmbientSound = AudioName::SOUND_WIN;
    MuteEffects(true);
    Show();
    ASSERT_EQ(scene->AmbientSources().size(), 1u);
    engine::AudioSource* loop = scene->AmbientSources()[0].Get();
    EXPECT_TRUE(loop->Loop());
    EXPECT_TRUE(loop->Mute()) << "built while muted";
    MuteEffects(false);
    EXPECT_FALSE(loop->Mute());
    MuteEffects(true);
    EXPECT_TRUE(loop->Mute()) << "muted at once while shown";
}

TEST_F(SceneSoundTest, AShownNodePlaysTheSoundOfItsLevel) {
    const struct {
        int level;
        AudioName expected;
    } cases[] = {{1, AudioName::SOUND_WIN}, {2, AudioName::SOUND_JUMP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // AddNode appends to all four lists, so they are emptied together. A leftover entry would
        // put a second node of the same name beside the new one.
        config.Nodes.clear();
        status.node_list.clear();
        layout.node_list.clear();
        templateNodes.clear();
        AddNode("lamp", 0, {false, true, true}).Sounds = {AudioName::SOUND_WIN, AudioName::SOUND_JUMP};
        Show();
        SetLevel("lamp", c.level);
        scene->PlayNodesShow({"lamp"}, {});
        EXPECT_NE(SoundMgr::GetInstance().FindPlaying(c.expected), nullptr);
        const AudioName other = c.expected == AudioName::SOUND_WIN ? AudioName::SOUND_JUMP : AudioName::SOUND_WIN;
        EXPECT_EQ(SoundMgr::GetInstance().FindPlaying(other), nullptr);
        // The clips last 2 s. Without this pause the first pass's sound would still be playing
        // when the second pass checks that it is not.
        StepSeconds(2.5);
    }
}

// Each step gets its own audio source on the node: one after the one-second wait, a second when
// roar ends a second later. The count is the same when muted, since the sources are then created
// silent.
TEST_F(SceneSoundTest, TheCompletionSequencePlaysItsStepSoundsMutedWhileEffectsAreOff) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        config.Nodes.clear();
        status.node_list.clear();
        layout.node_list.clear();
        templateNodes.clear();
        SceneNodeConfig& fire = AddFire(1);
        fire.CompleteAnims = {"roar", "burn"};
        fire.Sounds = {AudioName::SOUND_WIN, AudioName::SOUND_JUMP};
        fire.ShowOnComplete = true;
        MuteEffects(muted);
        Show();
        scene->PlayCompleteShow({});
        StepSeconds(1.1);
        std::vector<engine::AudioSource*> steps = scene->GetNode("fire")->GetComponents<engine::AudioSource>();
        ASSERT_EQ(steps.size(), 1u) << "the first step's sound";
        EXPECT_EQ(steps[0]->Clip()->Name(), "SOUND_WIN");
        EXPECT_EQ(steps[0]->Mute(), muted);
        StepSeconds(1);
        EXPECT_EQ(scene->GetNode("fire")->GetComponents<engine::AudioSource>().size(), 2u) << "the second step's";
    }
}

}  // namespace
}  // namespace game::testing
