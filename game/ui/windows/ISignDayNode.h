// ISignDayNode: one day card of the seven-day sign-in calendar, the component on the root of the
// templates UI_SIGN_NODE (days 1 to 6) and UI_SIGN_NODE_SEVEN (day 7). The sign-in window calls
// BindRoot, then SetDay, then OnRefreshTexts and SetState as often as it needs.
#pragma once

#include <vector>

#include "game/core/PropType.h"

namespace game {

// Where a step of a progress track stands: done, the one to take now, or still ahead.
enum class ProgressNodeState { Past = 0, Cur = 1, Future = 2 };

class ISignDayNode {
public:
    virtual ~ISignDayNode() = default;

    // Prepares the card's child lookups under its own rect.
    virtual void BindRoot() = 0;
    // The day number (1 to 7) and its awards.
    virtual void SetDay(int day, const std::vector<PropConfig>& awards) = 0;
    virtual void OnRefreshTexts() = 0;
    // The card's look and its claimed mark.
    virtual void SetState(ProgressNodeState state) = 0;
};

}  // namespace game
