// The tutorials inside a level: the step chosen at a normal level's start and the routine that
// holds the level timer while its windows are open.
#include <cstddef>
#include <string>
#include <utility>

#include "game/core/CoroutineHost.h"
#include "game/core/GameLog.h"
#include "game/data/GameConst.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchGuide.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// The window has opened and has closed again; a window that never opened is not waited for,
// or the tutorial would hold the level forever.
engine::Coroutine ShowAndWait(UIId id, engine::Args args) {
    MatchGuideHost& host = MatchGuideHost::GetInstance();
    // Returning at once leaves RunGuideRoutine free to go on and release its pause.
    if (!host.OpenWindow(id, args)) {
        GameLog::LogWarning(std::string("RunGuideRoutine: window ") + std::string(EnumName(id)) + " did not open");
        co_return;
    }
    while (MatchGuideHost::GetInstance().IsWindowOpen(id)) co_await engine::NextFrame();
}

}  // namespace

bool MatchGuideHost::OpenWindow(UIId id, const engine::Args& args) { return UIMgr::GetInstance().Open(id, args); }

bool MatchGuideHost::IsWindowOpen(UIId id) {
    const UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(id);
    // A busy window counts as open even while IsOpened is false, so ShowAndWait doesn't take a
    // window in transition for a closed one.
    return ctrl && (ctrl->IsOpened || ctrl->IsBusy);
}

bool MatchGuideHost::HasGameWindow() {
    const UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(UIId::Game);
    return ctrl && ctrl->GetView() != nullptr;
}

// Picks one step from the level id, with later tests overriding earlier ones: a booster unlock
// beats a prop unlock, and both beat the steps of levels 1 and 2. The unlock steps are found by
// offset, so their enumerators must stay consecutive and in the order of the level tables. A match
// at index 2 of PropUnlockLevels gives GuideProp1 + 2, which is GuideProp3.
void MatchMgr::ChooseGuide() {
    // Without level data the id is 0.
    const int fileId = levelData_ ? levelData_->Id : 0;
    guideType_ = GuideType::None;
    if (fileId == 2) guideType_ = GuideType::GuideGoalAndTime;
    if (fileId == 1) {
        guideType_ = GuideType::BaseGuide;
        if (!levelData_->Targets.empty()) GuideEntityName = levelData_->Targets.front().Name;
    }
    for (size_t i = 0; i < GameConst::PropUnlockLevels.size(); ++i)
        if (fileId == GameConst::PropUnlockLevels[i])
            guideType_ = static_cast<GuideType>(static_cast<int>(GuideType::GuideProp1) + static_cast<int>(i));
    for (size_t i = 0; i < GameConst::PrePropUnlockLevels.size(); ++i)
        if (fileId == GameConst::PrePropUnlockLevels[i])
            guideType_ = static_cast<GuideType>(static_cast<int>(GuideType::GuidePreProp1) + static_cast<int>(i));

    // No step for this level: state left by an earlier guide is cleared and no routine starts.
    if (guideType_ == GuideType::None) {
        GuideEntityName.clear();
        GuideRunning = false;
        return;
    }
    CoroutineHost* host = CoroutineHost::GetInstance();
    // A guide still running from an earlier choice is stopped first, so two routines never drive
    // the pause and the windows together.
    if (guideTask_.IsRunning()) host->StopCoroutine(guideTask_);
    guideTask_ = host->StartCoroutine(RunGuideRoutine());
}

engine::Coroutine MatchMgr::RunGuideRoutine() {
    GuideRunning = true;
    SetPaused(true);
    // A local copy, because guideType_ can be chosen anew while this routine waits.
    const GuideType step = guideType_;
    switch (step) {
    case GuideType::BaseGuide: {
        engine::Args args;
        args.Push(engine::Value(GuideEntityName));
        co_await ShowAndWait(UIId::GuideEntity, std::move(args));
        // The name is needed only while its window is up; clearing it marks the step as over.
        GuideEntityName.clear();
        break;
    }
    case GuideType::GuideGoalAndTime: {
        EntityPicker& picker = EntityPicker::GetInstance();
        // Taps on the board stay off until the goal window has closed. The flag is cleared below
        // on both paths, with or without a game window.
        picker.Paused = true;
        if (MatchGuideHost::GetInstance().HasGameWindow()) {
            while (MatchGuideHost::GetInstance().IsGameWindowBusy()) co_await engine::NextFrame();
            // Reached only once the game window is no longer busy, so the guide doesn't open in
            // the middle of its transition.
            co_await ShowAndWait(UIId::GuideGoal, engine::Args());
        }
        EntityPicker::GetInstance().Paused = false;
        break;
    }
    case GuideType::GuideProp1:
    case GuideType::GuideProp2:
    case GuideType::GuideProp3:
    case GuideType::GuideProp4: {
        // The reverse of the offset in ChooseGuide: GuideProp3 gives index 2 in PropUnlockKinds.
        const PropType prop = GameConst::PropUnlockKinds[static_cast<size_t>(static_cast<int>(step) -
                                                                             static_cast<int>(GuideType::GuideProp1))];
        // The return prop needs something in the tray to return.
        if (step == GuideType::GuideProp2)
            for (MatchEntity* entity : BoardEntities())
                if (!entity->IsTarget && entity->SpecialType == EntitySpecialType::Normal) {
                    // Goal items are left for the player, and a special item would be eliminated
                    // instead of resting in the tray. The loop ends after one item, since the call
                    // also takes it out of boardEntities_.
                    PutEntityInSlot(entity);
                    break;
                }
        // The unlock window comes first and returns at once if the prop is already unlocked; only
        // then is its use explained.
        co_await UnlockPropRoutine(prop);
        engine::Args args;
        args.Push(engine::Value(prop));
        co_await ShowAndWait(UIId::GuideProp, std::move(args));
        break;
    }
    default:
        break;  // the booster steps are shown by the level start window
    }
    // The cases break out of the switch instead of returning, so each step passes here and ends
    // its pause.
    SetPaused(false);
    GuideRunning = false;
}

}  // namespace game
