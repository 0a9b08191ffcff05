// QuillmarkHelper: the instance, the environments, the service hooks, the saves with their
// pending counters and the events of the mail and leaderboard side.
#include "game/backend/adapter/QuillmarkHelper.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventSystem.h"
#include "game/data/DevSwitches.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// The single owner of the instance, built on first use, so it exists whichever code asks for it
// first.
std::unique_ptr<QuillmarkHelper>& Slot() {
    static std::unique_ptr<QuillmarkHelper> instance;
    return instance;
}

// The counters the backend adds up, with the local-store keys that hold what is not confirmed.
struct CounterKey {
    const char* Field;
    PrefKey Key;
};
// Field is the name used in saves and in onSaveDataOver, Key the local amount still to be
// confirmed. A row added here sends that field through SaveCounter instead of the plain save.
constexpr std::array<CounterKey, 3> PendingCounters = {{{"BattleCnt", PrefKey::BattleCnt},
                                                        {"TeamTreasureCnt", PrefKey::TeamTreasureCnt},
                                                        {"CRScore", PrefKey::CRScore}}};

const CounterKey* FindCounter(std::string_view field) {
    for (const CounterKey& counter : PendingCounters)
        if (field == counter.Field) return &counter;
    return nullptr;
}

}  // namespace

// ---- The instance ----

QuillmarkHelper& QuillmarkHelper::GetInstance() {
    std::unique_ptr<QuillmarkHelper>& slot = Slot();
    if (!slot) {
        // Stored before Init, so hooks that Init calls may already reach the instance.
        slot = std::make_unique<QuillmarkHelper>();
        detail::RememberSingletonReset([] { Slot().reset(); });
        slot->Init();
        UpdateDispatcher::Register(slot.get(), UpdateDispatcher::DefaultPriority);
    }
    return *slot;
}

// Creates nothing, unlike GetInstance: null before the first use and again after DestroyInstance.
// For code that must not bring the helper to life.
QuillmarkHelper* QuillmarkHelper::ExistingInstance() { return Slot().get(); }

void QuillmarkHelper::DestroyInstance() { Slot().reset(); }

// ---- Environments ----

const std::vector<std::optional<QuillmarkHelper::InitData>>& QuillmarkHelper::Environments() {
    // The position in this table is the developer's server index, so the order matters. Entry 0 is
    // empty and thus gives the same answer as an index outside the table.
    static const std::vector<std::optional<InitData>> table = [] {
        const std::optional<BackendEndpoint> production = BackendEndpoint::Parse(QuillmarkConfig::HostName);
        return std::vector<std::optional<InitData>>{
            std::nullopt,
            InitData{"正式服", production ? production->Host : std::string(), QuillmarkConfig::Port, false},
            InitData{"外网测试服", std::string(QuillmarkConfig::TestHostName), QuillmarkConfig::TestPort, true},
            InitData{"内网测试服1", std::string(QuillmarkConfig::LanHostName1), QuillmarkConfig::TestPort, true},
            InitData{"内网测试服2", std::string(QuillmarkConfig::LanHostName2), QuillmarkConfig::TestPort, true}};
    }();
    return table;
}

std::optional<QuillmarkHelper::InitData> QuillmarkHelper::Environment(int index) {
    const auto& table = Environments();
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(index)];
}

// ---- Service side ----

bool QuillmarkHelper::enableLog() { return GameLog::Enabled(); }

std::optional<QuillmarkHelper::InitData> QuillmarkHelper::getInitData() {
    // Switching the backend is a developer's back door: a release build always uses its own.
    const std::optional<int> index = DevSwitches::ServerIndex();
    if (!index) return std::nullopt;
    return Environment(*index);
}

std::string QuillmarkHelper::getCountryCode() {
    std::string country = NativeSdkBridge::GetCountry();
    return country.empty() ? "unknown" : country;
}

std::string QuillmarkHelper::getVersionName() { return NativeSdkBridge::GetAppVersionName(); }

std::string QuillmarkHelper::getDeviceId() { return NativeSdkBridge::GetUniqueId(); }

// This build has no social login: both ids are empty.
std::string QuillmarkHelper::getFacebookId() { return {}; }
std::string QuillmarkHelper::getAppleId() { return {}; }

std::string QuillmarkHelper::getName() { return LocalStore::GetString(PrefKey::Name); }

engine::DateTime QuillmarkHelper::getNow() { return engine::DateTime::Now(); }

engine::DateTime QuillmarkHelper::getUtcNow() { return engine::DateTime::UtcNow(); }

void QuillmarkHelper::showWaiting(bool show) {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(show, true);
}

void QuillmarkHelper::excuteCoroutine(engine::Coroutine task) {
    Pool<CoroutineRunner>::Get()->Run(std::move(task), false);
}

void QuillmarkHelper::log(LogType level, const std::string& text) {
    const std::string line = "[QuillmarkHelper]" + text;
    // Any level other than Warning and Log ends up as an error.
    if (level == LogType::Warning) GameLog::LogWarning(line);
    else if (level == LogType::Log) GameLog::Log(line);
    else GameLog::LogError(line);
}

bool QuillmarkHelper::enableSaveData() { return !DevSwitches::DisableSaveData(); }

bool QuillmarkHelper::enableTimeValid() { return !DevSwitches::DisableValidTime(); }

// ---- Saves and the pending counters ----

void QuillmarkHelper::SaveData(const SaveFields& fields) { Save(fields, false); }

void QuillmarkHelper::SaveDataWithCallback(const SaveFields& fields) { Save(fields, true); }

// Splits a save in two: counters go out one by one through SaveCounter, the other fields together
// through the base class. A field is a counter only if it is an int field with a name in
// PendingCounters.
void QuillmarkHelper::Save(const SaveFields& fields, bool useCallback) {
    if (!enableSaveData()) return;
    SaveFields others;
    for (const IDataField& field : fields) {
        const auto* count = std::get_if<IntDataField>(&field);
        if (count && FindCounter(count->Key)) SaveCounter(count->Key, count->Value);
        else others.push_back(field);
    }
    // A request that was empty from the start still reaches the base class; one emptied by taking
    // out its counters has nothing left to send.
    if (others.empty() && !fields.empty()) return;  // it carried counters only
    if (useCallback) QuillmarkBase::SaveDataWithCallback(others);
    else QuillmarkBase::SaveData(others);
}

namespace {

// The counter save that was sent and not confirmed, kept across runs: its mark and amount. A
// resend carries both unchanged, so that the backend can tell it from a new one.
std::string PendingSaveKey(std::string_view field) { return "Quillmark_PendingSave_" + std::string(field); }

std::pair<std::int64_t, int> PendingSave(std::string_view field) {
    std::int64_t seq = 0;
    int sent = 0;
    // The text is mark and amount, so "12:7" gives {12, 7}. Unless both numbers are read, as with
    // the text cleared after a confirmed save, the result is {0, 0}, which SaveCounter takes as
    // nothing pending.
    if (std::sscanf(LocalStore::GetRawString(PendingSaveKey(field)).c_str(), "%" SCNd64 ":%d", &seq, &sent) != 2) return {};
    return {seq, sent};
}

// Each new mark is one above the stored one and is stored before it is used, so it is not handed
// out twice. Without a stored number the first is 1, which keeps valid marks above 0, as
// SaveCounter's test expects.
std::int64_t NextSaveSeq() {
    std::int64_t last = 0;
    std::sscanf(LocalStore::GetRawString("Quillmark_SaveSeq").c_str(), "%" SCNd64, &last);
    LocalStore::SetRawString("Quillmark_SaveSeq", std::to_string(last + 1));
    return last + 1;
}

}  // namespace

void QuillmarkHelper::SaveCounter(const std::string& key, int value) {
    if (!enableSaveData()) return;
    PendingCounter& counter = counters_[key];
    // One save per counter is out at a time. The value passed meanwhile is not kept:
    // onSaveDataOver reads the count afresh when the running save ends.
    if (counter.InFlight) {
        counter.Held = true;
        return;
    }
    // Say 7 went out under mark 12 and was not confirmed. If the count is now 10, 7 goes again
    // under 12, and the remaining 3 follow once it is confirmed. If the count is 4, the old save
    // is given up and 4 goes out under a new mark.
    auto [seq, sent] = PendingSave(key);
    // An unconfirmed save goes again as it was; what was counted since follows once it is
    // confirmed. A count below it was reset meanwhile (a new cycle): the old save is given up.
    if (seq <= 0 || sent <= 0 || sent > value) {
        if (value <= 0) {
            // Clears a given-up save too; left in place, it would be taken up again as soon as the
            // count had grown to its amount.
            LocalStore::SetRawString(PendingSaveKey(key), "");
            return;  // nothing to confirm
        }
        seq = NextSaveSeq();
        sent = value;
        LocalStore::SetRawString(PendingSaveKey(key), std::to_string(seq) + ":" + std::to_string(sent));
    }
    // Set before the call, since onSaveDataOver ignores a counter that is not in flight and
    // subtracts Sent; a result reported during the call would otherwise be lost.
    counter.InFlight = true;
    counter.Sent = sent;
    QuillmarkBase::SaveMarkedDataWithCallback({IntDataField(key, sent)}, seq);
}

bool QuillmarkHelper::onSync(LoginType, const QuillmarkDefine::UserInfo& info) {
    const QuillmarkData& cloud = info.userData;
    // Restores only onto fresh progress. Local level 1 with 30 in the cloud is restored; local
    // level 2 keeps its own data, even though it is behind. The return value tells whether
    // anything was taken over.
    if (LocalStore::GetInt(PrefKey::CurLevel) > 1 || cloud.CurLevel <= 1) return false;
    const std::pair<PrefKey, int> values[] = {
        {PrefKey::CurLevel, cloud.CurLevel},
        {PrefKey::TotalStar, cloud.Star},
        {PrefKey::CurStar, cloud.BoxStar},
        {PlayerData::GetPropKey(PropType::Coin), cloud.Coin},
        {PlayerData::GetPropKey(PropType::PreProp1), cloud.PreProp1},
        {PlayerData::GetPropKey(PropType::PreProp2), cloud.PreProp2},
        {PlayerData::GetPropKey(PropType::Prop1), cloud.Prop1},
        {PlayerData::GetPropKey(PropType::Prop2), cloud.Prop2},
        {PlayerData::GetPropKey(PropType::Prop3), cloud.Prop3},
        {PlayerData::GetPropKey(PropType::Prop4), cloud.Prop4},
        {PrefKey::LvChestClaimLv, cloud.LvChestClaim},
        {PrefKey::CrownLv, cloud.CrownLv},
        {PrefKey::RoundCompCnt, cloud.RoundCompCnt},
        {PrefKey::PortraitId, cloud.PortraitId},
    };
    // Entries whose key is None have no place in the store and are skipped; negative amounts from
    // the backend are stored as 0.
    for (const auto& [key, value] : values)
        if (key != PrefKey::None) LocalStore::SetInt(key, std::max(0, value));
    if (!cloud.Name.empty()) LocalStore::SetString(PrefKey::Name, cloud.Name);
    LocalStore::Save();
    engine::Log::Info(fmt::format("backend: the local progress was new; restored level {} from the backend", cloud.CurLevel));
    return true;
}

void QuillmarkHelper::onSaveDataOver(const std::string& fieldName, bool success) {
    const CounterKey* key = FindCounter(fieldName);
    auto it = counters_.find(fieldName);
    // Results of other fields, and of a counter with nothing in flight, end here without touching
    // the counts.
    if (!key || it == counters_.end() || !it->second.InFlight) return;
    PendingCounter& counter = it->second;
    // Both flags must be cleared before the SaveCounter call at the end, which would otherwise
    // just set Held again and send nothing.
    counter.InFlight = false;
    const bool held = counter.Held;
    counter.Held = false;
    if (success) {
        // Takes off only what was sent, so counts added meanwhile remain: 10 now with 7 sent
        // leaves 3. After a failure neither the count nor the pending mark changes, so the next
        // save can repeat it.
        LocalStore::SetInt(key->Key, std::max(0, LocalStore::GetInt(key->Key) - counter.Sent));
        LocalStore::SetRawString(PendingSaveKey(fieldName), "");
    }
    // What was counted while this save was out goes next; after a failure only when asked for.
    const int left = LocalStore::GetInt(key->Key);
    if (held || (success && left > 0)) SaveCounter(fieldName, left);
}

// ---- Mail ----

int QuillmarkHelper::GetEmailCount(EmailType type) { return static_cast<int>(GetEmailListByType(type).size()); }

void QuillmarkHelper::onQueryEmailOver(bool success) {
    // A failed query sends no event, as it brought no mails to show.
    if (success) ZEventSystem::Dispatch(ZEventType::OnRefreshFreeLife, {});
}

void QuillmarkHelper::onCompleteEmailOver() { ZEventSystem::Dispatch(ZEventType::OnRefreshFreeLife, {}); }

// ---- Leaderboard, cycle and group results ----

void QuillmarkHelper::onQueryRankOver(bool) { ZEventSystem::Dispatch(ZEventType::OnRankDataResponse, {}); }

void QuillmarkHelper::onQueryCycleRankOver(bool) { ZEventSystem::Dispatch(ZEventType::OnCycleRankDataResponse, {}); }

void QuillmarkHelper::onQueryGroupOver(int category, bool success) {
    // Listeners get the values by position: the category first, then the success flag.
    ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {engine::Value(category), engine::Value(success)});
}

}  // namespace game
