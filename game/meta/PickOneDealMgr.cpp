/*
 * Runs a timed sale from stored state: the online schedule is read to start it, and from then on
 * the stored state, end time and buy count decide what is offered. StartIfDue and EndIfOver write
 * the store before they send their events, so listeners already see the new state. A sale past its
 * end still counts as active until EndIfOver clears it, so the end check has to come before the
 * start check. The packs come from fixed lists picked by position, with the stored total pay as
 * the selector.
 */
#include "game/meta/PickOneDealMgr.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"

namespace game {

namespace {

using P = PropType;

DealPack Pack(PayProduct product, std::vector<PropConfig> items) { return DealPack{product, 80, std::move(items)}; }

// One count serves all four props, and the timed items follow them: WithProps(5000, 2, ...) gives
// 5000 coins, 2 of each prop, then the timed list in the order passed.
std::vector<PropConfig> WithProps(int coins, int props, std::vector<PropConfig> timed) {
    std::vector<PropConfig> items{{P::Coin, coins}, {P::Prop1, props}, {P::Prop2, props}, {P::Prop3, props}, {P::Prop4, props}};
    items.insert(items.end(), timed.begin(), timed.end());
    return items;
}

// "YYYY-MM-DD" as that day's start on the local clock; none for anything else.
std::optional<engine::DateTime> LocalDay(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, ec] = std::from_chars(at, end, parts[i]);
        if (ec != std::errc() || next == at) return std::nullopt;
        at = next;
        // A dash has to follow the year and the month, while the day has to end the text, so
        // "2024-03-05x" gives none.
        if (i < 2) {
            if (at == end || *at != '-') return std::nullopt;
            ++at;
        }
    }
    // The month is tested before DaysInMonth runs, so that call gets a month from 1 to 12.
    // "2023-02-29" fails here, since that February has 28 days.
    if (at != end || parts[0] < 1 || parts[0] > 9999 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > engine::DateTime::DaysInMonth(parts[0], parts[1]))
        return std::nullopt;
    return engine::DateTime(parts[0], parts[1], parts[2], 0, 0, 0, engine::DateTimeKind::Local);
}

void DispatchStateChange() {
    ZEventSystem::Dispatch(ZEventType::OnPickOneActivityStateChange, {});
    ZEventSystem::Dispatch(ZEventType::OnRefreshFestvalDeal, {});
}

}  // namespace

std::string DealPack::GetItemAmountText(PropType type) const {
    for (const PropConfig& item : Items) {
        if (item.Type != type) continue;
        if (CommonExtensions::IsInfinityType(type)) {
            // Leftover seconds are cut off, not rounded: 8100 gives 2 hours and 15 minutes,
            // "2h15m", while 3659 gives "1h".
            const int hours = item.Count / 3600;
            const int minutes = item.Count / 60 % 60;
            if (item.Count < 3600) return fmt::format("{}m", minutes);
            if (minutes == 0) return fmt::format("{}h", hours);
            return fmt::format("{}h{}m", hours, minutes);
        }
        if (type == PropType::Coin) return std::to_string(item.Count);
        return fmt::format("x{}", item.Count);
    }
    return {};
}

// GetPickOnePacks picks from this list by index, so a pack inserted or moved here changes what is
// offered there. The list is built on the first call and shared afterwards.
const std::vector<DealPack>& PickOneDealMgr::PickOnePacks() {
    static const std::vector<DealPack> packs = {
        Pack(PayProduct::PickOne1, {{P::Coin, 2000}, {P::InfinityLife, 3600}, {P::InfinityPreProp1, 900}, {P::InfinityPreProp2, 900}}),
        Pack(PayProduct::PickOne2, {{P::Coin, 5000}, {P::InfinityLife, 7200}, {P::InfinityPreProp1, 1800}, {P::InfinityPreProp2, 1800}}),
        Pack(PayProduct::PickOne3, {{P::Coin, 10000}, {P::InfinityLife, 14400}, {P::InfinityPreProp1, 2700}, {P::InfinityPreProp2, 2700}}),
        Pack(PayProduct::PickOne4, WithProps(25000, 4, {{P::InfinityLife, 21600}, {P::InfinityPreProp1, 3600}, {P::InfinityPreProp2, 3600}})),
        Pack(PayProduct::PickOne5, WithProps(37000, 4, {{P::InfinityLife, 39600}, {P::InfinityPreProp1, 7200}, {P::InfinityPreProp2, 7200}})),
        Pack(PayProduct::PickOne6, WithProps(40000, 4, {{P::InfinityLife, 43200}, {P::InfinityPreProp1, 8100}, {P::InfinityPreProp2, 8100}})),
    };
    return packs;
}

// FestivalDealFor indexes these as 0, 1 and 2, so all three must be present, in rising order of
// the pay they are meant for.
PickOneDealMgr::PickOneDealMgr()
    : FestivalDeals{
          Pack(PayProduct::FestvalDeal1, WithProps(5000, 2, {{P::InfinityLife, 3600}, {P::InfinityPreProp1, 3600}})),
          Pack(PayProduct::FestvalDeal2, WithProps(10000, 3, {{P::InfinityLife, 7200}, {P::InfinityPreProp1, 7200}})),
          Pack(PayProduct::FestvalDeal3, WithProps(37000, 4, {{P::InfinityLife, 21600}, {P::InfinityPreProp1, 21600}})),
      } {}

PickOneDealMgr& PickOneDealMgr::GetInstance() { return ServiceSlot<PickOneDealMgr>::Get(); }
void PickOneDealMgr::Install(std::unique_ptr<PickOneDealMgr> manager) {
    ServiceSlot<PickOneDealMgr>::Install(std::move(manager));
}

bool PickOneDealMgr::IsActive() { return LocalStore::GetInt(PrefKey::PickOneActivityState) > 0; }
bool PickOneDealMgr::HasBought() { return LocalStore::GetInt(PrefKey::PickOneActivityBuyTimes) > 0; }
// Both tests are needed: the buy count is reset when a sale starts, not when one ends, so it can
// still be set between sales.
bool PickOneDealMgr::IsOnSale() { return IsActive() && !HasBought(); }

namespace {
// The running sale, by its end.
std::string SaleMark() { return std::to_string(LocalStore::GetDateTime(PrefKey::PickOneActivityEndTime).Ticks()); }
}  // namespace

// The mark is compared with the end time stored now, so a sale with another end makes an old mark
// stale without anyone deleting it.
bool PickOneDealMgr::IsDealBoughtThisRun() {
    return IsActive() && LocalStore::GetStringByName(DealBoughtKey) == SaleMark();
}

void PickOneDealMgr::MarkDealBoughtThisRun() { LocalStore::SetStringByName(DealBoughtKey, SaleMark()); }

// Goes negative once the end has passed; ShowRemainingTime relies on that to switch to the
// finished text.
engine::TimeSpan PickOneDealMgr::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::PickOneActivityEndTime) - GameUtil::GetNow();
}

std::optional<std::pair<engine::DateTime, engine::DateTime>> PickOneDealMgr::SaleAt(engine::DateTime now) {
    const std::optional<std::vector<GlboalConfigData>> sales =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"pickone_gift", "sales"}).GetArray();
    if (!sales) return std::nullopt;
    // The first entry that holds the moment wins, so the order of the schedule decides between
    // overlapping sales.
    for (const GlboalConfigData& sale : *sales) {
        const std::optional<engine::DateTime> first = LocalDay(sale["start"].GetString());
        const std::optional<engine::DateTime> last = LocalDay(sale["end"].GetString());
        if (!first || !last) continue;
        // An end day of "2024-12-26" becomes 26 December 23:59:59 local time.
        const engine::DateTime end = last->AddDays(1).AddSeconds(-1);  // the last day's last second
        if (now >= *first && now < end) return std::make_pair(*first, end);
    }
    return std::nullopt;
}

void PickOneDealMgr::StartIfDue() {
    // A running sale must not be started again, as the writes below would reset its buy count and
    // its popup flag.
    if (IsActive()) return;
    const int level = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"pickone_gift", "lv"}).GetInt();
    if (LocalStore::GetInt(PrefKey::CurLevel) < level) return;
    const std::optional<std::pair<engine::DateTime, engine::DateTime>> sale = SaleAt(GameUtil::GetNow());
    if (!sale) return;
    // These two members live in memory; the other methods read the stored end time, which survives
    // a restart.
    SaleStart = sale->first;
    SaleEnd = sale->second;
    LocalStore::SetInt(PrefKey::PickOneActivityState, 1);
    LocalStore::SetDateTime(PrefKey::PickOneActivityEndTime, SaleEnd);
    LocalStore::SetInt(PrefKey::PickOneActivityBuyTimes, 0);
    LocalStore::SetBool(PrefKey::FestvalDealHasPoped, false);
    DispatchStateChange();
}

void PickOneDealMgr::EndIfOver() {
    // The exact end moment still belongs to the sale; it is over once the clock is past it.
    if (!IsActive() || GameUtil::GetNow() <= LocalStore::GetDateTime(PrefKey::PickOneActivityEndTime)) return;
    LocalStore::SetInt(PrefKey::PickOneActivityState, 0);
    DispatchStateChange();
}

std::vector<DealPack> PickOneDealMgr::GetPickOnePacks() {
    const std::vector<DealPack>& all = PickOnePacks();
    // The total pay swaps the first and last packs, while the middle two are the same for
    // everyone.
    const bool neverPaid = !(LocalStore::GetFloat(PrefKey::TotalPay) > 0);
    if (neverPaid) return {all[0], all[2], all[3], all[4]};
    return {all[1], all[2], all[3], all[5]};
}

std::optional<DealPack> PickOneDealMgr::GetPickOnePack(PayProduct product) {
    for (const DealPack& pack : PickOnePacks())
        if (pack.Product == product) return pack;
    return std::nullopt;
}

const DealPack& PickOneDealMgr::GetFestivalDealByPay() const {
    return FestivalDealFor(LocalStore::GetFloat(PrefKey::TotalPay));
}

const DealPack& PickOneDealMgr::FestivalDealFor(double totalPay) const {
    // Rounding to whole cents removes the noise of the stored float: 4.98 read as about 4.98000002
    // would otherwise miss the first limit. 4.98 gives 498 and the first deal, 4.99 gives 499 and
    // the second, 14.99 gives 1499 and the third.
    const double cents = std::nearbyint(totalPay * 100.0);  // the default rounding: halves to even
    if (cents <= 498) return FestivalDeals[0];
    if (cents <= 1498) return FestivalDeals[1];
    return FestivalDeals[2];
}

void PickOneDealMgr::ShowPickOneTimeText(engine::RichText* label) {
    const engine::TimeSpan left = GetRemainingTime();
    // Exactly three days left still shows the title; one second less shows the countdown.
    if (left >= engine::TimeSpan(3, 0, 0, 0)) LocalizationMgr::SetLocalizedText(label, "PickOneTittle");
    else ShowRemainingTime(label);
}

void PickOneDealMgr::ShowRemainingTime(engine::RichText* label) {
    const double seconds = GetRemainingTime().TotalSeconds();
    if (seconds > 0) GameUtil::SetCountdownText(label, static_cast<float>(seconds));
    else LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc");
}

}  // namespace game
