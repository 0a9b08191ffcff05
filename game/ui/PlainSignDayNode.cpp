/*
 * Fills one sign-in day card from its day number, awards and progress state. SetDay stores the day
 * and lays out the award tiles, and OnRefreshTexts writes the captions from the stored day, so it
 * has to run after SetDay to show the right number.
 */
#include "game/ui/PlainSignDayNode.h"

#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/data/PropCountStr.h"

namespace game {

void PlainSignDayNode::SetDay(int day, const std::vector<PropConfig>& awards) {
    day_ = day;
    engine::RectTransform* anchor = GetAwardsPosRect();
    for (std::size_t i = 0; i < awards.size() && anchor; ++i) {
        // Tiles are reused by index, and a new one is made only when the awards outnumber them.
        // Without an anchor the loop does not run.
        if (i == tiles_.size()) tiles_.emplace_back(GameUtil::InstantiateTemplate(PrefabName::UI_SIGN_AWARD, anchor));
        engine::GameObject* tile = tiles_[i].Get();
        if (!tile) continue;
        tile->SetActive(true);
        if (engine::GameObject* icon = engine::FindNode(tile, "prop_img"))
            icon->GetOrAddComponent<engine::Image>()->SetSprite(GameUtil::GetSignRewardSprite(day, awards[i].Type));
        if (engine::GameObject* count = engine::FindNode(tile, "count_tmpu"))
            LocalizationMgr::SetText(count->GetOrAddComponent<engine::RichText>(), GetCountStr(awards[i]));
    }
    // Surplus tiles are hidden and kept: going from three awards to one hides tiles 1 and 2 for
    // later use.
    for (std::size_t i = awards.size(); i < tiles_.size(); ++i) ShowNode(tiles_[i].Get(), false);
    ShowNode(GetDescTmpu(), day == SeventhDay);
}

void PlainSignDayNode::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedFormat(GetDayTmpu(), "SignNodeDayDesc", false, day_);
    if (day_ == SeventhDay) LocalizationMgr::SetLocalizedText(GetDescTmpu(), "SignDay7Desc");
}

void PlainSignDayNode::SetState(ProgressNodeState state) {
    ShowNode(GetCurGo(), state == ProgressNodeState::Cur);
    ShowNode(GetPastGo(), state == ProgressNodeState::Past);
    // The claimed mark goes with the dimmed card; any state other than Cur and Past hides all
    // three nodes.
    ShowNode(GetMarkGo(), state == ProgressNodeState::Past);
}

void PlainSignDayNode::OnDestroy() {
    tiles_.clear();
    ClearBindings();
}

}  // namespace game
