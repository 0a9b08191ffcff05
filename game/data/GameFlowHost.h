// GameFlowHost: what the game-state flow and the boot ask of folders built after this one (the
// UI root and window manager, the match manager, the platform facade, the home music). Until the
// boot installs the real one every call does nothing and every wait ends at once, except
// StartNormalLevel, which changes the state to Game as the match manager would for a level that
// may start. Tests install recording subclasses.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "game/core/ServiceSlot.h"
#include "game/level/LevelRecords.h"

namespace game {

class GameFlowHost {
public:
    virtual ~GameFlowHost() = default;

    static GameFlowHost& GetInstance() { return ServiceSlot<GameFlowHost>::Get(); }
    // Null puts the do-nothing host back.
    static void Install(std::unique_ptr<GameFlowHost> host) { ServiceSlot<GameFlowHost>::Install(std::move(host)); }

    // UIRoot: the common toast, the input block, the state-switch cover and the boot's loading panel.
    virtual void HidePop() {}
    virtual void BlockInput() {}
    virtual void UnblockInput() {}
    virtual engine::Coroutine FadeCover(bool /*show*/) { co_return; }
    virtual void ShowLoading() {}
    virtual void HideLoading() {}
    // UIMgr.CloseAllAnimated: ends once every window has closed.
    virtual engine::Coroutine CloseAllWindows() { co_return; }
    // Main: the window Main with no arguments; then every state: DebugInfo (developer builds),
    // ShowFly and MissionPursuitNotice in this order.
    virtual void OpenMainWindow() {}
    virtual void OpenAlwaysOnWindows() {}
    virtual void PlayMainMusic() {}
    virtual void StopMainMusic() {}

    // The match manager's scene entry and exit, and the level it holds (null when none).
    virtual void EnterGameScene(bool /*editorMode*/) {}
    virtual void ExitGameScene() {}
    virtual const LevelData* CurrentLevel() { return nullptr; }
    // The boot's first change at level 1: the match manager's StartNormalLevel(false, -1, none).
    virtual engine::Coroutine StartNormalLevel();

    // The platform facade, after the new state's scene has loaded: live online configuration,
    // banner height and state, attribution ids copied into the player data.
    virtual void RefreshOnlineConfig() {}
    virtual void RefreshBannerState() {}
    virtual void CopyAttributionIds() {}
    // The banner should show and its height is above 0.
    virtual bool ShouldShowBanner() { return false; }
    virtual void SetBannerVisible(bool /*show*/) {}
};

}  // namespace game
