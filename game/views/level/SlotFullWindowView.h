// SlotFullWindowView: the revive window of a level whose tray filled without a triple (window
// SlotFull, template UI_SLOT_FULL). Every revive clears the tray (OnExcuteSweepSlot); a coin
// revive also adds the revive bonus to the timer, a video revive adds nothing.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "game/views/level/ReviveWindowView.h"

namespace game {

class SlotFullWindowView : public ReviveWindowView<SlotFullView> {
public:
    SlotFullWindowView();

    void OnDestroy() override;

    // "+{0}s" for seconds above 0, else the empty text.
    static void SetBonusTimeText(engine::RichText* label, int seconds);
    void RefreshBonusTimeText();
    void ReviveBySweep(int bonus);
    engine::Coroutine ReviveBySweepRoutine(int bonus);

protected:
    void ApplyBonus() override;
    int CoinReviveSeconds() const override { return bonusSeconds_; }
    int VideoReviveSeconds() const override { return 0; }
    void Revive(int seconds) override { ReviveBySweep(seconds); }
    engine::RectTransform* FindTimeTextRect() override;
    void RefreshArrivedTimeText() override { RefreshBonusTimeText(); }

private:
    UIWidget<engine::GameObject> sweepGo_{"main_rect/inner_rect/sweep_rect/sweep_go"};
    UIWidget<engine::GameObject> sweepAndTimeGo_{"main_rect/inner_rect/sweep_rect/sweep_and_time_go"};
    UIWidget<engine::RichText> clockTimeTmpu_{"main_rect/inner_rect/sweep_rect/sweep_and_time_go/clock_time_tmpu"};
};

}  // namespace game
