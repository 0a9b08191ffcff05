/*
 * Runs the seven-day sign-in window: it builds one card per slot, shows each day's state and
 * grants the award of the current day. Progress lives in LocalStore as the current day (CurSign)
 * and whether it is already claimed (HasSigned); the window keeps no copy and reads both again on
 * each refresh and tap. A tap goes to ClaimDay, which grants, stores the claim, redraws the cards
 * and then tells the listeners.
 */
#include "game/ui/windows/SignView.h"

#include "engine/core/Log.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/RewardReason.h"
#include "game/ui/UIMgr.h"

namespace game {

// Takes a day counted from 1, so day 1 reads entry 0. A day outside the table gets the day-7 list.
std::vector<PropConfig> SignView::DayAwards(int day) {
    const auto& days = GameConst::SignDayAwards();
    const int index = day - 1;
    if (index >= 0 && index < static_cast<int>(days.size())) return {days[static_cast<std::size_t>(index)]};
    return GameConst::SignDay7Awards();
}

// With curSign 3 and nothing claimed, days 1 and 2 are Past, day 3 is Cur and days 4 to 7 are
// Future. Once day 3 is claimed it turns Past and no day is Cur.
ProgressNodeState SignView::DayState(int day, int curSign, bool hasSigned) {
    if (day < curSign) return ProgressNodeState::Past;
    if (day > curSign) return ProgressNodeState::Future;
    return hasSigned ? ProgressNodeState::Past : ProgressNodeState::Cur;
}

void SignView::OnInit() {
    SignViewRefs::OnInit();
    slots_ = {GetPos1Rect(), GetPos2Rect(), GetPos3Rect(), GetPos4Rect(), GetPos5Rect(), GetPos6Rect(), GetPos7Rect()};
    for (int i = 0; i < DayCount; ++i) {
        engine::RectTransform* slot = slots_[static_cast<std::size_t>(i)].Get();
        if (!slot) continue;
        const PrefabName name = i < DayCount - 1 ? PrefabName::UI_SIGN_NODE : PrefabName::UI_SIGN_NODE_SEVEN;
        engine::GameObject* copy = GameUtil::InstantiateTemplate(name, slot);
        ISignDayNode* card = copy ? copy->GetComponent<ISignDayNode>() : nullptr;
        // A skipped day leaves its entry in cards_ empty; GetCard then returns null and the
        // refresh loops pass over it.
        if (!card) {
            engine::Log::Error("SignView: the template " + EnumName(name) + " has no day card");
            continue;
        }
        card->BindRoot();
        card->SetDay(i + 1, DayAwards(i + 1));
        // Every card listens for taps, whatever its state; ClaimDay decides whether the tap
        // counts. The index is captured by value because the loop variable is gone by the time of
        // a tap.
        if (ZEventListener* listener = ZEventListener::Get(copy)) listener->OnClick = [this, i] { ClaimDay(i); };
        cards_[static_cast<std::size_t>(i)] = copy;
    }
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SignView::OnDestroy() {
    slots_ = {};
    cards_ = {};
    SignViewRefs::OnDestroy();
}

void SignView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SignTittle");
    for (int i = 0; i < DayCount; ++i)
        if (ISignDayNode* card = GetCard(i)) card->OnRefreshTexts();
}

void SignView::OnOpen() { RefreshDays(); }

engine::Coroutine SignView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine SignView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void SignView::RefreshDays() {
    const int curSign = LocalStore::GetInt(PrefKey::CurSign);
    const bool hasSigned = LocalStore::GetBool(PrefKey::HasSigned);
    for (int i = 0; i < DayCount; ++i)
        if (ISignDayNode* card = GetCard(i)) card->SetState(DayState(i + 1, curSign, hasSigned));
}

// Takes the card's index from 0, while CurSign counts from 1: index 2 can be claimed only while
// CurSign is 3 and HasSigned is false. Any other tap gives the click feedback and returns false.
bool SignView::ClaimDay(int day) {
    GameUtil::PlayClickFeedback();
    if (day < 0 || day >= DayCount) return false;
    if (day + 1 != LocalStore::GetInt(PrefKey::CurSign) || LocalStore::GetBool(PrefKey::HasSigned)) return false;
    for (const PropConfig& award : DayAwards(day + 1)) PlayerData::AddProp(award.Type, award.Count, RewardReason::Sign);
    // Must be stored before RefreshDays, which reads it back to turn the card Past. It also makes
    // a second tap on the same card fail the check above.
    LocalStore::SetBool(PrefKey::HasSigned, true);
    LocalStore::SetDateTime(PrefKey::SignTime, GameUtil::GetNow());
    RefreshDays();
    // Sent last, so a listener that reads the store finds the day already signed.
    ZEventSystem::Dispatch(ZEventType::OnRefreshSign, {});
    return true;
}

void SignView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void SignView::CloseWindow() { UIMgr::GetInstance().Close(UIId::Sign); }

ISignDayNode* SignView::GetCard(int day) const {
    if (day < 0 || day >= DayCount) return nullptr;
    engine::GameObject* card = cards_[static_cast<std::size_t>(day)].Get();
    return card ? card->GetComponent<ISignDayNode>() : nullptr;
}

}  // namespace game
