#include "game/ui/widgets/WidgetServices.h"

#include "game/backend/adapter/HeadIconPool.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/shop/GoldPortraitPrivilege.h"

namespace game {

bool WidgetServices::IsGoldPortraitActive() { return GoldPortraitPrivilege::GetInstance().IsActive(); }

std::string WidgetServices::GetHeadIconSprite(int index) {
    return ResRef::GetSprite(HeadIconPool::GetInstance().GetHeadIconSprite(index));
}

void WidgetServices::PlayClickFeedback() { GameUtil::PlayClickFeedback(); }

}  // namespace game
