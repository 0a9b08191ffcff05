/*
 * Runs a monthly ticket track whose state is in the local store; the object itself holds just the
 * stage table. TryStartSeason resets the stored values, AddCollect turns tickets into stages and
 * then into bank tickets, and CloseSeason sets the state back to 0 and returns what is still owed.
 * SeasonStage is the stage in progress, so the stages below it are reached: it starts at 1 and
 * equals the stage count once the track is full. Claims and the pass flag stay until the next
 * start, because CloseSeason pays from them.
 */
#include "game/meta/SeasonPassMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/LifePrivilege.h"
#include "game/meta/PurchaseGrants.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

using P = PropType;

SeasonAward Prop(P type, int count) { return SeasonAward::Prop(type, count); }
SeasonAward Box(int level, std::vector<PropConfig> contents) { return SeasonAward::Box(level, std::move(contents)); }

// Need is the cost of that stage alone, not a running total; the rows add up to 240 tickets, and
// what comes after goes to the bank. A row's position is the stage number used in the stored
// progress and claims, so inserting or moving a row changes what saved values mean.
SeasonConfig BuildConfig() {
    SeasonConfig config;
    // Stage 0 costs nothing, so it is reached as soon as a season starts. Its paid award is a
    // default SeasonAward, which is of the Privilege type and holds no items.
    config.Stages = {
        {0, Prop(P::PreProp1, 1), SeasonAward{}},
        {1, Prop(P::Prop2, 1), Prop(P::InfinityLife, 1800)},
        {2, Prop(P::Prop4, 1), Prop(P::Prop3, 1)},
        {3, Prop(P::InfinityPreProp1, 900), Prop(P::Prop4, 1)},
        {5, Prop(P::Prop3, 1), Prop(P::Prop1, 1)},
        {6, Prop(P::Coin, 100), Prop(P::Coin, 200)},
        {6, Prop(P::Prop2, 1), Prop(P::PreProp1, 2)},
        {6, Prop(P::PreProp1, 1), Prop(P::InfinityPreProp2, 900)},
        {6, Prop(P::InfinityLife, 900), Prop(P::Prop2, 2)},
        {6, Prop(P::Prop4, 1), Prop(P::PreProp2, 2)},
        {6, Box(1, {{P::Prop2, 1}, {P::Prop1, 1}, {P::Prop3, 1}}),
         Box(4, {{P::Coin, 200}, {P::InfinityPreProp1, 900}, {P::InfinityPreProp2, 900}, {P::Prop1, 1}, {P::InfinityLife, 900}})},
        {8, Prop(P::PreProp1, 1), Prop(P::Prop4, 1)},
        {8, Prop(P::InfinityPreProp2, 900), Prop(P::InfinityPreProp1, 1800)},
        {8, Prop(P::Prop2, 1), Prop(P::InfinityPreProp2, 1800)},
        {8, Prop(P::PreProp1, 1), Prop(P::Prop2, 2)},
        {8, Prop(P::Coin, 200), Prop(P::Coin, 500)},
        {8, Prop(P::Prop3, 1), Prop(P::Prop3, 2)},
        {8, Prop(P::PreProp2, 1), Prop(P::InfinityLife, 1800)},
        {8, Prop(P::InfinityPreProp1, 900), Prop(P::PreProp1, 2)},
        {8, Prop(P::Prop2, 1), Prop(P::Prop4, 2)},
        {8, Box(1, {{P::Prop1, 1}, {P::Prop3, 1}, {P::Prop4, 1}}),
         Box(5, {{P::Coin, 500}, {P::InfinityPreProp1, 1800}, {P::InfinityPreProp2, 1800}, {P::Prop1, 1}, {P::Prop4, 1},
                 {P::InfinityLife, 1800}})},
        {10, Prop(P::PreProp1, 1), Prop(P::PreProp2, 2)},
        {10, Prop(P::InfinityLife, 1800), Prop(P::Prop2, 2)},
        {10, Prop(P::PreProp1, 1), Prop(P::PreProp1, 2)},
        {10, Prop(P::Prop2, 1), Prop(P::InfinityLife, 1800)},
        {10, Prop(P::Coin, 500), Prop(P::Coin, 1000)},
        {12, Prop(P::Prop3, 1), Prop(P::Prop2, 3)},
        {12, Prop(P::InfinityPreProp1, 1800), Prop(P::InfinityLife, 3600)},
        {12, Prop(P::Prop4, 1), Prop(P::Prop3, 3)},
        {12, Prop(P::Prop1, 1), Prop(P::Prop4, 3)},
        {15, Box(1, {{P::Prop2, 1}, {P::Prop1, 1}, {P::Prop3, 1}, {P::Prop4, 1}}),
         Box(6, {{P::Coin, 1000}, {P::InfinityPreProp1, 3600}, {P::InfinityPreProp2, 3600}, {P::Prop1, 1}, {P::Prop2, 1},
                 {P::Prop3, 1}, {P::Prop4, 1}, {P::InfinityLife, 3600}})},
    };
    return config;
}

void Dispatch(ZEventType id) { ZEventSystem::Dispatch(id, {}); }

}  // namespace

// A privilege gives an empty list, so CloseSeason can append any row without a special case.
std::vector<PropConfig> SeasonAward::GetAwards() const {
    switch (AwardType) {
        case SeasonAwardType::Box: return BoxAwards;
        case SeasonAwardType::Prop: return {PropConfig(AwardPropType, Count)};
        case SeasonAwardType::Privilege: break;
    }
    return {};
}

SeasonPassMgr::SeasonPassMgr() : config_(BuildConfig()) {}

SeasonPassMgr& SeasonPassMgr::GetInstance() { return ServiceSlot<SeasonPassMgr>::Get(); }
void SeasonPassMgr::Install(std::unique_ptr<SeasonPassMgr> manager) { ServiceSlot<SeasonPassMgr>::Install(std::move(manager)); }

bool SeasonPassMgr::IsSeasonActive() { return LocalStore::GetInt(PrefKey::SeasonState) > 0; }

// Looks at the stored end time alone and not at SeasonState.
bool SeasonPassMgr::HasTimeLeft() { return GetRemainingTime() > engine::TimeSpan::Zero(); }

engine::TimeSpan SeasonPassMgr::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::SeasonEndTime) - engine::DateTime::UtcNow();
}

void SeasonPassMgr::ShowRemainingTime(engine::RichText* label) {
    const double seconds = GetRemainingTime().TotalSeconds();
    if (seconds > 0)
        GameUtil::SetCountdownText(label, static_cast<float>(seconds));
    else
        LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc");
}

// The lower bound is 1 because stage 0 is free. With 31 stages a stored 0 reads as 1 and a stored
// 40 as 31; the result may equal the stage count, so callers check it before they index Stages
// with it.
int SeasonPassMgr::ReadStage() const {
    const int stored = LocalStore::GetInt(PrefKey::SeasonStage);
    const int stage = std::clamp(stored, 1, StageCount());
    // Outside a season the stage is whatever the last one left (0 before the first).
    if (stage != stored && LocalStore::GetInt(PrefKey::SeasonState) > 0)
        engine::Log::Warning(FormatComposite("Season: stored stage {0} is outside 1..{1}; read as {2}", stored, StageCount(), stage));
    return stage;
}

int SeasonPassMgr::ReadCount(PrefKey key) {
    const int stored = LocalStore::GetInt(key);
    if (stored >= 0) return stored;
    if (LocalStore::GetInt(PrefKey::SeasonState) > 0)
        engine::Log::Warning(FormatComposite("Season: stored {0} is {1}; read as 0", std::string(EnumName(key)), stored));
    return 0;
}

// The level tells the kinds of report apart: 0 for a season's start, the stage number for a
// completed stage, 100 plus the full bank steps for the bank, and 999 for the close. The pass flag
// is read here, so it must be up to date before the call.
void SeasonPassMgr::TrackProgress(int level) {
    const bool free = !LocalStore::GetBool(PrefKey::SeasonPassState);
    SDKInterface::GetInstance().TrackTA("match_pass", [level, free](TaProperties& p) {
        p.emplace_back("collect_level", level);
        p.emplace_back("is_free", free);
    });
}

void SeasonPassMgr::TryStartSeason() {
    if (IsSeasonActive()) return;
    const int level = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"match_pass", "lv"}).GetInt();
    if (LocalStore::GetInt(PrefKey::CurLevel) < level) return;
    LocalStore::SetInt(PrefKey::SeasonState, 1);
    LocalStore::SetInt(PrefKey::SeasonStage, 1);
    // The shown values start equal to the real ones, so a new season has no stage-up waiting to be
    // animated.
    LocalStore::SetInt(PrefKey::SeasonShowStage, 1);
    PlayerData::ClearSeasonClaims();
    LocalStore::SetBool(PrefKey::SeasonPassState, false);
    LocalStore::SetBool(PrefKey::SeasonPopState, false);
    for (PrefKey key : {PrefKey::SeasonCollect, PrefKey::SeasonShowCollect, PrefKey::SeasonCollectExtra,
                        PrefKey::SeasonShowExtraCollect, PrefKey::SeasonCollectTmp})
        LocalStore::SetInt(key, 0);
    // The end follows the calendar, not the start: a player who reaches the level on the 20th gets
    // a season that ends on the 1st. It is stored before the event, so that listeners read the new
    // end.
    LocalStore::SetDateTime(PrefKey::SeasonEndTime, GetCurrentSeasonEndTime());
    Dispatch(ZEventType::OnRefreshSeason);
    TrackProgress(0);
}

// The end time is not checked here: tickets that arrive after it still count until CloseSeason
// clears the state.
void SeasonPassMgr::AddCollect(int count) {
    if (!IsSeasonActive()) return;
    const int stages = StageCount();
    int stage = ReadStage();
    int collect = ReadCount(PrefKey::SeasonCollect);
    // One call can complete several stages. With 4 tickets at stage 1 and nothing collected, 1
    // completes stage 1, 2 complete stage 2, and the last leaves stage 3 at 1 of 3.
    while (stage < stages) {
        const int need = config_.Stages[static_cast<std::size_t>(stage)].Need;
        // Bounded below by 0, so a negative count, or a stored collect above the need, never takes
        // tickets away.
        const int moved = std::max(0, std::min(count, need - collect));
        collect += moved;
        count -= moved;
        if (collect >= need) {
            TrackProgress(stage);
            ++stage;
            collect = 0;
        }
        if (count <= 0) break;
    }
    LocalStore::SetInt(PrefKey::SeasonStage, stage);
    LocalStore::SetInt(PrefKey::SeasonCollect, collect);
    // Reached both when the track was already full and when this call filled it; the tickets left
    // over from the last stage go to the bank.
    if (stage >= stages) {
        const int bank = ReadCount(PrefKey::SeasonCollectExtra) + std::max(0, count);
        LocalStore::SetInt(PrefKey::SeasonCollectExtra, bank);
        // A bank of 25 reports 102.
        TrackProgress(bank / TicketsPerBankStep + 100);
    }
}

float SeasonPassMgr::GetStageProgress() {
    const int stage = ReadStage();
    const int bank = ReadCount(PrefKey::SeasonCollectExtra);
    const int shownStage = LocalStore::GetInt(PrefKey::SeasonShowStage);
    const int shownBank = ReadCount(PrefKey::SeasonShowExtraCollect);
    // Stages and full bank steps are added up, so one comparison covers both: at shown stage 31, a
    // shown bank of 9 against a real 12 gives 31 < 32, and the bar stays full until the shown
    // values catch up.
    if (shownStage + shownBank / TicketsPerBankStep < stage + bank / TicketsPerBankStep) return 1;
    if (stage >= StageCount()) return static_cast<float>(bank % TicketsPerBankStep) / TicketsPerBankStep;
    const int need = config_.Stages[static_cast<std::size_t>(stage)].Need;
    if (need == 0) return 1;
    return static_cast<float>(ReadCount(PrefKey::SeasonCollect)) / static_cast<float>(need);
}

// Each bank is divided before subtracting, to count the step borders crossed: from 19 to 21 is one
// step, although just two tickets came in.
int SeasonPassMgr::GetUnshownBankSteps() {
    return ReadCount(PrefKey::SeasonCollectExtra) / TicketsPerBankStep -
           ReadCount(PrefKey::SeasonShowExtraCollect) / TicketsPerBankStep;
}

// At the start of a season this is 1, the free award of stage 0. Buying the pass adds the paid
// awards of the stages already reached.
int SeasonPassMgr::GetClaimableCount() {
    const bool pass = LocalStore::GetBool(PrefKey::SeasonPassState);
    const int reached = ReadStage();
    int count = 0;
    for (int stage = 0; stage < reached; ++stage) {
        count += PlayerData::IsSeasonAwardClaimed(stage, true) ? 0 : 1;
        if (pass) count += PlayerData::IsSeasonAwardClaimed(stage, false) ? 0 : 1;
    }
    return count;
}

// The stored values are written before the events go out, so listeners see the pass as active.
void SeasonPassMgr::ActivatePass() {
    LocalStore::SetBool(PrefKey::SeasonPassState, true);
    // The season's end is a UTC clock value; the privileges count on the local clock.
    const engine::DateTime end =
        engine::DateTime(LocalStore::GetDateTime(PrefKey::SeasonEndTime).Ticks(), engine::DateTimeKind::Utc).ToLocalTime();
    LifePrivilege::GetInstance().ExtendTo(end);
    GoldPortraitPrivilege::GetInstance().ExtendTo(end);
    // Stage 0's paid award is the privilege, which the calls above have just granted; marking it
    // claimed keeps it out of GetClaimableCount.
    PlayerData::SetSeasonAwardClaimed(0, false);
    Dispatch(ZEventType::OnBuySeasonPass);
    Dispatch(ZEventType::OnRefreshSeason);
    Dispatch(ZEventType::OnRefreshMain);
}

// The minimum of 1 keeps stage 0, whose need is 0, from showing as a count out of zero.
int SeasonPassMgr::StageNeed(int stage) const {
    return stage >= 0 && stage < StageCount() ? std::max(config_.Stages[static_cast<std::size_t>(stage)].Need, 1) : 1;
}

// Reads the stored values directly, without the clamping of ReadStage and ReadCount. Stage 4 with
// 2 tickets gives "4" and "2/5"; stage 31 with a bank of 25 gives "31" and "5/10".
std::pair<std::string, std::string> SeasonPassMgr::StageProgressTexts() const {
    const int stage = LocalStore::GetInt(PrefKey::SeasonStage);
    if (stage < StageCount())
        return {std::to_string(stage),
                std::to_string(LocalStore::GetInt(PrefKey::SeasonCollect)) + "/" + std::to_string(StageNeed(stage))};
    const int bank = LocalStore::GetInt(PrefKey::SeasonCollectExtra);
    return {std::to_string(stage), std::to_string(bank % TicketsPerBankStep) + "/" + std::to_string(TicketsPerBankStep)};
}

void SeasonPassMgr::InstallPurchaseStep() {
    // The manager is looked up when a grant happens, not when the step is set, so a manager
    // installed later is the one that gets the pass.
    PurchaseGrants::SetSellerStep(PassSeller, [](const PurchaseGrantRecord&) { GetInstance().ActivatePass(); });
}

std::optional<std::vector<PropConfig>> SeasonPassMgr::CloseSeason() {
    if (engine::DateTime::UtcNow() < LocalStore::GetDateTime(PrefKey::SeasonEndTime)) return std::nullopt;
    // From here on ReadStage and ReadCount clamp without logging, since they warn only while the
    // state is above 0.
    LocalStore::SetInt(PrefKey::SeasonState, 0);
    Dispatch(ZEventType::OnRefreshSeason);
    TrackProgress(999);

    const bool pass = LocalStore::GetBool(PrefKey::SeasonPassState);
    std::vector<PropConfig> awards;
    const auto append = [&awards](const SeasonAward& award) {
        for (const PropConfig& item : award.GetAwards()) awards.push_back(item);
    };
    const int reached = ReadStage();
    for (int stage = 0; stage < reached; ++stage) {
        const SeasonStageConfig& row = config_.Stages[static_cast<std::size_t>(stage)];
        if (!PlayerData::IsSeasonAwardClaimed(stage, true)) append(row.FreeAward);
        if (pass && !PlayerData::IsSeasonAwardClaimed(stage, false)) append(row.PayAward);
    }
    const int bank = ReadCount(PrefKey::SeasonCollectExtra);
    // The division comes first, so an unfinished step pays nothing: 25 tickets give 200 coins. The
    // cap is reached at 500 tickets.
    if (pass && bank > 0)
        awards.emplace_back(PropType::Coin, std::min(bank / TicketsPerBankStep * CoinsPerBankStep, BankCoinCap));

    // Equal kinds merge into their first entry.
    for (std::size_t i = awards.size(); i-- > 1;) {
        // Going backwards, an entry is added to the nearest earlier one of its kind and erased,
        // which leaves the indexes still to visit unchanged. Coins of 100, 200 and 500 become 100
        // and 700, then 800.
        for (std::size_t j = i; j-- > 0;) {
            if (awards[j].Type != awards[i].Type) continue;
            awards[j].Count += awards[i].Count;
            awards.erase(awards.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    std::stable_sort(awards.begin(), awards.end(), [](const PropConfig& a, const PropConfig& b) {
        return static_cast<int>(a.Type) < static_cast<int>(b.Type);
    });
    return awards;
}

}  // namespace game
