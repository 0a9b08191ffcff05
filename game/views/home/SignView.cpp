/*
 * Grants the sign-in awards and records the claim in local storage. Opening the window draws the
 * days; ClaimDay checks the stored state, adds the awards, marks the day as signed, and then
 * redraws and notifies listeners. Both close controls shut the window through UIMgr.
 */
#include "game/views/home/SignView.h"

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/RewardReason.h"
#include "game/ui/UIMgr.h"

namespace game {

const std::array<PropConfig, SignView::DayCount - 1>& SignView::DayAwards() {
    static const std::array<PropConfig, DayCount - 1> awards = {
        PropConfig(PropType::InfinityLife, 900), PropConfig(PropType::Prop2, 1), PropConfig(PropType::Prop1, 1),
        PropConfig(PropType::Coin, 200),         PropConfig(PropType::Prop3, 1), PropConfig(PropType::Coin, 400)};
    return awards;
}

const std::vector<PropConfig>& SignView::SeventhDayAwards() {
    static const std::vector<PropConfig> awards = {PropConfig(PropType::Prop1, 2), PropConfig(PropType::Prop4, 2)};
    return awards;
}

void SignView::OnInit() {
    // The widgets are looked up below this root, so it has to be set before the first Get.
    root_ = transform();
    if (auto* listener = ZEventListener::Get(bgCloseGo_.Get(root_.Get())))
        listener->OnClick = [] { UIMgr::GetInstance().Close(UIId::Sign); };
    if (auto* listener = ZEventListener::Get(closeBtn_.Get(root_.Get())))
        listener->OnClick = [] { UIMgr::GetInstance().Close(UIId::Sign); };
}

void SignView::OnDestroy() {
    root_.Reset();
    ClearWidgets(titleTmpu_, bgCloseGo_, closeBtn_);
}

void SignView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(titleTmpu_.Get(root_.Get()), "SignTittle"); }

void SignView::OnOpen() { RefreshDays(); }

bool SignView::ClaimDay(int day) {
    if (day < 0 || day >= DayCount) return false;
    // CurSign counts from 1 and `day` from 0: with CurSign at 3 only day 2 passes and grants one
    // Prop1, and with CurSign at 7 day 6 grants the seventh-day list.
    if (day + 1 != LocalStore::GetInt(PrefKey::CurSign) || LocalStore::GetBool(PrefKey::HasSigned)) return false;
    if (day < DayCount - 1) {
        const PropConfig& award = DayAwards()[day];
        PlayerData::AddProp(award.Type, award.Count, RewardReason::Sign);
    } else {
        for (const PropConfig& award : SeventhDayAwards()) PlayerData::AddProp(award.Type, award.Count, RewardReason::Sign);
    }
    // The claim is stored before the redraw and the event, so that code run by either reads the
    // signed state.
    LocalStore::SetBool(PrefKey::HasSigned, true);
    LocalStore::SetDateTime(PrefKey::SignTime, GameUtil::GetNow());
    RefreshDays();
    ZEventSystem::Dispatch(ZEventType::OnRefreshSign, {});
    return true;
}

}  // namespace game
