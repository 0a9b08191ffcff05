/*
 * Coroutines that close one window, wait until it is gone, then go on to the next window or the
 * home screen.
 */
#include "game/team/TeamWindowFlow.h"

#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

engine::Coroutine CloseThenOpenRoutine(UIId self, UIId next, engine::Args args) {
    UIMgr& windows = UIMgr::GetInstance();
    // Looking the controller up again each frame lets the wait end if it disappears.
    while (UICtrlBase* ctrl = windows.GetCtrl(self)) {
        if (!ctrl->IsBusy) break;
        co_await engine::NextFrame();
    }
    windows.Close(self);
    if (next == UIId::None) co_return;
    co_await GameFlowUtil::WaitWindowClosed(self);
    windows.Open(next, args);
}

engine::Coroutine JoinTeamRoutine(UIId self) {
    UIMgr::GetInstance().Close(self);
    co_await GameFlowUtil::WaitWindowClosed(self);
    if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::TeamTab, false);
}

}  // namespace game
