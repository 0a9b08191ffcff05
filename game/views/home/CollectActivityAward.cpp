#include "game/views/home/CollectActivityAward.h"

#include "game/core/GameUtil.h"
#include "game/core/ShowNode.h"
#include "game/data/PropCountStr.h"

namespace game {

void CollectActivityAward::SetAward(const PropConfig& award, bool more) {
    award_ = award;
    if (engine::Image* icon = GetAwardImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    if (engine::RichText* label = GetAwardCountTmpu()) label->SetText(GetCountStr(award));
    ShowNode(GetAwardMoreGo(), more);
}

}  // namespace game
