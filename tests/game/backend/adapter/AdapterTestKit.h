// The adapter under test: a subclass that records every hook it is called with (with the frame it
// came in), gives the device values a test sets, and an adapter fixture over a fresh local store
// and an in-process local backend.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "server/LocalServer.h"
#include "tests/testkit/OpenTeamParams.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TestApp.h"

namespace adaptertest {

using game::QuillmarkBase;
using game::QuillmarkData;
using Define = game::QuillmarkDefine;

// The class stays a real QuillmarkBase and replaces its hooks. Hooks that ask for a value answer
// from the public fields or a constant; hooks that announce something append a line to calls,
// which so keeps the order they fired in. Fields are read when the hook runs, so a test sets them
// before it starts the operation.
class RecordingAdapter : public QuillmarkBase {
public:
    // Hook calls as "name(args)"; showWaiting also carries the frame: "showWaiting(true)@12".
    std::vector<std::string> calls;
    std::vector<std::string> logs;  // "E:text" for errors, "L:text" for log lines
    // Holds a copy of the user info of each onSync, in call order. Clearing calls leaves this list
    // alone, so the two can get out of step after StartAndInit.
    std::vector<Define::UserInfo> synced;
    std::string deviceId = "device-1";
    std::string facebookId;
    std::string country = "de";
    std::optional<Define::InitData> initData;
    bool saving = true;
    bool logging = true;
    // Takes precedence over deviceId: getDeviceId then throws a std::runtime_error and the string
    // is not read.
    bool throwOnDeviceId = false;
    bool timeValid = true;                       // enableTimeValid
    std::optional<engine::DateTime> utcNow;      // getUtcNow; the clock when unset
    // excuteCoroutine: run the frame task on a pooled runner, or drop it.
    bool runFrameTasks = true;

    // The protected steps the tests drive directly.
    using QuillmarkBase::_asyncFetchStrategyId;
    using QuillmarkBase::_emailDict;
    using QuillmarkBase::_cacheName;
    using QuillmarkBase::_coroutineExcuteTask;
    using QuillmarkBase::_fileName2Path;
    using QuillmarkBase::_asyncAddFakeData;
    using QuillmarkBase::_asyncAddFakeDataOfGroup;
    using QuillmarkBase::_getDataFields;
    using QuillmarkBase::_groupRankData;
    using QuillmarkBase::_onGetGroupMemberData;
    using QuillmarkBase::_getSaveDataJson;
    using QuillmarkBase::_onHttpErr;
    using QuillmarkBase::_readCacheRecord;
    using QuillmarkBase::_readFile;
    using QuillmarkBase::_startTask;
    using QuillmarkBase::_strategyIdDict;
    using QuillmarkBase::_writeFile;

    // Counts by the start of the line, so the prefix decides how strict the match is.
    // Count("onLoginOver") takes both results, Count("onLoginOver(true)") just the successes, and
    // Count("showWaiting(true)") matches whatever frame follows the "@". A short prefix can take
    // in several hooks: "onQueryTeam" matches onQueryTeamInfoOver and onQueryTeamBattleResult
    // alike.
    int Count(const std::string& prefix) const {
        int n = 0;
        // With position 0, rfind can match at the start of the string alone, which makes it a
        // prefix test; the comparison adds 1 or 0 to n.
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Unlike Count, this compares the whole line, so the caller must include the mark: an error
    // "no net" is found as "E:no net", not as "no net".
    bool Logged(const std::string& line) const {
        for (const auto& l : logs)
            if (l == line) return true;
        return false;
    }

    bool enableLog() override { return logging; }
    std::optional<Define::InitData> getInitData() override { return initData; }
    std::string getCountryCode() override { return country; }
    std::string getVersionName() override { return "1.2.3"; }
    std::string getDeviceId() override {
        if (throwOnDeviceId) throw std::runtime_error("no device id");
        return deviceId;
    }
    std::string getFacebookId() override { return facebookId; }
    std::string getAppleId() override { return {}; }
    std::string getName() override { return "Ann"; }
    engine::DateTime getNow() override { return engine::DateTime::Now(); }
    engine::DateTime getUtcNow() override { return utcNow ? *utcNow : engine::DateTime::UtcNow(); }
    game::QuillmarkMsgParam getTeamChatParam() override { return {}; }
    game::QuillmarkMsgParam getTeamHelpParam() override { return {}; }
    game::QuillmarkMsgParam getTeamWelfareParam(const std::string&) override { return {}; }
    void showWaiting(bool show) override {
        // The frame number lets a test check that the waiting mark went up and down in the same
        // frame or a known number of frames apart.
        calls.push_back(std::string("showWaiting(") + (show ? "true" : "false") + ")@" +
                        std::to_string(engine::Time::FrameCount()));
    }
    void excuteCoroutine(engine::Coroutine task) override {
        // The entry is made before the switch is looked at, so a dropped task still counts. With
        // runFrameTasks false the coroutine is destroyed with the parameter when the call ends,
        // and this hook never runs it.
        calls.push_back("excuteCoroutine");
        if (runFrameTasks) game::Pool<game::CoroutineRunner>::Get()->Run(std::move(task), false);
    }
    void log(LogType level, const std::string& text) override {
        logs.push_back((level == LogType::Error ? "E:" : "L:") + text);
    }
    bool enableSaveData() override { return saving; }
    bool enableTimeValid() override { return timeValid; }
    bool onSync(LoginType type, const Define::UserInfo& info) override {
        calls.push_back("onSync(" + game::EnumName(type) + ")");
        // The info is copied, so later changes to the adapter's own record do not alter what the
        // test sees.
        synced.push_back(info);
        return true;
    }
    void onLoginOver(bool success) override { Call("onLoginOver", success); }
    void onSaveDataOver(const std::string& field, bool success) override {
        calls.push_back("onSaveDataOver(" + field + "," + (success ? "true" : "false") + ")");
    }
    void onQueryRankOver(bool s) override { Call("onQueryRankOver", s); }
    void onQueryCycleRankOver(bool s) override { Call("onQueryCycleRankOver", s); }
    void onQueryGroupOver(int category, bool s) override {
        calls.push_back("onQueryGroupOver(" + std::to_string(category) + "," + (s ? "true" : "false") + ")");
    }
    void onSetLocalRankData(QuillmarkData*) override { calls.push_back("onSetLocalRankData"); }
    void onSetLocalDataOfGroup(int category, QuillmarkData* data) override {
        // A null record is written as "null" and not read through: category 2 gives
        // "onSetLocalDataOfGroup(2,null)" without data and "onSetLocalDataOfGroup(2,Ann)" for a
        // record named Ann.
        calls.push_back("onSetLocalDataOfGroup(" + std::to_string(category) + "," + (data ? data->Name : "null") + ")");
    }
    void onSetLocalDataOfTeamBattle(Define::TeamBattleInfo*) override { calls.push_back("onSetLocalDataOfTeamBattle"); }
    void onSetLocalDataOfTeamTreasure(Define::TeamTreasureInfo*) override {
        calls.push_back("onSetLocalDataOfTeamTreasure");
    }
    void onSetCycleRankLocalData(QuillmarkData*) override { calls.push_back("onSetCycleRankLocalData"); }
    // The reSort hooks record the call and leave the list as it came, so the order a test finds
    // afterwards is the one the base class produced.
    void reSortRank(std::vector<Define::RankField>&) override { calls.push_back("reSortRank"); }
    void reSortGroup(int, std::vector<Define::RankField>*) override { calls.push_back("reSortGroup"); }
    void reSortTeamGroup(std::vector<Define::TeamRankField>&) override { calls.push_back("reSortTeamGroup"); }
    void reSortTeamBattleTeam(std::vector<Define::TeamBattleTeamData>&) override {
        calls.push_back("reSortTeamBattleTeam");
    }
    void reSortTeamBattleMember(std::vector<Define::TeamBattleMemberData>&) override {
        calls.push_back("reSortTeamBattleMember");
    }
    void reSortTeamTreasureMember(std::vector<Define::TeamTreasureMemberData>&) override {
        calls.push_back("reSortTeamTreasureMember");
    }
    void onSetFakeData(QuillmarkData*) override { calls.push_back("onSetFakeData"); }
    void onSetFakeDataOfGroup(int, QuillmarkData*) override { calls.push_back("onSetFakeDataOfGroup"); }
    void onJoinTeamFull() override { calls.push_back("onJoinTeamFull"); }
    void onCreateTeamOver(bool s) override { Call("onCreateTeamOver", s); }
    void onJoinTeamOver(bool s) override { Call("onJoinTeamOver", s); }
    void onEditTeamOver(bool s) override { Call("onEditTeamOver", s); }
    void onAddTeamAdminOver(bool s) override { Call("onAddTeamAdminOver", s); }
    void onRemoveTeamAdminOver(bool s) override { Call("onRemoveTeamAdminOver", s); }
    void onLoseTeam() override { calls.push_back("onLoseTeam"); }
    void onQueryTeamInfoOver(bool s) override { Call("onQueryTeamInfoOver", s); }
    void onQueryTeamOver(bool s) override { Call("onQueryTeamOver", s); }
    void onSearchTeamOver(bool s) override { Call("onSearchTeamOver", s); }
    void onLeaveTeamOver(bool s) override { Call("onLeaveTeamOver", s); }
    void onKickMemberOver(bool s) override { Call("onKickMemberOver", s); }
    void onQueryTeamMsgOver(bool s, bool) override { Call("onQueryTeamMsgOver", s); }
    void onTeamChatOver() override { calls.push_back("onTeamChatOver"); }
    void onTeamChatResult(bool s) override { Call("onTeamChatResult", s); }
    void onRequestTeamHelpOver() override { calls.push_back("onRequestTeamHelpOver"); }
    void onRequestTeamHelpResult(bool s) override { Call("onRequestTeamHelpResult", s); }
    void onGiveTeamHelpOver(const std::string&) override { calls.push_back("onGiveTeamHelpOver"); }
    // The id is not recorded, so two gifts with the same result leave identical lines in calls.
    void onGiveTeamHelpResult(bool s, const std::string&) override { Call("onGiveTeamHelpResult", s); }
    void onSendWelfareOver() override { calls.push_back("onSendWelfareOver"); }
    void onSendWelfareResult(bool s) override { Call("onSendWelfareResult", s); }
    void onClaimWelfareOver(const std::string&) override { calls.push_back("onClaimWelfareOver"); }
    void onClaimWelfareResult(bool s) override { Call("onClaimWelfareResult", s); }
    void onQueryEmailOver(bool s) override { Call("onQueryEmailOver", s); }
    void onCompleteEmailOver() override { calls.push_back("onCompleteEmailOver"); }
    void onCompleteEmailResult(bool s) override { Call("onCompleteEmailResult", s); }
    void onQueryTeamBattleResult(bool s) override { Call("onQueryTeamBattleResult", s); }
    void onQueryHistoryTeamBattleResult(bool s) override { Call("onQueryHistoryTeamBattleResult", s); }
    void onQueryTeamTreasureResult(bool s) override { Call("onQueryTeamTreasureResult", s); }
    void onQueryHistoryTeamTreasureResult(bool s) override { Call("onQueryHistoryTeamTreasureResult", s); }
    void onCompleteTeamTreasureResult(bool s) override { Call("onCompleteTeamTreasureResult", s); }
    void onQueryUserTeamDataResult(bool s) override { Call("onQueryUserTeamDataResult", s); }
    void onTeamMsgChange(std::vector<Define::TeamMsg>&) override { calls.push_back("onTeamMsgChange"); }
    void onSortTeamMsg(std::vector<Define::TeamMsg>&) override { calls.push_back("onSortTeamMsg"); }
    void onRemoveExpiredMsg() override { calls.push_back("onRemoveExpiredMsg"); }
    void onQueryFameInfoOver(bool s) override { Call("onQueryFameInfoOver", s); }

private:
    // Builds the line for hooks with one recorded flag: Call("onLoginOver", true) adds
    // "onLoginOver(true)". The name is passed by hand and must equal the hook's own, or Count
    // finds nothing under it.
    void Call(const char* name, bool success) {
        calls.push_back(std::string(name) + "(" + (success ? "true" : "false") + ")");
    }
};

// A fresh local store and an adapter; with `withServer`, the adapter talks to a local backend.
class AdapterFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so app's folder and data exist when the store
    // is opened. The resets come first, so that state an earlier test left in the SDK or the
    // singletons does not reach this one. The backend URL comes last because Start returns the
    // port it needs.
    explicit AdapterFixture(bool withServer = true) {
        Quillmark::QuillmarkSdk::ResetForTests();
        game::ResetSingletonsForTests();
        game::LocalStore::Init(data);
        if (withServer) {
            local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
            local->Backend().SetNow(1736337600000);
            QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        }
    }
    // The adapter goes first, while the connections, the server and the store it may still use
    // exist. Client connections are closed before the server stops, and the URL is emptied so that
    // a later test does not address a port nobody listens on. Without a server, local is null and
    // the stop is skipped.
    ~AdapterFixture() override {
        adapter.reset();
        Quillmark::HttpTools::CloseConnections();
        if (local) local->Stop();
        QuillmarkBase::SetBackendUrl({});
        game::LocalStore::Close();
        game::ResetSingletonsForTests();
        Quillmark::QuillmarkSdk::ResetForTests();
    }

    RecordingAdapter& Start() {
        // Init is not called here, so a test can first set fields such as deviceId or initData. A
        // second Start destroys the earlier adapter, which leaves references to it dangling.
        adapter = std::make_unique<RecordingAdapter>();
        return *adapter;
    }
    // The hooks Init's cache loads call (the leaderboards' conversions) are forgotten: the tests
    // watch what an operation calls.
    RecordingAdapter& StartAndInit() {
        Start().Init();
        // Just calls is emptied; logs and synced keep what Init put there.
        adapter->calls.clear();
        return *adapter;
    }

    // Another player's request, straight through the client: its reply, once it is in.
    template <class T>
    std::shared_ptr<T> Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        // EXPECT lets the test go on after a timeout, so the caller has to check the returned
        // pointer before using it, as CreateTeamAs does.
        EXPECT_TRUE(StepUntil([&] { return task->IsDone(); }));
        return task->Record();
    }
    // Another player's new open team with the badge "badge_2"; its id.
    std::string CreateTeamAs(const std::string& user, const std::string& name) {
        auto reply = Await(Quillmark::QuillmarkSdk::TeamCreate(user, testkit::OpenTeamParams(name, "badge_2")));
        EXPECT_TRUE(reply && reply->code == 200 && reply->team);
        // A failed creation is reported by the EXPECT above and then yields "", so the test goes
        // on with an empty id and does not read through a null reply.
        return reply && reply->team ? reply->team->id.value_or("") : "";
    }

    // Steps frames until `done` holds or ten seconds of real time pass.
    bool StepUntil(const std::function<bool()>& done) { return testkit::StepUntil(app, done); }
    // Steps until every operation task of the adapter has ended.
    bool Settle() {
        // Reads through adapter, so Start or StartAndInit must come first. False means work was
        // still running when the time ran out; checks on calls made before this returns true may
        // miss hooks yet to come.
        return StepUntil([this] { return adapter->RunningTaskCount() == 0; });
    }

    testkit::TestApp app;
    // Built from app's folder, so it must stay declared after app.
    engine::DataFolder data{app.DataDir()};
    std::unique_ptr<server::LocalServer> local;
    std::unique_ptr<RecordingAdapter> adapter;
};

}  // namespace adaptertest
