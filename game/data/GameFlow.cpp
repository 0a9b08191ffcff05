#include "game/data/GameFlow.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CoroutineHost.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/PreloadList.h"
#include "game/core/ResourceMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlowHost.h"

namespace game {

std::string_view EnumName(GameState state) {
    switch (state) {
        case GameState::Init: return "Init";
        case GameState::Start: return "Start";
        case GameState::Main: return "Main";
        case GameState::Game: return "Game";
    }
    return "Init";
}

engine::Coroutine GameFlowHost::StartNormalLevel() {
    GameFlow::ChangeState(GameState::Game, {});
    co_return;
}

void GameFlow::ChangeState(GameState state, const engine::Args& args) {
    if (switching_) return;
    GameFlowHost::GetInstance().HidePop();
    if (CoroutineHost* host = CoroutineHost::ExistingInstance()) host->StopAll();
    if (engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
        std::vector<engine::TweenId> keep(keptTweenIds_.begin(), keptTweenIds_.end());
        tweens->CompleteAndKillAllExcept(keep);
    }
    // The first step runs inside Run, so IsSwitching already holds when this returns.
    Pool<CoroutineRunner>::Get()->Run(SwitchTask(state, args), false);
}

int GameFlow::NewKeptTweenId() {
    int id = static_cast<int>(keptTweenIds_.size());
    keptTweenIds_.push_back(id);
    return id;
}

PreloadEntries GameFlow::BuildPreloadList(GameState state) {
    PreloadEntries list;
    PreloadList::AddCurrentScene(list);
    if (state == GameState::Game) {
        std::array<const LevelData*, 1> levels{GameFlowHost::GetInstance().CurrentLevel()};
        PreloadEntries level;
        PreloadList::CollectLevelAssets(level, levels);
        // Most entities are built from the catalogue by the entity factory and have no asset of
        // their own: only those that do are loaded ahead.
        for (PreloadEntry& entry : level)
            if (ResourceMgr::IsAsset(entry.Address)) list.push_back(std::move(entry));
    }
    return list;
}

void GameFlow::Reset() {
    currentState_ = GameState::Init;
    switching_ = false;
    bannerShown_ = false;
    keptTweenIds_.clear();
    BootTime = 0;
}

namespace {

// A switch whose task is stopped before its end (the application shuts down) must not leave the
// flow locked or the input blocked.
struct SwitchGuard {
    bool* switching;
    bool done = false;
    ~SwitchGuard() {
        if (done) return;
        *switching = false;
        GameFlowHost::GetInstance().UnblockInput();
    }
};

}  // namespace

engine::Coroutine GameFlow::SwitchTask(GameState state, engine::Args args) {
    GameFlowHost& host = GameFlowHost::GetInstance();
    switching_ = true;
    host.BlockInput();
    SwitchGuard guard{&switching_};
    const GameState old = currentState_;
    const bool fade = old == GameState::Main || old == GameState::Game;
    if (fade) co_await host.FadeCover(true);

    const double coverTime = engine::Time::UnscaledTime();
    co_await host.CloseAllWindows();
    co_await engine::NextFrame();

    if (old == GameState::Game) host.ExitGameScene();
    else if (old == GameState::Main) host.StopMainMusic();

    {
        PreloadEntries list = BuildPreloadList(state);
        ResourceMgr::ReleaseAllExcept(list);
        ResourceMgr::BatchPtr batch = ResourceMgr::LoadAsync(list);
        co_await batch->WaitDone();
    }

    currentState_ = state;
    std::shared_ptr<engine::AsyncOperation> load;
    if (engine::Application* app = engine::Application::Current())
        load = app->Scenes().LoadSceneAsync(std::string(EnumName(state)));
    // No operation counts as finished.
    if (load) co_await engine::WaitFor(load);

    host.RefreshOnlineConfig();
    host.RefreshBannerState();
    host.CopyAttributionIds();
    EnterState(state, args);

    const double since = fade ? coverTime : BootTime;
    const double minimum = fade ? CoverSeconds : FirstCoverSeconds;
    while (engine::Time::UnscaledTime() - since < minimum) co_await engine::NextFrame();

    if (fade) co_await host.FadeCover(false);
    else host.HideLoading();

    bannerShown_ = host.ShouldShowBanner();
    host.SetBannerVisible(bannerShown_);

    guard.done = true;
    switching_ = false;
    host.UnblockInput();
    engine::Log::Info("GameFlow: entered " + std::string(EnumName(state)));
}

void GameFlow::EnterState(GameState state, const engine::Args& args) {
    GameFlowHost& host = GameFlowHost::GetInstance();
    // The always-on windows come first: a window the state opens at once (a level's offer at its
    // start) is then the latest for the back key, not behind the notice that ignores it.
    host.OpenAlwaysOnWindows();
    if (state == GameState::Game) {
        host.EnterGameScene(args.GetBool(0, false));
    } else if (state == GameState::Main) {
        host.OpenMainWindow();
        host.PlayMainMusic();
    }
}

}  // namespace game
