// SettingContent: what the settings window (Setting) and the settings tab of the main window show
// alike: the player's portrait and name, the sound, music and vibration switches, the rate,
// contact, language and privacy buttons, the hidden account button and restore label, and the
// version. Both screens lay these out under the same child paths; each keeps its own title, top
// bar and layout and hands its root here. Every refresh rereads the local store; each switch
// writes its key at once.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/ZEventListener.h"
#include "game/data/PrefKey.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

// clang-format off
#define TRAYFALL_SETTING_CONTENT_BINDINGS(X) \
    X(SettingBgRect, engine::RectTransform, "setting_bg_rect") \
    X(PlayerInfoRect, engine::RectTransform, "player_info_rect") \
    X(PortraitRect, engine::RectTransform, "player_info_rect/portrait_rect") \
    X(NameInfoGo, engine::GameObject, "player_info_rect/name_info_go") \
    X(PlayerNameTxt, engine::Text, "player_info_rect/name_info_go/player_name_txt") \
    X(PlayerGoldNameTxt, engine::Text, "player_info_rect/name_info_go/player_gold_name_txt") \
    X(PlayerNameEditBtn, engine::Button, "player_info_rect/name_info_go/player_name_edit_btn") \
    X(SoundRect, engine::RectTransform, "sound_rect") \
    X(MusicBtn, engine::Button, "sound_rect/music_btn") \
    X(MusicTmpu, engine::RichText, "sound_rect/music_btn/music_tmpu") \
    X(MusicOnGo, engine::GameObject, "sound_rect/music_btn/music_on_go") \
    X(MusicMuteGo, engine::GameObject, "sound_rect/music_btn/music_mute_go") \
    X(SoundBtn, engine::Button, "sound_rect/sound_btn") \
    X(SoundTmpu, engine::RichText, "sound_rect/sound_btn/sound_tmpu") \
    X(SoundOnGo, engine::GameObject, "sound_rect/sound_btn/sound_on_go") \
    X(SoundMuteGo, engine::GameObject, "sound_rect/sound_btn/sound_mute_go") \
    X(ShakeBtn, engine::Button, "sound_rect/shake_btn") \
    X(ShakeTmpu, engine::RichText, "sound_rect/shake_btn/shake_tmpu") \
    X(ShakeOnGo, engine::GameObject, "sound_rect/shake_btn/shake_on_go") \
    X(ShakeDisableGo, engine::GameObject, "sound_rect/shake_btn/shake_disable_go") \
    X(RateBtn, engine::Button, "btns/btn_layout/rate_btn") \
    X(RateTmpu, engine::RichText, "btns/btn_layout/rate_btn/rate_tmpu") \
    X(ContactBtn, engine::Button, "btns/btn_layout/contact_btn") \
    X(ContactTmpu, engine::RichText, "btns/btn_layout/contact_btn/contact_tmpu") \
    X(LanguageBtn, engine::Button, "btns/btn_layout/language_btn") \
    X(LanguageTmpu, engine::RichText, "btns/btn_layout/language_btn/language_tmpu") \
    X(PrivacyBtn, engine::Button, "btns/btn_layout/privacy_btn") \
    X(PrivacyTmpu, engine::RichText, "btns/btn_layout/privacy_btn/privacy_tmpu") \
    X(FbBtn, engine::Button, "btns/fb_btn") \
    X(FbTmpu, engine::RichText, "btns/fb_btn/fb_tmpu") \
    X(RestoreTmpu, engine::RichText, "btns/restore_tmpu") \
    X(VersionTmpu, engine::RichText, "version_tmpu")
// clang-format on

namespace game {

class SettingContent {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SETTING_CONTENT_BINDINGS)

public:
    // The pointer listener whose click action a widget's node gets.
    using ListenerOf = std::function<ZEventListener*(engine::GameObject*)>;

    // Binds the children under root, hides the restore label, shows the vibration switch only on
    // a device that can vibrate, makes the portrait under its slot and sets every click.
    void Init(engine::Transform* root, const ListenerOf& listenerOf);
    void Clear();

    // Every label but the screen's title.
    void RefreshTexts();
    // Switches, account button, portrait, name, edit button, gold look, then the version.
    void RefreshAll();
    void RefreshSoundMarks();
    void RefreshMusicMarks();
    void RefreshShakeMarks();
    void HideFbBtn();
    void RefreshPortrait();
    void RefreshNameLabels();
    void RefreshEditButton();
    // Name labels, then the edit button.
    void RefreshName();
    // Gold lettering and border while the gold-portrait privilege runs.
    void RefreshGoldLook();

    void ToggleSound();
    void ToggleMusic();
    void ToggleShake();
    void OnRateClicked();
    void OnContactClicked();
    void OnLanguageClicked();
    void OnPrivacyClicked();
    void OnPortraitClicked();
    void OnNameClicked();

    PortraitNode* GetPortrait() const { return portrait_.Get(); }

private:
    void MakePortrait();
    // Click feedback, the key flipped, then the playing music (or effects) muted to match.
    void ToggleMute(PrefKey key, bool music);

    engine::WeakRef<PortraitNode> portrait_;
};

}  // namespace game
