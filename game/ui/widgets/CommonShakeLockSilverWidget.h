// CommonShakeLockSilverWidget: the silver look of the shaking lock (template
// UI_COMMON_SHAKE_LOCK_SIVER_WIDGET); it behaves exactly like the lock.
#pragma once

#include "game/ui/widgets/CommonShakeLockWidget.h"

namespace game {

class CommonShakeLockSilverWidget : public CommonShakeLockWidget {};

}  // namespace game
