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
#include <vector>

#include "game/backend/sdk/config/SdkConfig.h"
#include "game/backend/sdk/config/SdkTask.h"
#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark {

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
