// The mission pursuit in the whole game, headless: on a Monday morning (UTC) the event starts on
// the home tab, its entry shows, and the super-hard level the player then wins from home brings
// its reached task's notice as the victory window opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/events/progress/MissionPursuitMgr.h"
#include "game/events/windows/EventWindowViews.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIId.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::MissionPursuitNoticeData;
using game::MissionTaskKind;
using game::UIId;

// The notice window as the game opens it, keeping the notices it is given and whether the victory
// window was open at the time.
class RecordingNoticeView : public game::MissionPursuitNoticeView {
public:
    struct Seen {
        MissionPursuitNoticeData notice;
        bool atVictory;
    };
    static inline std::vector<Seen> Notices;
    void EnqueueNotice(const engine::Value& notice) override {
        engine::Args args{notice};
        if (const MissionPursuitNoticeData* data = args.GetPayload<MissionPursuitNoticeData>(0))
            Notices.push_back({*data, HeadlessGame::WindowOpen(UIId::Victory)});
    }
};

class MissionPursuitE2E : public ::testing::Test {
protected:
    ~MissionPursuitE2E() override {
        engine::ComponentRegistry::Instance().Register<game::MissionPursuitNoticeView>("MissionPursuitNoticeView");
    }
    // After the boot has registered the game's own view, before the window is first made.
    static void RecordNotices() {
        engine::ComponentRegistry::Instance().Register<RecordingNoticeView>("MissionPursuitNoticeView");
        RecordingNoticeView::Notices.clear();
    }
};

TEST_F(MissionPursuitE2E, AMondayEventStartsAtHomeAndAWonSuperHardLevelShowsItsNoticeAtVictory) {
    testkit::TempDir data;
    // Level 49 is super hard; the shipped threshold is level 40.
    HeadlessGame::StoreLevel(data.Path(), 49);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(-7));
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc));
    game.BeginBoot();
    RecordNotices();
    ASSERT_TRUE(game.StepUntil(
        [&] { return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching() && game.HomeReady(); },
        20.0));
    // The home tab's popup queue asked the event to start on this visit.
    game::MissionPursuitMgr& pursuit = game::MissionPursuitMgr::GetInstance();
    ASSERT_TRUE(pursuit.IsActive());
    game.App().Step(2);
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->GetMissionPursuitRect()->gameObject()->ActiveInHierarchy()) << "the home entry shows the event";
    EXPECT_FALSE(home->GetMissionPursuitTmpu()->GetText().empty()) << "with its time left";

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    ASSERT_EQ(game.Match().LevelNumber(), 49);
    const int taps = game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << taps << " taps, " << game.Match().BoardEntities().size() << " left, time "
                                      << game.Match().TimeLeft() << ", tray " << game.Match().CountUsedSlots();
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Victory); }, 15.0));
    game.App().StepSeconds(0.5);

    ASSERT_EQ(RecordingNoticeView::Notices.size(), 1u);
    const RecordingNoticeView::Seen& seen = RecordingNoticeView::Notices[0];
    EXPECT_EQ(seen.notice, (MissionPursuitNoticeData{MissionTaskKind::WinSuperHard, 0, 1, 0}));
    EXPECT_TRUE(seen.atVictory);
    EXPECT_EQ(pursuit.GetTaskCount(MissionTaskKind::Win), 1);
    EXPECT_EQ(pursuit.GetTaskCount(MissionTaskKind::WinStreak), 1);
    EXPECT_TRUE(game::LocalStore::GetBool(game::PrefKey::MissionPersuitHint));
    // The boot's activity ticker stores the credits within a second.
    game.App().StepSeconds(1.1);
    EXPECT_NE(game::LocalStore::GetString(game::PrefKey::MissionPersuitData).find(R"({"Type":1,"Count":1})"), std::string::npos);
}

}  // namespace
}  // namespace e2e
