/*
 * Default answers for the widgets, each a single forward to a singleton or static helper. Defining
 * them here keeps those headers out of WidgetServices.h, and an installed subclass can override
 * each one.
 */
#include "game/ui/widgets/WidgetServices.h"

#include "game/core/GameUtil.h"
#include "game/data/HeadIconPool.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/services/BackendSession.h"

namespace game {

int WidgetServices::GetTeamGiveLifeMailCount() { return BackendSession::GetInstance().GetEmailCount(EmailType::TeamGiveLife); }

bool WidgetServices::IsGoldPortraitActive() { return GoldPortraitPrivilege::GetInstance().IsActive(); }

std::string WidgetServices::GetHeadIconSprite(int index) { return HeadIconPool::GetHeadIconSprite(index); }

void WidgetServices::PlayClickFeedback() { GameUtil::PlayClickFeedback(); }

}  // namespace game
