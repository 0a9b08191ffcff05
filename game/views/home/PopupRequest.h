// PopupRequest: one popup of the home tab's popup queue, made by a step builder and owned by the
// running queue: the window it shows and waits for, the action run at its turn (it opens the
// window and records that it was shown), whether the queue ends after it, and the follow-up windows
// the queue also waits for.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/UIId.h"

namespace game {

struct PopupRequest {
    UIId Id = UIId::None;
    std::function<void()> OnShow;
    bool StopAfter = false;
    // None: the queue waits for `Id` alone (open or busy); a list: for `Id` and the list (open).
    std::optional<std::vector<UIId>> ExtraUI;

    PopupRequest(UIId id, std::function<void()> onShow, bool stopAfter, std::optional<std::vector<UIId>> extraUI)
        : Id(id), OnShow(std::move(onShow)), StopAfter(stopAfter), ExtraUI(std::move(extraUI)) {}
};

}  // namespace game
