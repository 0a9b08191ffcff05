/*
 * Runs the settings controls for whichever screen owns this object: Init binds the nodes and
 * clicks once, and the refresh methods then copy the current state onto them. A switch flips its
 * stored key, applies the change and redraws its own pair of marks, so no full refresh is needed.
 * Sound and music marks follow SoundMgr's mute state, while the vibration marks follow the stored
 * key. Portrait and name are only displayed here; tapping them opens other windows, and
 * RefreshPortrait and RefreshName bring the results back.
 */
#include "game/views/home/SettingContent.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/UIOutlineEffect.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {

// 0 becomes 1, anything else 0 (a stored value other than 0 or 1 reads as on and turns off).
int Flipped(PrefKey key) { return LocalStore::GetInt(key) == 0 ? 1 : 0; }

}  // namespace

// The click actions capture this object, so it has to stay at the same address and outlive them.
// The listener lookup is used only during this call and is not kept.
void SettingContent::Init(engine::Transform* root, const ListenerOf& listenerOf) {
    InitBindings(root);
    ShowNode(GetRestoreTmpu(), false);
    ShowNode(GetRateBtn(), true);
    ShowNode(GetShakeBtn(), SDKInterface::GetInstance().HasVibration());
    // Has to run before the binding below, which passes GetPortrait(); without the node the
    // portrait would get no click action.
    MakePortrait();

    // Skips a node that is not bound, an empty lookup or a missing listener, so one absent widget
    // leaves the other buttons working.
    auto bind = [&](engine::Component* node, void (SettingContent::*click)()) {
        ZEventListener* listener = node && listenerOf ? listenerOf(node->gameObject()) : nullptr;
        if (listener) listener->OnClick = [this, click] { (this->*click)(); };
    };
    bind(GetSoundBtn(), &SettingContent::ToggleSound);
    bind(GetMusicBtn(), &SettingContent::ToggleMusic);
    bind(GetShakeBtn(), &SettingContent::ToggleShake);
    bind(GetRateBtn(), &SettingContent::OnRateClicked);
    bind(GetContactBtn(), &SettingContent::OnContactClicked);
    bind(GetLanguageBtn(), &SettingContent::OnLanguageClicked);
    bind(GetPrivacyBtn(), &SettingContent::OnPrivacyClicked);
    bind(GetPortrait(), &SettingContent::OnPortraitClicked);
    bind(GetPlayerNameEditBtn(), &SettingContent::OnNameClicked);
    // The name area is a GameObject and not a Component, so bind cannot take it. It shares its
    // action with the edit button, and so still answers taps once that button is hidden.
    if (engine::GameObject* name = GetNameInfoGo(); name && listenerOf)
        if (ZEventListener* listener = listenerOf(name)) listener->OnClick = [this] { OnNameClicked(); };
}

// If the template is missing, portrait_ stays empty and the methods that use GetPortrait() skip
// their work.
void SettingContent::MakePortrait() {
    PortraitNode* node = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, GetPortraitRect());
    if (!node) return;
    portrait_ = node;
    node->SetRaycastAndMask(true, false);
    engine::RectTransform::Of(node->transform())->SetAnchoredPosition({0, 0});
    node->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
    node->SetEditorMark(true);
}

void SettingContent::Clear() {
    portrait_.Reset();
    ClearBindings();
}

void SettingContent::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetSoundTmpu(), "SoundBtnDesc");
    LocalizationMgr::SetLocalizedText(GetMusicTmpu(), "MusicBtnDesc");
    LocalizationMgr::SetLocalizedText(GetShakeTmpu(), "ShakeBtnDesc");
    LocalizationMgr::SetLocalizedText(GetRateTmpu(), "RateBtnDesc");
    LocalizationMgr::SetLocalizedText(GetContactTmpu(), "ContactBtnDesc");
    LocalizationMgr::SetLocalizedText(GetLanguageTmpu(), "LanguageBtnDesc");
    LocalizationMgr::SetLocalizedText(GetPrivacyTmpu(), "PrivacyBtnDesc");
    LocalizationMgr::SetLocalizedText(GetFbTmpu(), "FbBtnDesc");
    if (engine::RichText* restore = GetRestoreTmpu()) {
        LocalizationMgr::SetLocalizedText(restore, "Restore");
        // The width is measured after the text is set, since it depends on the label in the
        // current language.
        restore->rectTransform()->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, restore->PreferredWidth());
    }
}

void SettingContent::RefreshAll() {
    RefreshSoundMarks();
    RefreshMusicMarks();
    RefreshShakeMarks();
    HideFbBtn();
    RefreshPortrait();
    RefreshNameLabels();
    RefreshEditButton();
    RefreshGoldLook();
    LocalizationMgr::SetText(GetVersionTmpu(), SDKInterface::GetInstance().GetAppVersionName());
}

// Reads the mute state from SoundMgr and not from the key, so a toggle has to call SetMute before
// it refreshes the marks.
void SettingContent::RefreshSoundMarks() {
    const bool muted = SoundMgr::GetInstance().IsSoundMuted();
    ShowNode(GetSoundOnGo(), !muted);
    ShowNode(GetSoundMuteGo(), muted);
}

void SettingContent::RefreshMusicMarks() {
    const bool muted = SoundMgr::GetInstance().IsMusicMuted();
    ShowNode(GetMusicOnGo(), !muted);
    ShowNode(GetMusicMuteGo(), muted);
}

// The key is stored in the negative: 0 means vibration is on, and any other value means off.
void SettingContent::RefreshShakeMarks() {
    const bool off = LocalStore::GetInt(PrefKey::DisableShake) != 0;
    ShowNode(GetShakeOnGo(), !off);
    ShowNode(GetShakeDisableGo(), off);
}

void SettingContent::HideFbBtn() { ShowNode(GetFbBtn(), false); }

void SettingContent::RefreshPortrait() {
    if (PortraitNode* portrait = GetPortrait()) portrait->SetPortrait(LocalStore::GetInt(PrefKey::PortraitId));
}

// Writes the name to both labels, even the hidden one, so RefreshGoldLook can swap them without
// setting text again.
void SettingContent::RefreshNameLabels() {
    const std::string name = LocalStore::GetString(PrefKey::Name);
    LocalizationMgr::SetText(GetPlayerNameTxt(), name);
    if (engine::Text* gold = GetPlayerGoldNameTxt()) gold->gameObject()->GetOrAddComponent<UIOutlineEffect>()->SetText(name);
}

// Shown only while the change count is 0, the same state in which OnNameClicked opens the
// change-name window.
void SettingContent::RefreshEditButton() {
    ShowNode(GetPlayerNameEditBtn(), LocalStore::GetInt(PrefKey::ChangeNameCount) == 0);
}

void SettingContent::RefreshName() {
    RefreshNameLabels();
    RefreshEditButton();
}

void SettingContent::RefreshGoldLook() {
    const bool gold = WidgetServices::GetInstance().IsGoldPortraitActive();
    ShowNode(GetPlayerNameTxt(), !gold);
    ShowNode(GetPlayerGoldNameTxt(), gold);
    if (PortraitNode* portrait = GetPortrait()) portrait->SetGoldBorder(gold);
}

void SettingContent::ToggleSound() {
    ToggleMute(PrefKey::MuteSound, false);
    RefreshSoundMarks();
}

void SettingContent::ToggleMusic() {
    ToggleMute(PrefKey::MuteMusic, true);
    RefreshMusicMarks();
}

// The music flag picks the channel and has to match the key, as in the two callers above. A stored
// 0 becomes 1 and mutes the channel; the next tap stores 0 and unmutes it.
void SettingContent::ToggleMute(PrefKey key, bool music) {
    GameUtil::PlayClickFeedback();
    const int muted = Flipped(key);
    LocalStore::SetInt(key, muted);
    SoundMgr::GetInstance().SetMute(music, muted != 0);
}

void SettingContent::ToggleShake() {
    // The feedback's vibration follows the setting the player is leaving.
    GameUtil::PlayClickFeedback();
    const int off = Flipped(PrefKey::DisableShake);
    LocalStore::SetInt(PrefKey::DisableShake, off);
    RefreshShakeMarks();
    // Reports the positive sense of the negative key: turning vibration off stores 1, so on is
    // false and is_shake is sent as false.
    SDKInterface::GetInstance().SetTa([on = off == 0](TaProperties& p) { p.emplace_back("is_shake", on); });
}

// Goes straight to RateApp, without opening the star prompt.
void SettingContent::OnRateClicked() {
    GameUtil::PlayClickFeedback();
    SDKInterface::GetInstance().RateApp();
}

void SettingContent::OnContactClicked() {
    GameUtil::PlayClickFeedback();
    SDKInterface::GetInstance().SendMail();
}

void SettingContent::OnLanguageClicked() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::Language, {});
}

void SettingContent::OnPrivacyClicked() {
    GameUtil::PlayClickFeedback();
    // The build's own address (a setting of the build); the language table only labels the button.
    SDKInterface& sdk = SDKInterface::GetInstance();
    sdk.OpenUrl(sdk.PrivacyPolicyAddress());
}

// Only opens the picker; the portrait shown here changes when RefreshPortrait next rereads the
// store.
void SettingContent::OnPortraitClicked() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::SelectPortrait, {});
}

// Once a name change has been counted, a tap shows a notice and the change-name window stays
// closed.
void SettingContent::OnNameClicked() {
    GameUtil::PlayClickFeedback();
    if (LocalStore::GetInt(PrefKey::ChangeNameCount) > 0) {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice("ChangeNameAtMax", true);
        return;
    }
    UIMgr::GetInstance().Open(UIId::ChangeName, {});
}

}  // namespace game
