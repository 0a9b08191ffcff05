/*
 * Fills the shared revive flow with the full-tray case: the setup, the layout with or without
 * bonus time, and a revive that sweeps the tray. The shared part supplies bonusSeconds_ and calls
 * the hooks; the sweep then runs as its own coroutine, which outlasts the click that started it.
 */
#include "game/views/level/SlotFullWindowView.h"

#include "game/core/FormatComposite.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

ReviveWindowSetup SlotFullSetup() {
    ReviveWindowSetup setup;
    setup.Window = UIId::SlotFull;
    setup.Reason = AdRewardReason::clear_slot;
    setup.ShopPlacement = AdPlacement::ReviveSlot;
    setup.CardPlacement = AdPlacement::BottomBannerSlotFull;
    setup.SpendReason = RewardReason::ReviveSweep;
    setup.ReviveType = 1;
    setup.TrayFull = true;
    setup.TitleKey = TextKey("SlotFullTittle");
    setup.BuyKey = TextKey("SlotFullBuyText");
    setup.Inner = "main_rect/inner_rect/";
    setup.FirstPanel = "main_rect/inner_rect/sweep_rect";
    return setup;
}

}  // namespace

SlotFullWindowView::SlotFullWindowView() : ReviveWindowView<SlotFullView>(SlotFullSetup()) {}

void SlotFullWindowView::OnDestroy() {
    ReviveWindowView<SlotFullView>::OnDestroy();
    ClearWidgets(sweepGo_, sweepAndTimeGo_, clockTimeTmpu_);
}

engine::RectTransform* SlotFullWindowView::FindTimeTextRect() {
    engine::RichText* label = clockTimeTmpu_.Get(transform());
    // A null result leaves the bonus fly without a target to pulse.
    return label ? label->rectTransform() : nullptr;
}

void SlotFullWindowView::SetBonusTimeText(engine::RichText* label, int seconds) {
    LocalizationMgr::SetText(label, seconds > 0 ? FormatComposite("+{0}s", seconds) : std::string());
}

// The bonus text fills in when its label has flown in.
void SlotFullWindowView::ApplyBonus() {
    engine::Transform* root = Root();
    SetBonusTimeText(clockTimeTmpu_.Get(root), 0);
    // Exactly one of the two nodes shows: a bonus of 0 gives the plain sweep, a bonus of 30 the
    // one with the clock.
    ShowNode(sweepGo_.Get(root), bonusSeconds_ <= 0);
    ShowNode(sweepAndTimeGo_.Get(root), bonusSeconds_ > 0);
}

void SlotFullWindowView::RefreshBonusTimeText() { SetBonusTimeText(clockTimeTmpu_.Get(Root()), bonusSeconds_); }

void SlotFullWindowView::ReviveBySweep(int bonus) { RunTask(ReviveBySweepRoutine(bonus)); }

engine::Coroutine SlotFullWindowView::ReviveBySweepRoutine(int bonus) {
    const UIId window = Setup().Window;  // the view may be gone after the frame
    // Lets the caller finish its logging and counters before play resumes. From here on the
    // routine uses locals and singletons, no members.
    co_await engine::NextFrame();
    MatchMgr& match = MatchMgr::GetInstance();
    // The time goes in before play resumes, so the timer doesn't run on without it.
    if (bonus > 0) match.AddTime(static_cast<float>(bonus));
    match.ResumePlay();
    UIMgr::GetInstance().Close(window);
    ZEventSystem::Dispatch(ZEventType::OnExcuteSweepSlot, {});
}

}  // namespace game
