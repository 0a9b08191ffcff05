// BootFlowHost: the game-state flow's host over the UI root, the window manager, the sound
// manager, the ad layer and the match manager: entering `Game` starts the held level on the
// board, leaving it clears the board, and the boot's first level goes through the match manager's
// normal start (life, level load, then the change to `Game`).
#pragma once

#include "game/data/GameFlowHost.h"

namespace game {

class BootFlowHost : public GameFlowHost {
public:
    void BlockInput() override;
    void HidePop() override;
    void UnblockInput() override;
    engine::Coroutine FadeCover(bool show) override;
    void ShowLoading() override;
    void HideLoading() override;
    engine::Coroutine CloseAllWindows() override;
    void OpenMainWindow() override;
    void OpenAlwaysOnWindows() override;
    void PlayMainMusic() override;
    void StopMainMusic() override;
    void RefreshOnlineConfig() override;
    void RefreshBannerState() override;
    void CopyAttributionIds() override;
    bool ShouldShowBanner() override;
    void SetBannerVisible(bool show) override;

    void EnterGameScene(bool editorMode) override;
    void ExitGameScene() override;
    const LevelData* CurrentLevel() override;
    // When the level cannot start (no level file, no life) the boot goes home instead of waiting.
    engine::Coroutine StartNormalLevel() override;
};

}  // namespace game
