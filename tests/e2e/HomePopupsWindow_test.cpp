// The home screen's popups in a real window (Xvfb, skipped without it): a player past level 1
// boots home; each popup is opened over the home screen through the window manager, as its entry
// or the popup queue opens it, and is then used with the mouse (SDL events): stars lit on the
// rating prompt, today's card claimed on the sign-in calendar, a portrait picked and confirmed,
// the join button of the team hint. The pictures are kept in the build folder
// (screenshots/popup_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/BackendSession.h"
#include "game/services/RewardReason.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/MainHomePage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test; leaks of
// game code are caught by the headless suites, so this GL binary runs without leak checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using e2e::ColorDistance;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

class HomePopupsWindowTest : public e2e::HomeWindowFixture {
protected:
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    bool Wait(const std::function<bool()>& done) { return HomeWindowFixture::Wait(done, 4); }

    // Opens the popup as the home screen does and waits for its open animation.
    void Open(UIId id) {
        ASSERT_TRUE(Windows().Open(id, {})) << game::EnumName(id);
        ASSERT_TRUE(Wait([&] { return !Windows().GetCtrl(id)->IsBusy; }));
    }
    bool Closed(UIId id) {
        return Wait([&] { return !Windows().IsUIOpen(id); });
    }
    engine::GameObject* Node(UIId id, const std::string& path) { return WindowNode(id, path); }

    void Click(UIId id, const std::string& path) { ClickAt(ScreenRect(id, path).Center()); }
    engine::Image2D Shot(const std::string& name) { return HomeWindowFixture::Shot("popup_" + name); }

    // How many pixels inside the rect pass the test.
    template <class Test>
    static int Count(const engine::Image2D& shot, engine::Rect rect, Test passes) {
        return e2e::CountPixels(shot, rect, passes);
    }
    static int Pixels(const engine::Image2D& shot, engine::Rect rect, engine::Color colour, float within = 0.08f) {
        return e2e::PixelsNear(shot, rect, colour, within);
    }
    // Light text (labels on the dark panels) and dark text (labels on the light ones).
    static int Ink(const engine::Image2D& shot, engine::Rect rect) { return e2e::LightInk(shot, rect); }
    static int DarkInk(const engine::Image2D& shot, engine::Rect rect) {
        return Count(shot, rect, [](engine::Color c) { return c.r < 0.4f && c.g < 0.4f && c.b < 0.4f; });
    }
};

constexpr engine::Color Gold{1, 0.8f, 0.15f, 1};
constexpr engine::Color Unlit{0.42f, 0.47f, 0.6f, 1};
constexpr engine::Color Green{0.255f, 0.612f, 0.297f, 1};
constexpr engine::Color Frame{1, 0.76f, 0.1f, 1};

TEST_F(HomePopupsWindowTest, TheRatingPromptLightsTheTappedStarsAndShowsItsButton) {
    auto star = [](int n) { return "main_rect/stars_rect/star_" + std::to_string(n) + "_rect"; };
    Open(UIId::Rate);
    engine::Image2D shot = Shot("rate");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_GT(Pixels(shot, ScreenRect(UIId::Rate, star(n)), Unlit), 200) << "star " << n << " unlit";
        EXPECT_EQ(Pixels(shot, ScreenRect(UIId::Rate, star(n)), Gold), 0) << "star " << n;
    }
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Rate, "main_rect/desc_tmpu")), 200) << "the description";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Rate, "main_rect/tittle/tittle_tmpu")), 100) << "the title";

    Click(UIId::Rate, star(4));
    shot = Shot("rate_four");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Pixels(shot, ScreenRect(UIId::Rate, star(n)), Gold) > 200, n <= 4) << "star " << n;
    const engine::Rect button = ScreenRect(UIId::Rate, "main_rect/rate_btn");
    EXPECT_GT(Pixels(shot, button, Green), button.width * button.height / 2) << "the rate button";
    EXPECT_GT(Ink(shot, button), 100) << "its label";

    Click(UIId::Rate, "main_rect/rate_btn");
    EXPECT_TRUE(Closed(UIId::Rate));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::HasRate), 1);
}

TEST_F(HomePopupsWindowTest, TheSignInCalendarFramesTodaysCardAndMarksItOnceClaimed) {
    LocalStore::SetInt(PrefKey::CurSign, 3);
    LocalStore::SetBool(PrefKey::HasSigned, false);
    const int prop1 = game::PlayerData::GetPropCount(game::PropType::Prop1);
    auto slot = [](int day) { return "main_rect/pos" + std::to_string(day) + "_rect"; };
    // The strips just above and below the card, where only its frame shows (the award icons
    // inside may be golden themselves).
    auto around = [&](int day) {
        const engine::Rect r = ScreenRect(UIId::Sign, slot(day));
        return std::vector<engine::Rect>{{r.x, r.y - 6, r.width, 6}, {r.x, r.y + r.height, r.width, 6}};
    };
    auto framePixels = [&](const engine::Image2D& shot, int day) {
        int n = 0;
        for (const engine::Rect& strip : around(day)) n += Pixels(shot, strip, Frame);
        return n;
    };
    Open(UIId::Sign);
    engine::Image2D shot = Shot("sign");
    EXPECT_GT(framePixels(shot, 3), 300) << "today's card has its gold frame";
    EXPECT_EQ(framePixels(shot, 4), 0);
    EXPECT_GT(Pixels(shot, ScreenRect(UIId::Sign, slot(1)), Green), 300) << "day 1 shows its claimed mark";
    EXPECT_EQ(Pixels(shot, ScreenRect(UIId::Sign, slot(3)), Green), 0);

    Click(UIId::Sign, slot(3));
    shot = Shot("sign_claimed");
    EXPECT_EQ(framePixels(shot, 3), 0);
    EXPECT_GT(Pixels(shot, ScreenRect(UIId::Sign, slot(3)), Green), 300) << "day 3 is marked claimed";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Prop1), prop1 + 1);
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Sign));
}

TEST_F(HomePopupsWindowTest, ThePortraitPickerShowsItsFirstRowWholeAndThePickInThePreview) {
    LocalStore::SetInt(PrefKey::PortraitId, 4);
    LocalStore::SetString(PrefKey::Name, "Lin");
    const std::string grid = "main_rect/portrait_sr/viewport/portrait_rect";
    auto portrait = [&](int i) {
        engine::Transform* node = Node(UIId::SelectPortrait, grid)->transform()->GetChild(i);
        return engine::RectTransform::Of(node)->ScreenRect();
    };
    auto flag = [](const engine::Rect& r) { return engine::Rect{r.x + r.width / 2, r.y, r.width / 2, r.height / 2}; };
    Open(UIId::SelectPortrait);
    engine::Image2D shot = Shot("portrait");
    EXPECT_GT(Pixels(shot, flag(portrait(4)), Green), 80) << "the stored portrait is marked";
    // The stored portrait's row fits from the top, so the first row is not cut by the grid's edge.
    const engine::Rect view = ScreenRect(UIId::SelectPortrait, "main_rect/portrait_sr/viewport");
    EXPECT_LE(portrait(0).YMax(), view.YMax() + 0.5f) << "the first row is whole";
    EXPECT_EQ(Pixels(shot, flag(portrait(1)), Green), 0);
    EXPECT_GT(Ink(shot, ScreenRect(UIId::SelectPortrait, "main_rect/confirm_btn")), 100) << "the confirm label";
    const engine::Rect name = ScreenRect(UIId::SelectPortrait, "main_rect/name_go/name_txt");
    EXPECT_GT(DarkInk(shot, name), 40) << "the name";

    // The mean colour of the picture's middle (the face, away from the selected mark), the same
    // share of the preview.
    auto picture = [&](const engine::Rect& r) {
        engine::Color sum{0, 0, 0, 0};
        int n = 0;
        for (float fy = -0.2f; fy <= 0.2f; fy += 0.05f)
            for (float fx = -0.2f; fx <= 0.2f; fx += 0.05f) {
                const engine::Color c =
                    shot.GetPixel(static_cast<int>(r.Center().x + r.width * fx), static_cast<int>(r.Center().y + r.height * fy));
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                ++n;
            }
        return engine::Color{sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n), 1};
    };
    ClickAt(portrait(1).Center());
    shot = Shot("portrait_picked");
    EXPECT_GT(Pixels(shot, flag(portrait(1)), Green), 80) << "the pick is marked";
    EXPECT_EQ(Pixels(shot, flag(portrait(4)), Green), 0);
    const engine::Color picked = picture(portrait(1));
    EXPECT_LT(ColorDistance(picture(ScreenRect(UIId::SelectPortrait, "main_rect/portrait_pos_rect")), picked), 0.05f)
        << "the preview shows the pick";

    Click(UIId::SelectPortrait, "main_rect/confirm_btn");
    ASSERT_TRUE(Closed(UIId::SelectPortrait));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PortraitId), 1);
    Open(UIId::SelectPortrait);
    shot = Shot("portrait_confirmed");
    EXPECT_LT(ColorDistance(picture(ScreenRect(UIId::SelectPortrait, "main_rect/portrait_pos_rect")), picked), 0.05f)
        << "the preview shows the confirmed portrait";
}

TEST_F(HomePopupsWindowTest, TheNameOnThePortraitPickerOpensTheChangeNameWindowAndATypedNameIsKept) {
    LocalStore::SetString(PrefKey::Name, "Lin");
    Open(UIId::SelectPortrait);
    Click(UIId::SelectPortrait, "main_rect/name_go");
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::ChangeName) && !Windows().GetCtrl(UIId::ChangeName)->IsBusy; }));
    engine::Image2D shot = Shot("change_name");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::ChangeName, "main_rect/tittle/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::ChangeName, "main_rect/desc_tmpu")), 100) << "the description";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::ChangeName, "main_rect/confirm_btn/confirm_tmpu")), 40) << "the confirm label";
    const engine::Rect field = ScreenRect(UIId::ChangeName, "main_rect/name_tinput");
    const int hint = DarkInk(shot, field);
    EXPECT_GT(hint, 40) << "the hint in the empty field";

    // Typed through SDL's text input, as a keyboard sends it.
    auto type = [&](const char* text) {
        ClickAt(field.Center());
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", text);
        ASSERT_EQ(SDL_PushEvent(&typed), 1) << SDL_GetError();
        game->App().Step(3);
    };
    // Too short: the field empties and the notice floats over the panel.
    type("ab");
    Click(UIId::ChangeName, "main_rect/confirm_btn");
    shot = Shot("change_name_too_short");
    EXPECT_EQ(DarkInk(shot, field), hint) << "the field is empty again";
    // The notice's dark band lies over the panel at its rect, above the window.
    const engine::Rect notice = ScreenRect(UIId::ChangeName, "main_rect/show_notice_rect");
    const engine::Color panel = shot.GetPixel(static_cast<int>(notice.XMin()) + 4, static_cast<int>(notice.YMax()) + 30);
    EXPECT_GT(ColorDistance(shot.GetPixel(static_cast<int>(notice.Center().x) - notice.width / 3, static_cast<int>(notice.Center().y)), panel), 0.05f)
        << "the notice";
    type("Kim Lee!");
    shot = Shot("change_name_typed");
    const int name = DarkInk(shot, field);
    EXPECT_GT(name, 40) << "the typed name";
    EXPECT_NE(name, hint) << "in place of the hint";
    Click(UIId::ChangeName, "main_rect/confirm_btn");
    ASSERT_TRUE(Closed(UIId::ChangeName));
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "Kim Lee") << "the mark was taken out as it was typed";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChangeNameCount), 1);
}

TEST_F(HomePopupsWindowTest, TheSmallPopupsDrawTheirTextsAndTheJoinButtonLeadsToTheTeamTab) {
    Open(UIId::JoinTeamHint);
    engine::Image2D shot = Shot("join_team_hint");
    for (int i = 1; i <= 3; ++i) {
        const engine::Rect line = ScreenRect(UIId::JoinTeamHint, "main_rect/show_rect/team_not_open_benefit_" +
                                                                     std::to_string(i) + "_tmpu");
        EXPECT_GT(DarkInk(shot, line), 100) << "benefit line " << i;
    }
    Click(UIId::JoinTeamHint, "main_rect/join_btn");
    EXPECT_TRUE(Closed(UIId::JoinTeamHint));
    EXPECT_EQ(Main()->CurrentTab(), game::MainView::TeamTab);

    Open(UIId::PassIntro);
    shot = Shot("pass_intro");
    for (const char* label : {"tittle_tmpu", "close_tmpu"})
        EXPECT_GT(Ink(shot, ScreenRect(UIId::PassIntro, label)) + Pixels(shot, ScreenRect(UIId::PassIntro, label), Gold), 100)
            << label;
    for (const char* label : {"intro1_tmpu", "intro2_tmpu", "intro3_tmpu", "intro4_tmpu"})
        EXPECT_GT(DarkInk(shot, ScreenRect(UIId::PassIntro, label)), 100) << label;
    Click(UIId::PassIntro, "bg_close_go");
    EXPECT_TRUE(Closed(UIId::PassIntro));

    Open(UIId::PrivacyPolocy);
    shot = Shot("privacy");
    EXPECT_GT(DarkInk(shot, ScreenRect(UIId::PrivacyPolocy, "main_rect/inner/desc_sr/viewport")), 1000) << "the policy text";
    const engine::Color link{0.55f, 0.8f, 1, 1};
    for (const char* label : {"main_rect/inner/privacy_polocy_tmpu", "main_rect/inner/term_conditions_tmpu"})
        EXPECT_GT(Pixels(shot, ScreenRect(UIId::PrivacyPolocy, label), link, 0.15f), 50) << label;
    Click(UIId::PrivacyPolocy, "main_rect/accept_btn");
    EXPECT_TRUE(Closed(UIId::PrivacyPolocy));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::AcceptPrivacyPolocy), 1);
}

// The social account, update and leave-team windows as the player sees them: the texts on their
// buttons, and the buttons doing what they say.
TEST_F(HomePopupsWindowTest, TheAccountUpdateAndLeaveTeamWindowsDrawTheirButtonsAndCloseByThem) {
    auto open = [&](UIId id, const engine::Args& args) {
        ASSERT_TRUE(Windows().Open(id, args)) << game::EnumName(id);
        ASSERT_TRUE(Wait([&] { return !Windows().GetCtrl(id)->IsBusy; }));
    };
    open(UIId::Fb, {true, true});
    engine::Image2D shot = Shot("social_account");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Fb, "main_rect/fb_btn")), 150) << "the login label";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Fb, "main_rect/inner/desc_tmpu")), 300) << "the description";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Fb, "main_rect/tittle/tittle_tmpu")), 100) << "the title";
    // The device's social login answers yes: the account window closes on its success.
    Click(UIId::Fb, "main_rect/fb_btn");
    EXPECT_TRUE(HomeWindowFixture::Wait([&] { return !Windows().IsUIOpen(UIId::Fb); }, 20)) << "the login did not end";
    EXPECT_FALSE(Windows().IsUIOpen(UIId::FbFailed));

    // The failure notice, as a refused login shows it.
    open(UIId::FbFailed, {});
    shot = Shot("social_login_failed");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::FbFailed, "main_rect/inner/desc_tmpu")), 300) << "the notice's text";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::FbFailed, "main_rect/ok_btn")), 60) << "its button's label";
    Click(UIId::FbFailed, "main_rect/ok_btn");
    EXPECT_TRUE(Closed(UIId::FbFailed));

    open(UIId::Update, {true});
    shot = Shot("update_forced");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Update, "main_rect/inner/force_tmpu")), 300) << "the forced text";
    const engine::Rect update = ScreenRect(UIId::Update, "main_rect/update_btn");
    EXPECT_GT(Pixels(shot, update, Green), update.width * update.height / 3) << "the update button";
    EXPECT_GT(Ink(shot, update), 100) << "its label";
    Click(UIId::Update, "main_rect/update_btn");
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Update)) << "updating leaves the prompt open";
    Windows().CloseImmediately(UIId::Update);

    open(UIId::LeaveTeamConfirm, {});
    shot = Shot("leave_team");
    for (const char* button : {"main_rect/agree_btn", "main_rect/refuse_btn"})
        EXPECT_GT(Ink(shot, ScreenRect(UIId::LeaveTeamConfirm, button)), 100) << button;
    EXPECT_GT(Ink(shot, ScreenRect(UIId::LeaveTeamConfirm, "main_rect/desc_rect/desc_tmpu")), 200);
    Click(UIId::LeaveTeamConfirm, "main_rect/refuse_btn");
    EXPECT_TRUE(Closed(UIId::LeaveTeamConfirm));
}

// A mailbox of three life gifts, counted and completed as the adapter does.
class GiftMailbox : public game::BackendSession {
public:
    std::vector<game::QuillmarkDefine::EmailData> Mails;
    const std::vector<game::QuillmarkDefine::EmailData>& GetEmailListByType(game::EmailType type) override {
        return type == game::EmailType::TeamGiveLife ? Mails : BackendSession::GetEmailListByType(type);
    }
    int GetEmailCount(game::EmailType type) override { return static_cast<int>(GetEmailListByType(type).size()); }
    engine::Coroutine CompleteEmail(std::string id, std::string data, bool showWait) override {
        std::erase_if(Mails, [&](const game::QuillmarkDefine::EmailData& mail) { return mail.Id == id; });
        return BackendSession::CompleteEmail(std::move(id), std::move(data), showWait);
    }
};

class FreeLivesWindowTest : public HomePopupsWindowTest {
protected:
    void SetUp() override {
        auto box = std::make_unique<GiftMailbox>();
        for (const char* name : {"Ann", "Ben", "Cy"}) {
            game::QuillmarkDefine::EmailData mail;
            mail.Id = name;
            mail.Type = game::EmailType::TeamGiveLife;
            mail.TeamGiveLifeData = game::QuillmarkDefine::EmailTeamGiveLifeData{name};
            box->Mails.push_back(mail);
        }
        mailbox = box.get();
        game::BackendSession::Install(std::move(box));  // the boot keeps a session already there
        HomePopupsWindowTest::SetUp();
    }
    void TearDown() override {
        HomePopupsWindowTest::TearDown();
        game::BackendSession::Install(nullptr);
    }
    engine::Rect Row(int i) {
        engine::Transform* content = Node(UIId::FreeLives, "main_rect/lives_sr/viewport/lives_content_rect")->transform();
        return engine::RectTransform::Of(content->GetChild(i))->ScreenRect();
    }
    engine::Rect Button(int i) {
        engine::Transform* content = Node(UIId::FreeLives, "main_rect/lives_sr/viewport/lives_content_rect")->transform();
        return engine::RectTransform::Of(content->GetChild(i)->Find("add_btn"))->ScreenRect();
    }

    GiftMailbox* mailbox = nullptr;
};

TEST_F(FreeLivesWindowTest, AtFullLivesTheCounterOpensTheGiftsAndATakenGiftBecomesALife) {
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(game::PlayerData::GetPropCount(game::PropType::Life), 5);
    ClickAt(home->GetTopWidget()->GetLifeRect()->ScreenRect().Center());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::FreeLives) && !Windows().GetCtrl(UIId::FreeLives)->IsBusy; }));
    engine::Image2D shot = Shot("free_lives");
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(Pixels(shot, Button(i), Green), Button(i).width * Button(i).height / 3) << "row " << i << "'s button";
        // The name, the line under it and the button's label (the heart is a picture, not ink).
        EXPECT_GT(Ink(shot, Row(i)), 200) << "row " << i << "'s texts";
    }
    EXPECT_GT(Ink(shot, ScreenRect(UIId::FreeLives, "main_rect/total_lives/total_lives_desc_tmpu")), 100);

    // At full lives a gift stays; a life gone, the first gift can be taken.
    ClickAt(Button(0).Center());
    EXPECT_EQ(mailbox->Mails.size(), 3u);
    game::PlayerData::AddProp(game::PropType::Life, -1, game::RewardReason::EnterLv, true, true);
    ClickAt(Button(0).Center());
    ASSERT_TRUE(Wait([] { return game::PlayerData::GetPropCount(game::PropType::Life) == 5; }));
    EXPECT_EQ(mailbox->Mails.size(), 2u);
    shot = Shot("free_lives_taken");
    EXPECT_EQ(Pixels(shot, Button(2), Green), 0) << "the third row is gone";
    EXPECT_GT(Pixels(shot, Button(1), Green), Button(1).width * Button(1).height / 3);
    EXPECT_EQ(home->GetTopWidget()->GetLifeTmpu()->GetText(), "5");
    const std::string empty = "main_rect/lives_sr/lives_empty_tmpu";
    EXPECT_FALSE(Node(UIId::FreeLives, empty)->ActiveInHierarchy()) << "a list with gifts is not called empty";

    // The last two gifts taken, the list says it has none.
    for (std::size_t left : {1u, 0u}) {
        game::PlayerData::AddProp(game::PropType::Life, -1, game::RewardReason::EnterLv, true, true);
        ClickAt(Button(0).Center());
        ASSERT_TRUE(Wait([&] { return mailbox->Mails.size() == left && game::PlayerData::GetPropCount(game::PropType::Life) == 5; }));
    }
    shot = Shot("free_lives_empty");
    EXPECT_GT(DarkInk(shot, ScreenRect(UIId::FreeLives, empty)), 100) << "the empty list's text";
    EXPECT_EQ(Pixels(shot, Button(0), Green), 0) << "no row is left";
}

TEST_F(HomePopupsWindowTest, TheChangeTeamWindowDrawsBothTeamsAndClosesAfterTheJoin) {
    auto team = [](const char* id, const char* name, const char* logo) {
        auto record = std::make_shared<Quillmark::entry::Team>();
        record->id = id;
        record->name = name;
        record->logo = logo;
        return engine::Value::Payload<Quillmark::entry::Team>(record);
    };
    ASSERT_TRUE(Windows().Open(UIId::ChangeTeamConfirm, {team("t-1", "Ants", "UI_ICON_TEAM_BADGE_2"),
                                                         team("t-2", "Busy Bees of Spring", "UI_ICON_TEAM_BADGE_6")}));
    ASSERT_TRUE(Wait([&] { return !Windows().GetCtrl(UIId::ChangeTeamConfirm)->IsBusy; }));
    engine::Image2D shot = Shot("change_team");
    const std::string pair = "main_rect/change_team_rect/";
    // White words on the title bar and the buttons, dark words on the light panel.
    for (const std::string& label : std::vector<std::string>{"main_rect/tittle/tittle_tmpu", "main_rect/confirm_btn/confirm_tmpu",
                                                             "main_rect/cancel_btn/cancel_tmpu"})
        EXPECT_GT(Ink(shot, ScreenRect(UIId::ChangeTeamConfirm, label)), 40) << label;
    for (const std::string& label : std::vector<std::string>{"main_rect/desc_tmpu", "main_rect/desc_2_tmpu",
                                                             pair + "cur_team_desc_tmpu", pair + "new_team_desc_tmpu",
                                                             pair + "cur_team_tmpu", pair + "new_team_tmpu"})
        EXPECT_GT(DarkInk(shot, ScreenRect(UIId::ChangeTeamConfirm, label)), 40) << label;
    const engine::Color panel{0.22f, 0.28f, 0.45f, 1};
    for (const char* badge : {"cur_badge_pos_rect", "new_badge_pos_rect"}) {
        const engine::Rect at = ScreenRect(UIId::ChangeTeamConfirm, pair + badge);
        // A badge is a round, shield or hexagon shape: its place's corners show the panel.
        EXPECT_LT(Pixels(shot, at, panel), at.width * at.height / 2) << badge << " is drawn over the panel";
    }
    // The badge stands left of its name, apart from it.
    EXPECT_LT(ScreenRect(UIId::ChangeTeamConfirm, pair + "new_badge_pos_rect").XMax(),
              ScreenRect(UIId::ChangeTeamConfirm, pair + "new_team_tmpu").XMin());

    // The game's own backend knows no such team: the join fails and the window still closes.
    Click(UIId::ChangeTeamConfirm, "main_rect/confirm_btn");
    EXPECT_TRUE(Closed(UIId::ChangeTeamConfirm));
}

}  // namespace
