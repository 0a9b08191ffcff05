// PauseWindowView: the pause window during a level. While it is open the level timer stands (one
// pause hold) and the entity picker ignores taps; every way the window closes releases both. It
// carries the music, sound and vibration switches (stored as MuteMusic, MuteSound, DisableShake),
// continue, and home, which hands over to the quit-level window under a held dimmed background.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelPauseHold.h"

namespace game {

class PauseWindowView : public PauseView {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void Close(bool immediate);
    void OnContinueClick();
    void OnMusicClick();
    void OnSoundClick();
    void OnShakeClick();
    void OnHomeClick();
    engine::Coroutine HomeRoutine();

    void RefreshMusicIcon();
    void RefreshSoundIcon();
    void RefreshShakeIcon();

private:
    void Bind(const char* path, void (PauseWindowView::*handler)(), bool feedback);

    engine::WeakRef<engine::Transform> root_;
    LevelPauseHold hold_;
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::Transform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle/tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::GameObject> shakeBtn_{"main_rect/sound_rect/shake_btn"};
    UIWidget<engine::GameObject> musicOnGo_{"main_rect/sound_rect/music_btn/music_on_go"};
    UIWidget<engine::GameObject> musicMuteGo_{"main_rect/sound_rect/music_btn/music_mute_go"};
    UIWidget<engine::GameObject> soundOnGo_{"main_rect/sound_rect/sound_btn/sound_on_go"};
    UIWidget<engine::GameObject> soundMuteGo_{"main_rect/sound_rect/sound_btn/sound_mute_go"};
    UIWidget<engine::GameObject> shakeOnGo_{"main_rect/sound_rect/shake_btn/shake_on_go"};
    UIWidget<engine::GameObject> shakeDisableGo_{"main_rect/sound_rect/shake_btn/shake_disable_go"};
    UIWidget<engine::RichText> homeTmpu_{"main_rect/func_rect/home_btn/home_tmpu"};
    UIWidget<engine::RichText> continueTmpu_{"main_rect/func_rect/continue_btn/continue_tmpu"};
};

}  // namespace game
