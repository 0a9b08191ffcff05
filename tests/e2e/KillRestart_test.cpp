// The game killed for real. Each run is a process of its own (forked before any game state
// exists in this one) that boots the whole game headless on a data folder and plays as a player
// does, by presses through the input injection API: a new player's level 1 won by clicks and the
// victory window's continue into level 2, then levels lost on a full tray and given up, levels
// revived with coins and won by the solver, the victory window's continue, a pack of coins and
// items bought on the shop tab through the device's store, a booster pack and a refill of lives
// bought with coins at the level start. At a seeded frame this process sends it SIGKILL; the next
// run boots on the same folder and plays on from what the disk kept.
//
// The running game reports what its player sees: every change of the store's values, from the
// frame loop before the frame's write and again at the frame's end, and the level whose victory
// window is open. After each kill the values on disk must be the last or the one before the last
// reported (a kill falls before or after the frame's write, never inside half a change), a level
// shown won is won on disk, stars only ever come with the level they were won in, a level that was
// running when the game died is settled as one quit when the game comes back, and every order the
// store paid is counted once and grants the pack's coins once, whether the grant came at once or
// at the next start.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/input/SyntheticInput.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PrefKey.h"
#include "game/data/StoreWriteSchedule.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/ShopCatalog.h"
#include "game/services/PayProduct.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/LevelSolver.h"
#include "tests/e2e/ShopScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using game::LocalStore;
using game::PrefKey;
using game::UIId;
using Values = std::map<std::string, std::string>;

// Past the tutorials and the boosters' unlock levels, with seven kinds, so a tray can be filled
// without a triple.
constexpr int FirstLevel = 20;
constexpr int KillsPerShard = 25;
constexpr int Shards = 8;
// The frames a run may play before its kill: from inside the boot to past a level's end.
constexpr int LatestKillFrame = 1800;

// The new player's run is killed this many frames at most after level 1's victory window opened:
// on the window, on its continue, or in level 2's start.
constexpr int LatestKillAfterLevelOne = 450;

constexpr double RunRealSeconds = 150;

// What the script buys on the shop tab: a pack near the top of the list.
constexpr game::PayProduct Pack = game::PayProduct::GiftPackage2;

std::string Name(PrefKey key) { return std::string(game::EnumName(key)); }

// The pack's purchase records: waiting, paid and not yet granted.
const std::string& PackRecords() {
    static const std::string key = game::PurchaseGrants::KeyOf(Pack);
    return key;
}

// The clocks tick on their own and are written by the periodic write, not the frame's.
bool Compared(std::string_view name) { return !name.empty() && !LocalStore::IsPeriodic(name); }

int IntOf(const Values& values, PrefKey key) {
    const auto it = values.find(Name(key));
    return it == values.end() ? 0 : std::atoi(it->second.c_str());
}

// ---- The running game ----

void Send(int fd, const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) _exit(5);
        done += static_cast<size_t>(n);
    }
}

Values MemoryValues() {
    Values values;
    for (int k = 1; k < game::PrefKeyCount; ++k) {
        const std::string name = Name(static_cast<PrefKey>(k));
        if (!Compared(name)) continue;
        if (std::optional<std::string> text = LocalStore::ValueText(name)) values[name] = *text;
    }
    if (std::optional<std::string> text = LocalStore::ValueText(PackRecords())) values[PackRecords()] = *text;
    return values;
}

std::string Encode(const Values& values) {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : values) json[key] = value;
    return engine::JsonDump(json);
}

// Placed before the store's writer in the frame, so each report comes before the frame's write and
// the next one after it.
class PlayerReport final : public engine::EngineSystem {
public:
    PlayerReport(int fd, HeadlessGame& game) : fd_(fd), game_(game) {}
    void OnLateUpdate() override {
        Send(fd_, fmt::format("F {}", ++frames_));
        Report();
    }
    void OnEndOfFrame() override { Report(); }

private:
    void Report() {
        if (!LocalStore::IsOpen()) return;
        Values now = MemoryValues();
        if (now != last_) {
            Send(fd_, "S " + Encode(now));
            last_ = std::move(now);
        }
        // The level won is the one in play when the window opens: a continue starts the next one
        // while the window is still closing.
        const bool victory = HeadlessGame::WindowOpen(UIId::Victory) && game::GameFlow::CurrentState() == game::GameState::Game;
        if (victory && !victoryShown_) Send(fd_, fmt::format("V {}", game_.Match().LevelNumber()));
        victoryShown_ = victory;
    }

    int fd_;
    HeadlessGame& game_;
    int frames_ = 0;
    bool victoryShown_ = false;
    Values last_;
};

// Ends the run with the reason when a step of the script did not go as a player would see it.
void Need(int fd, bool ok, const char* what) {
    if (ok && !::testing::Test::HasFatalFailure()) return;
    Send(fd, std::string("E ") + what);
    _exit(1);
}

bool Ready(HeadlessGame& game, UIId id, double seconds = 5.0) {
    return game.StepUntil(
        [id] {
            const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
            return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
        },
        seconds);
}

template <class Node>
bool ClickNode(HeadlessGame& game, Node* node) {
    engine::RectTransform* rect = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    if (!rect) return false;
    game.ClickAt(rect->ScreenCenter());
    return true;
}

bool AtHome() {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::Main);
    return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching() && ctrl &&
           ctrl->IsOpened && !ctrl->IsBusy;
}

// From home into the stored level through the level start: a booster the player has none of is
// bought first, and a start without lives goes through the refill.
void StartLevel(int fd, HeadlessGame& game) {
    Need(fd, game.StepUntil([&] { return game.HomeReady(); }, 30.0), "home ready");
    engine::SyntheticInput input([&] { game.App().Step(); });
    Need(fd, input.ClickPath(HeadlessGame::HomePlayButtonPath), "home play button");
    Need(fd, Ready(game, UIId::Level), "level start window");
    if (game::PlayerData::GetPropCount(game::PropType::PreProp2) == 0) {
        auto* start = game::UIMgr::GetInstance().GetView<game::LevelStartView>(UIId::Level);
        Need(fd, start != nullptr, "level start view");
        Need(fd, ClickNode(game, start->GetPrePropNode(game::PropType::PreProp2)), "the booster's tile");
        Need(fd, Ready(game, UIId::BuyProp), "booster pack window");
        Need(fd, game.TapWindowNode(UIId::BuyProp, "main_rect/buy_btn"), "the pack's buy button");
        Need(fd, game.StepUntil([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::BuyProp); }, 3.0), "pack closes");
        Need(fd, Ready(game, UIId::Level), "level start after the pack");
    }
    const auto play = [&] {
        return game.TapWindowNode(UIId::Level, "main_rect/play_rect/play_btn") ||
               game.TapWindowNode(UIId::Level, "main_rect/ad_rect/ad_play_btn");
    };
    Need(fd, play(), "level start's play");
    if (Ready(game, UIId::BuyLives, 1.0)) {
        Need(fd, game.TapWindowNode(UIId::BuyLives, "main_rect/coin_btn"), "the refill's coin button");
        Need(fd, Ready(game, UIId::Level), "level start after the refill");
        Need(fd, play(), "level start's play after the refill");
    }
    Need(fd, game.WaitForPlay(), "level in play");
}

// Seven items into the tray with no three alike: the level is lost on a full tray. New kinds come
// first; where none is seen (the rest lie under others) a second item of a kind held once will do.
// What counts is what the tray holds: a tap that lands on a neighbour which just rolled in front
// still fills a slot (or makes a three that leaves). Special items (the collect activity's,
// lightning, extra time) do what they do instead of filling a slot, so they are left on the board.
void FillTray(int fd, HeadlessGame& game) {
    game::MatchMgr& match = game.Match();
    int taps = 0;
    const auto trayKinds = [&] {
        std::map<std::string, int> kinds;
        for (const std::string& kind : ReadLevel(match).Tray) ++kinds[kind];
        return kinds;
    };
    const auto describe = [&] {
        const LevelView view = ReadLevel(match);
        std::vector<UIId> windows;
        game::UIMgr::GetInstance().GetOpenUIs(&windows);
        std::string open;
        for (UIId id : windows) open += std::string(" ") + game::EnumName(id);
        std::string text = "tray:";
        for (const std::string& kind : view.Tray) text += " " + kind;
        int seen = 0, special = 0;
        for (const BoardItem& item : view.Board) {
            game::MatchEntity* entity = game.BoardItem(item.Id);
            if (!entity || !game.ScreenPointOf(*entity)) continue;
            ++seen;
            special += entity->SpecialType != game::EntitySpecialType::Normal;
        }
        return text + " | board " + std::to_string(view.Board.size()) + ", seen " + std::to_string(seen) + " (" +
               std::to_string(special) + " special), state " + std::to_string(static_cast<int>(match.State())) +
               (match.GuideRunning ? ", a guide running" : "") + ", " + std::to_string(taps) + " taps, windows" + open;
    };
    while (static_cast<int>(ReadLevel(match).Tray.size()) < game::MatchBoard::SlotCount &&
           match.State() == game::MatchState::Play && taps < 4 * game::MatchBoard::SlotCount) {
        Need(fd, game.StepUntil([&] { return game.TrayIdle(); }, 5.0), "tray at rest");
        // An item may be hidden for a moment while the heap still moves: a player looks again a
        // little later.
        bool done = false;
        for (int look = 0; look < 10 && !done && match.State() == game::MatchState::Play; ++look) {
            if (look > 0) game.StepUntil([] { return false; }, 0.3, 0);
            // A level lost before may open with the prop-for-video offer over it (once a video has
            // loaded): the player turns it down, its refuse text fading in first.
            for (int no = 0; no < 10 && HeadlessGame::WindowOpen(UIId::PropAd); ++no) {
                game.StepUntil([] { return false; }, 0.5, 0);
                game.TapWindowNode(UIId::PropAd, "main_rect/refuse_tmpu");
                game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::PropAd); }, 1.0);
            }
            const std::map<std::string, int> tray = trayKinds();
            const std::vector<BoardItem> board = ReadLevel(match).Board;
            const BoardItem* pick = nullptr;
            for (int have = 0; have < 2 && !pick; ++have)
                for (const BoardItem& item : board) {
                    game::MatchEntity* entity = game.BoardItem(item.Id);
                    const auto in = tray.find(item.Kind);
                    if ((in == tray.end() ? 0 : in->second) == have && entity &&
                        entity->SpecialType == game::EntitySpecialType::Normal && game.ScreenPointOf(*entity)) {
                        pick = &item;
                        break;
                    }
                }
            if (!pick) continue;
            const std::size_t before = board.size();
            game.Tap(pick->Id);
            ++taps;
            done = ReadLevel(match).Board.size() < before;
        }
        if (!done && match.State() == game::MatchState::Play) Need(fd, false, ("an item that fills a slot (" + describe() + ")").c_str());
    }
    if (!game.StepUntil([&] { return game::MatchHost::GetInstance().IsWindowOpen(game::MatchWindow::SlotFull); }, 8.0)) {
        const std::string what = "full tray offer (" + describe() + " | moves " + std::to_string(match.AreSlotMovesDone()) +
                                 " pending " + std::to_string(match.HasPendingMatch()) + " elim " +
                                 std::to_string(match.PendingEliminations()) + " busy " +
                                 std::to_string(match.EliminationBusy()) + ")";
        Need(fd, false, what.c_str());
    }
    game.StepUntil([] { return false; }, 1.0, 0);  // past its open animation
}

// On the shop tab, the pack through the device's store: its coins and items are shown, the awards
// are closed and the home tab is back.
void BuyPack(int fd, HeadlessGame& game) {
    Need(fd, game.StepUntil([&] { return game.HomeReady(); }, 30.0), "home ready for the shop");
    game::ShopWidget* list = OpenShopTab(game);
    Need(fd, list != nullptr, "shop tab");
    const int pays = LocalStore::GetInt(PrefKey::PayCount);
    Need(fd, TapBuy(game, *list, Pack), "the pack's buy button");
    Need(fd, game.StepUntil([&] { return LocalStore::GetInt(PrefKey::PayCount) > pays && Ready(game, UIId::Awards, 0); }, 10.0),
         "the pack's coins shown");
    // The awards take a tap once their items have popped in: a player taps again until they go.
    for (int tap = 0; tap < 10 && HeadlessGame::WindowOpen(UIId::Awards); ++tap) {
        game.TapWindowNode(UIId::Awards, "bg_close_go");
        game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Awards); }, 0.5, 0);
    }
    Need(fd, !HeadlessGame::WindowOpen(UIId::Awards), "the awards close");
    game.ClickAt(MainWindow()->GetTabNodeRect(game::MainView::HomeTab)->ScreenCenter());
    Need(fd,
         game.StepUntil([] { return MainWindow()->CurrentTab() == game::MainView::HomeTab && !MainWindow()->IsSwitching(); },
                        3.0),
         "home tab");
}

// A new player's first start: level 1 won by clicks, the victory window's continue into level 2,
// whose tutorial is clicked away and which the solver plays; then the game idles until killed.
[[noreturn]] void PlayLevelOneOn(int fd, HeadlessGame& game) {
    WinLevelOneByClicks(game);
    Need(fd, true, "level 1 won");
    ContinueFromVictory(game);
    Need(fd, game.Match().LevelNumber() == 2, "continued into level 2");
    ClickThroughTutorials(game);
    Need(fd, true, "level 2's tutorial");
    game.PlayBySolver();
    for (;;) game.App().Step();
}

// Levels alternate by the losses on record: lost and given up, then revived with coins and won;
// one to be won starts after a pack bought on the shop tab.
void PlayLevel(int fd, HeadlessGame& game) {
    const bool revive = game::PlayerData::GetGlobalFailTimes(game::LevelMode::Normal) % 2 == 1;
    if (revive) BuyPack(fd, game);
    StartLevel(fd, game);
    FillTray(fd, game);
    game::MatchMgr& match = game.Match();
    if (revive) {
        Need(fd, game.TapWindowNode(UIId::SlotFull, "main_rect/buy_btn"), "revive with coins");
        Need(fd, game.StepUntil([&] { return match.State() == game::MatchState::Play; }, 10.0), "revived");
        game.PlayBySolver();
        Need(fd, match.IsWin(), "won after the revive");
        GoHomeFromVictory(game);
        Need(fd, true, "home from the victory");
        return;
    }
    for (int i = 0; i < 5 && match.State() == game::MatchState::Lose; ++i) {
        game.TapWindowNode(UIId::SlotFull, "main_rect/close_btn");
        game.StepUntil([] { return false; }, 1.0, 0);
    }
    Need(fd, match.State() == game::MatchState::End, "given up");
    Need(fd, Ready(game, UIId::Fail, 10.0), "loss window");
    game.TapWindowNode(UIId::Fail, "main_rect/close_btn");
    Need(fd, game.StepUntil(AtHome, 15.0), "home from the loss");
}

enum class Script {
    LevelOneOn,  // a new player's first start, from level 1 on
    Levels,      // the stored level and on, level after level
    SettleOnly,  // boots, lets home settle what it finds and ends
};

// Plays on until killed, or settles and ends.
[[noreturn]] void RunGame(const fs::path& dir, int fd, Script script) {
    {
        HeadlessGame game(dir, 1.0f / 30.0f);
        engine::Application& app = game.App().App();
        app.AddSystem<PlayerReport>(fd, game);
        app.AddSystem<game::StoreWriteSchedule>();
        // The new player's script boots on its own.
        if (script != Script::LevelOneOn) Need(fd, game.Boot(), "boot");
        switch (script) {
            case Script::SettleOnly:
                Need(fd, game.StepUntil([&] { return game.HomeReady(); }, 30.0), "home ready");
                game.App().Step(3);
                Send(fd, "D");
                break;
            case Script::LevelOneOn: PlayLevelOneOn(fd, game);
            case Script::Levels:
                for (;;) PlayLevel(fd, game);
        }
    }
    _exit(0);
}

// ---- This process ----

std::optional<Values> DiskValues(const fs::path& dir, std::string& error) {
    Values values;
    const fs::path file = dir / "prefs.db";
    if (!fs::exists(file)) return values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* select = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        // Killed while the new file's table was made: nothing was stored yet.
        const bool noTable = std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos;
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return noTable ? std::optional<Values>(values) : std::nullopt;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!Compared(key)) continue;
        bool known = key == PackRecords();
        for (int k = 1; k < game::PrefKeyCount && !known; ++k) known = game::EnumName(static_cast<PrefKey>(k)) == key;
        if (!known) continue;
        switch (sqlite3_column_int(select, 1)) {
            case 0: values[key] = std::to_string(sqlite3_column_int64(select, 2)); break;
            case 1:
                values[key] = sqlite3_column_type(select, 2) == SQLITE_NULL
                                  ? fmt::format("{}", std::numeric_limits<float>::quiet_NaN())
                                  : fmt::format("{}", static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                values[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            }
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
}

std::string Difference(const Values& a, const Values& b) {
    std::string text;
    std::set<std::string> keys;
    for (const auto& [k, v] : a) keys.insert(k);
    for (const auto& [k, v] : b) keys.insert(k);
    for (const std::string& k : keys) {
        const auto ia = a.find(k);
        const auto ib = b.find(k);
        const std::string va = ia == a.end() ? "(none)" : ia->second;
        const std::string vb = ib == b.end() ? "(none)" : ib->second;
        if (va != vb) text += fmt::format(" {}: {} vs {};", k, va, vb);
    }
    return text;
}

struct GameRun {
    std::vector<Values> reports;
    int victory = 0;  // the highest level whose victory window showed
    int frames = 0;
    bool done = false;
    std::string error;
};

Values Decode(const std::string& text) {
    Values values;
    const engine::JsonParseResult parsed = engine::JsonParse(text);
    if (parsed.Ok() && parsed.Value.is_object())
        for (const auto& [key, value] : parsed.Value.items()) values[key] = value.get<std::string>();
    return values;
}

// When a run is killed: once it has played `frame` frames, or, with `afterLevelOne`, that many
// frames after level 1's victory window opened; never when `frame` is negative.
struct KillPoint {
    int frame = -1;
    bool afterLevelOne = false;
};

// One run of the game, killed at the point. Its own temporary files go under `scratch`, as a
// killed run leaves them behind.
GameRun RunOnce(const fs::path& dir, const fs::path& scratch, KillPoint killAt, Script script) {
    GameRun run;
    int fds[2];
    if (::pipe(fds) != 0) {
        run.error = "pipe failed";
        return run;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::setenv("TMPDIR", scratch.c_str(), 1);
        RunGame(dir, fds[1], script);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        run.error = "fork failed";
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    auto kill = [&] {
        if (!killed) ::kill(pid, SIGKILL);
        killed = true;
    };
    int levelOneWonAt = -1;  // the frame level 1's victory window was reported at
    std::string buffer;
    char chunk[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 500);
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(RunRealSeconds)) {
            if (!killed && run.error.empty() && !run.done) run.error = fmt::format("no end after {} frames", run.frames);
            kill();
            if (ready <= 0) break;
        }
        if (ready <= 0) continue;
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        buffer.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
            const std::string line = buffer.substr(0, end);
            if (line.empty()) continue;
            const std::string rest = line.size() > 2 ? line.substr(2) : "";
            switch (line[0]) {
                case 'F': {
                    run.frames = std::atoi(rest.c_str());
                    const int from = killAt.afterLevelOne ? levelOneWonAt : 0;
                    if (killAt.frame >= 0 && from >= 0 && run.frames >= from + killAt.frame) kill();
                    break;
                }
                case 'S': run.reports.push_back(Decode(rest)); break;
                case 'V':
                    run.victory = std::max(run.victory, std::atoi(rest.c_str()));
                    if (run.victory >= 1 && levelOneWonAt < 0) levelOneWonAt = run.frames;
                    break;
                case 'D': run.done = true; break;
                case 'E': run.error = rest; break;
                default: break;
            }
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!killed && !run.done && run.error.empty()) run.error = fmt::format("the game ended by itself (status {})", status);
    return run;
}

// The folder as earlier sessions up to that level left it (on whatever the new player's runs
// left): coins for what the script buys, two lives so the losses soon leave none, no booster of
// the second kind.
void SkipToFirstLevel(const fs::path& dir, const fs::path& scratch) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", scratch.c_str(), 1);
        {
            testkit::TestApp app;
            LocalStore::Init(engine::DataFolder(dir));
            LocalStore::SetInt(PrefKey::CurLevel, FirstLevel);
            LocalStore::SetInt(PrefKey::Coin, 50000);
            HeadlessGame::StoreEarlierVisits(FirstLevel);
            LocalStore::SetInt(PrefKey::Life, 2);
            LocalStore::SetInt(PrefKey::PreProp2, 0);
            LocalStore::SetInt(PrefKey::TotalStar, 3 * FirstLevel);  // above the floor a launch raises it to
            LocalStore::Save();
            LocalStore::Close();
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the folder was not prepared";
}

// The store's processed orders, oldest first.
std::vector<std::string> Orders(const Values& values) {
    std::vector<std::string> orders;
    const auto it = values.find(Name(PrefKey::OrderIdRecord));
    if (it == values.end()) return orders;
    std::string_view rest = it->second;
    while (!rest.empty()) {
        const size_t end = rest.find(',');
        if (end != 0) orders.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return orders;
}

// The pack's purchases paid and not yet granted.
int PaidWaiting(const Values& values) {
    const auto it = values.find(PackRecords());
    if (it == values.end()) return 0;
    const engine::JsonParseResult parsed = engine::JsonParse(it->second);
    int paid = 0;
    if (parsed.Ok() && parsed.Value.is_array())
        for (const engine::Json& record : parsed.Value) paid += record.value("Paid", false) ? 1 : 0;
    return paid;
}

// From one state that reached the disk to the next: each order the store paid is counted once
// and kept; a grant adds the pack's coins, once, and nothing else adds as much.
void CheckPurchases(const Values& a, const Values& b, int packCoins, int& granted) {
    const std::vector<std::string> before = Orders(a), after = Orders(b);
    const std::set<std::string> known(before.begin(), before.end()), now(after.begin(), after.end());
    EXPECT_EQ(now.size(), after.size()) << "an order is on record twice";
    for (const std::string& order : before) EXPECT_TRUE(now.count(order)) << "order " << order << " was forgotten";
    int paid = 0;
    for (const std::string& order : after) paid += known.count(order) ? 0 : 1;
    EXPECT_EQ(IntOf(b, PrefKey::PayCount) - IntOf(a, PrefKey::PayCount), paid) << "the pay count against the orders paid";
    const int grants = paid - (PaidWaiting(b) - PaidWaiting(a));
    const int coinsUp = IntOf(b, PrefKey::Coin) - IntOf(a, PrefKey::Coin);
    EXPECT_TRUE(grants == 0 || grants == 1) << grants << " grants at once";
    if (grants == 1) {
        EXPECT_EQ(coinsUp, packCoins) << "a grant added other than the pack's coins";
    } else {
        EXPECT_NE(coinsUp, packCoins) << "the pack's coins came without a purchase to grant";
    }
    granted += grants;
}

class KilledGame : public ::testing::TestWithParam<int> {};

TEST_P(KilledGame, LosesNoProgressAndCountsNothingTwice) {
    const int shard = GetParam();
    testkit::TempDir data;
    testkit::TempDir scratch;
    std::mt19937 random(static_cast<std::mt19937::result_type>(0x7ea5u + shard));
    std::uniform_int_distribution<int> killFrame(1, LatestKillFrame);
    std::uniform_int_distribution<int> killAfterLevelOne(0, LatestKillAfterLevelOne);
    const int packCoins = game::ShopCatalog::FindByProduct(Pack).Coins;
    ASSERT_GT(packCoins, 0);

    std::string error;
    std::optional<Values> disk = DiskValues(data.Path(), error);
    ASSERT_TRUE(disk) << error;
    int victory = 0;
    int wins = 0;
    int settled = 0;
    int granted = 0;
    int kills = 0;
    // One run and what the player saw in it against what the disk kept.
    const auto play = [&](KillPoint killAt, Script script) {
        SCOPED_TRACE(fmt::format("shard {} run {} killed at frame {}{}", shard, kills, killAt.frame,
                                 killAt.afterLevelOne ? " after level 1's victory" : ""));
        const Values before = *disk;
        const GameRun run = RunOnce(data.Path(), scratch.Path(), killAt, script);
        ASSERT_EQ(run.error, "") << "after " << run.frames << " frames";
        if (script == Script::SettleOnly) {
            ASSERT_TRUE(run.done);
        }
        if (killAt.frame >= 0) ++kills;

        // What the player saw, from what this run found on disk on.
        std::vector<const Values*> seen{&before};
        for (const Values& report : run.reports) seen.push_back(&report);
        disk = DiskValues(data.Path(), error);
        ASSERT_TRUE(disk) << error;
        std::printf("run at frame %d: %zu changes seen; on disk level %d, in a level %d, quits %d, coins %d, lives %d, pays %d\n",
                    run.frames, run.reports.size(), IntOf(*disk, PrefKey::CurLevel), IntOf(*disk, PrefKey::IsInGame),
                    IntOf(*disk, PrefKey::LevelQuitTImesNormal), IntOf(*disk, PrefKey::Coin), IntOf(*disk, PrefKey::Life),
                    IntOf(*disk, PrefKey::PayCount));
        const Values& previous = seen.size() >= 2 ? *seen[seen.size() - 2] : before;
        const Values& latest = *seen.back();
        EXPECT_TRUE(*disk == latest || *disk == previous)
            << "the disk holds neither of the last two changes the player saw: against the last" << Difference(*disk, latest)
            << " against the one before" << Difference(*disk, previous);

        // The changes as they reached the disk: the last one seen may not have.
        if (*disk != latest && seen.size() >= 2) seen.pop_back();
        for (size_t i = 1; i < seen.size(); ++i) {
            const Values& a = *seen[i - 1];
            const Values& b = *seen[i];
            const int starsUp = IntOf(b, PrefKey::TotalStar) - IntOf(a, PrefKey::TotalStar);
            const int levelUp = IntOf(b, PrefKey::CurLevel) - IntOf(a, PrefKey::CurLevel);
            EXPECT_GE(starsUp, 0);
            EXPECT_EQ(starsUp > 0, levelUp > 0) << "stars come with the level won, once: stars +" << starsUp << ", level +" << levelUp;
            if (levelUp > 0) ++wins;
            // Not from nothing to the new player's first store, which starts with coins.
            if (a.count(Name(PrefKey::HasInit))) CheckPurchases(a, b, packCoins, granted);
        }

        victory = std::max(victory, run.victory);
        EXPECT_GT(IntOf(*disk, PrefKey::CurLevel), victory) << "level " << victory << " was shown won";

        // A level running when the game died is settled once, as a quit, at home.
        if (IntOf(before, PrefKey::IsInGame) == 1) {
            for (const Values& report : run.reports) {
                if (IntOf(report, PrefKey::IsInGame) == 1) continue;
                EXPECT_EQ(IntOf(report, PrefKey::LevelQuitTImesNormal), IntOf(before, PrefKey::LevelQuitTImesNormal) + 1);
                EXPECT_EQ(IntOf(report, PrefKey::GlobalLevelFailTimesNormal),
                          IntOf(before, PrefKey::GlobalLevelFailTimesNormal) + 1);
                EXPECT_EQ(IntOf(report, PrefKey::CurLevel), IntOf(before, PrefKey::CurLevel));
                ++settled;
                break;
            }
        }
    };

    // A new player killed on level 1's victory window, on its continue or in level 2's start,
    // then the settling start.
    ASSERT_NO_FATAL_FAILURE(play({killAfterLevelOne(random), true}, Script::LevelOneOn));
    ASSERT_NO_FATAL_FAILURE(play({}, Script::SettleOnly));
    ASSERT_FALSE(HasFailure());

    ASSERT_NO_FATAL_FAILURE(SkipToFirstLevel(data.Path(), scratch.Path()));
    disk = DiskValues(data.Path(), error);
    ASSERT_TRUE(disk) << error;
    for (int kill = 0; kill < KillsPerShard && !HasFailure(); ++kill)
        ASSERT_NO_FATAL_FAILURE(play({killFrame(random)}, Script::Levels));
    if (!HasFailure()) {
        ASSERT_NO_FATAL_FAILURE(play({}, Script::SettleOnly));
    }
    EXPECT_EQ(IntOf(*disk, PrefKey::IsInGame), 0) << "the last start settled what it found";
    EXPECT_EQ(PaidWaiting(*disk), 0) << "a paid pack is left ungranted after the settling start";
    EXPECT_EQ(granted, static_cast<int>(Orders(*disk).size())) << "the orders paid against the packs granted";
    std::printf("shard %d: %d kills, %d levels won, %d running levels settled, %d packs bought, at level %d\n", shard, kills,
                wins, settled, granted, IntOf(*disk, PrefKey::CurLevel));
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledGame, ::testing::Range(0, Shards));

}  // namespace
}  // namespace e2e
