/*
 * Keeps the weekend offer as a two-state machine in the local store: Tick checks a running offer
 * for its end, or else tries to start one. A start saves the end date, a zero purchase count and
 * the bundle as an index into the table, from which GetCurrentGift finds the bundle again. A
 * purchase raises the count without ending the offer, so a bought offer stays active, and blocks a
 * new start, while no bundle is on sale. Start, purchase and end dispatch OnRefreshWeekEndGift
 * after their store writes, so listeners read the new state.
 */
#include "game/meta/WeekendGiftManager.h"

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/PurchaseGrants.h"

namespace game {

namespace {

std::function<bool()>& FestivalCheck() {
    static std::function<bool()> check;
    return check;
}

bool FestivalGiftOnSale() {
    const std::function<bool()>& check = FestivalCheck();
    // Calling an empty std::function throws, so an unset check has to answer false before the
    // call.
    return check && check();
}

}  // namespace

void WeekendGiftManager::SetFestivalGiftOnSale(std::function<bool()> onSale) { FestivalCheck() = std::move(onSale); }

namespace {

constexpr int FirstWeekendProduct = static_cast<int>(PayProduct::WeekendGift1);
constexpr double RecentPayDays = 14;
constexpr float BigSpender = 12.99f;

int GiftConfigInt(std::string_view field) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"weekend_gift_free", field}).GetInt();
}

}  // namespace

const std::vector<WeekendGiftConfig>& WeekendGiftManager::Gifts() {
    using P = PropType;
    // The row position is the type saved in the store, so reordering rows would change which
    // bundle a running offer sells.
    static const std::vector<WeekendGiftConfig> gifts{
        {PayProduct::WeekendGift1, 90,
         {{P::Coin, 2000}, {P::Prop1, 1}, {P::Prop2, 1}, {P::Prop3, 1}, {P::Prop4, 1}, {P::InfinityLife, 3600},
          {P::InfinityPreProp1, 3600}}},
        {PayProduct::WeekendGift2, 80,
         {{P::Coin, 3500}, {P::Prop1, 2}, {P::Prop2, 2}, {P::Prop3, 2}, {P::Prop4, 2}, {P::InfinityLife, 7200},
          {P::InfinityPreProp1, 7200}}},
        {PayProduct::WeekendGift3, 70,
         {{P::Coin, 6500}, {P::Prop1, 2}, {P::Prop2, 2}, {P::Prop3, 2}, {P::Prop4, 2}, {P::InfinityLife, 7200},
          {P::InfinityPreProp1, 7200}}},
        {PayProduct::WeekendGift4, 70,
         {{P::Coin, 13000}, {P::Prop1, 3}, {P::Prop2, 3}, {P::Prop3, 3}, {P::Prop4, 3}, {P::InfinityLife, 21600},
          {P::InfinityPreProp1, 21600}}},
    };
    return gifts;
}

const WeekendGiftConfig* WeekendGiftManager::GetGiftByType(int type) {
    const auto& gifts = Gifts();
    return type >= 0 && type < static_cast<int>(gifts.size()) ? &gifts[static_cast<std::size_t>(type)] : nullptr;
}

const WeekendGiftConfig* WeekendGiftManager::GetGiftByProduct(PayProduct product) {
    for (const WeekendGiftConfig& gift : Gifts())
        if (gift.Product == product) return &gift;
    return nullptr;
}

void WeekendGiftManager::CountPurchase() {
    // Written before the event: a listener that asks GetCurrentGift already gets null for the
    // bought bundle.
    LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes) + 1);
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
}

void WeekendGiftManager::Tick() {
    if (IsActive())
        CheckEnd();
    else
        TryStart();
}

bool WeekendGiftManager::IsActive() { return LocalStore::GetInt(PrefKey::WeekendGiftState) > 0; }

const WeekendGiftConfig* WeekendGiftManager::GetCurrentGift() {
    if (!IsActive() || LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes) > 0) return nullptr;
    return GetGiftByType(LocalStore::GetInt(PrefKey::WeekendGiftType));
}

void WeekendGiftManager::ShowRemaining(engine::RichText* label) {
    const double left = (LocalStore::GetDateTime(PrefKey::WeekendGiftEndTime) - GameUtil::GetNow()).TotalSeconds();
    GameUtil::SetCountdownText(label, static_cast<float>(left));
}

// A player who paid 5.00 three days ago gets WeekendGift3, one who paid 20.00 three days ago
// WeekendGift4, and either of them WeekendGift2 once 14 days have passed. Players who never paid
// must also reach the configured active days.
const WeekendGiftConfig* WeekendGiftManager::SelectGift() {
    if (LocalStore::GetInt(PrefKey::CurLevel) < GiftConfigInt("lv")) return nullptr;
    const float paid = LocalStore::GetFloat(PrefKey::TotalPay);
    if (paid > 0) {
        const double days = (GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::PayTime)).TotalDays();
        if (days >= RecentPayDays) return GetGiftByProduct(PayProduct::WeekendGift2);
        return GetGiftByProduct(paid < BigSpender ? PayProduct::WeekendGift3 : PayProduct::WeekendGift4);
    }
    if (LocalStore::GetInt(PrefKey::ActiveDays) < GiftConfigInt("active_days")) return nullptr;
    return GetGiftByProduct(PayProduct::WeekendGift1);
}

void WeekendGiftManager::TryStart() {
    // CheckEnd ends an offer under the same condition; without this test offers would start and
    // end on alternate ticks during the festival sale.
    if (FestivalGiftOnSale()) return;
    const engine::DateTime now = GameUtil::GetNow();
    // This needs a week that starts on Monday: on Sunday the result must be the Friday two days
    // back, so that the three days reach Monday 00:00.
    const engine::DateTime friday = CommonExtensions::GetWeekDayInWeek(now, StartDay, 0, 0, 0);
    const engine::DateTime end = friday.AddDays(LengthDays);
    if (now < friday || now >= end) return;
    const WeekendGiftConfig* gift = SelectGift();
    // Nothing has been stored yet, so a player who passes the gates during the weekend gets the
    // offer on a later tick, still ending on Monday.
    if (!gift) return;
    LocalStore::SetInt(PrefKey::WeekendGiftState, 1);
    LocalStore::SetDateTime(PrefKey::WeekendGiftEndTime, end);
    // WeekendGift3 must give 2 here, which holds while the products have consecutive values in
    // table order.
    LocalStore::SetInt(PrefKey::WeekendGiftType, static_cast<int>(gift->Product) - FirstWeekendProduct);
    // A count left from an earlier offer would keep GetCurrentGift null for this one.
    LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
}

void WeekendGiftManager::CheckEnd() {
    if (!FestivalGiftOnSale() &&
        GameUtil::GetNow() < LocalStore::GetDateTime(PrefKey::WeekendGiftEndTime))
        return;
    LocalStore::SetInt(PrefKey::WeekendGiftState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
}

}  // namespace game
