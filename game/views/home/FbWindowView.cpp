/*
 * Runs the social account window: a press on an account button starts a login or a logout, puts up
 * the waiting mark and starts a coroutine that watches for the end. The running coroutine is kept
 * in loginWait_ or logoutWait_, and while either is set further presses are ignored. A logout is
 * followed by asking the SDK once a frame; a login ends through OnFbLogin, or through its
 * coroutine when time runs out. Whichever way a wait ends, its handle is cleared and the mark
 * taken down. The coroutines reach the window through a weak reference, since it may be gone when
 * they resume.
 */
#include "game/views/home/FbWindowView.h"

#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// The login start time from the SDK is subtracted from this value, so both have to come from the
// same clock.
double Now() { return engine::Time::UnscaledTime(); }

void ShowWaiting(bool show, bool login) {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowFbWaiting(show, login);
}

bool IsLoggedIn(bool isApple) {
    SDKInterface& sdk = SDKInterface::GetInstance();
    return isApple ? sdk.IsAppleLogined() : sdk.IsFbLogined();
}

// After a login the backend may put its own waiting mark up for a frame: take the mark down once
// more without touching the input block, which the login has already released.
engine::Coroutine HideMarkNextFrame() {
    co_await engine::NextFrame();
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(false, false);
}

}  // namespace

void FbWindowView::OnInit() {
    FbViewRefs::OnInit();
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetFbBtn())) listener->OnClick = [this] { OnLoginButton(false); };
    if (ZEventListener* listener = ZEventListener::Get(GetIosBtn())) listener->OnClick = [this] { OnLoginButton(true); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

// Waits are stopped first, so that no routine runs on for a destroyed window and the input block
// does not outlast it.
void FbWindowView::OnDestroy() {
    StopWait(loginWait_);
    StopWait(logoutWait_);
    FbViewRefs::OnDestroy();
}

void FbWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "FbTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "FbDesc");
}

engine::Coroutine FbWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine FbWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// Each button's visibility hangs on the other account's flag. With the main account logged in
// (false, true), its button shows as FbLogout and the second is hidden; with (true, true) and the
// second sign-in available, both show, the second at y -555 in the 636-high panel.
void FbWindowView::SetLoginState(bool fbOffersLogin, bool appleOffersLogin) {
    fbOffersLogin_ = fbOffersLogin;
    appleOffersLogin_ = appleOffersLogin;
    LocalizationMgr::SetLocalizedText(GetFbTmpu(), fbOffersLogin ? "FbLogin" : "FbLogout");
    LocalizationMgr::SetLocalizedText(GetIosTmpu(), appleOffersLogin ? "AppleLogin" : "AppleLogout");
    const bool fbShown = appleOffersLogin;
    const bool appleShown = fbOffersLogin && SDKInterface::GetInstance().IsAppleLoginAvailable();
    ShowNode(GetFbBtn(), fbShown);
    ShowNode(GetIosBtn(), appleShown);
    if (engine::Button* apple = GetIosBtn(); apple && appleShown)
        engine::RectTransform::Of(apple->transform())->SetAnchoredPosition(fbShown ? SecondBelowFirst : SecondAlone);
    if (engine::RectTransform* panel = GetMainRect()) panel->SetSizeDelta(fbShown && appleShown ? PanelSizeBoth : PanelSize);
}

void FbWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::Fb); }

void FbWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void FbWindowView::OnLoginButton(bool isApple) {
    GameUtil::PlayClickFeedback();
    if (loginWait_ || logoutWait_) return;  // the mark blocks input meanwhile; a second press changes nothing
    // The flags last given to SetLoginState decide the direction, so the press does what the
    // button's text says.
    const bool loggedIn = !(isApple ? appleOffersLogin_ : fbOffersLogin_);
    ShowWaiting(true, !loggedIn);
    SDKInterface& sdk = SDKInterface::GetInstance();
    if (loggedIn) {
        if (isApple) sdk.AppleLogout();
        else sdk.FbLogout();
        auto runner = Pool<CoroutineRunner>::Get()->Run(LogoutWaitRoutine(isApple), false);
        // If the account already reads as logged out, the routine ends without waiting. Keeping
        // that finished runner would leave logoutWait_ set and block later presses.
        if (runner->IsRunning()) logoutWait_ = runner;
        return;
    }
    // OnFbLogin only reports success or failure, so the account is remembered here for the
    // FbFailed notice.
    loginIsApple_ = isApple;
    auto runner = Pool<CoroutineRunner>::Get()->Run(LoginWaitRoutine(isApple), false);
    // Stored before the SDK login is called: an answer arriving during that call would be dropped
    // by OnFbLogin if loginWait_ were still empty.
    if (runner->IsRunning()) loginWait_ = runner;
    if (isApple) sdk.AppleLogin();
    else sdk.FbLogin();
}

engine::Coroutine FbWindowView::LogoutWaitRoutine(bool isApple) {
    engine::WeakRef<FbWindowView> self = this;
    const double start = Now();
    while (IsLoggedIn(isApple)) {
        if (Now() - start >= LoginWaitSeconds) {
            // The platform never reported the logout: give the screen back and keep the window.
            if (FbWindowView* view = self.Get()) view->logoutWait_.reset();
            ShowWaiting(false, true);
            co_return;
        }
        co_await engine::NextFrame();
    }
    // Cleared before the window closes; otherwise StopWait in OnDestroy could stop this routine
    // before it sends OnFbStateChange.
    if (FbWindowView* view = self.Get()) view->logoutWait_.reset();
    ShowWaiting(false, true);
    UIMgr::GetInstance().Close(UIId::Fb);
    ZEventSystem::Dispatch(ZEventType::OnFbStateChange, {});
}

engine::Coroutine FbWindowView::LoginWaitRoutine(bool isApple) {
    engine::WeakRef<FbWindowView> self = this;
    // The SDK login is called only after this routine starts. Reading the start time a frame later
    // avoids measuring from an earlier login: one 80 seconds old would exceed the 15 at once.
    co_await engine::NextFrame();
    while (Now() - SDKInterface::GetInstance().SocialLoginTime() < LoginWaitSeconds) co_await engine::NextFrame();
    // From here on a late answer finds no wait, and OnFbLogin ignores it.
    if (FbWindowView* view = self.Get()) view->loginWait_.reset();
    UIMgr::GetInstance().Open(UIId::FbFailed, {engine::Value(isApple)});
    ShowWaiting(false, true);
    SDKInterface& sdk = SDKInterface::GetInstance();
    if (isApple) {
        if (sdk.IsAppleLogined()) sdk.AppleLogout();
    } else if (sdk.IsFbLogined()) {
        sdk.FbLogout();
    }
}

void FbWindowView::OnFbLogin(bool success) {
    if (!loginWait_) return;  // not a login this window started
    // Stopping the timeout routine first keeps it from opening a second FbFailed notice after the
    // answer.
    StopWait(loginWait_);
    ZEventSystem::Dispatch(ZEventType::OnFbStateChange, {});
    if (success) {
        CloseWindow();
        Pool<CoroutineRunner>::Get()->Run(HideMarkNextFrame(), false);
    } else {
        UIMgr::GetInstance().Open(UIId::FbFailed, {engine::Value(loginIsApple_)});
    }
}

void FbWindowView::StopWait(std::shared_ptr<CoroutineRunner>& wait) {
    if (!wait) return;
    // Moving the runner to a local empties the member before Stop runs, so the window already
    // counts as not waiting, while the local keeps the runner alive through the call.
    std::shared_ptr<CoroutineRunner> runner = std::move(wait);
    wait.reset();
    runner->Stop();
    ShowWaiting(false, true);
}

}  // namespace game
