/*
 * Shows the stars collected towards the star chest as a label and a bar, and lets the player go
 * straight on to the current level. The close button and the background only close the window,
 * while the continue button also starts StartLevelTask, which waits for the window to be gone
 * before it opens the level window.
 */
#include "game/events/windows/StarChestWindowView.h"

#include <algorithm>

#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/level/LevelConfigMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

// The bar's range starts at EmptyFill and not at 0: no stars give EmptyFill, half the chest's
// stars EmptyFill + FillSpan / 2. The clamp holds the bar at full for any surplus, though the
// label in OnOpen prints the raw count.
float StarChestWindowView::FillOf(int stars) {
    return EmptyFill + FillSpan * std::clamp(static_cast<float>(stars) / ChestStars, 0.0f, 1.0f);
}

void StarChestWindowView::OnInit() {
    StarChestViewRefs::OnInit();
    levelwindow::BindClick(GetBgCloseGo(), [] { Close(); });
    if (engine::Button* close = GetCloseBtn())
        levelwindow::BindClick(close->gameObject(), [] {
            GameUtil::PlayClickFeedback();
            Close();
        });
    if (engine::Button* go = GetContinueBtn()) levelwindow::BindClick(go->gameObject(), [this] { OnContinueClick(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void StarChestWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "StarChestTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "StarChestDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "StarChestContinueBtn");
}

void StarChestWindowView::OnOpen() {
    const int stars = PlayerData::StarBefore;
    if (engine::RichText* label = GetStarProTmpu()) label->SetText(FormatComposite("{0}/{1}", stars, ChestStars));
    if (engine::Image* bar = GetStarPro()) bar->SetFillAmount(FillOf(stars));
}

engine::Coroutine StarChestWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine StarChestWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void StarChestWindowView::Close() { UIMgr::GetInstance().Close(UIId::StarChest); }

void StarChestWindowView::OnContinueClick() {
    GameUtil::PlayClickFeedback();
    // Without data for the current level there is nothing to start, so continue acts as a plain
    // close.
    if (!LevelConfigMgr::GetLevelData(LocalStore::GetInt(PrefKey::CurLevel))) {
        Close();
        return;
    }
    // The task goes on after this window has closed, so a pooled runner drives it.
    Pool<CoroutineRunner>::Get()->Run(StartLevelTask(), false);
}

engine::Coroutine StarChestWindowView::StartLevelTask() {
    // The hold covers the gap between the two windows. It is set before Close and released only
    // after the level window has been opened.
    UIMgr::GetInstance().HoldBackground = true;
    Close();
    co_await GameFlowUtil::WaitWindowClosed(UIId::StarChest);
    UIMgr& windows = UIMgr::GetInstance();
    windows.Open(UIId::Level, GameFlowUtil::LevelArgs(LevelMode::Normal, LocalStore::GetInt(PrefKey::CurLevel)));
    windows.HoldBackground = false;
}

// The view is registered under "StarChestView", not its class name, so lookups must use that
// string.
void RegisterStarChestView() { engine::ComponentRegistry::Instance().Register<StarChestWindowView>("StarChestView"); }

}  // namespace game
