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
#include "game/views/home/ShowFlyParam.h"

namespace game {

class MainView : public MinimalView {
public:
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
};

class ShowFlyView : public MinimalView {
public:
    // The flight's handle; none when nothing flies.
    virtual std::shared_ptr<ShowFlyHandle> StartFly(const ShowFlyParam& /*param*/) { return nullptr; }
};

}  // namespace game
