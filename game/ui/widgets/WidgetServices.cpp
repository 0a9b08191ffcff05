#include "game/ui/widgets/WidgetServices.h"

#include "game/backend/adapter/HeadIconPool.h"
#include "game/core/GameUtil.h"
#include "game/data/BackendSession.h"
#include "game/shop/GoldPortraitPrivilege.h"

namespace game {

int WidgetServices::GetTeamGiveLifeMailCount() { return BackendSession::GetInstance().GetEmailCount(EmailType::TeamGiveLife); }

bool WidgetServices::IsGoldPortraitActive() { return GoldPortraitPrivilege::GetInstance().IsActive(); }

std::string WidgetServices::GetHeadIconSprite(int index) { return HeadIconPool::GetHeadIconSprite(index); }

void WidgetServices::PlayClickFeedback() { GameUtil::PlayClickFeedback(); }

}  // namespace game
