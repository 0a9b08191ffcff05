#include "tests/e2e/ScreenTours.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/WindowedGame.h"

namespace e2e {

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }

WindowShot Failed(const std::string& name, const std::string& group, const std::string& problem) {
    WindowShot shot;
    shot.Name = name;
    shot.Group = group;
    shot.Problems.push_back(problem);
    return shot;
}

bool Settled(UIId id) {
    const game::UICtrlBase* ctrl = Windows().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

bool InputFree() {
    const game::UIRoot* root = game::UIRoot::GetInstance();
    return !root || root->GetBlockCount() == 0;
}

// Opening animations, first text fits and the lists' first fill.
void Rest(WindowedGame& game, double seconds = 0.5) { game.StepUntil([] { return false; }, seconds, 0); }

engine::Transform* ViewRoot(UIId id) {
    game::UICtrlBase* ctrl = Windows().GetCtrl(id);
    return ctrl && ctrl->IsOpened && ctrl->GetView() ? ctrl->GetView()->transform() : nullptr;
}

game::MainWindowView* Main() { return Windows().GetView<game::MainWindowView>(UIId::Main); }

// The main window's pages beside the selected one: they stand side by side off the screen.
std::vector<engine::Transform*> PagesAside() {
    std::vector<engine::Transform*> aside;
    if (game::MainWindowView* main = Main())
        for (int k = 0; k < game::MainViewRefs::TabCount; ++k)
            if (auto* page = dynamic_cast<engine::Component*>(main->GetPage(k)); page && k != main->CurrentTab())
                aside.push_back(page->transform());
    return aside;
}

// The rank tab asks a player without a name for one at the first visit: one is typed, as a
// keyboard sends it, and confirmed.
void GiveNameIfAsked(WindowedGame& game) {
    if (!game.StepUntil([] { return Settled(UIId::ChangeName); }, 1.5, 3)) return;
    Rest(game);
    game.TapWindowNode(UIId::ChangeName, "main_rect/name_tinput");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Ann Tester");
    game.Push(typed);
    game.App().Step(3);
    game.TapWindowNode(UIId::ChangeName, "main_rect/confirm_btn");
    game.StepUntil([] { return !Windows().IsUIOpen(UIId::ChangeName) && InputFree(); }, 5.0);
}

// A click where the player sees the node of an open window; false when it is not shown.
bool Click(WindowedGame& game, UIId id, const std::string& path) { return game.TapWindowNode(id, path); }

bool ClickTab(WindowedGame& game, int tab) {
    game::MainWindowView* main = Main();
    engine::RectTransform* rect = main ? main->GetTabNodeRect(tab) : nullptr;
    if (!rect) return false;
    game.ClickAt(rect->ScreenCenter());
    return game.StepUntil([&] { return !main->IsSwitching() && main->CurrentTab() == tab && InputFree(); }, 3.0);
}

// Boots over the stored level on the game's clock at `utc` (none: the clock's own start), with
// the game's own backend on the same time; the main window stands idle or, for a level the game
// starts at once, the level runs.
std::string BootHome(WindowedGame& game, std::optional<DateTime> utc = {}) {
    if (!game.Window()) return "no window: " + game.Error();
    if (utc) game.App().Clock().SetUtcNow(*utc);
    if (!game.Boot()) return "the game did not boot";
    if (utc)
        if (server::LocalServer* local = game::GameOwnBackend())
            local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(*utc));
    if (game::GameFlow::CurrentState() == game::GameState::Game) return "";
    if (!game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60)) return "the home screen did not settle";
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    if (!game.StepUntil([&] { return helper.HasLogin() && helper.RunningTaskCount() == 0; }, 10.0))
        return "the player was not logged in at the game's backend";
    return "";
}

}  // namespace

std::vector<WindowShot> TourHomeTabs(const std::filesystem::path& data, int width, int height,
                                     const std::filesystem::path& folder) {
    const std::string group = "home-tabs";
    // Past the team's opening level and every event's, so every tab shows all it has.
    HeadlessGame::StoreLevel(data, 60);
    WindowedGame game(data, width, height);
    if (const std::string error = BootHome(game); !error.empty()) return {Failed("Main", group, error)};
    struct Tab {
        int Index;
        const char* Name;
    };
    static constexpr Tab tabs[] = {{game::MainView::ShopTab, "shop"},
                                   {game::MainView::RankTab, "rank"},
                                   {game::MainView::HomeTab, "home"},
                                   {game::MainView::TeamTab, "team"},
                                   {game::MainView::SettingTab, "settings"}};
    std::vector<WindowShot> shots;
    for (const Tab& tab : tabs) {
        engine::LogCapture log;
        const std::string name = std::string("Main-") + tab.Name;
        if (!ClickTab(game, tab.Index)) {
            shots.push_back(Failed(name, group, "a click on the tab does not show it"));
            continue;
        }
        if (tab.Index == game::MainView::RankTab) GiveNameIfAsked(game);
        // The page's lists fill from the backend's answers.
        game.StepUntil([] { return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0; }, 5.0);
        Rest(game, 0.8);
        WindowShot shot = PictureScreen(game, name, ViewRoot(UIId::Main), folder, group, PagesAside());
        AddLogFindings(log, shot);
        shots.push_back(std::move(shot));
    }
    return shots;
}

std::vector<WindowShot> TourLevel(const std::filesystem::path& data, int width, int height, int level,
                                  const std::filesystem::path& folder) {
    const std::string group = "level-" + std::to_string(level);
    HeadlessGame::StoreLevel(data, level);
    WindowedGame game(data, width, height);
    engine::LogCapture log;
    if (const std::string error = BootHome(game); !error.empty()) return {Failed(group, group, error)};
    std::vector<WindowShot> shots;
    const auto picture = [&](const std::string& name, engine::Transform* root) {
        WindowShot shot = PictureScreen(game, name, root, folder, group);
        AddLogFindings(log, shot);
        log.Clear();
        shots.push_back(std::move(shot));
    };
    // A new player's first level starts at the boot; a later one from the home tab's play button,
    // through the level start window.
    if (game::GameFlow::CurrentState() != game::GameState::Game) {
        if (!Click(game, UIId::Main, std::string(HeadlessGame::HomePlayButtonPath)) ||
            !game.StepUntil([] { return Settled(UIId::Level); }, 5.0))
            return {Failed(group + "-start", group, "the home tab's play button opens no level start window")};
        Rest(game);
        picture(group + "-start", ViewRoot(UIId::Level));
        if (!Click(game, UIId::Level, "main_rect/play_rect/play_btn") && !Click(game, UIId::Level, "main_rect/ad_rect/ad_play_btn"))
            return shots.push_back(Failed(group + "-play", group, "the level start window has no play button")), shots;
    }
    if (!game.WaitForPlay()) return shots.push_back(Failed(group + "-play", group, "the level does not start")), shots;
    // The level's opening: its goals fly in, a first level's tutorial shows its first step.
    Rest(game, 1.5);
    picture(group + "-play", ViewRoot(UIId::Game));
    // What stands over the level as it opens (a tutorial), checked as a window of its own; the
    // overlays that are always there (the flights, the mission pursuit's notice) are not.
    std::vector<UIId> open;
    Windows().GetOpenUIs(&open);
    for (UIId id : open)
        if (id != UIId::Game && id != UIId::Main && id != UIId::Background && id != UIId::DebugInfo &&
            id != UIId::ShowFly && id != UIId::MissionPursuitNotice && Settled(id)) {
            WindowShot shot = PictureOpenWindow(game, id, folder, "-" + group);
            shot.Group = group;
            AddLogFindings(log, shot);
            shots.push_back(std::move(shot));
        }
    log.Clear();
    if (level == 1) return shots;
    // Played to its win: the victory window with the level's own result.
    game.PlayBySolver();
    if (!game.Match().IsWin()) {
        shots.push_back(Failed("Victory-" + group, group, "the solver did not win the level: " + game.SolverStop()));
        return shots;
    }
    if (!game.StepUntil([] { return Settled(UIId::Victory); }, 15.0, 60)) {
        shots.push_back(Failed("Victory-" + group, group, "no victory window after the win"));
        return shots;
    }
    // Its stars, awards and counters settle.
    Rest(game, 2.5);
    WindowShot won = PictureOpenWindow(game, UIId::Victory, folder, "-" + group);
    won.Group = group;
    AddLogFindings(log, won);
    shots.push_back(std::move(won));
    return shots;
}

namespace {

// The standing tour's game: a level-60 player (past the team's and every race's opening) on the
// game's own backend, with the clock of both moved together.
class Standing {
public:
    Standing(WindowedGame& game, std::filesystem::path folder) : game_(game), folder_(std::move(folder)) {}

    void At(DateTime utc) {
        game_.App().Clock().SetUtcNow(utc);
        Local().Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    server::LocalServer& Local() { return *game::GameOwnBackend(); }
    game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    // The backend answers in real time, which a loaded machine stretches.
    static constexpr double RealSeconds = 60;
    bool Settle() { return game_.StepUntil([this] { return Helper().RunningTaskCount() == 0; }, 10.0, RealSeconds); }
    bool Run(engine::Coroutine task) {
        auto runner = game::Pool<game::CoroutineRunner>::Get();
        runner->Run(std::move(task), false);
        return game_.StepUntil([&] { return !runner->IsRunning() && Helper().RunningTaskCount() == 0; }, 10.0, RealSeconds);
    }
    template <class T>
    bool Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        return game_.StepUntil([&] { return task->IsDone(); }, 10.0, RealSeconds) && task->Record() && task->Record()->code == 200;
    }
    std::string AddUser(const std::string& name, int level) {
        return Local().Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}, {"CurLevel", level}}});
    }
    bool SaveData(const std::string& user, const std::string& field, int value) {
        return Await(Quillmark::QuillmarkSdk::UserSaveData(user, R"({"userData":{")" + field + R"(":)" + std::to_string(value) + "}}"));
    }

    // The window, once it has opened and `ready` holds, pictured as "<window><suffix>.png" with
    // what the log said meanwhile; a window that does not get there is a problem.
    void Picture(UIId id, const std::string& suffix, const engine::LogCapture& log,
                 const std::function<bool()>& ready = [] { return true; }) {
        const std::string name = game::EnumName(id) + suffix;
        if (!game_.StepUntil([&] { return Settled(id) && ready() && InputFree(); }, 10.0, RealSeconds)) {
            const std::string state = std::string(Settled(id) ? "" : " not settled;") + (ready() ? "" : " not ready;") +
                                      (InputFree() ? "" : " input blocked;") + " requests running " +
                                      std::to_string(Helper().RunningTaskCount());
            shots.push_back(Failed(name, Group, "does not open with its standing (" + state + ")"));
            return;
        }
        Rest(game_);
        WindowShot shot = PictureOpenWindow(game_, id, folder_, suffix);
        shot.Group = Group;
        AddLogFindings(log, shot);
        shots.push_back(std::move(shot));
    }
    // Everything but the main window closed, and what was still opening let finish its closing.
    void CloseWindows() {
        Windows().CloseAllExceptImmediately({UIId::Main});
        game_.App().Step(2);
        game_.StepUntil(InputFree, 2.0);
    }
    // A team event's standing, opened once the player's team data has come back with the week's
    // points, pictured and closed.
    void PictureTeamStanding(UIId id, const engine::LogCapture& log) {
        Run(Helper().RefreshUserTeamData(false));
        game_.App().Step(2);
        Windows().Open(id, {});
        Picture(id, "", log);
        CloseWindows();
    }
    void Problem(const std::string& name, const std::string& problem) { shots.push_back(Failed(name, Group, problem)); }

    static constexpr const char* Group = "standing";
    std::vector<WindowShot> shots;

private:
    WindowedGame& game_;
    std::filesystem::path folder_;
};

DateTime Utc(int y, int mo, int d, int h) { return DateTime(y, mo, d, h, 0, 0, engine::DateTimeKind::Utc); }

}  // namespace

std::vector<WindowShot> TourStanding(const std::filesystem::path& data, int width, int height,
                                     const std::filesystem::path& folder) {
    HeadlessGame::StoreLevel(data, 60);
    WindowedGame game(data, width, height);
    Standing s(game, folder);
    // Thursday: a race day; the player founds a team that Bob joins, and rival teams form.
    const DateTime thursday = Utc(2026, 1, 8, 12);
    if (const std::string error = BootHome(game, thursday); !error.empty()) return {Failed("standing", s.Group, error)};
    if (!game::GameOwnBackend()) return {Failed("standing", s.Group, "the game runs no backend of its own")};
    s.At(thursday);
    const std::string ann = s.Helper().UserId();
    const std::string bob = s.AddUser("Bob", 58);
    if (!s.Run(s.Helper().CreateTeam("UI_ICON_TEAM_BADGE_4", "Ants", "We sort by colour", 1, 0, "", false)) ||
        s.Helper().TeamId().empty() || !s.Await(Quillmark::QuillmarkSdk::TeamJoin(bob, s.Helper().TeamId())))
        return {Failed("standing", s.Group, "the player's team was not founded")};
    std::vector<std::string> rivals;
    std::string rivalTeam;
    for (int i = 0; i < 12; ++i) {
        const std::string user = s.AddUser("Rival " + std::to_string(i + 1), 40 + i);
        auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
        params->logo = "UI_ICON_TEAM_BADGE_" + std::to_string(1 + i % 6);
        params->name = "Rivals " + std::to_string(i + 1);
        params->description = "Stars and stripes";
        params->status = 1;
        params->data = "";
        auto created = Quillmark::QuillmarkSdk::TeamCreate(user, params);
        if (!s.Await(created) || !created->Record()->team) return {Failed("standing", s.Group, "a rival team was not founded")};
        if (rivalTeam.empty()) rivalTeam = created->Record()->team->id.value_or("");
        rivals.push_back(user);
    }
    s.Run(s.Helper().RefreshUserTeamData(false));
    // Joining took the player to the team tab: what it shows of the team, and its windows.
    {
        engine::LogCapture log;
        game.StepUntil([] { return !Main()->IsSwitching() && InputFree(); }, 3.0);
        if (!ClickTab(game, game::MainView::TeamTab)) s.Problem("Main-team-joined", "a click on the team tab does not show it");
        s.Settle();
        Rest(game, 0.8);
        WindowShot shot = PictureScreen(game, "Main-team-joined", ViewRoot(UIId::Main), folder, s.Group, PagesAside());
        AddLogFindings(log, shot);
        s.shots.push_back(std::move(shot));
    }
    {
        // The own team's window, and its edit button.
        engine::LogCapture log;
        Windows().Open(UIId::TeamInfo, {engine::Value(s.Helper().TeamId())});
        s.Picture(UIId::TeamInfo, "-own", log, [] {
            engine::GameObject* edit = HeadlessGame::WindowNode(UIId::TeamInfo, "team_base_info_rect/my_team_func_rect/edit_btn");
            return edit && edit->ActiveInHierarchy();
        });
        log.Clear();
        if (Click(game, UIId::TeamInfo, "team_base_info_rect/my_team_func_rect/edit_btn")) s.Picture(UIId::TeamEdit, "", log);
        else s.Problem("TeamEdit", "the own team's window has no edit button");
        s.CloseWindows();
    }
    {
        // A rival team's window; its join button asks to change teams.
        engine::LogCapture log;
        if (rivalTeam.empty()) {
            s.Problem("TeamInfo-rival", "the rival team cannot be found");
        } else {
            Windows().Open(UIId::TeamInfo, {engine::Value(rivalTeam)});
            s.Picture(UIId::TeamInfo, "-rival", log, [] {
                engine::GameObject* join = HeadlessGame::WindowNode(UIId::TeamInfo, "team_base_info_rect/not_my_team_func_rect/join_btn");
                return join && join->ActiveInHierarchy();
            });
            log.Clear();
            if (Click(game, UIId::TeamInfo, "team_base_info_rect/not_my_team_func_rect/join_btn"))
                s.Picture(UIId::ChangeTeamConfirm, "", log);
            else
                s.Problem("ChangeTeamConfirm", "the rival team's window has no join button");
        }
        s.CloseWindows();
    }
    {
        // Thursday's race, joined, and the space mission the player was in since the morning.
        engine::LogCapture log;
        game::RacingMgr& racing = game::RacingMgr::GetInstance();
        game::SpaceMissionMgr& space = game::SpaceMissionMgr::GetInstance();
        LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 1);
        LocalStore::SetDateTime(PrefKey::SpaceMissionActivityStartTime, thursday.AddHours(-1));
        LocalStore::SetDateTime(PrefKey::SpaceMissionActivityEndTime, thursday.AddDays(3));
        LocalStore::SetInt(PrefKey::RacingCnt, 3);
        if (!racing.IsActive() || !s.Run(racing.JoinRace(false)) || !racing.HasJoinedGroup()) {
            s.Problem("RacingRank", "the race was not joined");
        } else {
            Windows().Open(UIId::RacingRank, {});
            s.Picture(UIId::RacingRank, "", log);
            s.CloseWindows();
        }
        log.Clear();
        if (!s.Run(space.JoinMission(false)) || !space.HasJoinedGroup()) {
            s.Problem("SpaceMissionRank", "the space mission was not joined");
        } else {
            Windows().Open(UIId::SpaceMissionRank, {});
            s.Picture(UIId::SpaceMissionRank, "", log);
            s.CloseWindows();
        }
    }
    {
        // Monday: the team treasure runs and the team has collected. Last week's, which the
        // player saw founding the team, is over for the player; this week's starts as the home
        // tab starts it, which also forgets the last event's id, so its standing is this week's.
        engine::LogCapture log;
        s.At(Utc(2026, 1, 12, 12));
        game::TeamTreasureMgr& treasure = game::TeamTreasureMgr::GetInstance();
        treasure.EndTeamTreasure();
        treasure.TryStartTeamTreasure();
        if (!treasure.IsActive()) s.Problem("TeamTreasureRank", "this week's treasure did not start");
        s.SaveData(ann, "TeamTreasureCnt", 50);
        s.SaveData(bob, "TeamTreasureCnt", 40);
        s.PictureTeamStanding(UIId::TeamTreasureRank, log);
    }
    {
        // Saturday: the team battle is on and every team has scored. The treasure ended on
        // Friday and the player is done with it; the battle starts as the home tab starts it.
        engine::LogCapture log;
        s.At(Utc(2026, 1, 17, 12));
        game::TeamTreasureMgr::GetInstance().EndTeamTreasure();
        game::TeamBattleMgr& battle = game::TeamBattleMgr::GetInstance();
        battle.TryStartTeamBattle();
        if (!battle.IsActive()) s.Problem("TeamBattleRank", "the battle did not start");
        for (std::size_t i = 0; i < rivals.size(); ++i) s.SaveData(rivals[i], "BattleCnt", 200 - static_cast<int>(i) * 7);
        s.SaveData(ann, "BattleCnt", 60);
        s.SaveData(bob, "BattleCnt", 45);
        s.PictureTeamStanding(UIId::TeamBattleRank, log);
    }
    {
        // A graduate cycle with Bob ahead of the player, run to its end.
        engine::LogCapture log;
        const DateTime now = Utc(2026, 1, 17, 13);
        s.At(now);
        const DateTime start = now - TimeSpan::FromDays(3);
        Quillmark::entry::JoinGroupParams params;
        params.userId = bob;
        params.startTime = game::QuillmarkHelper::DateTimeToServerTime(start);
        params.endTime = game::QuillmarkHelper::DateTimeToServerTime(start.AddMonths(2));
        params.data = R"({"Name":"Bob","PortraitId":3,"RoundCompCnt":12})";
        params.category = game::GraduateMgr::GroupCategory;
        s.Await(Quillmark::QuillmarkSdk::GroupJoin(&params));
        LocalStore::SetString(PrefKey::Name, "Ann");
        LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
        LocalStore::SetDateTime(PrefKey::GraduateActivityEndTime, now + TimeSpan::FromDays(2));
        LocalStore::SetInt(PrefKey::RoundCompCnt, 7);
        s.Run(s.Helper().JoinGroup(game::GraduateMgr::GroupCategory, start, start.AddMonths(2), false, 0, false,
                                   game::PlayerData::GetGraduateSaveFields()));
        s.At(now + TimeSpan::FromDays(3));
        if (s.Helper().GroupId(game::GraduateMgr::GroupCategory).empty() || !game::GraduateMgr::GetInstance().IsFinished()) {
            s.Problem("GraduateFinish", "the graduate cycle did not run to its end");
        } else {
            Windows().Open(UIId::GraduateFinish, {});
            // The window waits 15 s of game time for the group's answer. While it is asked, frames
            // come at a phone's pace, so a loaded machine's backend is not outrun by fast frames.
            s.Picture(UIId::GraduateFinish, "", log, [&s] {
                if (s.Helper().RunningTaskCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
                engine::GameObject* claim = HeadlessGame::WindowNode(UIId::GraduateFinish, "bottom_rect/claim_btn");
                return claim && claim->ActiveInHierarchy();
            });
            // Without its claim, what the window settled on instead.
            for (const char* path : {"bottom_rect/continue_btn", "top_rect/tittle/close_btn"}) {
                engine::GameObject* button = HeadlessGame::WindowNode(UIId::GraduateFinish, path);
                if (button && button->ActiveInHierarchy()) std::fprintf(stderr, "GraduateFinish shows %s\n", path);
            }
            s.CloseWindows();
        }
    }
    {
        // Coins granted on the home tab fly from the middle of the screen into its coin counter.
        engine::LogCapture log;
        ClickTab(game, game::MainView::HomeTab);
        auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
        game::TopWidget* bar = home ? home->GetTopWidget() : nullptr;
        if (!bar) {
            s.Problem("GetCoin", "the home tab has no top bar");
        } else {
            constexpr int coins = 500;
            game::PlayerData::AddProp(game::PropType::Coin, coins, game::RewardReason::Sign, true, true);
            const auto start = std::make_shared<const engine::Vector3>(static_cast<float>(width) / 2,
                                                                       static_cast<float>(height) / 2, 0.0f);
            Windows().Open(UIId::GetCoin, {engine::Value::Payload(start), coins, bar->GetCoinRect(), bar});
            // Caught in flight: the window closes when its coins have landed.
            const std::string name = "GetCoin";
            if (!game.StepUntil([] { return Settled(UIId::GetCoin); }, 3.0)) {
                s.Problem(name, "does not open with its standing");
            } else {
                game.StepUntil([] { return false; }, 0.25, 0);
                WindowShot shot = PictureOpenWindow(game, UIId::GetCoin, folder);
                shot.Group = s.Group;
                AddLogFindings(log, shot);
                s.shots.push_back(std::move(shot));
            }
            s.CloseWindows();
        }
    }
    return std::move(s.shots);
}

}  // namespace e2e
