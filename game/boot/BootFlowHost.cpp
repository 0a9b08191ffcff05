#include "game/boot/BootFlowHost.h"

#include "engine/core/Log.h"
#include "game/core/SoundMgr.h"
#include "game/data/GameFlow.h"
#include "game/match/MatchMgr.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIId.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

void BootFlowHost::BlockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
}

void BootFlowHost::UnblockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
}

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
    for (UIId id : {UIId::DebugInfo, UIId::ShowFly, UIId::MissionPursuitNotice}) UIMgr::GetInstance().Open(id, {});
}

void BootFlowHost::PlayMainMusic() { SoundMgr::GetInstance().PlayMusic(AudioName::SOUND_MAIN_BG); }

void BootFlowHost::StopMainMusic() { SoundMgr::GetInstance().StopSound(AudioName::SOUND_MAIN_BG); }

void BootFlowHost::RefreshBannerState() { ScreenMetrics::LoadBannerHeight(false); }

void BootFlowHost::EnterGameScene(bool editorMode) { MatchMgr::GetInstance().EnterGameScene(editorMode); }

void BootFlowHost::ExitGameScene() { MatchMgr::GetInstance().ExitGameScene(); }

const LevelData* BootFlowHost::CurrentLevel() { return MatchMgr::GetInstance().GetLevelData(); }

engine::Coroutine BootFlowHost::StartNormalLevel() {
    co_await MatchMgr::GetInstance().StartNormalLevel(false, -1, std::nullopt);
    if (GameFlow::CurrentState() != GameState::Init || GameFlow::IsSwitching()) co_return;
    engine::Log::Warning("Boot: the first level could not start; going to the home state");
    GameFlow::ChangeState(GameState::Main, {});
}

}  // namespace game
