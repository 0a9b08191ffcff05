// The question before leaving the team: only the agree button sends the request, after the window
// has begun to close, with the waiting mark; every other way out sends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/BackendSession.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::UIId;

struct LeaveRequest {
    bool showWait;
    bool windowStanding;  // the window was open and not closing when the request went out
};

// Notes each leave request together with the window's state at that moment, then hands the call on
// to the base session. The real call still runs, so the event counted in `left` can follow from
// it.
class LeaveRecorder : public game::BackendSession {
public:
    std::vector<LeaveRequest> Requests;
    engine::Coroutine LeaveTeam(bool showWait) override {
        // The window is looked up inside the call because its state changes right after; read
        // later, it could no longer tell whether closing began before the request. A controller
        // that does not exist counts as not standing.
        game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::LeaveTeamConfirm);
        Requests.push_back({showWait, ctrl && ctrl->IsOpened && !ctrl->IsBusy});
        return BackendSession::LeaveTeam(showWait);
    }
};

class LeaveTeamConfirmTest : public HomePopupsTest {
protected:
    LeaveTeamConfirmTest() {
        auto session = std::make_unique<LeaveRecorder>();
        // The raw pointer is taken before the move; afterwards the session slot owns the recorder,
        // and the tests only read through `backend`.
        backend = session.get();
        game::BackendSession::Install(std::move(session));
        UseTexts({{"LeaveTeamTittle", "Leave team"},
                  {"LeaveTeamDesc", "Really leave?"},
                  {"LeaveTeamAgree", "Leave"},
                  {"LeaveTeamRefuse", "Stay"}});
        left = CountEvents(game::ZEventType::OnLeaveTeamSuccess);
    }
    ~LeaveTeamConfirmTest() override { game::BackendSession::Install(nullptr); }

    LeaveRecorder* backend = nullptr;
    int* left = nullptr;
};

TEST_F(LeaveTeamConfirmTest, EveryWayOutButAgreeClosesTheWindowAndSendsNothing) {
    for (const char* way : {"bg_close_go", "main_rect/close_btn", "main_rect/refuse_btn", "back key"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(Open(UIId::LeaveTeamConfirm));
        EXPECT_EQ(Label(UIId::LeaveTeamConfirm, "main_rect/desc_rect/desc_tmpu"), "Really leave?");
        EXPECT_EQ(Label(UIId::LeaveTeamConfirm, "main_rect/refuse_btn/refuse_tmpu"), "Stay");
        // `way` is both the trace label and, for the two buttons, the node path to tap; the other
        // two need a press of their own.
        if (std::string(way) == "back key") PressBack();
        else if (std::string(way) == "bg_close_go") TapAt({10, 10});  // beside the panel
        else Tap(UIId::LeaveTeamConfirm, way);
        EXPECT_TRUE(StepUntilClosed(UIId::LeaveTeamConfirm));
    }
    EXPECT_TRUE(backend->Requests.empty());
    EXPECT_EQ(*left, 0);
    // Four ways out, two feedbacks: the background and the back key close silently.
    EXPECT_EQ(feedbacks, 2) << "the close and refuse buttons give feedback";
}

TEST_F(LeaveTeamConfirmTest, AgreeClosesTheWindowThenAsksToLeaveWithTheWaitingMark) {
    ASSERT_TRUE(Open(UIId::LeaveTeamConfirm));
    EXPECT_EQ(Label(UIId::LeaveTeamConfirm, "main_rect/agree_btn/agree_tmpu"), "Leave");
    Tap(UIId::LeaveTeamConfirm, "main_rect/agree_btn");
    // Asserted, not expected, since the lines below index the first request.
    ASSERT_EQ(backend->Requests.size(), 1u);
    EXPECT_TRUE(backend->Requests[0].showWait);
    EXPECT_FALSE(backend->Requests[0].windowStanding) << "the window was closing first";
    EXPECT_EQ(*left, 1) << "the team windows hear that the request ended";
    EXPECT_TRUE(StepUntilClosed(UIId::LeaveTeamConfirm));
    EXPECT_EQ(feedbacks, 1);
}

}  // namespace
}  // namespace homeviews
