#include "tests/e2e/HeadlessGame.h"

#include <chrono>
#include <thread>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/Boot.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/platform/AttributionEventTracker.h"
#include "game/platform/PlayTimeTracker.h"
#include "game/ui/ScreenNative.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIViewBase.h"

namespace e2e {

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir, float frameSeconds)
    : app_(frameSeconds), data_(dataDir) {
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
}

HeadlessGame::~HeadlessGame() {
    // The process-wide state goes before the application, as a process end would take it.
    game::LocalStore::Close();
    game::GameFlowHost::Install(nullptr);
    game::ScreenNative::Install(nullptr);
    game::MatchHost::Install(nullptr);
    game::AttributionEventTracker::Install(nullptr);
    game::PlayTimeTracker::Install(nullptr);
    game::StopGameBackend();
    game::UIServices::Install(nullptr);
    game::GameFlow::Reset();
    game::LevelConfigMgr::ClearCache();
    game::ResetSingletonsForTests();
}

void HeadlessGame::StoreLevel(const std::filesystem::path& dataDir, int level) {
    testkit::TestApp app;
    game::LocalStore::Init(engine::DataFolder(dataDir));
    game::LocalStore::OnLaunch();
    game::LocalStore::SetInt(game::PrefKey::CurLevel, level);
    game::LocalStore::Save();
    game::LocalStore::Close();
}

game::MatchMgr& HeadlessGame::Match() { return game::MatchMgr::GetInstance(); }

bool HeadlessGame::StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds) {
    const int frames = static_cast<int>(gameSeconds / app_.FrameSeconds());
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (int i = 0; !done(); ++i) {
        if (i >= frames && std::chrono::steady_clock::now() >= until) return false;
        app_.Step();
        if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool HeadlessGame::Boot(bool headless) {
    game::Boot(app_.App(), data_, headless);
    return StepUntil(
        [] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); },
        game::GameFlow::FirstCoverSeconds + 1.0);
}

bool HeadlessGame::WaitForPlay() {
    return StepUntil(
        [this] {
            return game::GameFlow::CurrentState() == game::GameState::Game && !game::GameFlow::IsSwitching() &&
                   Match().State() == game::MatchState::Play && Match().BoardEntityCount() > 0 &&
                   Match().IsBoardSettled();
        },
        30.0);
}

void HeadlessGame::StartStoredLevel() {
    game::Pool<game::CoroutineRunner>::Get()->Run(Match().StartNormalLevel(false, -1, std::nullopt), false);
}

bool HeadlessGame::Tap(int entityId) {
    for (game::MatchEntity* item : Match().BoardEntities())
        if (item->InstanceId() == entityId) return game::EntityPicker::GetInstance().Pick(item);
    return false;
}

bool HeadlessGame::TrayIdle() {
    return Match().AreSlotMovesDone() && !Match().HasPendingMatch() && Match().PendingEliminations() == 0 &&
           !Match().EliminationBusy();
}

int HeadlessGame::PlayBySolver(int maxTaps) {
    int taps = 0;
    while (taps < maxTaps && Match().State() == game::MatchState::Play) {
        if (!StepUntil([this] { return TrayIdle() || Match().State() != game::MatchState::Play; }, 5.0)) break;
        if (Match().State() != game::MatchState::Play) break;
        // While the tutorial names a kind, only that kind can be picked.
        int id = 0;
        const std::string& guide = Match().GuideEntityName;
        for (game::MatchEntity* item : Match().BoardEntities())
            if (!guide.empty() && id == 0 && item->EntityName == guide) id = item->InstanceId();
        if (id == 0) id = PickNextTap(ReadLevel(Match()));
        if (id == 0 || !Tap(id)) break;
        ++taps;
        app_.Step();
    }
    // The last triple's merge and whatever the level end starts.
    StepUntil([this] { return TrayIdle(); }, 5.0);
    return taps;
}

void HeadlessGame::TapScreen(engine::Vector2 position) {
    auto* input = app_.App().GetSystem<engine::Input>();
    input->InjectTouch(0, engine::TouchPhase::Began, position);
    app_.Step();
    input->InjectTouch(0, engine::TouchPhase::Ended, position);
    app_.Step();
}

bool HeadlessGame::TapWindowNode(game::UIId window, std::string_view path) {
    game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(window);
    game::UIViewBase* view = ctrl && ctrl->IsOpened ? ctrl->GetView() : nullptr;
    engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
    engine::RectTransform* rect = node ? engine::RectTransform::Of(node) : nullptr;
    if (!rect) return false;
    const engine::Rect area = rect->ScreenRect();
    TapScreen({area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

void HeadlessGame::PressKey(engine::Key key) {
    auto* input = app_.App().GetSystem<engine::Input>();
    input->InjectKey(key, true);
    app_.Step();
    input->InjectKey(key, false);
    app_.Step();
}

}  // namespace e2e
