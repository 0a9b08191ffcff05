#include "game/views/level/QuitLevelWindowView.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/platform/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

QuitLevelWindowView::QuitLevelWindowView()
    : panels_("main_rect/inner/", false, LoseNodeScale),
      hints_([](engine::RectTransform* from, engine::RectTransform* to) { return LevelLossPanels::SwapPanels(from, to); }) {}

void QuitLevelWindowView::Bind(engine::GameObject* node, void (QuitLevelWindowView::*handler)()) {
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
    panels_.RefreshTexts("QuitLevelLoseDesc");
    LocalizationMgr::SetLocalizedText(stayTmpu_.Get(root), "QuitLevelStayBtn");
    LocalizationMgr::SetLocalizedText(quitTmpu_.Get(root), "QuitLevelQuitBtn");
}

void QuitLevelWindowView::OnOpen() {
    hold_.Take();
    panels_.Refresh();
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
    if (hints_.Next()) return;
    SDKInterface::GetInstance().PlayInterstitial(LevelResult::pause);
    CloseSelf();
    MatchMgr::GetInstance().FinishLevel(false, true, false);
    LogLevelExit();
}

void QuitLevelWindowView::LogLevelExit() {
    const MatchMgr& match = MatchMgr::GetInstance();
    const LevelMode mode = match.GetLevelMode();
    const LevelData* level = match.GetLevelData();
    const int levelId = level ? level->Id : 0;
    SDKInterface::GetInstance().TrackTA("level_exit", [&](TaProperties& p) {
        p.emplace_back("level_id", levelId);
        p.emplace_back("level_file_id", levelId);
        p.emplace_back("level_id_index", match.VariantIndex());
        p.emplace_back("level_id_first_index", PlayerData::GetLevelFirstVariant(mode));
        p.emplace_back("level_version", std::string());
        p.emplace_back("level_type", std::string(EnumName(match.Hardness())));
        p.emplace_back("level_mode", static_cast<int>(mode));
        p.emplace_back("level_seed", 0);
        p.emplace_back("level_assist", match.LevelAssist());
        p.emplace_back("front_prop1", match.PreProp1Used());
        p.emplace_back("front_prop2", match.PreProp2Used());
        p.emplace_back("crown_grade", LocalStore::GetInt(PrefKey::CrownLv));
        p.emplace_back("gold_count", PlayerData::GetPropCount(PropType::Coin));
        p.emplace_back("game_prop1", PlayerData::GetPropCount(PropType::Prop1));
        p.emplace_back("game_prop2", PlayerData::GetPropCount(PropType::Prop2));
        p.emplace_back("game_prop3", PlayerData::GetPropCount(PropType::Prop3));
        p.emplace_back("game_prop4", PlayerData::GetPropCount(PropType::Prop4));
        p.emplace_back("user_time", match.TimeUsed);
        p.emplace_back("have_time", match.TimeLeft());
        p.emplace_back("level_time", level ? level->Duration : 0);
        p.emplace_back("have_gold_count", match.GetGoalCount(""));
        p.emplace_back("have_item_count", match.CountBoardEntities(""));
        p.emplace_back("video_revive", match.VideoRevives);
        p.emplace_back("gold_revive", match.CoinRevives);
        p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
        p.emplace_back("min_fps", match.FpsStats().Min);
        p.emplace_back("max_fps", match.FpsStats().Max);
        p.emplace_back("avg_fpx", match.FpsStats().Average);
        p.emplace_back("combo_success_use_props_count", PlayerData::GetWinStreakUseProp(mode));
        p.emplace_back("combo_success_revive_count", PlayerData::GetWinStreakRevive(mode));
        p.emplace_back("combo_success_count", PlayerData::GetGlobalWinTimes(mode));
        p.emplace_back("fail_count", PlayerData::GetGlobalFailTimes(mode));
    });
}

}  // namespace game
