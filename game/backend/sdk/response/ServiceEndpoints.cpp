// The archive, version, configuration, session and transaction operations of QuillmarkSdk.
#include <string>

#include "engine/storage/DataFolder.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/ServiceRequests.h"
#include "game/backend/sdk/response/ServiceResponses.h"

namespace Quillmark {
namespace {

using namespace response;

template <class Res>
std::shared_ptr<SdkTask<Res>> Failed(const std::string& error) {
    QuillmarkSdk::Log(error);
    auto task = std::make_shared<SdkTask<Res>>();
    task->Fail(error);
    return task;
}

// The address of an archive action, or nothing before the SDK has a configuration.
std::optional<std::string> ArchiveUrl(const std::shared_ptr<SdkConfig>& config, const char* path) {
    if (!config || !config->requestUrl) return std::nullopt;
    return *config->requestUrl + path;
}

constexpr const char* kNoConfig = "### SDK config is null.Please set the config first.";

std::string Refused(const char* operation, const std::string& folder, const std::string& name) {
    return "### " + std::string(operation) + " refused the file name \"" + name + "\": it must name a file inside " +
           folder;
}

}  // namespace

std::shared_ptr<SdkTask<Res_UploadArchive>> QuillmarkSdk::UploadArchive(const std::string& userId,
                                                                       const std::string& filePath,
                                                                       const std::string& fileName,
                                                                       const std::string& uploadCode) {
    auto config = GetSDKConfig();
    auto url = ArchiveUrl(config, "v1/uploadArchive");
    if (!url) return Failed<Res_UploadArchive>(kNoConfig);
    // The name goes into the form's part header as it stands: a quote or a line break would break it.
    auto file = fileName.find_first_of("\"\r\n") == std::string::npos
                    ? engine::DataFolder::JoinUnder(filePath, fileName)
                    : std::nullopt;
    if (!file) return Failed<Res_UploadArchive>(Refused("UploadArchive", filePath, fileName));
    auto task = std::make_shared<SdkTask<Res_UploadArchive>>();
    HttpTools::Upload_Request(*url, *file, fileName, userId, config->projectId.value_or(""), uploadCode,
                              [task](const HttpTools::UploadOutcome& outcome) {
                                  if (outcome.Error) {
                                      task->Fail(*outcome.Error);
                                      return;
                                  }
                                  Log("### UploadArchive res:" + outcome.Reply);
                                  task->CompleteWith(Res_UploadArchive::FromReplyLine(outcome.Reply));
                              });
    return task;
}

std::shared_ptr<SdkTask<Res_DownloadArchive>> QuillmarkSdk::DownloadArchive(const std::string& userId,
                                                                           const std::string& downloadPath,
                                                                           const std::string& fileName) {
    auto config = GetSDKConfig();
    auto url = ArchiveUrl(config, "v1/downloadArchive");
    if (!url) return Failed<Res_DownloadArchive>(kNoConfig);
    auto target = engine::DataFolder::JoinUnder(downloadPath, fileName);
    if (!target) return Failed<Res_DownloadArchive>(Refused("DownloadArchive", downloadPath, fileName));
    auto task = std::make_shared<SdkTask<Res_DownloadArchive>>();
    HttpTools::Parameters parameters = {{"projectId", config->projectId.value_or("")}, {"userId", userId}};
    auto refused = HttpTools::Download_Archive(*url, parameters, *target, [task](const engine::HttpResult& result) {
        auto fail = [&task](const std::string& why) {
            std::string error = "### Download archive error:" + why;
            Log(error);
            task->Fail(error);
        };
        if (!result.Ok()) return fail(std::string(engine::HttpErrorKindName(result.Error)) + " " + result.ErrorMessage);
        const std::string* codeHeader = engine::FindHeader(result.Headers, "code");
        std::optional<std::int32_t> code = codeHeader ? HttpTools::ParseCode(*codeHeader) : std::nullopt;
        if (!code) return fail("the reply has no numeric \"code\" header");
        if (result.Status < 200 || result.Status > 299) return fail("HTTP " + std::to_string(result.Status));
        auto record = std::make_shared<Res_DownloadArchive>();
        record->code = *code;
        if (*code == Constants::code_200) {
            Log("### Download archive success.");
            if (const std::string* uploadCode = engine::FindHeader(result.Headers, "uploadCode"))
                record->uploadCode = *uploadCode;
        }
        task->CompleteWith(std::move(record));
    });
    if (refused) task->Fail(*refused);
    return task;
}

std::shared_ptr<SdkTask<Res_QueryVersionUpdateInfo>> QuillmarkSdk::QueryVersionUpdateInfo(const Text& userId) {
    request::Req_QueryVersionUpdateInfo request;
    request.userId = userId;
    return Send<Res_QueryVersionUpdateInfo>("v1/queryVersionUpdateInfo", request);
}

std::shared_ptr<SdkTask<Res_QueryConfigInfo>> QuillmarkSdk::QueryConfigInfo(
    const Text& userId, const std::optional<std::vector<std::pair<std::int32_t, std::string>>>& configMd5Dict) {
    request::Req_QueryConfigInfo request;
    request.userId = userId;
    request.configMd5Dict = configMd5Dict;
    return Send<Res_QueryConfigInfo>("v1/queryConfigInfo", request);
}

std::shared_ptr<SdkTask<Res_WeChatQuerySession>> QuillmarkSdk::QueryWeChatOpenId(const Text& code) {
    Req_WeChatQuerySession request;
    request.code = code;
    return Send<Res_WeChatQuerySession>("v1/weChatQuerySession", request);
}

std::shared_ptr<SdkTask<Res_CreateTransaction>> QuillmarkSdk::CreateTransaction(const Text& userId,
                                                                               const Text& productId,
                                                                               std::int32_t payType) {
    request::Req_CreateTransaction request;
    request.userId = userId;
    request.productId = productId;
    request.payType = payType;
    return Send<Res_CreateTransaction>("v1/createTransaction", request);
}

std::shared_ptr<SdkTask<Res_QueryTransaction>> QuillmarkSdk::QueryTransaction(const Text& userId,
                                                                             const Text& transactionId) {
    request::Req_QueryTransaction request;
    request.userId = userId;
    request.transactionId = transactionId;
    return Send<Res_QueryTransaction>("v1/queryTransaction", request);
}

std::shared_ptr<SdkTask<Res_QueryMultiTransaction>> QuillmarkSdk::QueryMultiTransaction(
    const Text& userId, const std::optional<std::vector<std::string>>& transactionIdList) {
    request::Req_QueryMultiTransaction request;
    request.userId = userId;
    request.transactionIdList = transactionIdList;
    return Send<Res_QueryMultiTransaction>("v1/queryMultiTransaction", request);
}

}  // namespace Quillmark
