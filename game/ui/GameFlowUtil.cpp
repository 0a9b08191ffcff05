/*
 * Picks the player's next destination from stored progress and the graduate round, then goes there
 * through UIMgr or, for the pop and the building page, through an event. PlayCurrentLevel and
 * NextLevelArgs both let an active round win over completion. CloseThenOpenLevelStart combines
 * NextLevelArgs with WaitWindowClosed, and the version and crown checks read their thresholds
 * through RemoteInt.
 */
#include "game/ui/GameFlowUtil.h"

#include <memory>

#include "game/core/GameLog.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZEventType.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

int RemoteInt(RemoteConfigKey section, std::string_view key) {
    return RemoteConfigMgr::GetInstance().GetValue(section, {key}).GetInt();
}

}  // namespace

void GameFlowUtil::PlayCurrentLevel() {
    // A running round plays on whatever the main level stands at.
    if (GraduateMgr::GetInstance().IsActive()) {
        UIMgr::GetInstance().Open(UIId::Level, LevelArgs(LevelMode::Round, LocalStore::GetInt(PrefKey::RoundCompCnt)));
        return;
    }
    if (GraduateMgr::GetInstance().IsAvailable()) {
        UIMgr::GetInstance().Open(UIId::Graduate, {});
        return;
    }
    // Must come before the level_max test below, which is also true once everything is done and
    // would send a finished player to the building page.
    if (IsAllCompleted()) {
        auto pop = std::make_shared<PopParam>();
        pop->Content = TextKey("GraduateCannotOpen");
        pop->Translate = true;
        // MainCtrl listens for this event and reads the PopParam back from argument 0, so the
        // payload has to stay first.
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
        return;
    }
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    // Reached only while the last scene is unfinished: with level_max 500 and CurLevel 501, the
    // player goes to building instead of a level lookup that has no entry to find.
    if (level > LevelConfigMgr::GetLevelMax()) {
        ZEventSystem::Dispatch(ZEventType::OnMainExcuteBuild, {});
        return;
    }
    if (!LevelConfigMgr::GetLevelData(level)) {
        GameLog::LogErrorFormat("找不到关卡:{0}", level);
        return;
    }
    UIMgr::GetInstance().Open(UIId::Level, LevelArgs(LevelMode::Normal, level));
}

std::optional<engine::Args> GameFlowUtil::NextLevelArgs() {
    // RoundCompCnt is passed as the level number in Round mode, as in PlayCurrentLevel.
    if (GraduateMgr::GetInstance().IsActive())
        return LevelArgs(LevelMode::Round, LocalStore::GetInt(PrefKey::RoundCompCnt));
    if (IsAllCompleted()) return std::nullopt;
    return LevelArgs(LevelMode::Normal, LocalStore::GetInt(PrefKey::CurLevel));
}

engine::Coroutine GameFlowUtil::CloseThenOpenLevelStart(UIId id) {
    // Worked out before the close, so the choice between closing only and holding the background
    // is made while the window is still up.
    const std::optional<engine::Args> next = NextLevelArgs();
    UIMgr& mgr = UIMgr::GetInstance();
    if (!next) {
        mgr.Close(id);
        co_return;
    }
    // The dimmed background stays up from the closing window to the Level window.
    mgr.HoldBackground = true;
    mgr.Close(id);
    co_await WaitWindowClosed(id);
    // Fetched again because frames may have passed since the wait began.
    UIMgr& after = UIMgr::GetInstance();
    after.Open(UIId::Level, *next);
    after.HoldBackground = false;
}

bool GameFlowUtil::IsAllCompleted() {
    return LocalStore::GetInt(PrefKey::CurLevel) > LevelConfigMgr::GetLevelMax() &&
           MissionStatusManager::GetInstance().IsLastSceneComplete();
}

bool GameFlowUtil::CheckVersionUpdate(bool& forced) {
    const int app = SDKInterface::GetInstance().GetAppVersionCode();
    const int latest = RemoteInt(RemoteConfigKey::version, "version");
    const int minimum = RemoteInt(RemoteConfigKey::version, "force_version");
    // Both comparisons are strict. With latest 120 and minimum 100, app 100 gives true with forced
    // false, app 99 gives true with forced true, and app 120 gives false for both.
    forced = app < minimum;
    return app < latest;
}

bool GameFlowUtil::IsCrownOpen(int level, LevelMode mode) {
    return level >= RemoteInt(RemoteConfigKey::misc_config, "crown_open_lv") &&
           (mode == LevelMode::Normal || mode == LevelMode::Round);
}

bool GameFlowUtil::IsPrePropUnlockLevel(int level, PropType kind) {
    switch (kind) {
        case PropType::PreProp1: return level == GameConst::PrePropUnlockLevels[0];
        case PropType::PreProp2: return level == GameConst::PrePropUnlockLevels[1];
        default: return false;
    }
}

PrefKey GameFlowUtil::GetUnlockPrefKey(PropType kind) {
    switch (kind) {
        case PropType::PreProp1: return PrefKey::UnlockPreProp1;
        case PropType::PreProp2: return PrefKey::UnlockPreProp2;
        case PropType::Prop1: return PrefKey::UnlockProp1;
        case PropType::Prop2: return PrefKey::UnlockProp2;
        case PropType::Prop3: return PrefKey::UnlockProp3;
        case PropType::Prop4: return PrefKey::UnlockProp4;
        default: return PrefKey::None;
    }
}

engine::Coroutine GameFlowUtil::WaitWindowClosed(UIId id) {
    // The controller is looked up each frame: a state change may destroy it while we wait.
    while (UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(id)) {
        // A window that is no longer opened but still busy keeps the wait going.
        if (!ctrl->IsOpened && !ctrl->IsBusy) break;
        co_await engine::NextFrame();
    }
}

// The list is taken by value so that it lives in the coroutine's frame; anyOpen refers to it again
// after every suspension.
engine::Coroutine GameFlowUtil::WaitWindowsClosed(std::vector<UIId> ids) {
    auto anyOpen = [&ids] {
        for (UIId id : ids) {
            UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(id);
            if (ctrl && ctrl->IsOpened) return true;
        }
        return false;
    };
    while (anyOpen()) co_await engine::NextFrame();
}

}  // namespace game
