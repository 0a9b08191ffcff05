// The social account window: which buttons it offers for the two flags it opens with, and how a
// press on a button logs in or out behind the waiting mark, with the platform's login state and
// answers scripted by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/UIRoot.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::UIId;

// Notes each login and logout request in order and answers the state questions from plain fields.
// A request does not change the login state by itself, so the test decides when, or whether, the
// platform has carried it out.
class SocialPlatform : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    bool FbLoggedIn = false;
    bool AppleLoggedIn = false;
    bool AppleAvailable = false;
    // The time at which the login began, on the same unscaled clock as Now(). The window measures
    // its waiting time from here, so a test can put it in the past to have the wait run out early.
    float LoginStart = 0;
    std::vector<std::string> Social;  // "fb login", "apple logout", ...
    void FbLogin() override { Social.emplace_back("fb login"); }
    void FbLogout() override { Social.emplace_back("fb logout"); }
    void AppleLogin() override { Social.emplace_back("apple login"); }
    void AppleLogout() override { Social.emplace_back("apple logout"); }
    bool IsFbLogined() override { return FbLoggedIn; }
    bool IsAppleLogined() override { return AppleLoggedIn; }
    bool IsAppleLoginAvailable() override { return AppleAvailable; }
    float SocialLoginTime() override { return LoginStart; }
};

// Installs the scripted platform before any window opens and counts the state change events. Tests
// set the platform's fields, open the window, press a button and then compare the requests, the
// waiting mark and the input blocks.
class FbWindowTest : public HomePopupsTest {
protected:
    FbWindowTest() {
        auto social = std::make_unique<SocialPlatform>(&platform);
        // The plain pointer has to be taken before the next line moves the ownership into the SDK
        // interface. After that it serves to script and read the installed platform.
        sdk = social.get();
        game::SDKInterface::Install(std::move(social));
        // The button texts equal their keys, so a label check shows directly which key the window
        // chose.
        UseTexts({{"FbLogin", "FbLogin"},
                  {"FbLogout", "FbLogout"},
                  {"AppleLogin", "AppleLogin"},
                  {"AppleLogout", "AppleLogout"},
                  {"FbLogining", "logging in"},
                  {"FbLogouting", "logging out"},
                  {"FbTittle", "Account"},
                  {"FbDesc", "Bind your account"}});
        // The counter is reached through a pointer, so a test can also set it back to 0 between
        // rounds.
        stateChanges = CountEvents(game::ZEventType::OnFbStateChange);
    }

    // Returns true once the opening animation is over. A refused opening or a window that stays
    // busy past the limit gives false, so a press never lands on a panel that is still moving.
    bool OpenFb(const engine::Args& args) {
        if (!Windows().Open(UIId::Fb, args)) return false;
        return StepWhile([&] { return Windows().GetCtrl(UIId::Fb)->IsBusy; }, 3);
    }
    static float Now() { return static_cast<float>(engine::Time::UnscaledTime()); }
    // A mark that does not exist counts as not shown.
    bool MarkShown() {
        engine::GameObject* mark = game::UIRoot::GetInstance()->ui_syncing.Get();
        return mark && mark->ActiveSelf();
    }
    std::string MarkText() { return game::UIRoot::GetInstance()->sync_txt.Get()->GetText(); }
    // Blocks are counted rather than switched, so a block that is taken and never given back shows
    // up as a number above 0.
    int Blocks() { return game::UIRoot::GetInstance()->GetBlockCount(); }
    // A press on the button, without the frames Tap adds afterwards.
    void Press(const std::string& path) {
        engine::GameObject* node = Node(UIId::Fb, path);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a press still run.
        ASSERT_NE(node, nullptr) << path;
        Input().ClickAt(CentreOf(node));
    }

    SocialPlatform* sdk = nullptr;
    int* stateChanges = nullptr;
};

TEST_F(FbWindowTest, TheButtonsFollowTheFlagsAndTheSecondSignInsAvailability) {
    struct Case {
        const char* what;
        // The first flag belongs to the social account and the second to the other sign-in. True
        // means that a login can be offered, and false that the account counts as bound.
        engine::Args args;
        bool appleAvailable;
        bool fbShown;
        const char* fbLabel;
        bool appleShown;
        const char* appleLabel;
        engine::Vector2 applePos;  // checked when shown
        float panelHeight;
    };
    // A bound account hides the other button, and two bound accounts hide both. The panel grows
    // from 514.8 to 636.1224 when both buttons are shown. A second button standing alone moves up
    // from -555 to -422, and without platform support it stays hidden even though its flag is
    // true.
    const Case cases[] = {
        {"both offered, no second sign-in", {true, true}, false, true, "FbLogin", false, "AppleLogin", {}, 514.8f},
        {"both offered", {true, true}, true, true, "FbLogin", true, "AppleLogin", {0, -555}, 636.1224f},
        {"social account bound", {false, true}, true, true, "FbLogout", false, "AppleLogin", {}, 514.8f},
        {"second account bound", {true, false}, true, false, "FbLogin", true, "AppleLogout", {0, -422}, 514.8f},
        {"no arguments: both read as bound", {}, true, false, "FbLogout", false, "AppleLogout", {}, 514.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdk->AppleAvailable = c.appleAvailable;
        ASSERT_TRUE(OpenFb(c.args));
        EXPECT_EQ(Shown(UIId::Fb, "main_rect/fb_btn"), c.fbShown);
        EXPECT_EQ(Label(UIId::Fb, "main_rect/fb_btn/fb_tmpu"), c.fbLabel);
        EXPECT_EQ(Shown(UIId::Fb, "main_rect/ios_btn"), c.appleShown);
        EXPECT_EQ(Label(UIId::Fb, "main_rect/ios_btn/ios_tmpu"), c.appleLabel);
        // A hidden button has no agreed position, so the place is compared for shown ones.
        if (c.appleShown) {
            engine::Vector2 pos = engine::RectTransform::Of(Node(UIId::Fb, "main_rect/ios_btn")->transform())->AnchoredPosition();
            EXPECT_FLOAT_EQ(pos.x, c.applePos.x);
            EXPECT_FLOAT_EQ(pos.y, c.applePos.y);
        }
        engine::Vector2 panel = engine::RectTransform::Of(Node(UIId::Fb, "main_rect")->transform())->Size();
        EXPECT_FLOAT_EQ(panel.x, 586.41f);
        EXPECT_FLOAT_EQ(panel.y, c.panelHeight);
        EXPECT_EQ(Label(UIId::Fb, "main_rect/tittle/tittle_tmpu"), "Account");
        EXPECT_EQ(Label(UIId::Fb, "main_rect/inner/desc_tmpu"), "Bind your account");
        // The flags are passed at the opening, so the window has to close before the next case can
        // bring its own.
        Windows().CloseImmediately(UIId::Fb);
    }
}

TEST_F(FbWindowTest, TheCloseButtonAndTheBackgroundCloseTheWindowWithoutAnyCall) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "close button");
        ASSERT_TRUE(OpenFb({true, true}));
        if (background) TapAt({10, 10});
        else Tap(UIId::Fb, "main_rect/close_btn");
        EXPECT_TRUE(StepUntilClosed(UIId::Fb));
    }
    EXPECT_TRUE(sdk->Social.empty());
    EXPECT_EQ(*stateChanges, 0);
    // The count covers both rounds: one from the button and none from the background.
    EXPECT_EQ(feedbacks, 1) << "only the close button gives feedback";
}

TEST_F(FbWindowTest, ALogoutThePlatformHasAlreadyDoneClosesTheWindowAtOnce) {
    // The platform's login state is left at false, so the first look after the request already
    // finds the logout done and no wait begins.
    ASSERT_TRUE(OpenFb({false, true}));
    Press("main_rect/fb_btn");
    EXPECT_EQ(sdk->Social, std::vector<std::string>{"fb logout"});
    // The event is raised within the press, as no frame has been stepped yet.
    EXPECT_EQ(*stateChanges, 1);
    EXPECT_FALSE(MarkShown());
    EXPECT_TRUE(StepUntilClosed(UIId::Fb));
    EXPECT_EQ(Blocks(), 0) << "once the window's close animation is over";
    EXPECT_FALSE(IsOpen(UIId::FbFailed));
}

TEST_F(FbWindowTest, ALogoutWaitsForThePlatformAtMostFifteenSecondsWithTheMarkShown) {
    // The logout request leaves this field alone, so the platform goes on reporting a login and
    // the window has to wait.
    sdk->FbLoggedIn = true;
    ASSERT_TRUE(OpenFb({false, true}));
    Press("main_rect/fb_btn");
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(MarkText(), "logging out");
    EXPECT_EQ(Blocks(), 1);
    // The two steps stand on either side of the limit: 14 seconds is below 15, and 14 + 1.1 = 15.1
    // is above it.
    app.StepSeconds(14);
    EXPECT_TRUE(MarkShown()) << "still waiting";

    app.StepSeconds(1.1);
    EXPECT_FALSE(MarkShown()) << "the wait gave up";
    EXPECT_EQ(Blocks(), 0);
    // Giving up leaves the window open and reports no change, so the player can press again.
    EXPECT_TRUE(IsOpen(UIId::Fb));
    EXPECT_EQ(*stateChanges, 0);

    // The platform logs out later; a second press finds it so and ends at once.
    sdk->FbLoggedIn = false;
    Press("main_rect/fb_btn");
    EXPECT_EQ(*stateChanges, 1);
    EXPECT_TRUE(StepUntilClosed(UIId::Fb));
}

TEST_F(FbWindowTest, ALoginWithoutAnswerWithinFifteenSecondsOpensTheFailureNoticeAndUndoesAHalfLogin) {
    struct Case {
        const char* button;
        engine::Args args;
        // True stands for a platform that reports a login although no answer event has arrived.
        bool platformLoggedIn;
        std::vector<std::string> calls;
    };
    // A failure sends a logout when the platform reports a login, and through the same account
    // that was tried. Without a reported login there is nothing to undo, so the login request
    // stays the single call.
    const Case cases[] = {
        {"main_rect/fb_btn", {true, true}, false, {"fb login"}},
        {"main_rect/fb_btn", {true, true}, true, {"fb login", "fb logout"}},
        {"main_rect/ios_btn", {true, true}, true, {"apple login", "apple logout"}},
    };
    sdk->AppleAvailable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.platformLoggedIn ? " half logged in" : ""));
        sdk->Social.clear();
        // Both accounts get the same state, so the table works for either button.
        sdk->FbLoggedIn = sdk->AppleLoggedIn = c.platformLoggedIn;
        // The login seems to have begun 16 seconds ago, so the limit of 15 has already passed at
        // the first look. This saves stepping through the whole wait.
        sdk->LoginStart = Now() - 16;
        ASSERT_TRUE(OpenFb(c.args));
        Press(c.button);
        EXPECT_TRUE(MarkShown());
        EXPECT_EQ(MarkText(), "logging in");
        // The press itself never opens the notice. The time is checked in the following frame,
        // even when it has already run out.
        EXPECT_FALSE(IsOpen(UIId::FbFailed));
        app.Step();
        EXPECT_TRUE(IsOpen(UIId::FbFailed)) << "one frame later";
        EXPECT_EQ(sdk->Social, c.calls);
        EXPECT_FALSE(MarkShown());
        EXPECT_TRUE(IsOpen(UIId::Fb));
        EXPECT_EQ(*stateChanges, 0);
        // The notice takes its own input block while it opens, so the count can be compared with 0
        // only after that.
        ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::FbFailed)->IsBusy; }, 3));
        EXPECT_EQ(Blocks(), 0) << "once the notice's open animation is over";
        Windows().CloseImmediately(UIId::FbFailed);
        Windows().CloseImmediately(UIId::Fb);
    }
}

TEST_F(FbWindowTest, TheLoginAnswerEndsTheWait) {
    struct Case {
        bool success;
        bool windowStays;
        bool noticeOpens;
    };
    // A success closes the window without a notice, and a failure keeps it open and shows the
    // notice.
    for (const Case c : {Case{true, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(c.success ? "success" : "failure");
        *stateChanges = 0;
        // The start is set to the present, so the 2 seconds stepped below stay well inside the
        // limit.
        sdk->LoginStart = Now();
        ASSERT_TRUE(OpenFb({true, true}));
        Press("main_rect/fb_btn");
        app.StepSeconds(2);
        ASSERT_TRUE(MarkShown());
        ASSERT_EQ(Blocks(), 1);
        // The answer arrives as an event. Either result raises the state change at once and takes
        // down the mark, before another frame runs.
        game::ZEventSystem::Dispatch(game::ZEventType::OnFbLogin, {c.success});
        EXPECT_EQ(*stateChanges, 1);
        EXPECT_FALSE(MarkShown());
        if (c.success) {
            // The backend's own login may put the mark up meanwhile: a frame later it is down again.
            game::UIRoot::GetInstance()->ShowSyncing(true, false);
            app.Step();
            EXPECT_FALSE(MarkShown());
        }
        // Together with the 2 seconds before the answer this makes 18, past the limit of 15. A
        // wait that was still running would open the failure notice here, even after a success.
        app.StepSeconds(16);
        EXPECT_EQ(IsOpen(UIId::Fb), c.windowStays);
        EXPECT_EQ(IsOpen(UIId::FbFailed), c.noticeOpens) << "the stopped wait never fails the login";
        EXPECT_FALSE(MarkShown());
        EXPECT_EQ(Blocks(), 0);
        // After a failure both the window and its notice are open, so everything is closed before
        // the next round.
        Windows().CloseAllImmediately();
    }
    // An answer to a login this window did not start changes nothing.
    *stateChanges = 0;
    // No button is pressed this time, so the window is not waiting and must ignore even a
    // successful answer.
    ASSERT_TRUE(OpenFb({true, true}));
    game::ZEventSystem::Dispatch(game::ZEventType::OnFbLogin, {true});
    EXPECT_EQ(*stateChanges, 0);
    EXPECT_TRUE(IsOpen(UIId::Fb));
}

// The four windows share the popups' look: the panel pops open and settles at full size, and the
// festival decoration hangs in its slot.
TEST_F(HomePopupsTest, TheAccountUpdateFreeLivesAndLeaveTeamWindowsPopOpenWithTheFestivalDecoration) {
    for (UIId id : {UIId::Fb, UIId::Update, UIId::FreeLives, UIId::LeaveTeamConfirm}) {
        SCOPED_TRACE(game::EnumName(id));
        ASSERT_TRUE(Windows().Open(id, {}));
        engine::Transform* panel = Node(id, "main_rect")->transform();
        bool popped = false;
        // The scale is looked at in every frame, because the panel ends at exactly 1 and the
        // moment above full size would be missed by a check at the end.
        for (int i = 0; i < 64; ++i) {
            app.Step();
            popped = popped || panel->LocalScale().x > 1.0f;
        }
        EXPECT_TRUE(popped);
        EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
        EXPECT_EQ(Node(id, "main_rect/festval_rect")->transform()->ChildCount(), 1);
        Windows().CloseImmediately(id);
    }
}

}  // namespace
}  // namespace homeviews
