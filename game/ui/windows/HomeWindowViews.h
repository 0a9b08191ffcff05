// The views of the home-screen windows, as far as their controllers reach them: each operation a
// controller calls, doing nothing until the home screen gives it a body, and the fields a
// controller stores for the view to read when it opens.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "game/ui/MinimalView.h"
#include "game/ui/PopParam.h"
#include "game/ui/windows/IMainPage.h"
#include "game/ui/windows/ShowFlyParam.h"

namespace game {

// The main window: its tab pages (0 shop, 1 rank, 2 home, 3 team, 4 settings) and its pager.
class MainView : public MinimalView {
public:
    static constexpr int ShopTab = 0;
    static constexpr int RankTab = 1;
    static constexpr int HomeTab = 2;
    static constexpr int TeamTab = 3;
    static constexpr int SettingTab = 4;

    // Null outside 0..4.
    virtual IMainPage* GetPage(int /*index*/) { return nullptr; }
    // From the start of a tab switch until it has ended.
    virtual bool IsSwitching() const { return false; }
    virtual void OnPaySuccess() {}
    virtual void RefreshPages() {}
    virtual void OnJoinTeamSuccess() {}
    virtual void RefreshShopHint() {}
    virtual void RefreshTeamHint() {}
    virtual void ShowPop(const PopParam& /*pop*/) {}
    virtual void FlyShopCoin(engine::Vector3 /*start*/, int /*coins*/, bool /*flag*/) {}
    virtual void SetShown(bool /*show*/, bool /*withTexture*/) {}
    virtual void ReleaseFreezeTexture() {}
    virtual void ShowHomeWidgets(bool /*immediate*/) {}
    virtual void HideHomeWidgets(bool /*immediate*/) {}
    virtual void SwitchTab(int /*tab*/, bool /*immediate*/) {}
};

TRAYFALL_MINIMAL_VIEW(RateView);

class FbView : public MinimalView {
public:
    virtual void SetLoginState(bool /*offerFirstLogin*/, bool /*offerSecondLogin*/) {}
    // The platform's answer to a social login started from the window.
    virtual void OnFbLogin(bool /*success*/) {}
};

class SelectPortraitView : public MinimalView {
public:
    virtual void RefreshPortrait() {}
    virtual void RefreshName() {}
    virtual void RefreshGoldPortrait() {}
};

// The bubble windows take their parameter records as they travelled.
class ShowBubbleView : public MinimalView {
public:
    virtual void Show(const engine::Value& /*param*/) {}
};

class ShowFuncBubbleView : public MinimalView {
public:
    virtual void Show(const engine::Value& /*param*/) {}
    virtual void OnFuncExecuted() {}
};

class ShowEntryBubbleView : public MinimalView {
public:
    virtual void Show(const engine::Value& /*param*/) {}
};

class UpdateView : public MinimalView {
public:
    virtual void SetParam(bool /*forced*/) {}
};

TRAYFALL_MINIMAL_VIEW(LeaveTeamConfirmView);
TRAYFALL_MINIMAL_VIEW(FreeLivesView);

class SettingView : public MinimalView {
public:
    virtual void HideFbBtn() {}
    virtual void RefreshPortrait() {}
    virtual void RefreshName() {}
    virtual void HandleGoldPortraitChange() {}
};

class ShowFlyView : public MinimalView {
public:
    // The flight's handle; none when nothing flies.
    virtual std::shared_ptr<ShowFlyHandle> StartFly(const ShowFlyParam& /*param*/) { return nullptr; }
};

}  // namespace game
