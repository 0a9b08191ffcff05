/*
 * Fills the shared revive window with the values for a timer that ran out: ids, text keys, node
 * paths and the seconds a revive adds. ApplyBonus fixes the coin seconds but shows only the base,
 * and RefreshAddTimeText later writes the full sum. A revive ends in ReviveWithTimeRoutine, which
 * reports the seconds by event and changes no timer itself.
 */
#include "game/views/level/TimeUpWindowView.h"

#include "game/core/FormatComposite.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

ReviveWindowSetup TimeUpSetup() {
    ReviveWindowSetup setup;
    setup.Window = UIId::TimeUp;
    setup.Reason = AdRewardReason::add_game_time;
    setup.ShopPlacement = AdPlacement::RevieveTime;
    setup.CardPlacement = AdPlacement::BottomBannerTimeUp;
    setup.SpendReason = RewardReason::ReviveAddTime;
    setup.ReviveType = 2;
    setup.TrayFull = false;
    setup.TitleKey = TextKey("TimeUpTittle");
    setup.BuyKey = TextKey("TimeUpBuyText");
    setup.Inner = "main_rect/inner/";
    setup.FirstPanel = "main_rect/inner/time_rect";
    return setup;
}

}  // namespace

TimeUpWindowView::TimeUpWindowView() : ReviveWindowView<TimeUpView>(TimeUpSetup()) {}

void TimeUpWindowView::OnDestroy() {
    ReviveWindowView<TimeUpView>::OnDestroy();
    ClearWidgets(timeTmpu_, adTimeTmpu_);
}

engine::RectTransform* TimeUpWindowView::FindTimeTextRect() {
    engine::RichText* label = timeTmpu_.Get(transform());
    return label ? label->rectTransform() : nullptr;
}

void TimeUpWindowView::InitOwn() { SetAddTimeText(adTimeTmpu_.Get(Root()), VideoSeconds); }

// With a bonus of 15 this returns 75 and sets `bonus` to 15; without a bonus it returns the plain
// 60.
int TimeUpWindowView::GetCoinReviveSeconds(int& bonus) const {
    bonus = bonusSeconds_;
    return BaseSeconds + bonusSeconds_;
}

void TimeUpWindowView::SetAddTimeText(engine::RichText* label, int seconds) {
    LocalizationMgr::SetText(label, FormatComposite("+{0}s", seconds));
}

// The bonus joins the text only when its label has flown in.
void TimeUpWindowView::ApplyBonus() {
    // The total is stored while the label still reads "+60s": with a bonus of 15, coinSeconds_ is
    // already 75, and a revive uses that value whatever the label shows.
    int bonus = 0;
    coinSeconds_ = GetCoinReviveSeconds(bonus);
    SetAddTimeText(timeTmpu_.Get(Root()), BaseSeconds);
}

void TimeUpWindowView::RefreshAddTimeText() { SetAddTimeText(timeTmpu_.Get(Root()), coinSeconds_); }

void TimeUpWindowView::ReviveWithTime(int seconds) { RunTask(ReviveWithTimeRoutine(seconds)); }

engine::Coroutine TimeUpWindowView::ReviveWithTimeRoutine(int seconds) {
    const UIId window = Setup().Window;  // the view may be gone after the frame
    co_await engine::NextFrame();
    // Play resumes and the window is asked to close before listeners hear of the added seconds.
    MatchMgr::GetInstance().ResumePlay();
    UIMgr::GetInstance().Close(window);
    ZEventSystem::Dispatch(ZEventType::OnExcuteReviveAddTime, {seconds});
}

}  // namespace game
