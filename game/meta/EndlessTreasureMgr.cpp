/*
 * Keeps the weekly treasure going from the local store: Tick reads the stored state, then either
 * closes a week whose stored end has passed or tries to open a new one. Opening writes the state,
 * stage, end time and popup flag before it announces the change, so listeners find the new week in
 * place. The stage table is built once, and the stored stage is an index into it. Which window
 * shows is computed from the calendar and not stored.
 */
#include "game/meta/EndlessTreasureMgr.h"

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// Three free stages lead up to each pack, so the packs sit at indexes 3, 7, 11, 15 and 19, and two
// free stages close the list at 20 and 21. The stored stage is a position in this order: inserting
// or moving a row changes what a player in a running week gets next.
std::vector<EndlessTreasureStage> BuildStages() {
    using P = PropType;
    auto stage = [](PayProduct product) { return EndlessTreasureStage{product, {}}; };
    const PayProduct free = PayProduct::None;
    std::vector<EndlessTreasureStage> s;
    // Add returns the stage itself, so awards chain; push_back then copies the finished temporary.
    // The 900 is a timed award of 15 minutes.
    s.push_back(stage(free).Add(P::InfinityLife, 900));
    s.push_back(stage(free).Add(P::Coin, 200));
    s.push_back(stage(free).Add(P::PreProp1, 1).Add(P::PreProp2, 1));
    s.push_back(stage(PayProduct::EndlessTreasure1).Add(P::Coin, 2000).Add(P::Prop1, 1).Add(P::Prop2, 1).Add(P::Prop3, 1).Add(P::Prop4, 1));
    s.push_back(stage(free).Add(P::InfinityLife, 1800).Add(P::PreProp1, 1).Add(P::PreProp2, 1));
    s.push_back(stage(free).Add(P::Coin, 500).Add(P::Prop1, 1).Add(P::Prop2, 1));
    s.push_back(stage(free).Add(P::Prop3, 1).Add(P::Prop4, 1));
    s.push_back(stage(PayProduct::EndlessTreasure2).Add(P::Coin, 3000).Add(P::InfinityPreProp1, 1800).Add(P::InfinityPreProp2, 1800));
    s.push_back(stage(free).Add(P::InfinityLife, 3600).Add(P::PreProp1, 2).Add(P::PreProp2, 2));
    s.push_back(stage(free).Add(P::Coin, 800).Add(P::Prop1, 2));
    s.push_back(stage(free).Add(P::Prop2, 2).Add(P::Prop3, 2));
    s.push_back(stage(PayProduct::EndlessTreasure3).Add(P::Coin, 5000).Add(P::InfinityPreProp1, 3600).Add(P::InfinityPreProp2, 3600).Add(P::Prop4, 2));
    s.push_back(stage(free).Add(P::InfinityLife, 7200).Add(P::Coin, 1000));
    s.push_back(stage(free).Add(P::PreProp1, 3).Add(P::PreProp2, 3));
    s.push_back(stage(free).Add(P::Prop1, 3).Add(P::Prop2, 3).Add(P::Prop3, 3).Add(P::Prop4, 3));
    s.push_back(stage(PayProduct::EndlessTreasure4).Add(P::Coin, 10000).Add(P::InfinityPreProp1, 7200).Add(P::InfinityPreProp2, 7200));
    s.push_back(stage(free).Add(P::InfinityLife, 7200).Add(P::Coin, 1500));
    s.push_back(stage(free).Add(P::PreProp1, 4).Add(P::PreProp2, 4));
    s.push_back(stage(free).Add(P::Prop1, 4).Add(P::Prop2, 4).Add(P::Prop3, 4));
    s.push_back(stage(PayProduct::EndlessTreasure5).Add(P::Coin, 20000).Add(P::InfinityPreProp1, 7200).Add(P::InfinityPreProp2, 7200).Add(P::Prop4, 4));
    s.push_back(stage(free).Add(P::InfinityLife, 7200).Add(P::PreProp1, 5).Add(P::PreProp2, 5));
    s.push_back(stage(free).Add(P::Prop1, 5).Add(P::Prop2, 5).Add(P::Prop3, 5).Add(P::Prop4, 5));
    return s;
}

}  // namespace

const std::vector<EndlessTreasureStage>& EndlessTreasureConfig::Stages() {
    // Built on the first call and kept for the life of the program, so the pointers GetStage hands
    // out stay valid.
    static const std::vector<EndlessTreasureStage> stages = BuildStages();
    return stages;
}

UIId EndlessTreasureConfig::GetWeekWindowId() { return GetWeekWindowId(GameUtil::GetNow()); }

UIId EndlessTreasureConfig::GetWeekWindowId(engine::DateTime localNow) {
    const engine::DateTime newYear(localNow.Year(), 1, 1, 0, 0, 0, localNow.Kind());
    // With 1 January on a Thursday the base is Monday 29 December. 14 January is 16 days later, 16
    // / 7 = 2 weeks, even: EndlessTreasure2. 19 January is 21 days later, 3 weeks, odd:
    // EndlessTreasure.
    const engine::DateTime base = CommonExtensions::GetWeekDayInWeek(newYear, StartDay, 0, 0, 0);
    // The base is never after localNow, so the count is not negative; part days are dropped, so
    // the number steps up at midnight.
    const int64_t days = (localNow - base).Ticks() / engine::TimeSpan::TicksPerDay;
    const int64_t weeks = days / DurationDays;
    return weeks % 2 != 0 ? UIId::EndlessTreasure : UIId::EndlessTreasure2;
}

EndlessTreasureMgr& EndlessTreasureMgr::GetInstance() { return ServiceSlot<EndlessTreasureMgr>::Get(); }
void EndlessTreasureMgr::Install(std::unique_ptr<EndlessTreasureMgr> manager) {
    ServiceSlot<EndlessTreasureMgr>::Install(std::move(manager));
}

void EndlessTreasureMgr::Tick() {
    if (IsActive()) EndIfOver();
    else TryStartEndlessTreasure();
}

bool EndlessTreasureMgr::IsActive() { return LocalStore::GetInt(PrefKey::EndLessTreasureState) > 0; }

void EndlessTreasureMgr::TryStartEndlessTreasure() {
    const engine::DateTime now = GameUtil::GetNow();
    const engine::DateTime monday = CommonExtensions::GetWeekDayInWeek(now, EndlessTreasureConfig::StartDay, 0, 0, 0);
    const int level = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"endless_treasure", "lv"}).GetInt();
    // Nothing has been written yet, so a player below the level is simply tried again on the next
    // tick.
    if (LocalStore::GetInt(PrefKey::CurLevel) < level) return;
    TrackCollect(0, 0);
    LocalStore::SetInt(PrefKey::EndLessTreasureState, 1);
    LocalStore::SetInt(PrefKey::EndlessTreasureStage, 0);
    // Counted from the week's Monday and not from now: a start on Wednesday at 15:00 still ends
    // the coming Monday at 00:00, 4 days and 9 hours later.
    LocalStore::SetDateTime(PrefKey::EndlessTreasureEndTime, monday.AddDays(EndlessTreasureConfig::DurationDays));
    LocalStore::SetBool(PrefKey::HasPopEndless, false);
    ZEventSystem::Dispatch(ZEventType::OnRefreshEndlessTreasure, {});
}

// Expects a running week, which Tick checks first. Only the state is cleared; the stage and end
// time stay stored until the next start overwrites them.
void EndlessTreasureMgr::EndIfOver() {
    if (GameUtil::GetNow() < LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime)) return;
    LocalStore::SetInt(PrefKey::EndLessTreasureState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshEndlessTreasure, {});
}

const EndlessTreasureStage* EndlessTreasureMgr::GetStage(int index) {
    const std::vector<EndlessTreasureStage>& stages = EndlessTreasureConfig::Stages();
    // The range is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Index 21 is the last stage; 22 gives null.
    return index >= 0 && index < static_cast<int>(stages.size()) ? &stages[static_cast<std::size_t>(index)] : nullptr;
}

void EndlessTreasureMgr::ShowRemainingTime(engine::RichText* label) {
    const engine::TimeSpan left = LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime) - GameUtil::GetNow();
    GameUtil::SetCountdownText(label, static_cast<float>(left.TotalSeconds()));
}

void EndlessTreasureMgr::TrackCollect(int level, float price) {
    // The lambda holds copies of both values, so it does not depend on this call's arguments still
    // existing.
    SDKInterface::GetInstance().TrackTA("endless_treasure", [level, price](TaProperties& properties) {
        properties.emplace_back("collect_level", engine::Value(level));
        properties.emplace_back("collect_price", engine::Value(price));
    });
}

}  // namespace game
