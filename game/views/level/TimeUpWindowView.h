// TimeUpWindowView: the revive window of a level whose timer ran out (window TimeUp, template
// UI_TIME_UP). A coin revive adds 60 s plus the revive bonus, a video revive 30 s; the seconds
// reach the timer through the in-level screen's add-time show (OnExcuteReviveAddTime).
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/ui/RichText.h"
#include "game/views/level/ReviveWindowView.h"

namespace game {

class TimeUpWindowView : public ReviveWindowView<TimeUpView> {
public:
    static constexpr int BaseSeconds = 60;
    static constexpr int VideoSeconds = 30;

    TimeUpWindowView();

    void OnDestroy() override;

    // The coin seconds (60 + bonus) of this opening; `bonus` gets the bonus seconds.
    int GetCoinReviveSeconds(int& bonus) const;
    int CoinSeconds() const { return coinSeconds_; }
    static void SetAddTimeText(engine::RichText* label, int seconds);
    void RefreshAddTimeText();
    void ReviveWithTime(int seconds);
    engine::Coroutine ReviveWithTimeRoutine(int seconds);

protected:
    void ApplyBonus() override;
    int CoinReviveSeconds() const override { return coinSeconds_; }
    int VideoReviveSeconds() const override { return VideoSeconds; }
    void Revive(int seconds) override { ReviveWithTime(seconds); }
    engine::RectTransform* FindTimeTextRect() override;
    void RefreshArrivedTimeText() override { RefreshAddTimeText(); }
    void InitOwn() override;

private:
    int coinSeconds_ = BaseSeconds;
    UIWidget<engine::RichText> timeTmpu_{"main_rect/inner/time_rect/time_tmpu"};
    UIWidget<engine::RichText> adTimeTmpu_{"main_rect/ad_btn/ad_time_tmpu"};
};

}  // namespace game
