// ShowFly: how every other part of the game starts a reward flight, on the view of the
// always-open ShowFly window. None when that window has no view loaded or nothing flies.
#pragma once

#include <memory>

#include "game/ui/UIMgr.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

inline std::shared_ptr<ShowFlyHandle> ShowFly(const ShowFlyParam& param) {
    ShowFlyView* view = UIMgr::GetInstance().GetView<ShowFlyView>(UIId::ShowFly);
    return view ? view->StartFly(param) : nullptr;
}

}  // namespace game
