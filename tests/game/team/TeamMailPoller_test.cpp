// The team mail poller against the local backend: who it asks for the mailbox, how often, and
// what it does while the device is offline.
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/core/GameUtil.h"
#include "game/services/BackendSession.h"
#include "game/team/TeamMailPoller.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::TeamMailPoller;

// Drives the poller frame by frame and counts its mailbox queries by the lines they leave in the
// log. The constructor answers the network check from the reachable flag and installs a backend
// session, which the destructor takes out again. A test first brings Ann into the team and mail
// state it needs, then calls Start, then moves the clock by long frames and compares the counts.
// The backend answers over several frames, so SettleBackend has to run before anything that
// depends on an answer is read.
class TeamMailPollerTest : public TeamWindowTest {
protected:
    TeamMailPollerTest() {
        device = app.App().AddSystem<engine::Device>(app.DataDir());
        device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                [this](const engine::Args&) { return engine::Value(reachable ? 1 : 0); });
        game::QuillmarkHelper::InstallSession();
    }
    ~TeamMailPollerTest() override { game::BackendSession::Install(nullptr); }

    int Queries() { return logs.Count(engine::LogLevel::Info, "### Req_EmailQuery Serialize"); }
    // The dispatcher takes the poller in at the end of a frame: its first check is in the next.
    void Start() {
        TeamMailPoller::GetInstance().StartUpdate();
        app.Step(2);
    }
    // Ann was in a team of her own and left it.
    void AnnLeavesHerTeam() {
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(SettleBackend());
        Helper().LeaveTeam(false);
        ASSERT_TRUE(SettleBackend());
        ASSERT_TRUE(Helper().TeamId().empty());
    }

    engine::Device* device = nullptr;
    bool reachable = true;
};

struct Player {
    const char* name;
    bool wasInTeam;
    bool staysInTeam;
    bool lifeMail;
    // Counts the first frame's query too: 3 is that one plus those at about 60 and 120 seconds, 1
    // is the first alone.
    int queriesIn125Seconds;
};

void PrintTo(const Player& p, std::ostream* os) { *os << p.name; }

class TeamMailPollerPlayers : public TeamMailPollerTest, public ::testing::WithParamInterface<Player> {};

TEST_P(TeamMailPollerPlayers, TheFirstFrameAsksAndOnlyTeamPlayersAreAskedEveryMinute) {
    const Player& p = GetParam();
    if (p.wasInTeam && p.staysInTeam) {
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(SettleBackend());
    } else if (p.wasInTeam) {
        AnnLeavesHerTeam();
    }
    if (p.lifeMail) local->Backend().AddMail(ann, static_cast<int>(game::EmailType::TeamGiveLife), R"({"nickname":"Bob"})");
    ASSERT_EQ(game::LocalStore::GetBool(game::PrefKey::HasJoinedTeam), p.wasInTeam);
    // Queries counts from the start of the log, so the checks below use the difference and setup
    // cannot shift them.
    const int before = Queries();
    Start();
    EXPECT_EQ(Queries() - before, 1) << "at the first frame";
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Helper().GetEmailCount(game::EmailType::TeamGiveLife), p.lifeMail ? 1 : 0);
    app.StepLongFrames(59);
    EXPECT_EQ(Queries() - before, 1) << "not before a minute";
    // 59 and 66 seconds make 125: past the second minute at 120 and well short of a third at 180.
    app.StepLongFrames(66);
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Queries() - before, p.queriesIn125Seconds);
}

// The two rows with mail but no team differ only in whether Ann ever joined one: 1 query against
// 3. Having left a team without life mail also gives 1, so past membership alone does not keep the
// polling going.
INSTANTIATE_TEST_SUITE_P(Players, TeamMailPollerPlayers,
                         ::testing::Values(Player{"NeverInATeam", false, false, false, 1},
                                           Player{"NeverInATeamWithMail", false, false, true, 1},
                                           Player{"InATeam", true, true, false, 3},
                                           Player{"LeftWithLifeMail", true, false, true, 3},
                                           Player{"LeftWithoutMail", true, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamMailPollerTest, OfflineItChecksEveryFrameAndAsksTheFrameTheNetworkReturns) {
    reachable = false;
    Start();
    app.StepLongFrames(5);
    EXPECT_EQ(Queries(), 0);
    // Checks made offline must not use up the first query, or it would be missing when the network
    // returns.
    EXPECT_TRUE(TeamMailPoller::GetInstance().IsFirstQueryDue());
    reachable = true;
    app.Step();
    EXPECT_EQ(Queries(), 1);
    ASSERT_TRUE(SettleBackend());

    // In a team: offline past the minute, then the query goes out at the first frame online.
    Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", "Ants", "", 1, 0, "", false);
    ASSERT_TRUE(SettleBackend());
    reachable = false;
    app.StepLongFrames(80);
    EXPECT_EQ(Queries(), 1);
    reachable = true;
    app.Step();
    EXPECT_EQ(Queries(), 2);
    // The next minute counts from the late query, not from the missed time. A schedule kept at 60,
    // 120 and so on would leave only about 40 seconds here.
    EXPECT_GT(TeamMailPoller::GetInstance().NextQueryTime(), engine::Time::TimeSinceStart() + 59);
}

}  // namespace
}  // namespace homeviews
