// The story talk and scene-complete windows on the home screen's window fixture, driven by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundMgr.h"
#include "game/data/PlayerData.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneCompleteView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/game/scenebuild/SceneBuildFixture.h"

namespace homeviews {
namespace {

using game::TalkConfig;
using game::TalkSide;
using game::UIId;

// What the analytics sink was sent: one "story:map:skip" per "enter_talking".
class TalkPlatform : public game::SDKInterface {
public:
    // The list belongs to the fixture and is only pointed to here, so it must live as long as
    // events can arrive.
    explicit TalkPlatform(std::vector<std::string>* events) : events_(events) {}
    // Builds "key=value" parts joined by colons, in the order the properties are iterated, for
    // example "story_id=1:map_id=room_9:is_skip=false". Only strings and booleans are written out;
    // a value of another type adds no key.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        if (name != "enter_talking") return;
        game::TaProperties p;
        fill(p);
        std::string line;
        for (const auto& [key, value] : p) {
            line += line.empty() ? "" : ":";
            if (const std::string* s = std::get_if<std::string>(&value.data)) line += key + "=" + *s;
            else if (const bool* b = std::get_if<bool>(&value.data)) line += key + "=" + (*b ? "true" : "false");
        }
        events_->push_back(line);
    }

private:
    std::vector<std::string>* events_;
};

// Plays a story from hand-made lines and looks at both sides of the talk window. A test adds lines
// with Line, opens the window with Play, then moves on with Next or Skip and steps time until the
// slides and the typing have finished.
class TalkWindowTest : public HomePopupsTest {
protected:
    TalkWindowTest() {
        game::SDKInterface::Install(std::make_unique<TalkPlatform>(&events));
        UseTexts({{"Skip", "Skip"}});
        // This name comes back as map_id in the tracked events.
        game::MissionStatusManager::GetInstance().SetCurSceneName("room_9");
    }
    // A line; `speaker` empty for nobody.
    void Line(const std::string& speaker, TalkSide side = TalkSide::left, game::SpriteName picture = game::SpriteName::SCENE_1_ACTOR_1) {
        TalkConfig line;
        line.Id = static_cast<int>(lines.size()) + 1;
        line.Speaker = speaker;
        line.ActorText = speaker;
        line.LineText = "line " + std::to_string(line.Id);
        line.Side = side;
        line.ActorPicture = picture;
        lines.push_back(line);
    }
    // Opens the window with the lines and lets the bars come in.
    void Play(bool withArgument = true) {
        game::TalkLines talk;
        for (const TalkConfig& line : lines) talk.push_back(&line);
        engine::Args args;
        // Without the argument the window opens on no story at all, a case it must treat like an
        // empty list.
        if (withArgument) args = {engine::Value::Payload(std::make_shared<const game::TalkLines>(talk))};
        ASSERT_TRUE(Windows().Open(UIId::SceneBuild_Talk, args));
        StepSeconds(0.5);
        // The view is fetched anew on each opening, and only once the window is open and its
        // controller can be asked for.
        view = dynamic_cast<game::SceneBuildTalkView*>(Windows().GetCtrl(UIId::SceneBuild_Talk)->GetView());
        ASSERT_NE(view, nullptr);
        StepSeconds(1.0);  // the first speaker comes in and the line types out
    }
    // Rounds to the nearest whole frame: 0.15 s is 9.6 frames and becomes 10, 0.35 s is 22.4 and
    // becomes 22.
    void StepSeconds(double s) { app.Step(static_cast<int>(s * 64 + 0.5)); }
    void Next() { Tap(UIId::SceneBuild_Talk, "bg_next_go"); }
    void Skip() { Tap(UIId::SceneBuild_Talk, "top_rect/top_black_go/skip_tmpu"); }

    game::TalkActorView* Actor(bool left) { return (left ? view->mActor_Left : view->mActor_Right).Get(); }
    game::TalkTextView* Box(bool left) { return (left ? view->mText_Left : view->mText_Right).Get(); }
    // The exact comparison is deliberate in effect: a slide has to end right on its position, and
    // during the slide both ActorIn and ActorOut are false.
    bool ActorIn(bool left) { return Actor(left)->transform()->LocalPosition().x == Actor(left)->InPosition.x; }
    bool ActorOut(bool left) { return Actor(left)->transform()->LocalPosition().x == Actor(left)->OutPosition.x; }
    // 1 is a box fully open, 0 a hidden one.
    float BoxScale(bool left) { return Box(left)->mBG->LocalScale().x; }
    std::string Typed(bool left) { return Box(left)->mTextContent->GetText(); }
    std::string Name(bool left) { return Box(left)->mTextActorName->GetText(); }

    // The window is given pointers to these elements. A deque keeps them valid when more lines are
    // added at the end, which a growing vector would not; clearing is allowed only once the window
    // has closed.
    std::deque<TalkConfig> lines;
    std::vector<std::string> events;
    // Set by Play; a test that opens the window itself must not use it.
    game::SceneBuildTalkView* view = nullptr;
};

TEST_F(TalkWindowTest, TwoLinesOfOneSpeakerKeepThePortraitAndTheBox) {
    Line("nora");
    Line("nora");
    Play();
    EXPECT_TRUE(ActorIn(true));
    EXPECT_EQ(Name(true), "nora");
    EXPECT_EQ(Typed(true), "line 1");
    Next();
    // Checked right after the tap and again nothing is stepped in between, so a slide or a closing
    // box would have to show at the later checks of text and position.
    EXPECT_TRUE(ActorIn(true)) << "no slide";
    EXPECT_EQ(BoxScale(true), 1) << "the box stays";
    StepSeconds(0.35);
    EXPECT_EQ(Typed(true), "line 2") << "typed over the first line";
    // A line is reported when it is tapped away, not when it appears, so the second line has no
    // event yet.
    EXPECT_EQ(events, (std::vector<std::string>{"story_id=1:map_id=room_9:is_skip=false"}));
}

// Both speakers share the left side and so one portrait, which must leave, change its picture and
// return. The steps follow that path: mid-slide at about 0.15 s, the old picture still there
// shortly after, the new one in place by about 0.6 s, then the text.
TEST_F(TalkWindowTest, AnotherSpeakerOnTheSameSideWaitsForTheFirstToLeave) {
    Line("nora", TalkSide::left, game::SpriteName::SCENE_1_ACTOR_1);
    Line("theo", TalkSide::left, game::SpriteName::SCENE_1_ACTOR_2);
    Play();
    Next();
    StepSeconds(0.15);
    EXPECT_EQ(Typed(true), "") << "the box hides";
    EXPECT_FALSE(ActorIn(true));
    EXPECT_FALSE(ActorOut(true)) << "sliding out";
    StepSeconds(0.05);
    EXPECT_NE(Actor(true)->mImageActor->SpriteName(), game::ResRef::GetSprite(game::SpriteName::SCENE_1_ACTOR_2))
        << "the new portrait comes only once the old one is out";
    StepSeconds(0.4);
    EXPECT_TRUE(ActorIn(true));
    EXPECT_EQ(Actor(true)->mImageActor->SpriteName(), game::ResRef::GetSprite(game::SpriteName::SCENE_1_ACTOR_2));
    StepSeconds(0.4);
    EXPECT_EQ(Name(true), "theo");
    EXPECT_EQ(Typed(true), "line 2");
}

// The third line has the same speaker as the first, but the line between has emptied the stage.
// The portrait must slide in again instead of being taken as still present.
TEST_F(TalkWindowTest, ALineWithoutSpeakerSendsThePortraitAwayAndTheSpeakerComesBack) {
    Line("nora");
    Line("");
    Line("nora");
    Play();
    Next();
    StepSeconds(0.4);
    EXPECT_TRUE(ActorOut(true));
    EXPECT_EQ(BoxScale(true), 0);
    Next();
    StepSeconds(1);
    EXPECT_TRUE(ActorIn(true));
    EXPECT_EQ(BoxScale(true), 1);
    EXPECT_EQ(Typed(true), "line 3");
}

// Any side other than left, none included, goes to the right.
TEST_F(TalkWindowTest, OnlyTheLeftSideIsLeftAndASpeakerKeepsTheSideItCameOn) {
    const struct {
        TalkSide side;
        bool left;
    } cases[] = {{TalkSide::left, true}, {TalkSide::right, false}, {TalkSide::none, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        lines.clear();
        Line("nora", c.side);
        // The second line names the opposite side on purpose: the speaker is already on stage, so
        // the line's own side must be ignored.
        Line("nora", c.left ? TalkSide::right : TalkSide::left);
        Play();
        EXPECT_TRUE(ActorIn(c.left));
        EXPECT_TRUE(ActorOut(!c.left));
        Next();
        StepSeconds(0.5);
        EXPECT_TRUE(ActorIn(c.left));
        EXPECT_EQ(Typed(c.left), "line 2");
        // The tap on the last line ends the story. The window has to be gone before the next pass
        // clears the lines it points to.
        Next();
        ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild_Talk));
    }
}

TEST_F(TalkWindowTest, SkipSendsTheLinesNotYetTappedAndTheWindowLeaves) {
    for (int i = 0; i < 5; ++i) Line(i % 2 ? "theo" : "nora", i % 2 ? TalkSide::right : TalkSide::left);
    Play();
    Next();
    StepSeconds(0.7);
    Next();
    StepSeconds(0.7);
    // The index counts from 0 and equals the number of lines tapped away, so 2 means the third
    // line is showing.
    EXPECT_EQ(view->LineIndex, 2);
    Skip();
    // The two tapped lines carry false. The skip then reports the line on screen and those never
    // shown (ids 3 to 5) with true, and moves the index to 5, the number of lines.
    const std::vector<std::string> expected = {
        "story_id=1:map_id=room_9:is_skip=false", "story_id=2:map_id=room_9:is_skip=false",
        "story_id=3:map_id=room_9:is_skip=true",  "story_id=4:map_id=room_9:is_skip=true",
        "story_id=5:map_id=room_9:is_skip=true"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(Shown(UIId::SceneBuild_Talk, "bg_next_go"));
    EXPECT_FALSE(Shown(UIId::SceneBuild_Talk, "top_rect/top_black_go/skip_tmpu"));
    // Taps while it leaves change nothing.
    TapAt({360, 720});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(view->LineIndex, 5);
    ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild_Talk));
}

// Even without a line the window stays open until it is tapped. That tap still raises the index to
// 1 but reports nothing, and taps that follow must not raise it further.
TEST_F(TalkWindowTest, AnEmptyStoryClosesAfterOneTapAndLaterTapsDoNothing) {
    for (bool withArgument : {true, false}) {
        SCOPED_TRACE(withArgument);
        events.clear();
        Play(withArgument);
        EXPECT_TRUE(Shown(UIId::SceneBuild_Talk, "bg_next_go"));
        Next();
        engine::GameObject* next = Node(UIId::SceneBuild_Talk, "bg_next_go");
        EXPECT_FALSE(next->ActiveSelf()) << "the tap area goes with the end";
        TapAt({360, 720});
        ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild_Talk));
        EXPECT_EQ(view->LineIndex, 1);
        EXPECT_TRUE(events.empty());
    }
    // The next story starts from a clean window.
    Line("nora");
    Play();
    EXPECT_TRUE(ActorIn(true));
    EXPECT_EQ(Typed(true), "line 1");
}

// Opens the window by hand because Play would wait until the bars are in. Both lines are reported
// although neither was tapped.
TEST_F(TalkWindowTest, ASkipWhileTheBarsComeInEndsTheStory) {
    Line("nora");
    Line("theo");
    game::TalkLines talk;
    for (const TalkConfig& line : lines) talk.push_back(&line);
    ASSERT_TRUE(Windows().Open(UIId::SceneBuild_Talk, {engine::Value::Payload(std::make_shared<const game::TalkLines>(talk))}));
    StepSeconds(0.4);  // the top bar is nearly in, the tap area not yet
    EXPECT_FALSE(Shown(UIId::SceneBuild_Talk, "bg_next_go"));
    Skip();
    EXPECT_EQ(events.size(), 2u);
    ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild_Talk));
}

// The scene-complete window over a current scene whose prize is 200 coins and a build ticket.
class SceneCompleteTest : public HomePopupsTest {
protected:
    // The table rows are changed before they are loaded, and the mission status is loaded after
    // the scene data. Column 3 of the scene row holds the prize and column 6 the picture the
    // window should show.
    SceneCompleteTest() {
        UseTexts({{"SceneCompleteClaim", "Claim"}, {"SceneCompleteTittle", "Room Complete!"}});
        game::testing::SceneTables tables;
        tables.Room("room_1", {"a"});
        tables.scenes[0][3] = "Coin,200;BuildTicket,1";
        tables.scenes[0][6] = "SCENE_COMPLETE_1";
        game::MissionDataManager::GetInstance().LoadRows(tables.missions);
        game::SceneDataManager::GetInstance().LoadRows(tables.nodes, tables.scenes);
        game::MissionStatusManager::GetInstance().Load();
        // The claim hands its rewards to this callback, which opens the awards window; without it
        // the test would have no such window to find.
        game::MissionStatusManager::SetPrizeWindowOpener([](std::shared_ptr<const std::vector<game::PropConfig>> rewards) {
            game::UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::move(rewards))});
        });
        // Each clip runs for 60 s, so the music cannot run out during a test. The claim button is
        // expected within 5 s, so its wait cannot depend on a clip reaching its end.
        for (int i = 0; i < game::AudioNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::AudioName>(i));
            registry->AllAudios.push_back(game::AudioInfo{{name}, std::make_shared<engine::AudioClip>(name, 60.0)});
        }
        game::SoundMgr::GetInstance().PlayMusic(game::AudioName::SOUND_JUMP);
    }
    // The opener is set through a static function and would otherwise stay set for later tests.
    ~SceneCompleteTest() override { game::MissionStatusManager::SetPrizeWindowOpener({}); }

    // Gives false when there is no music as well, so a false result means "playing on" only
    // together with the earlier check that the music was paused.
    bool MusicPaused() {
        game::SoundObject* music = game::SoundMgr::GetInstance().GetMusicObject();
        return music && music->Source() && music->Source()->IsPaused();
    }
    // The text lies beside the button in the tree, not under it, so it can grow while the button
    // is still hidden.
    float ClaimTextScale() { return Node(UIId::SceneComplete, "main_rect/claim_tmpu")->transform()->LocalScale().x; }
    bool ClaimShown() { return Shown(UIId::SceneComplete, "main_rect/claim_go"); }
    // Opens it and follows it frame by frame until the claim button shows (at most 5 s).
    void OpenUntilClaim() {
        // Checks the opening against its timetable: text at 0 and no button at first, music paused
        // from about 0.5 s, music back and the button shown after about 3.5 s. The gaps between
        // the time limits, such as 3.4 to 3.6, leave room for a few frames either way.
        ASSERT_TRUE(Windows().Open(UIId::SceneComplete, {}));
        EXPECT_EQ(ClaimTextScale(), 0);
        EXPECT_FALSE(ClaimShown());
        for (int frame = 0; frame < 5 * 64 && !ClaimShown(); ++frame) {
            const double t = frame / 64.0;
            // Between the pop-in (0.5 s) and the end of the win sound the music rests.
            if (t > 0.6 && t < 3.4) {
                EXPECT_TRUE(MusicPaused()) << t;
            }
            if (t > 3.6) {
                EXPECT_FALSE(MusicPaused()) << t;
            }
            if (t < 3.4) {
                EXPECT_FALSE(ClaimShown()) << t;
            }
            // Sampled only while the button is hidden, so the pulse that runs afterwards does not
            // count.
            largestBeforeClaim = std::max(largestBeforeClaim, ClaimTextScale());
            app.Step();
        }
        ASSERT_TRUE(ClaimShown());
    }
    // Only ever grows within OpenUntilClaim, so a test that opens the window twice must set it
    // back to 0 in between.
    float largestBeforeClaim = 0;
};

TEST_F(SceneCompleteTest, TheClaimWaitsForTheWinSoundAndGrantsThePrizeOnce) {
    // The counts are read before the window opens, so the checks compare differences and do not
    // depend on what the player starts with.
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    const int tickets = game::PlayerData::GetPropCount(game::PropType::BuildTicket);
    OpenUntilClaim();
    EXPECT_NEAR(largestBeforeClaim, 1.1f, 0.01f) << "the text grows to 1.1 before the button shows";
    EXPECT_EQ(Label(UIId::SceneComplete, "main_rect/claim_tmpu"), "Claim");
    EXPECT_EQ(Label(UIId::SceneComplete, "main_rect/title_go/tittle_tmpu"), "Room Complete!");
    EXPECT_EQ(Node(UIId::SceneComplete, "main_rect/scene_pic_go/scene_complete_img")->GetComponent<engine::Image>()->SpriteName(),
              "SCENE_COMPLETE_1");

    PressBack();
    EXPECT_TRUE(IsOpen(UIId::SceneComplete)) << "the back key does not close it";

    Tap(UIId::SceneComplete, "main_rect/claim_go");
    EXPECT_EQ(feedbacks, 1);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 200);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::BuildTicket), tickets + 1);
    EXPECT_EQ(game::MissionStatusManager::GetInstance().HasGetPrize(), 1);
    EXPECT_TRUE(IsOpen(UIId::Awards));
    ASSERT_TRUE(StepUntilClosed(UIId::SceneComplete));
}

// Closes the window in the middle of the text's pulse, then opens it again. An animation left
// running would show up first as movement behind the closed window and then as a scale outside the
// normal swing.
TEST_F(SceneCompleteTest, ASecondOpenStartsOverWithOnePulse) {
    OpenUntilClaim();
    app.Step(20);  // mid-swing
    ASSERT_GT(ClaimTextScale(), 0.8f);
    ASSERT_TRUE(Windows().Close(UIId::SceneComplete));
    ASSERT_TRUE(StepUntilClosed(UIId::SceneComplete));
    EXPECT_EQ(ClaimTextScale(), 0) << "closed mid-pulse, the text waits at 0";
    // A full second passes, enough for a leftover pulse to move the text away from 0.
    app.Step(64);
    EXPECT_EQ(ClaimTextScale(), 0) << "no pulse runs on behind the closed window";
    largestBeforeClaim = 0;
    OpenUntilClaim();
    EXPECT_NEAR(largestBeforeClaim, 1.1f, 0.01f);
    // One swing between 0.9 and 1.1: a second pulse fighting it would leave the range.
    for (int i = 0; i < 128; ++i) {
        app.Step();
        EXPECT_GE(ClaimTextScale(), 0.899f);
        EXPECT_LE(ClaimTextScale(), 1.101f);
    }
}

// The ticket notice over a game with three levels, the player on level 2.
class TicketNoticeTest : public HomePopupsTest {
protected:
    // Sets up what the level start needs: a config with level_max 3, a file for each of the levels
    // 1 to 3, and the stored current level.
    TicketNoticeTest() {
        UseTexts({{"NotEnoughTicket", "Not enough tickets"}, {"ContinueButton", "Play"}, {"BuildTicketNotEnoughDesc", "Win levels"}});
        Write("level_config.json", "{\"level_repeat\":1,\"level_max\":3}");
        for (int id = 1; id <= 3; ++id)
            Write("Levels/" + std::to_string(id) + ".json",
                  "{\"Ver\":\"1.0.0\",\"Id\":" + std::to_string(id) +
                      ",\"Duration\":120,\"Hard\":0,\"Fail\":0,\"Items\":[{\"Name\":\"family_cup_blue\",\"Num\":3}],"
                      "\"Targets\":[{\"Name\":\"family_apple_red\",\"Num\":6}]}");
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 2);
    }
    // Creates missing folders such as "Levels" first, since opening a file does not. The stream is
    // a temporary, so the file is written out and closed before the function returns.
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = assetDir.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(TicketNoticeTest, ContinueClosesTheNoticeBeforeTheLevelStartOpens) {
    ASSERT_TRUE(Open(UIId::NotEnoughBuildTicket));
    EXPECT_EQ(Label(UIId::NotEnoughBuildTicket, "main_rect/continue_btn/continue_tmpu"), "Play");
    Input().ClickAt(CentreOf(Node(UIId::NotEnoughBuildTicket, "main_rect/continue_btn")));
    EXPECT_EQ(feedbacks, 1);
    bool levelOpened = false;
    // Looks at every frame for up to 3 s. In the first frame that has the level start open, the
    // notice must already be closed; checking only at the end would miss an overlap.
    for (int i = 0; i < 3 * 64 && !levelOpened; ++i) {
        levelOpened = IsOpen(UIId::Level);
        if (levelOpened) {
            EXPECT_FALSE(IsOpen(UIId::NotEnoughBuildTicket)) << "the level start waits for the close";
        }
        app.Step();
    }
    EXPECT_TRUE(levelOpened);
    EXPECT_FALSE(IsOpen(UIId::NotEnoughBuildTicket));

    // The close button and the back key only close it.
    Windows().Close(UIId::Level);
    ASSERT_TRUE(StepUntilClosed(UIId::Level));
    for (bool back : {false, true}) {
        ASSERT_TRUE(Open(UIId::NotEnoughBuildTicket));
        if (back) PressBack();
        else Tap(UIId::NotEnoughBuildTicket, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::NotEnoughBuildTicket)) << back;
        // Ten more frames give a wrongly queued level start time to appear.
        app.Step(10);
        EXPECT_FALSE(IsOpen(UIId::Level)) << back;
    }
}

}  // namespace
}  // namespace homeviews
