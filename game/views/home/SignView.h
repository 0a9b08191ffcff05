// SignView: the daily sign-in window. This part holds the claim of a day; the drawing of the day
// states (RefreshDays) belongs to the home screen.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

class SignView : public UIViewBase {
public:
    static constexpr int DayCount = 7;
    // The awards of days 1 to 6; the seventh day grants SeventhDayAwards.
    static const std::array<PropConfig, DayCount - 1>& DayAwards();
    static const std::vector<PropConfig>& SeventhDayAwards();

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;

    virtual void RefreshDays() {}
    // Claims day index `day` (0 to 6); only the current day (CurSign = day + 1) while unsigned.
    // True when it granted the awards.
    bool ClaimDay(int day);

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RichText> titleTmpu_{"main_rect/tittle_tmpu"};
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
};

}  // namespace game
