#include "game/boot/GameBackend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/UpdateDispatcher.h"
#include "game/data/BackendSession.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/NativeSdkBridge.h"
#include "server/LocalServer.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

class GameAdapter final : public QuillmarkBase {
public:
    bool enableLog() override { return GameLog::Enabled(); }
    std::optional<Define::InitData> getInitData() override { return std::nullopt; }
    std::string getCountryCode() override {
        std::string country = NativeSdkBridge::GetCountry();
        return country.empty() ? "unknown" : country;
    }
    std::string getVersionName() override { return NativeSdkBridge::GetAppVersionName(); }
    std::string getDeviceId() override { return NativeSdkBridge::GetUniqueId(); }
    std::string getFacebookId() override { return {}; }
    std::string getAppleId() override { return {}; }
    std::string getName() override { return LocalStore::GetString(PrefKey::Name); }
    engine::DateTime getNow() override { return engine::DateTime::Now(); }
    engine::DateTime getUtcNow() override { return engine::DateTime::UtcNow(); }
    QuillmarkMsgParam getTeamChatParam() override { return {}; }
    QuillmarkMsgParam getTeamHelpParam() override { return {}; }
    QuillmarkMsgParam getTeamWelfareParam(const std::string&) override { return {}; }
    void showWaiting(bool) override {}
    void excuteCoroutine(engine::Coroutine task) override { Pool<CoroutineRunner>::Get()->Run(std::move(task), false); }
    void log(LogType level, const std::string& text) override {
        const std::string line = "[Backend]" + text;
        if (level == LogType::Warning) GameLog::LogWarning(line);
        else if (level == LogType::Log) GameLog::Log(line);
        else GameLog::LogError(line);
    }
    bool enableSaveData() override { return !LocalStore::GetBool(PrefKey::DisableSaveData); }
    bool enableTimeValid() override { return !LocalStore::GetBool(PrefKey::DisableValidTime); }
    // The saved data a login returns is not restored into the game.
    bool onSync(LoginType, const Define::UserInfo&) override { return true; }
    void onLoginOver(bool) override {}
    void onSaveDataOver(const std::string&, bool) override {}
    void onQueryRankOver(bool) override {}
    void onQueryCycleRankOver(bool) override {}
    void onQueryGroupOver(int, bool) override {}
    void onSetLocalRankData(QuillmarkData*) override {}
    void onSetLocalDataOfGroup(int, QuillmarkData*) override {}
    void onSetLocalDataOfTeamBattle(Define::TeamBattleInfo*) override {}
    void onSetLocalDataOfTeamTreasure(Define::TeamTreasureInfo*) override {}
    void onSetCycleRankLocalData(QuillmarkData*) override {}
    void reSortRank(std::vector<Define::RankField>&) override {}
    void reSortGroup(int, std::vector<Define::RankField>*) override {}
    void reSortTeamGroup(std::vector<Define::TeamRankField>&) override {}
    void reSortTeamBattleTeam(std::vector<Define::TeamBattleTeamData>&) override {}
    void reSortTeamBattleMember(std::vector<Define::TeamBattleMemberData>&) override {}
    void reSortTeamTreasureMember(std::vector<Define::TeamTreasureMemberData>&) override {}
    void onSetFakeData(QuillmarkData*) override {}
    void onSetFakeDataOfGroup(int, QuillmarkData*) override {}
    void onJoinTeamFull() override {}
    void onCreateTeamOver(bool) override {}
    void onJoinTeamOver(bool) override {}
    void onEditTeamOver(bool) override {}
    void onAddTeamAdminOver(bool) override {}
    void onRemoveTeamAdminOver(bool) override {}
    void onLoseTeam() override {}
    void onQueryTeamInfoOver(bool) override {}
    void onQueryTeamOver(bool) override {}
    void onSearchTeamOver(bool) override {}
    void onLeaveTeamOver(bool) override {}
    void onKickMemberOver(bool) override {}
    void onQueryTeamMsgOver(bool, bool) override {}
    void onTeamChatOver() override {}
    void onTeamChatResult(bool) override {}
    void onRequestTeamHelpOver() override {}
    void onRequestTeamHelpResult(bool) override {}
    void onGiveTeamHelpOver(const std::string&) override {}
    void onGiveTeamHelpResult(bool, const std::string&) override {}
    void onSendWelfareOver() override {}
    void onSendWelfareResult(bool) override {}
    void onClaimWelfareOver(const std::string&) override {}
    void onClaimWelfareResult(bool) override {}
    void onQueryEmailOver(bool) override {}
    void onCompleteEmailOver() override {}
    void onCompleteEmailResult(bool) override {}
    void onQueryTeamBattleResult(bool) override {}
    void onQueryHistoryTeamBattleResult(bool) override {}
    void onQueryTeamTreasureResult(bool) override {}
    void onQueryHistoryTeamTreasureResult(bool) override {}
    void onCompleteTeamTreasureResult(bool) override {}
    void onQueryUserTeamDataResult(bool) override {}
    void onTeamMsgChange(const std::vector<Define::TeamMsg>&) override {}
    void onSortTeamMsg(std::vector<Define::TeamMsg>&) override {}
    void onRemoveExpiredMsg() override {}
    void onQueryFameInfoOver(bool) override {}
};

class GameSession;

struct BackendState {
    GameSession* session = nullptr;  // owned by the BackendSession slot
    std::unique_ptr<server::LocalServer> own;
};

BackendState& State() {
    static BackendState state;
    return state;
}

class GameSession final : public BackendSession {
public:
    ~GameSession() override {
        if (State().session == this) State().session = nullptr;
        if (adapter_ && UpdateDispatcher::ExistingInstance()) UpdateDispatcher::Unregister(adapter_.get());
    }

    // The boot drops the login's frame task: it runs without the waiting indicator.
    void Login(bool showWaiting) override { Adapter().Login(QuillmarkDefine::LoginType::UserId, showWaiting); }
    void SaveToBackend() override { Adapter().SaveData(PlayerData::GetFullSaveFields()); }
    void SaveData(const std::vector<IntDataField>& fields) override {
        Adapter().SaveData(SaveFields(fields.begin(), fields.end()));
    }
    std::string TeamId() override { return Adapter().TeamId(); }
    std::string TeamName() override { return Adapter().TeamName(); }

    QuillmarkBase* Started() { return adapter_.get(); }

private:
    QuillmarkBase& Adapter() {
        if (!adapter_) {
            adapter_ = std::make_unique<GameAdapter>();
            adapter_->Init();
            UpdateDispatcher::Register(adapter_.get(), UpdateDispatcher::DefaultPriority);
        }
        return *adapter_;
    }

    std::unique_ptr<QuillmarkBase> adapter_;
};

constexpr auto kQuitWait = std::chrono::seconds(3);

}  // namespace

void InstallGameBackend(const engine::DataFolder& data, std::string_view backendUrl) {
    if (ServiceSlot<BackendSession>::IsInstalled()) return;
    BackendState& state = State();
    std::string url(backendUrl.empty() ? QuillmarkConfig::HostName : backendUrl);
    if (url.empty()) {
        const auto database = data.Root() / "backend.db";
        try {
            state.own = std::make_unique<server::LocalServer>(server::LocalServer::Options{database});
            state.own->Start();
            url = "http://127.0.0.1:" + std::to_string(state.own->Port());
            engine::Log::Info("backend: the game's own, at " + state.own->Url() + " with " + database.string());
        } catch (const std::exception& e) {
            state.own.reset();
            engine::Log::Error(std::string("backend: the game's own could not start, so it plays offline: ") + e.what());
        }
    } else {
        engine::Log::Info("backend: " + url);
    }
    QuillmarkBase::SetBackendUrl(url);
    auto session = std::make_unique<GameSession>();
    state.session = session.get();
    BackendSession::Install(std::move(session));
}

QuillmarkBase* GameBackendAdapter() {
    GameSession* session = State().session;
    return session ? session->Started() : nullptr;
}

void StopGameBackend() {
    BackendState& state = State();
    if (!state.session && !state.own) return;
    // The replies are handed over on the main thread's queue: drain it while waiting.
    engine::Application* app = engine::Application::Current();
    const auto until = std::chrono::steady_clock::now() + kQuitWait;
    while (app && Quillmark::HttpTools::PendingExchanges() > 0 && std::chrono::steady_clock::now() < until) {
        app->MainThread()->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (state.session) BackendSession::Install(nullptr);
    Quillmark::HttpTools::CloseConnections();
    if (state.own) {
        state.own->Stop();
        state.own.reset();
    }
    QuillmarkBase::SetBackendUrl({});
}

}  // namespace game
