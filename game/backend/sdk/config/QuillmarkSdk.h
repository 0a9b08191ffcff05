// QuillmarkSdk: the backend client's facade. Its user fills an SdkConfig, hands it to Init once at
// start-up and then calls one static operation per backend action. The SDK log ("### ...") goes
// to the console and to every registered handler while logging is on.
//
// Every endpoint operation follows one pattern (see Refuse and Send):
//   1. check its arguments in its table's order; the first missing one logs its message and the
//      result completes with no record before the call returns; nothing is sent;
//   2. address = requestUrl + "v<N>/<action>";
//   3. fill a new request record; 4. write its body; 5. post it with HttpTools::SendPost;
//   6. no configuration, or a text that cannot be written: the result ends with an error.
// The operation never judges the reply's code: its caller does.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/backend/sdk/config/SdkConfig.h"
#include "game/backend/sdk/config/SdkTask.h"
#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark {

// The records of the endpoint operations (game/backend/sdk/{entry,response}).
namespace entry {
struct CreateTeamParams;
struct EditTeamParams;
struct LaunchParams;
struct JoinGroupParams;
struct QueryGroupByCodeParams;
}  // namespace entry
namespace response {
struct Res_TeamCreate;
struct Res_TeamEdit;
struct Res_TeamJoin;
struct Res_TeamLeave;
struct Res_TeamKickMember;
struct Res_TeamQuery;
struct Res_TeamQueryInfo;
struct Res_TeamSearch;
struct Res_TeamQueryMsg;
struct Res_TeamChat;
struct Res_TeamApplyHelps;
struct Res_TeamGivingLife;
struct Res_TeamAddAdmin;
struct Res_TeamRemoveAdmin;
struct Res_TeamWelfareMsg;
struct Res_TeamBattleInfo;
struct Res_TeamTreasureInfo;
struct Res_CompleteTeamTreasure;
struct Res_QueryUserTeamData;
struct Res_UploadArchive;
struct Res_DownloadArchive;
struct Res_QueryVersionUpdateInfo;
struct Res_QueryConfigInfo;
struct Res_WeChatQuerySession;
struct Res_CreateTransaction;
struct Res_QueryTransaction;
struct Res_QueryMultiTransaction;
struct Res_UserRegister;
struct Res_UserUidLogin;
struct Res_UserLogin;
struct Res_UserSaveData;
struct Res_UserOverrideData;
struct Res_QueryUserData;
struct Res_UserUidBind;
struct Res_UserDelete;
struct Res_Launch;
struct Res_OperationStatus;
struct Res_EmailQuery;
struct Res_QueryServerTime;
struct Res_TopInfo;
struct Res_QueryCycleTopInfo;
struct Res_FameInfo;
struct Res_GroupInfo;
struct Res_GroupSaveData;
struct Res_SeniorGroup;
struct Res_SeniorGroupAward;
}  // namespace response

using LogEventHandle = std::function<void(const std::string& logStr)>;

class QuillmarkSdk {
public:
    QuillmarkSdk() = delete;

    // Stores the configuration (replacing an earlier one), sets its base data and address, and
    // prints it. Absent: "### SDK config is null.Please set the config first." and no change.
    static void Init(std::shared_ptr<SdkConfig> sdkConfig);
    static bool IsInit() { return isInitialize_.load(); }
    static std::shared_ptr<SdkConfig> GetSDKConfig();
    static void refreshSdkConfig();

    static void Log(std::string_view content);
    static void SetLogStatus(bool isOn) { isLogPrint_.store(isOn); }
    static bool LogStatus() { return isLogPrint_.load(); }
    // Safe from any thread; the id removes the handler again.
    static int RegisterLogEventHandleFunc(LogEventHandle callback);
    static void RemoveLogEventHandleFunc(int id);

    // Building blocks of the endpoint operations.
    static bool IsMissing(const Text& value) { return !value || value->empty(); }
    template <class L>
    static bool IsMissing(const std::optional<L>& list) {
        return !list || list->empty();
    }
    template <class L>
    static bool IsMissing(const std::shared_ptr<L>& record) {
        return record == nullptr;
    }

    // A failed check: logs the message; the result is complete, with no record.
    template <class Res>
    static std::shared_ptr<SdkTask<Res>> Refuse(std::string_view message) {
        Log(message);
        auto task = std::make_shared<SdkTask<Res>>();
        task->CompleteWith(nullptr);
        return task;
    }

    // Steps 2 to 5 for a filled request record.
    template <class Res>
    static std::shared_ptr<SdkTask<Res>> Send(std::string_view path, const config::ICustomSerialize& request);

    // Teams: one request and one reply each; the caller judges the code. Defined in
    // game/backend/sdk/response (TeamEndpoints.cpp).
    static std::shared_ptr<SdkTask<response::Res_TeamCreate>> TeamCreate(
        const Text& userId, std::shared_ptr<entry::CreateTeamParams> createTeamParams);
    static std::shared_ptr<SdkTask<response::Res_TeamEdit>> TeamEdit(
        const Text& userId, std::shared_ptr<entry::EditTeamParams> editTeamParams);
    static std::shared_ptr<SdkTask<response::Res_TeamJoin>> TeamJoin(const Text& userId, const Text& teamId);
    static std::shared_ptr<SdkTask<response::Res_TeamLeave>> TeamLeave(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_TeamKickMember>> TeamKickMember(const Text& userId,
                                                                                  const Text& kickMd5UserId);
    static std::shared_ptr<SdkTask<response::Res_TeamQuery>> TeamQuery(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_TeamQueryInfo>> TeamQueryInfo(const Text& teamId);
    static std::shared_ptr<SdkTask<response::Res_TeamSearch>> TeamSearch(const Text& searchName);
    static std::shared_ptr<SdkTask<response::Res_TeamQueryMsg>> TeamQueryMsg(const Text& userId,
                                                                              const Text& teamMsgMd5);
    static std::shared_ptr<SdkTask<response::Res_TeamChat>> TeamChat(const Text& userId, const Text& content,
                                                                      const Text& param);
    static std::shared_ptr<SdkTask<response::Res_TeamApplyHelps>> TeamApplyHelps(const Text& userId,
                                                                                  std::int32_t helpLimit,
                                                                                  const Text& param);
    static std::shared_ptr<SdkTask<response::Res_TeamGivingLife>> TeamGivingLife(const Text& userId,
                                                                                  const Text& teamMsgId);
    static std::shared_ptr<SdkTask<response::Res_TeamAddAdmin>> TeamAddAdmin(const Text& userId,
                                                                              const Text& selectedMd5UserId);
    static std::shared_ptr<SdkTask<response::Res_TeamRemoveAdmin>> TeamRemoveAdmin(const Text& userId,
                                                                                    const Text& selectedMd5UserId);
    static std::shared_ptr<SdkTask<response::Res_TeamWelfareMsg>> TeamSendWelfareMsg(const Text& userId,
                                                                                      const Text& userStrategyId,
                                                                                      const Text& param);
    static std::shared_ptr<SdkTask<response::Res_TeamWelfareMsg>> TeamReceiveWelfareMsg(const Text& userId,
                                                                                         const Text& teamMsgId);
    static std::shared_ptr<SdkTask<response::Res_TeamBattleInfo>> QueryTeamBattleInfo(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_TeamBattleInfo>> QueryHistoryTeamBattleInfo(const Text& battleId,
                                                                                              const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_TeamTreasureInfo>> QueryTeamTreasureInfo(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_TeamTreasureInfo>> QueryHistoryTeamTreasureInfo(
        const Text& treasureId, const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_CompleteTeamTreasure>> CompleteTeamTreasure(const Text& treasureId,
                                                                                              const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_QueryUserTeamData>> QueryUserTeamData(const Text& userId);

    // Archives, version, configuration, session and transactions; none checks its arguments.
    // Defined in game/backend/sdk/response (ServiceEndpoints.cpp). The archive transfers run on
    // the HTTP client's worker and end with a record or with an error; the file is
    // `fileName` inside the folder `filePath` / `downloadPath` (a name that leaves it is refused).
    static std::shared_ptr<SdkTask<response::Res_UploadArchive>> UploadArchive(const std::string& userId,
                                                                                const std::string& filePath,
                                                                                const std::string& fileName,
                                                                                const std::string& uploadCode);
    static std::shared_ptr<SdkTask<response::Res_DownloadArchive>> DownloadArchive(const std::string& userId,
                                                                                    const std::string& downloadPath,
                                                                                    const std::string& fileName);
    static std::shared_ptr<SdkTask<response::Res_QueryVersionUpdateInfo>> QueryVersionUpdateInfo(const Text& userId);
    // Category -> the digest held for it, in order; absent cannot be written.
    static std::shared_ptr<SdkTask<response::Res_QueryConfigInfo>> QueryConfigInfo(
        const Text& userId, const std::optional<std::vector<std::pair<std::int32_t, std::string>>>& configMd5Dict);
    static std::shared_ptr<SdkTask<response::Res_WeChatQuerySession>> QueryWeChatOpenId(const Text& code);
    static std::shared_ptr<SdkTask<response::Res_CreateTransaction>> CreateTransaction(const Text& userId,
                                                                                        const Text& productId,
                                                                                        std::int32_t payType);
    static std::shared_ptr<SdkTask<response::Res_QueryTransaction>> QueryTransaction(const Text& userId,
                                                                                      const Text& transactionId);
    static std::shared_ptr<SdkTask<response::Res_QueryMultiTransaction>> QueryMultiTransaction(
        const Text& userId, const std::optional<std::vector<std::string>>& transactionIdList);
    // Accounts, launch and saves (response/AccountEndpoints.cpp).
    static std::shared_ptr<SdkTask<response::Res_UserRegister>> UserUidRegister();
    static std::shared_ptr<SdkTask<response::Res_UserUidLogin>> UserUidLogin(const Text& uid, const Text& uidCategory);
    static std::shared_ptr<SdkTask<response::Res_UserLogin>> UserLogin(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_UserSaveData>> UserSaveData(const Text& userId, const Text& data);
    static std::shared_ptr<SdkTask<response::Res_UserOverrideData>> UserOverrideData(const Text& userId,
                                                                                     const Text& data);
    static std::shared_ptr<SdkTask<response::Res_QueryUserData>> QueryUserData(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_UserUidBind>> UserUidBind(const Text& userId, const Text& uidCategory,
                                                                           const Text& uid);
    static std::shared_ptr<SdkTask<response::Res_UserDelete>> DeleteUser(const Text& userId);
    // Null parameters are refused; the lists are read before the call returns.
    static std::shared_ptr<SdkTask<response::Res_Launch>> Launch(const Text& userId,
                                                                 const entry::LaunchParams* launchParams);

    // Mail and the server clock (response/MailEndpoints.cpp). An empty completion data is "{}".
    static std::shared_ptr<SdkTask<response::Res_OperationStatus>> EmailRead(const Text& userId, const Text& emailId);
    static std::shared_ptr<SdkTask<response::Res_OperationStatus>> EmailComplete(const Text& userId,
                                                                                 const Text& emailId, const Text& data);
    static std::shared_ptr<SdkTask<response::Res_OperationStatus>> EmailMultiComplete(
        const Text& userId, const std::vector<std::string>& emailIdList, const Text& data);
    static std::shared_ptr<SdkTask<response::Res_EmailQuery>> EmailQuery(const Text& userId);
    static std::shared_ptr<SdkTask<response::Res_QueryServerTime>> QueryServerTime();

    // Leaderboards and the hall of fame (response/BoardEndpoints.cpp).
    static std::shared_ptr<SdkTask<response::Res_TopInfo>> QueryTopInfo(const Text& userId,
                                                                         const std::vector<std::int32_t>& topCategoryList);
    static std::shared_ptr<SdkTask<response::Res_QueryCycleTopInfo>> QueryCycleTopInfo(const Text& userId,
                                                                                       std::int32_t category);
    static std::shared_ptr<SdkTask<response::Res_FameInfo>> QueryFameInfo();

    // Event groups and senior groups (response/GroupEndpoints.cpp). A null parameter record is
    // refused; its fields are copied before the call returns.
    static std::shared_ptr<SdkTask<response::Res_GroupInfo>> GroupJoin(const entry::JoinGroupParams* joinGroupParams);
    static std::shared_ptr<SdkTask<response::Res_GroupInfo>> GroupQuery(const Text& groupId, std::int32_t category);
    static std::shared_ptr<SdkTask<response::Res_GroupInfo>> GroupQueryByCode(
        const entry::QueryGroupByCodeParams* queryGroupByCodeParams);
    static std::shared_ptr<SdkTask<response::Res_GroupSaveData>> GroupSaveData(const Text& userId,
                                                                               const Text& groupId, const Text& data,
                                                                               std::int32_t category);
    static std::shared_ptr<SdkTask<response::Res_SeniorGroup>> SeniorGroupJoin(std::int32_t category,
                                                                               const Text& userId, const Text& data);
    static std::shared_ptr<SdkTask<response::Res_SeniorGroup>> SeniorGroupQuery(const Text& userId,
                                                                                const Text& groupId,
                                                                                std::int32_t category);
    static std::shared_ptr<SdkTask<response::Res_OperationStatus>> SeniorGroupSaveData(const Text& userId,
                                                                                       const Text& groupId,
                                                                                       const Text& data,
                                                                                       std::int32_t category);
    static std::shared_ptr<SdkTask<response::Res_SeniorGroupAward>> SeniorGroupAward(const Text& userId,
                                                                                     const Text& groupId,
                                                                                     std::int32_t category);

    // Tests only: back to the uninitialised state (no configuration, logging on, no handlers).
    static void ResetForTests();

private:
    struct Handler {
        int Id;
        LogEventHandle Callback;
    };
    using HandlerList = std::vector<Handler>;

    // Writes the body; an error text when it cannot be formed.
    static std::optional<std::string> Form(std::string_view path, const config::ICustomSerialize& request,
                                           std::string& url, std::vector<std::uint8_t>& body);

    static std::atomic<bool> isInitialize_;
    static std::atomic<bool> isLogPrint_;
    static std::mutex mutex_;  // guards config_, onLogEvent_ (replaced whole, never changed in place)
    static std::shared_ptr<SdkConfig> config_;
    static std::shared_ptr<const HandlerList> onLogEvent_;
    static int nextHandlerId_;
};

}  // namespace Quillmark

// The transport completes the endpoint pattern (QuillmarkSdk::Send is defined there).
#include "game/backend/sdk/config/HttpTools.h"
