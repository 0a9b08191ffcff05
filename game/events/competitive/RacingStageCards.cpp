/*
 * Fills the stage cards and their coin rewards, then shows or hides their parts by comparing each
 * card's own stage index with the player's current one. Init stores that index and the text style,
 * so it has to run before the refresh methods. The looks come from the template through the reader
 * registered at the bottom and must be in place before Init picks its entry.
 */
#include "game/events/competitive/RacingStageCards.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/PropType.h"
#include "game/core/ShowNode.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

void RacingStage::Init(int stage) {
    BindRoot();
    stage_ = stage;
    // Cleared first, so that a repeated Init with a stage outside the list does not keep the
    // earlier style.
    style_.clear();
    if (stage >= 0 && stage < static_cast<int>(ShowDatas.size())) {
        const ShowData& data = ShowDatas[static_cast<std::size_t>(stage)];
        if (engine::Image* bg = GetBgImg()) bg->SetSprite(data.BgSprite);
        style_ = data.Style;
    }
    if (engine::RectTransform* parent = GetShakeLockPosRect()) {
        lock_ = WidgetFactory::Make<CommonShakeLockSilverWidget>(PrefabName::UI_COMMON_SHAKE_LOCK_SIVER_WIDGET, parent);
        if (CommonShakeLockSilverWidget* lock = lock_.Get()) lock->GetRoot()->SetAnchoredPosition({0, 0});
    }
}

void RacingStage::RefreshTexts() {
    // Stages count from 0 in code and from 1 on screen, so stage 0 is shown as 1.
    LocalizationMgr::SetText(
        GetStageTmpu(), CommonExtensions::WrapFontMaterial(LocalizationMgr::FormatText("RacingStageDesc", stage_ + 1), style_),
        false, true);
    LocalizationMgr::SetText(GetLevelTmpu(),
                             CommonExtensions::WrapFontMaterial(
                                 LocalizationMgr::FormatText("RacingStageLevelDesc", RacingMgr::GetTargetOfStage(stage_)),
                                 style_),
                             false, true);
    LocalizationMgr::SetLocalizedText(GetCompleteTmpu(), "RacingCompletedDesc");
}

void RacingStage::RefreshState(int current) {
    // With `current` = 1, card 0 is masked and completed, card 1 is unmasked with its level text,
    // and card 2 is masked and locked with its level text. The last two conditions are opposites,
    // so the completed and level texts never show together.
    ShowNode(GetMaskImg(), current != stage_);
    if (CommonShakeLockSilverWidget* lock = lock_.Get()) ShowNode(lock, current < stage_);
    ShowNode(GetCompleteTmpu(), stage_ < current);
    ShowNode(GetLevelTmpu(), stage_ >= current);
}

void RacingStageAward::Init(int stage) {
    BindRoot();
    stage_ = stage;
    int coins = 0;
    // Sums the coin entries alone and ignores other reward types; a stage without first-place
    // awards shows 0.
    if (auto awards = RacingMgr::GetStageRankAwards(stage, 1))
        for (const PropConfig& award : *awards)
            if (award.Type == PropType::Coin) coins += award.Count;
    if (engine::RichText* label = GetAwardTmpu()) label->SetText(std::to_string(coins));
}

void RacingStageAward::RefreshState(int current) {
    ShowNode(GetClaimedGo(), stage_ < current);
}

void RegisterRacingStageCards() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<RacingStage>("RacingStage", [](RacingStage& card, const nlohmann::json& p, engine::TemplateContext&) {
        auto list = p.find("showDatas");
        if (list == p.end() || !list->is_array()) return;
        // Replaces the list instead of adding to it, since an entry's position is its stage index.
        card.ShowDatas.clear();
        for (const auto& item : *list) {
            // A skipped entry leaves no gap, so the following looks move down one stage. An object
            // lacking a field still takes its place, with an empty string.
            if (!item.is_object()) continue;
            RacingStage::ShowData data;
            if (auto v = P::String(item, "bgSprite")) data.BgSprite = *v;
            if (auto v = P::String(item, "style")) data.Style = *v;
            card.ShowDatas.push_back(std::move(data));
        }
    });
    registry.Register<RacingStageAward>("RacingStageAward");
}

}  // namespace game
