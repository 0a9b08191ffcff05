// The team tab and the team info window in a real window (Xvfb, skipped without it), over the
// booted home screen of a level-6 player, reached by mouse clicks: the not-open panel, the no-team
// panel with both tabs, the own team (after creating one) with the life request and its
// cool-down, the team info window from its button, and the no-network panel. Each panel's labels
// must draw ink. The pictures are kept in the build folder (screenshots/team_tab_*.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/team/TeamInfoWindowView.h"
#include "game/team/TeamPage.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/team/TeamFeedRows.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/testkit/OpenTeamParams.h"

namespace {

using game::MainView;
using game::UIId;

class TeamTabWindowTest : public e2e::HomeWindowFixture {
protected:
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::TeamPage* Page() { return dynamic_cast<game::TeamPage*>(Main()->GetPage(MainView::TeamTab)); }
    static engine::Rect RectOf(const engine::Component* node) {
        return engine::RectTransform::Of(node->transform())->ScreenRect();
    }
    static engine::Rect RectOf(const engine::GameObject* node) {
        return engine::RectTransform::Of(node->transform())->ScreenRect();
    }
    // Pixels of a label's rect that stand out from the colour at its lower-left corner: its text.
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        const engine::Color ground = shot.GetPixel(static_cast<int>(rect.XMin()) + 1, static_cast<int>(rect.YMin()) + 1);
        return e2e::CountPixels(shot, rect, [&](engine::Color c) { return e2e::ColorDistance(c, ground) > 0.3f; });
    }
    bool Settled() {
        return Wait([&] { return game::UIRoot::GetInstance()->GetBlockCount() == 0 && !Main()->IsSwitching(); });
    }
    void Click(const engine::Component* node) {
        ASSERT_NE(node, nullptr);
        ClickAt(RectOf(node).Center());
    }
    void ExpectInk(const engine::Image2D& shot, std::initializer_list<const engine::Component*> labels) {
        for (const engine::Component* label : labels) {
            ASSERT_NE(label, nullptr);
            EXPECT_GT(Ink(shot, RectOf(label)), 30) << label->gameObject()->Name();
        }
    }
};

TEST_F(TeamTabWindowTest, EachPanelOfTheTeamTabDrawsAndLeadsOn) {
    ClickAt(RectOf(Main()->GetTabNodeRect(MainView::TeamTab)).Center());
    ASSERT_TRUE(Settled());
    game::TeamPage* page = Page();
    ASSERT_NE(page, nullptr) << "the team tab is the real page";

    // Level 6: the teams are not open yet.
    ASSERT_TRUE(page->GetTeamNotOpenGo()->ActiveInHierarchy());
    engine::Image2D shot = Shot("team_tab_not_open");
    ExpectInk(shot, {page->GetTeamTittleTmpu(), page->GetTeamNotOpenDescTmpu(), page->GetTeamNotOpenBenefitDescTmpu(),
                     page->GetTeamNotOpenBenefit1Tmpu(), page->GetTeamNotOpenBenefit2Tmpu(),
                     page->GetTeamNotOpenBenefit3Tmpu()});

    // The home screen unlocks the teams at their level and says so.
    game::LocalStore::SetBool(game::PrefKey::UnlockTeam, true);
    game::ZEventSystem::Dispatch(game::ZEventType::OnTeamStateChange, {});
    game->App().Step(2);
    ASSERT_TRUE(page->GetNoTeamGo()->ActiveInHierarchy());
    shot = Shot("team_tab_no_team");
    ExpectInk(shot, {page->GetNoTeamJoinTabTmpu(), page->GetNoTeamCreateTabTmpu(), page->GetTeamSearchTmpu(),
                     page->GetTeamRecommendDescTmpu()});
    Click(page->GetNoTeamCreateTabBtn());
    ASSERT_TRUE(page->IsCreateTabSelected());
    shot = Shot("team_tab_create");
    ExpectInk(shot, {page->GetTeamBadgeDescTmpu(), page->GetTeamCreateNameDescTmpu(), page->GetTeamCreateStatusDescTmpu(),
                     page->GetTeamCreateMinLvDescTmpu(), page->GetTeamCreateTmpu()});
    EXPECT_GT(Ink(shot, RectOf(page->GetCreateBadge())), 100) << "the form's badge";

    // In a team of her own the player sees its header and asks for lives.
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    helper.CreateTeam("UI_ICON_TEAM_BADGE_5", "Night Owls", "We hoot at night", 1, 0, "", false);
    ASSERT_TRUE(Wait([&] { return helper.RunningTaskCount() == 0; }));
    ASSERT_TRUE(Settled());
    game->App().Step(64);
    ASSERT_TRUE(page->GetTeamGo()->ActiveInHierarchy());
    ASSERT_TRUE(page->GetTeamHelpRequestBtn()->gameObject()->ActiveInHierarchy());
    shot = Shot("team_tab_own");
    ExpectInk(shot, {page->GetMyTeamNameTmpu(), page->GetMyTeamInfoTmpu(), page->GetTeamChatMsgTmpu(),
                     page->GetTeamHelpRequestBtnTmpu()});
    EXPECT_GT(Ink(shot, RectOf(page->GetMyTeamBadge())), 100) << "the team's badge";
    Click(page->GetTeamHelpRequestBtn());
    ASSERT_TRUE(Wait([&] { return helper.RunningTaskCount() == 0; }));
    ASSERT_TRUE(page->GetTeamHelpRequestDisableBtn()->gameObject()->ActiveInHierarchy());
    // The request and a chat line stand in the feed.
    game::Pool<game::CoroutineRunner>::Get()->Run(helper.TeamChat("Hello owls", false), false);
    ASSERT_TRUE(Wait([&] { return helper.RunningTaskCount() == 0; }));
    game->App().Step(4);
    game::TeamChatNode* chat = nullptr;
    game::TeamHelpNode* request = nullptr;
    for (const auto& entry : page->FeedEntries()) {
        if (auto* row = dynamic_cast<game::TeamChatNode*>(entry->row)) chat = row;
        if (auto* row = dynamic_cast<game::TeamHelpNode*>(entry->row)) request = row;
    }
    ASSERT_TRUE(chat && request) << "both rows in view";
    shot = Shot("team_tab_cooldown");
    ExpectInk(shot, {page->GetTeamHelpRequestDisableBtnTmpu(), page->GetTeamHelpRequestDisableBtnTimeLeftTmpu(),
                     chat->GetContentTmpu(), chat->GetNameTxt(), request->GetRequestDescTmpu(), request->GetHelpProTmpu()});

    // The header's button opens the team info window.
    Click(page->GetMyTeamInfoBtn());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::TeamInfo); }));
    auto* info = dynamic_cast<game::TeamInfoWindowView*>(Windows().GetCtrl(UIId::TeamInfo)->GetView());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Wait([&] { return !info->IsQueryRunning() && !Windows().GetCtrl(UIId::TeamInfo)->IsBusy; }, 5));
    ASSERT_EQ(info->Rows().size(), 1u);
    shot = Shot("team_tab_info");
    ExpectInk(shot, {info->GetTittleTmpu(), info->GetTeamNameTmpu(), info->GetTeamDescTmpu(), info->GetMemebersTmpu(),
                     info->GetTeamScoreDescTmpu(), info->GetTeamStatusTmpu(), info->GetLeaveTmpu(), info->GetEditTmpu()});
    EXPECT_GT(Ink(shot, RectOf(info->GetBadge())), 100) << "the team's badge";
    EXPECT_GT(Ink(shot, RectOf(info->Rows()[0]->widget.Get())), 300) << "the leader's row";
    Click(info->GetCloseBtn());
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::TeamInfo); }));

    // The device loses the internet: the no-network panel within a second.
    engine::Device::Instance()->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                                [](const engine::Args&) { return engine::Value(0); });
    game->App().StepSeconds(1.1);
    ASSERT_TRUE(page->GetNoInternetGo()->ActiveInHierarchy());
    shot = Shot("team_tab_no_internet");
    ExpectInk(shot, {page->GetNoInternetDesc1Tmpu(), page->GetNoInternetDesc2Tmpu()});
}

// A player past the team level: the join panel's search, its cancel panel, the recommended teams
// and a row's View button leading to the join.
class TeamJoinWindowTest : public TeamTabWindowTest {
protected:
    TeamJoinWindowTest() { storedLevel = e2e::HeadlessGame::ShippedTeamOpenLevel + 5; }
    // Another player of the game's own backend leads a public team of that name.
    bool AddTeam(const std::string& device, const std::string& name) {
        auto login = Quillmark::QuillmarkSdk::UserUidLogin(device, Quillmark::Constants::Uid_Category_Device);
        if (!Wait([&] { return login->IsDone(); }, 10) || !login->Record() || !login->Record()->serverUserInfo) return false;
        auto made = Quillmark::QuillmarkSdk::TeamCreate(login->Record()->serverUserInfo->userId.value_or(""),
                                                        testkit::OpenTeamParams(name, "UI_ICON_TEAM_BADGE_2"));
        return Wait([&] { return made->IsDone(); }, 10) && made->Record() && made->Record()->code == 200;
    }
    void Type(const engine::Component* field, const char* text) {
        Click(field);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", text);
        ASSERT_EQ(SDL_PushEvent(&typed), 1) << SDL_GetError();
        game->App().Step(3);
    }
    bool BackendIdle() {
        return Wait([this] {
                   return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0 &&
                          !Page()->GetRecommendTeamShowSyncGo()->ActiveInHierarchy();
               }, 5) && Settled();
    }
    std::vector<game::TeamNode*> Rows() {
        std::vector<game::TeamNode*> rows;
        for (const auto& entry : Page()->TeamEntries())
            if (entry->row && entry->row->gameObject()->ActiveInHierarchy()) rows.push_back(entry->row);
        return rows;
    }
};

TEST_F(TeamJoinWindowTest, APlayerSearchesBrowsesTheRecommendationsAndJoinsByClicks) {
    for (const char* name : {"Night Owls", "Busy Bees", "Red Foxes"})
        ASSERT_TRUE(AddTeam(std::string("device-") + name, name)) << name;
    ClickAt(RectOf(Main()->GetTabNodeRect(MainView::TeamTab)).Center());
    ASSERT_TRUE(BackendIdle());
    game::TeamPage* page = Page();
    ASSERT_TRUE(page->GetNoTeamGo()->ActiveInHierarchy());

    Type(page->GetTeamSearchTinput(), "Owl");
    Click(page->GetTeamSearchBtn());
    ASSERT_TRUE(BackendIdle());
    ASSERT_EQ(Rows().size(), 1u);
    engine::Image2D shot = Shot("team_tab_search");
    ExpectInk(shot, {Rows()[0]->GetNameTmpu(), Rows()[0]->GetCapacityTmpu(), Rows()[0]->GetViewTmpu()});
    EXPECT_GT(Ink(shot, RectOf(page->GetTeamSearchTinput())), 30) << "the typed name";

    // The clear mark: the cancel panel and its way back to the recommendations.
    Click(page->GetTeamSearchCancelGo()->transform());
    ASSERT_TRUE(page->GetTeamCancelSearchRect()->gameObject()->ActiveInHierarchy());
    shot = Shot("team_tab_cancel_search");
    ExpectInk(shot, {page->GetTeamCancelSearchDescTmpu(), page->GetShowRecommendTeamTmpu()});
    Click(page->GetShowRecommendTeamBtn());
    ASSERT_TRUE(BackendIdle());
    ASSERT_EQ(Rows().size(), 3u);
    shot = Shot("team_tab_recommended");
    ExpectInk(shot, {page->GetTeamRecommendDescTmpu()});
    for (game::TeamNode* row : Rows()) {
        ExpectInk(shot, {row->GetNameTmpu(), row->GetViewTmpu()});
        EXPECT_GT(Ink(shot, RectOf(row->GetBadgePosRect())), 100) << "the team's badge";
    }

    // A row's View button opens the team, whose Join button takes the player in.
    Click(Rows()[1]->GetViewBtn());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::TeamInfo); }));
    auto* info = dynamic_cast<game::TeamInfoWindowView*>(Windows().GetCtrl(UIId::TeamInfo)->GetView());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Wait([&] { return !info->IsQueryRunning() && !Windows().GetCtrl(UIId::TeamInfo)->IsBusy; }, 5));
    ASSERT_TRUE(Settled());
    Click(info->GetJoinBtn());
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::TeamInfo); }, 5));
    ASSERT_TRUE(BackendIdle());
    ASSERT_TRUE(page->GetTeamGo()->ActiveInHierarchy());
    EXPECT_FALSE(game::QuillmarkHelper::GetInstance().TeamId().empty());
    game->App().StepSeconds(0.5);  // the window's dimmed background clears
    shot = Shot("team_tab_joined");
    ExpectInk(shot, {page->GetMyTeamNameTmpu()});
}

}  // namespace
