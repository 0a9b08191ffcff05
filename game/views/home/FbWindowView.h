// FbWindowView: the social account window (window Fb, view name "FbView"). It opens with two
// flags: whether the main social account offers a login (it is logged out) and whether the second
// sign-in does. Each button logs its account in when it offers a login and out otherwise, behind
// the waiting mark that blocks input. Only one account can be bound, so while one is logged in the
// other's button is hidden; the second sign-in shows only where the platform offers it.
//
// A logout ends when the platform reports the account logged out (the window closes and
// OnFbStateChange goes out), or after LoginWaitSeconds with the window left open. A login ends
// with the platform's answer (OnFbLogin): success closes the window; a failure, or no answer
// within LoginWaitSeconds of the platform's login start, opens the FbFailed notice and leaves the
// window open, logging out an account the platform reports half logged in.
#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/CoroutineRunner.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_FB_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(DescTmpu, engine::RichText, "main_rect/inner/desc_tmpu") \
    X(FbBtn, engine::Button, "main_rect/fb_btn") \
    X(FbTmpu, engine::RichText, "main_rect/fb_btn/fb_tmpu") \
    X(IosBtn, engine::Button, "main_rect/ios_btn") \
    X(IosTmpu, engine::RichText, "main_rect/ios_btn/ios_tmpu")
// clang-format on

namespace game {

class FbViewRefs : public FbView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FB_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class FbWindowView : public FbViewRefs {
public:
    static constexpr float LoginWaitSeconds = 15;
    static constexpr engine::Vector2 PanelSize{586.41f, 514.8f};
    static constexpr engine::Vector2 PanelSizeBoth{586.41f, 636.1224f};
    static constexpr engine::Vector2 SecondBelowFirst{0, -555};
    static constexpr engine::Vector2 SecondAlone{0, -422};

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetLoginState(bool fbOffersLogin, bool appleOffersLogin) override;
    void OnFbLogin(bool success) override;
    void CloseWindow();
    void OnCloseClicked();
    void OnLoginButton(bool isApple);

    bool LoginWaiting() const { return loginWait_ != nullptr; }
    bool LogoutWaiting() const { return logoutWait_ != nullptr; }

private:
    engine::Coroutine LoginWaitRoutine(bool isApple);
    engine::Coroutine LogoutWaitRoutine(bool isApple);
    // Ends a running wait: stops it, hides the waiting mark and releases its input block.
    void StopWait(std::shared_ptr<CoroutineRunner>& wait);

    bool fbOffersLogin_ = false;
    bool appleOffersLogin_ = false;
    // Set while its routine runs; the routine clears it at its end, so a kept runner is never
    // one the pool has handed to someone else.
    std::shared_ptr<CoroutineRunner> loginWait_;
    std::shared_ptr<CoroutineRunner> logoutWait_;
    bool loginIsApple_ = false;
};

}  // namespace game
