// SignView: the daily sign-in window: seven day cards in fixed slots, each with its awards and a
// look for a day already claimed, the day to claim today, or a day still ahead. A tap on today's
// card while it is unclaimed grants its awards, marks the day signed and announces the change; the
// window stays open. The cycle itself moves on in the daily reset, whose OnRefreshSign redraws an
// open window at once.
//
// The cards are the components implementing ISignDayNode on the templates UI_SIGN_NODE (days 1 to
// 6) and UI_SIGN_NODE_SEVEN (day 7).
#pragma once

#include <array>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/windows/ISignDayNode.h"
#include "game/ui/windows/SignViewRefs.h"

namespace game {

class SignView : public SignViewRefs {
public:
    static constexpr int DayCount = 7;
    // The awards of day 1 to 7: the day's one award for days 1 to 6, the day-7 list after.
    static std::vector<PropConfig> DayAwards(int day);
    // The state a day's card shows for the stored cycle day and signed flag.
    static ProgressNodeState DayState(int day, int curSign, bool hasSigned);

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    virtual void RefreshDays();
    // The tap on the card of day index `day` (0 to 6): the click feedback, then the claim of the
    // current day (CurSign = day + 1) while it is unsigned. True when it granted the awards.
    bool ClaimDay(int day);
    void OnCloseClicked();
    void CloseWindow();

    // The card of day index 0 to 6; null when it was not made.
    ISignDayNode* GetCard(int day) const;

private:
    std::array<engine::WeakRef<engine::RectTransform>, DayCount> slots_;
    std::array<engine::WeakRef<engine::GameObject>, DayCount> cards_;
};

}  // namespace game
