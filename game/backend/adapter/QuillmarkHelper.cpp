// QuillmarkHelper: the instance, the environments, the service hooks, the saves with their
// pending counters and the events of the mail and leaderboard side.
#include "game/backend/adapter/QuillmarkHelper.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/core/DateTime.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventSystem.h"
#include "game/data/DevSwitches.h"
#include "game/data/LocalStore.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

std::unique_ptr<QuillmarkHelper>& Slot() {
    static std::unique_ptr<QuillmarkHelper> instance;
    return instance;
}

// The counters the backend adds up, with the local-store keys that hold what is not confirmed.
struct CounterKey {
    const char* Field;
    PrefKey Key;
};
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

QuillmarkHelper* QuillmarkHelper::ExistingInstance() { return Slot().get(); }

void QuillmarkHelper::DestroyInstance() { Slot().reset(); }

// ---- Environments ----

const std::vector<std::optional<QuillmarkHelper::InitData>>& QuillmarkHelper::Environments() {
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
    if (level == LogType::Warning) GameLog::LogWarning(line);
    else if (level == LogType::Log) GameLog::Log(line);
    else GameLog::LogError(line);
}

bool QuillmarkHelper::enableSaveData() { return !DevSwitches::DisableSaveData(); }

bool QuillmarkHelper::enableTimeValid() { return !DevSwitches::DisableValidTime(); }

// ---- Saves and the pending counters ----

void QuillmarkHelper::SaveData(const SaveFields& fields) { Save(fields, false); }

void QuillmarkHelper::SaveDataWithCallback(const SaveFields& fields) { Save(fields, true); }

void QuillmarkHelper::Save(const SaveFields& fields, bool useCallback) {
    if (!enableSaveData()) return;
    SaveFields others;
    for (const IDataField& field : fields) {
        const auto* count = std::get_if<IntDataField>(&field);
        if (count && FindCounter(count->Key)) SaveCounter(count->Key, count->Value);
        else others.push_back(field);
    }
    if (others.empty() && !fields.empty()) return;  // it carried counters only
    if (useCallback) QuillmarkBase::SaveDataWithCallback(others);
    else QuillmarkBase::SaveData(others);
}

void QuillmarkHelper::SaveCounter(const std::string& key, int value) {
    if (!enableSaveData()) return;
    PendingCounter& counter = counters_[key];
    if (counter.InFlight) {
        counter.Held = true;
        return;
    }
    if (value <= 0) return;  // nothing to confirm
    counter.InFlight = true;
    counter.Sent = value;
    QuillmarkBase::SaveDataWithCallback({IntDataField(key, value)});
}

void QuillmarkHelper::onSaveDataOver(const std::string& fieldName, bool success) {
    const CounterKey* key = FindCounter(fieldName);
    auto it = counters_.find(fieldName);
    if (!key || it == counters_.end() || !it->second.InFlight) return;
    PendingCounter& counter = it->second;
    counter.InFlight = false;
    if (success) LocalStore::SetInt(key->Key, std::max(0, LocalStore::GetInt(key->Key) - counter.Sent));
    if (counter.Held) {
        counter.Held = false;
        SaveCounter(fieldName, LocalStore::GetInt(key->Key));
    }
}

// ---- Mail ----

int QuillmarkHelper::GetEmailCount(EmailType type) { return static_cast<int>(GetEmailListByType(type).size()); }

void QuillmarkHelper::onQueryEmailOver(bool success) {
    if (success) ZEventSystem::Dispatch(ZEventType::OnRefreshFreeLife, {});
}

void QuillmarkHelper::onCompleteEmailOver() { ZEventSystem::Dispatch(ZEventType::OnRefreshFreeLife, {}); }

// ---- Leaderboard, cycle and group results ----

void QuillmarkHelper::onQueryRankOver(bool) { ZEventSystem::Dispatch(ZEventType::OnRankDataResponse, {}); }

void QuillmarkHelper::onQueryCycleRankOver(bool) { ZEventSystem::Dispatch(ZEventType::OnCycleRankDataResponse, {}); }

void QuillmarkHelper::onQueryGroupOver(int category, bool success) {
    ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {engine::Value(category), engine::Value(success)});
}

}  // namespace game
