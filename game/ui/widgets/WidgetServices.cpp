#include "game/ui/widgets/WidgetServices.h"

#include "game/core/GameUtil.h"

namespace game {

void WidgetServices::PlayClickFeedback() { GameUtil::PlayClickFeedback(); }

}  // namespace game
