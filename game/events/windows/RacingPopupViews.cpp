/*
 * Greets the player with a start gift when racing begins, and shows the coins of a win in a second
 * popup. Opening the first popup grants the gift; its button starts a task that closes the popup,
 * pauses the main loop briefly and opens the standings. The second keeps no state here: its coin
 * count is set from outside and a tap closes it.
 */
#include "game/events/windows/RacingPopupViews.h"

#include <string>

#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/data/PropCountStr.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

// ---- RacingStart ----

void RacingStartWindowView::OnInit() {
    RacingStartViewRefs::OnInit();
    levelwindow::BindClick(GetContinueGo(), [] { Pool<CoroutineRunner>::Get()->Run(ContinueTask(), true); });
}

void RacingStartWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "RacingTittle");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "RacingStartedDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

void RacingStartWindowView::OnOpen() {
    // One value feeds both the label and the grant, so the text shown cannot differ from what is
    // added.
    const PropConfig gift = StartGift();
    if (engine::RichText* label = GetLifeCountTmpu()) label->SetText(GetCountStr(gift));
    PlayerData::AddProp(gift.Type, gift.Count, RewardReason::Racing);
}

engine::Coroutine RacingStartWindowView::ContinueTask() {
    UIMgr::GetInstance().Close(UIId::RacingStart);
    // Leaving here comes before the pause is dispatched, so there is nothing to resume.
    if (!RacingMgr::GetInstance().HasJoinedGroup()) co_return;
    {
        // The braces end the hold before the main loop resumes and the standings open.
        UIInputHold hold;
        ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {true});
        co_await GameUtil::GetWaitForSeconds(PauseMs);
    }
    ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {false});
    UIMgr::GetInstance().Open(UIId::RacingRank, {});
}

// ---- RacingAwards ----

void RacingAwardsWindowView::OnInit() {
    RacingAwardsViewRefs::OnInit();
    levelwindow::BindClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::RacingAwards); });
}

void RacingAwardsWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetCloseTmpu(), "TapToClaim");
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "RacingAwardsTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "FinishFirstDesc");
}

void RacingAwardsWindowView::SetCoinCount(int coins) {
    if (engine::RichText* label = GetCoinTmpu()) label->SetText(std::to_string(coins));
}

}  // namespace game
