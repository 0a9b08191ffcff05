/*
 * Turns the taps on the quit dialog into either a plain close or the end of the level. Opening
 * takes the pause hold, refreshes the loss panels and then rewinds the hint walk over them; the
 * hold goes back in OnClose, so the click handlers don't release it themselves. The quit tap is
 * spent on the next hint while one is left, and after that it finishes the match and logs the
 * exit. The handlers all close through CloseSelf.
 */
#include "game/views/level/QuitLevelWindowView.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

QuitLevelWindowView::QuitLevelWindowView()
    : panels_("main_rect/inner/", false, LoseNodeScale),
      hints_([](engine::RectTransform* from, engine::RectTransform* to) { return LevelLossPanels::SwapPanels(from, to); }) {}

void QuitLevelWindowView::Bind(engine::GameObject* node, void (QuitLevelWindowView::*handler)()) {
    // The callback holds the raw view pointer, so the click binding must not outlive the view.
    levelwindow::BindClick(node, [this, handler] { (this->*handler)(); });
}

void QuitLevelWindowView::OnInit() {
    root_ = transform();
    engine::Transform* root = root_.Get();
    panels_.Init(root);
    Bind(bgCloseGo_.Get(root), &QuitLevelWindowView::CloseSelf);
    Bind(closeBtn_.Get(root), &QuitLevelWindowView::OnCloseClick);
    Bind(stayBtn_.Get(root), &QuitLevelWindowView::OnStayClick);
    Bind(quitBtn_.Get(root), &QuitLevelWindowView::OnQuitClick);
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root));
    panels_.AddHints(hints_, normalRect_.Get(root));
}

void QuitLevelWindowView::OnDestroy() {
    panels_.Clear();
    root_.Reset();
    ClearWidgets(bgCloseGo_, mainRect_, tittleTmpu_, festvalRect_, descTmpu_, closeBtn_, normalRect_, stayBtn_, stayTmpu_,
                 quitBtn_, quitTmpu_);
}

void QuitLevelWindowView::OnRefreshTexts() {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(tittleTmpu_.Get(root), "QuitLevelTittle");
    LocalizationMgr::SetLocalizedText(descTmpu_.Get(root), "QuitLevelDesc");
    panels_.RefreshTexts(TextKey("QuitLevelLoseDesc"));
    LocalizationMgr::SetLocalizedText(stayTmpu_.Get(root), "QuitLevelStayBtn");
    LocalizationMgr::SetLocalizedText(quitTmpu_.Get(root), "QuitLevelQuitBtn");
}

void QuitLevelWindowView::OnOpen() {
    hold_.Take();
    panels_.Refresh();
    // Comes after the panels' refresh, so each opening walks the hints from the start against
    // up-to-date panels.
    hints_.Reset();
}

void QuitLevelWindowView::OnClose() {
    hold_.Release();  // whichever way the window closed
}

engine::Coroutine QuitLevelWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get())); }

engine::Coroutine QuitLevelWindowView::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get()));
}

void QuitLevelWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::QuitLevel); }

void QuitLevelWindowView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    CloseSelf();
}

void QuitLevelWindowView::OnStayClick() {
    GameUtil::PlayClickFeedback();
    CloseSelf();
}

void QuitLevelWindowView::OnQuitClick() {
    GameUtil::PlayClickFeedback();
    if (MatchMgr::GetInstance().State() == MatchState::End) {
        // The level has already ended (lost or won) and nothing is left to give up: leave for home.
        CloseSelf();
        // A finished level may already be on its way to another state, so home is requested just
        // when the flow still stands in Game and no switch is running.
        if (GameFlow::CurrentState() == GameState::Game && !GameFlow::IsSwitching()) GameFlow::ChangeState(GameState::Main, {});
        return;
    }
    // True means this tap was spent on a loss panel. With two panels left to show, taps one and
    // two end here and the third one quits.
    if (hints_.Next()) return;
    SDKInterface::GetInstance().PlayInterstitial(LevelResult::pause);
    CloseSelf();
    MatchMgr::GetInstance().FinishLevel(false, true, false);
    LogLevelExit();
}

void QuitLevelWindowView::LogLevelExit() {
    const MatchMgr& match = MatchMgr::GetInstance();
    const LevelData* level = match.GetLevelData();
    // The lambda takes match and level by reference, so it has to run before TrackTA returns.
    // Without level data the id goes out as 0.
    SDKInterface::GetInstance().TrackTA("level_exit", [&](TaProperties& p) {
        match.FillLevelHeadParams(p, level ? level->Id : 0);
        match.FillLevelStockParams(p);
        p.emplace_back("have_gold_count", match.GetGoalCount(""));
        p.emplace_back("have_item_count", match.CountBoardEntities(""));
        p.emplace_back("video_revive", match.VideoRevives);
        p.emplace_back("gold_revive", match.CoinRevives);
        p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
        match.FillLevelFpsParams(p);
        match.FillLevelStreakParams(p);
    });
}

}  // namespace game
