/*
 * Carries out the steps of a game state change by handing each to the window, sound, SDK or match
 * manager that does the work. Steps that need the UI root do nothing when there is none, so a
 * state change can go on without windows. Copying the attribution ids and starting the first level
 * hold decisions of their own.
 */
#include "game/boot/BootFlowHost.h"

#include "engine/core/Log.h"
#include <optional>
#include <string>
#include <string_view>

#include "game/core/SoundMgr.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/services/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

void BootFlowHost::BlockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
}

void BootFlowHost::HidePop() {
    if (UIRoot* root = UIRoot::GetInstance()) root->HidePop();
}

void BootFlowHost::UnblockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
}

// Without a UI root this finishes without waiting, so a caller that awaits the fade is not held
// up.
engine::Coroutine BootFlowHost::FadeCover(bool show) {
    if (UIRoot* root = UIRoot::GetInstance()) co_await root->FadeGameLoading(show);
}

void BootFlowHost::ShowLoading() {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowLoading();
}

void BootFlowHost::HideLoading() {
    if (UIRoot* root = UIRoot::GetInstance()) root->HideLoading();
}

engine::Coroutine BootFlowHost::CloseAllWindows() { co_await UIMgr::GetInstance().CloseAllAnimated(); }

void BootFlowHost::OpenMainWindow() { UIMgr::GetInstance().Open(UIId::Main, {}); }

void BootFlowHost::OpenAlwaysOnWindows() {
    // Main has its own step, OpenMainWindow, and Game is left out as well, so neither appears just
    // because the always-on windows are opened.
    for (UIId id : UIMgr::AlwaysOnUIs())
        if (id != UIId::Game && id != UIId::Main) UIMgr::GetInstance().Open(id, {});
}

void BootFlowHost::PlayMainMusic() { SoundMgr::GetInstance().PlayMusic(AudioName::SOUND_MAIN_BG); }

void BootFlowHost::StopMainMusic() { SoundMgr::GetInstance().StopSound(AudioName::SOUND_MAIN_BG); }

void BootFlowHost::RefreshOnlineConfig() { SDKInterface::GetInstance().RefreshOnlineConfig(std::nullopt, true); }

void BootFlowHost::RefreshBannerState() { ScreenMetrics::LoadBannerHeight(false); }

// Can run repeatedly: a value already stored stays, and one the native side could not give yet is
// asked for again on the next call.
void BootFlowHost::CopyAttributionIds() {
    // Each only while none is stored, and never an empty one.
    struct Field {
        // True when a value is already stored; the string it fills is not used here.
        bool (*stored)(std::string&);
        void (*store)(std::string_view);
        std::string (*native)();
    };
    const Field fields[] = {
        {&PlayerData::TryGetCampaignInfo, &PlayerData::SetCampaignInfo, &NativeSdkBridge::GetCampaign},
        {&PlayerData::TryGetChannelInfo, &PlayerData::SetChannelInfo, &NativeSdkBridge::GetChannel},
        {&PlayerData::TryGetAdGroupInfo, &PlayerData::SetAdGroupInfo, &NativeSdkBridge::GetAdGroup},
        {&PlayerData::TryGetCreativeInfo, &PlayerData::SetCreativeInfo, &NativeSdkBridge::GetCreative},
    };
    for (const Field& field : fields) {
        std::string known;
        if (field.stored(known)) continue;
        const std::string value = field.native();
        if (!value.empty()) field.store(value);
    }
    // Ends the whole method, so any step that must run on every call belongs above this line.
    if (!LocalStore::GetString(PrefKey::ThirdPartyUserId).empty()) return;
    const std::string id = NativeSdkBridge::GetNativeUniqueId();
    if (id.empty()) return;
    // The lambda refers to the local id, which lives only until this method returns.
    SDKInterface::GetInstance().SetTAOnce([&id](TaProperties& properties) { properties.emplace_back("__third_party_id", id); });
    // Stored after the report, since the stored id is what keeps later calls from reporting again.
    LocalStore::SetString(PrefKey::ThirdPartyUserId, id);
}

bool BootFlowHost::ShouldShowBanner() {
    // The banner shows once its height is known: it may have loaded since the state change began.
    ScreenMetrics::LoadBannerHeight(false);
    // Both conditions count: with a height of 0 the answer is false even when the SDK allows a
    // banner.
    return SDKInterface::GetInstance().CanShowBanner() && ScreenMetrics::BannerHeightPx > 0;
}

void BootFlowHost::SetBannerVisible(bool show) {
    if (show) SDKInterface::GetInstance().ShowBanner();
    else SDKInterface::GetInstance().HideBanner();
}

void BootFlowHost::EnterGameScene(bool editorMode) { MatchMgr::GetInstance().EnterGameScene(editorMode); }

void BootFlowHost::ExitGameScene() { MatchMgr::GetInstance().ExitGameScene(); }

const LevelData* BootFlowHost::CurrentLevel() { return MatchMgr::GetInstance().GetLevelData(); }

engine::Coroutine BootFlowHost::StartNormalLevel() {
    co_await MatchMgr::GetInstance().StartNormalLevel(false, -1, std::nullopt);
    // Still in Init with no switch under way means the start led nowhere, and the player would
    // stay there; any other state, or a running switch, is left alone.
    if (GameFlow::CurrentState() != GameState::Init || GameFlow::IsSwitching()) co_return;
    engine::Log::Warning("Boot: the first level could not start; going to the home state");
    GameFlow::ChangeState(GameState::Main, {});
}

}  // namespace game
