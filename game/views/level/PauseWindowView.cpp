/*
 * Wires the pause window's buttons to its handlers and keeps the switch icons in step with the
 * stored settings. OnInit stores root_ before anything else because the widget lookups and Bind go
 * through it. A switch tap writes the new value to LocalStore first and then redraws its own icon,
 * whereas OnOpen redraws all three, so a setting changed while the window was closed shows
 * correctly. The pause hold is tied to OnOpen and OnClose, so the click handlers never touch it.
 */
#include "game/views/level/PauseWindowView.h"

#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// A stored switch flips between 0 and 1; any other stored value counts as "on" and becomes 0.
int Flip(PrefKey key) {
    const int next = LocalStore::GetInt(key) == 0 ? 1 : 0;
    LocalStore::SetInt(key, next);
    return next;
}

}  // namespace

void PauseWindowView::Bind(const char* path, void (PauseWindowView::*handler)(), bool feedback) {
    // Needs root_ to be set already. A path that finds no node leaves that button without a click
    // action and raises no error.
    engine::GameObject* node = engine::FindNode(root_.Get()->gameObject(), path);
    ZEventListener* listener = node ? ZEventListener::Get(node) : nullptr;
    if (!listener) return;
    listener->OnClick = [this, handler, feedback] {
        if (feedback) GameUtil::PlayClickFeedback();
        (this->*handler)();
    };
}

void PauseWindowView::OnInit() {
    root_ = transform();
    // The vibration switch is hidden when the platform reports no vibration; its handler is bound
    // below either way.
    ShowNode(shakeBtn_.Get(root_.Get()), SDKInterface::GetInstance().HasVibration());
    // The background closes without click feedback; the switches give their own (before the
    // vibration switch changes, so its feedback still obeys the old setting).
    Bind("bg_close_go", &PauseWindowView::OnContinueClick, false);
    Bind("main_rect/close_btn", &PauseWindowView::OnContinueClick, true);
    Bind("main_rect/func_rect/continue_btn", &PauseWindowView::OnContinueClick, true);
    Bind("main_rect/sound_rect/music_btn", &PauseWindowView::OnMusicClick, true);
    Bind("main_rect/sound_rect/sound_btn", &PauseWindowView::OnSoundClick, true);
    Bind("main_rect/sound_rect/shake_btn", &PauseWindowView::OnShakeClick, true);
    Bind("main_rect/func_rect/home_btn", &PauseWindowView::OnHomeClick, true);
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root_.Get()));
}

void PauseWindowView::OnDestroy() {
    root_.Reset();
    ClearWidgets(bgCloseGo_, mainRect_, tittleTmpu_, festvalRect_, shakeBtn_, musicOnGo_, musicMuteGo_, soundOnGo_,
                 soundMuteGo_, shakeOnGo_, shakeDisableGo_, homeTmpu_, continueTmpu_);
}

void PauseWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(tittleTmpu_.Get(root_.Get()), "GamePauseTittle");
    LocalizationMgr::SetLocalizedText(homeTmpu_.Get(root_.Get()), "GamePauseHomeButton");
    LocalizationMgr::SetLocalizedText(continueTmpu_.Get(root_.Get()), "GamePauseContinueButton");
}

void PauseWindowView::OnOpen() {
    hold_.Take();
    RefreshSoundIcon();
    RefreshMusicIcon();
    RefreshShakeIcon();
}

void PauseWindowView::OnClose() {
    hold_.Release();  // whichever way the window closed
}

engine::Coroutine PauseWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get())); }

engine::Coroutine PauseWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get())); }

void PauseWindowView::Close(bool immediate) {
    if (immediate) UIMgr::GetInstance().CloseImmediately(UIId::Pause);
    else UIMgr::GetInstance().Close(UIId::Pause);
}

void PauseWindowView::OnContinueClick() { Close(false); }

void PauseWindowView::OnMusicClick() {
    Flip(PrefKey::MuteMusic);
    SoundMgr& sound = SoundMgr::GetInstance();
    // The first argument selects the channel, true for music and false for sound. The mute state
    // is asked from SoundMgr after the flip, the same source the icon uses, so what is heard and
    // what is drawn agree.
    sound.SetMute(true, sound.IsMusicMuted());
    RefreshMusicIcon();
}

void PauseWindowView::OnSoundClick() {
    Flip(PrefKey::MuteSound);
    SoundMgr& sound = SoundMgr::GetInstance();
    sound.SetMute(false, sound.IsSoundMuted());
    RefreshSoundIcon();
}

void PauseWindowView::OnShakeClick() {
    const int disabled = Flip(PrefKey::DisableShake);
    RefreshShakeIcon();
    SDKInterface::GetInstance().SetTa([disabled](TaProperties& properties) {
        // The stored flag says "disabled" while the reported property says "enabled": after a flip
        // to 1, is_shake is false.
        properties.emplace_back("is_shake", engine::Value(disabled == 0));
    });
}

// Runs on a pooled runner because the routine has to go on after this window has closed.
void PauseWindowView::OnHomeClick() { Pool<CoroutineRunner>::Get()->Run(HomeRoutine(), false); }

engine::Coroutine PauseWindowView::HomeRoutine() {
    UIRoot* root = UIRoot::GetInstance();
    // Input stays blocked until the quit window has been opened, so no tap lands in the gap
    // between the two windows. The same root pointer is used for both calls to keep the block
    // paired.
    if (root) root->BlockInput();
    UIMgr& windows = UIMgr::GetInstance();
    // Has to be set before the close and cleared only after the next window is opened, or the
    // background could drop out in between.
    windows.HoldBackground = true;
    Close(true);
    // From here on the routine uses only locals and constants, no member of the window, which may
    // be gone by then. Additions below must keep to that.
    co_await GameFlowUtil::WaitWindowClosed(UIId::Pause);
    windows.Open(UIId::QuitLevel, {});
    windows.HoldBackground = false;
    if (root) root->UnblockInput();
}

void PauseWindowView::RefreshMusicIcon() {
    const bool muted = SoundMgr::GetInstance().IsMusicMuted();
    ShowNode(musicOnGo_.Get(root_.Get()), !muted);
    ShowNode(musicMuteGo_.Get(root_.Get()), muted);
}

void PauseWindowView::RefreshSoundIcon() {
    const bool muted = SoundMgr::GetInstance().IsSoundMuted();
    ShowNode(soundOnGo_.Get(root_.Get()), !muted);
    ShowNode(soundMuteGo_.Get(root_.Get()), muted);
}

void PauseWindowView::RefreshShakeIcon() {
    // Read straight from the store, unlike music and sound, whose icons ask SoundMgr.
    const bool disabled = LocalStore::GetInt(PrefKey::DisableShake) > 0;
    ShowNode(shakeOnGo_.Get(root_.Get()), !disabled);
    ShowNode(shakeDisableGo_.Get(root_.Get()), disabled);
}

}  // namespace game
