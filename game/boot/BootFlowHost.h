// BootFlowHost: the game-state flow's host over the UI root, the window manager, the sound
// manager and the ad layer. The match manager is not wired here yet: level play is entered through
// the do-nothing defaults of GameFlowHost.
#pragma once

#include "game/data/GameFlowHost.h"

namespace game {

class BootFlowHost : public GameFlowHost {
public:
    void BlockInput() override;
    void UnblockInput() override;
    engine::Coroutine FadeCover(bool show) override;
    void ShowLoading() override;
    void HideLoading() override;
    engine::Coroutine CloseAllWindows() override;
    void OpenMainWindow() override;
    void OpenAlwaysOnWindows() override;
    void PlayMainMusic() override;
    void StopMainMusic() override;
    void RefreshBannerState() override;
};

}  // namespace game
