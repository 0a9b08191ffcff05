/*
 * Decides by the UTC date whether the yearly festival is on and whether its gift can still be
 * bought. StartDate and EndDate derive the festival's span from the current time, and UpdateState
 * copies the outcome into a stored switch that IsActive and IsGiftOnSale read. A purchase is
 * stored with the start year of its festival, which is how it lapses when the next one begins.
 */
#include "game/meta/FestivalGiftMgr.h"

#include "game/core/GameUtil.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"

namespace game {

// On 3 January 2025 this year's start, 21 December 2025, is still ahead, so the festival is that
// of 21 December 2024 and EndDate gives 5 January 2025.
engine::DateTime FestivalGiftMgr::StartDate(engine::DateTime now) {
    const engine::DateTime thisYear(now.Year(), StartMonth, StartDay, 0, 0, 0, engine::DateTimeKind::Utc);
    return now >= thisYear ? thisYear : engine::DateTime(now.Year() - 1, StartMonth, StartDay, 0, 0, 0, engine::DateTimeKind::Utc);
}

engine::DateTime FestivalGiftMgr::EndDate(engine::DateTime now) {
    return engine::DateTime(StartDate(now).Year() + 1, EndMonth, EndDay, 0, 0, 0, engine::DateTimeKind::Utc);
}

const std::map<PayProduct, std::vector<PropConfig>>& FestivalGiftMgr::GiftAwards() {
    using P = PropType;
    static const std::map<PayProduct, std::vector<PropConfig>> awards = {
        {PayProduct::FestvalGift1Free, {{P::Coin, 200}, {P::InfinityPreProp1, 900}, {P::InfinityPreProp2, 900}, {P::InfinityLife, 3600}}},
        {PayProduct::FestvalGift1, {{P::Coin, 500}, {P::InfinityPreProp1, 1800}, {P::InfinityPreProp2, 1800}, {P::InfinityLife, 7200}}},
        {PayProduct::FestvalGift2, {{P::Coin, 1000}, {P::InfinityPreProp1, 2700}, {P::InfinityPreProp2, 2700}, {P::InfinityLife, 14400}}},
        {PayProduct::FestvalGift3,
         {{P::Coin, 2500}, {P::InfinityPreProp1, 3600}, {P::InfinityPreProp2, 3600}, {P::InfinityLife, 21600},
          {P::Prop2, 4}, {P::Prop1, 4}, {P::Prop3, 4}, {P::Prop4, 4}}},
    };
    return awards;
}

FestivalGiftMgr& FestivalGiftMgr::GetInstance() { return ServiceSlot<FestivalGiftMgr>::Get(); }
void FestivalGiftMgr::Install(std::unique_ptr<FestivalGiftMgr> manager) {
    ServiceSlot<FestivalGiftMgr>::Install(std::move(manager));
}

void FestivalGiftMgr::UpdateState() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // StartDate is never after now, so testing the end is enough. In March the last festival ended
    // in January, so due is false.
    const bool due = now < EndDate(now);
    // Without a change nothing is written or dispatched, so repeated calls are harmless to
    // listeners.
    if (due == IsActive()) return;
    LocalStore::SetBool(PrefKey::ChristmasActivityState, due);
    // Each year's festival brings its sale's popup once.
    if (due) LocalStore::SetBool(PrefKey::HasPopChristmasGift, false);
    ZEventSystem::Dispatch(ZEventType::OnFestvalActivityStateChange, {});
    ZEventSystem::Dispatch(ZEventType::OnRefreshFestvalGift, {});
}

bool FestivalGiftMgr::IsActive() { return LocalStore::GetBool(PrefKey::ChristmasActivityState); }
// The year must match as well as the flag. A purchase on 3 January 2025 is stored as 2024 and
// holds until 21 December 2025, when StartDate moves on to 2025.
bool FestivalGiftMgr::HasBoughtGift() {
    return LocalStore::GetBool(PrefKey::ChristmasGiftBuyState) &&
           LocalStore::GetInt(PrefKey::HasBuyChristmasGift) == StartDate(engine::DateTime::UtcNow()).Year();
}
bool FestivalGiftMgr::IsGiftOnSale() { return IsActive() && !HasBoughtGift(); }
engine::TimeSpan FestivalGiftMgr::GetRemainingTime() {
    // One clock reading serves both the choice of festival and the subtraction.
    const engine::DateTime now = engine::DateTime::UtcNow();
    return EndDate(now) - now;
}
double FestivalGiftMgr::GetRemainingSeconds() { return GetRemainingTime().TotalSeconds(); }

void FestivalGiftMgr::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingSeconds()));
}

// The activity switch is left alone: the gift goes off sale while IsActive stays as it was.
void FestivalGiftMgr::MarkGiftBought() {
    LocalStore::SetBool(PrefKey::ChristmasGiftBuyState, true);
    LocalStore::SetInt(PrefKey::HasBuyChristmasGift, StartDate(engine::DateTime::UtcNow()).Year());
    ZEventSystem::Dispatch(ZEventType::OnRefreshFestvalGift, {});
}

}  // namespace game
