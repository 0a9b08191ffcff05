/*
 * Holds the SDK's process-wide state: the current config, the log switch and the log handlers.
 * Init stores a config and prepares its base data and request address, and Form later joins that
 * address with a path and serializes the request into a body. Log writes to the engine log and
 * then calls the registered handlers. The config pointer and the handler list are guarded by one
 * mutex, which is released before handlers or config methods run.
 */
#include "game/backend/sdk/config/QuillmarkSdk.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quillmark {

std::atomic<bool> QuillmarkSdk::isInitialize_{false};
std::atomic<bool> QuillmarkSdk::isLogPrint_{true};
std::mutex QuillmarkSdk::mutex_;
std::shared_ptr<SdkConfig> QuillmarkSdk::config_;
// Starts as an empty list and is never null, so Log can walk it without a check.
std::shared_ptr<const QuillmarkSdk::HandlerList> QuillmarkSdk::onLogEvent_ = std::make_shared<HandlerList>();
int QuillmarkSdk::nextHandlerId_ = 1;

void QuillmarkSdk::Init(std::shared_ptr<SdkConfig> sdkConfig) {
    if (!sdkConfig) {
        Log("### SDK config is null.Please set the config first.");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        config_ = sdkConfig;
    }
    // Runs outside the lock, since std::mutex is not recursive and a config method that logs or
    // asks for the config would lock it again.
    sdkConfig->baseLabel = sdkConfig->getBaseData();
    sdkConfig->RefreshRequestUrl();
    // Set only after the base data and the address are ready, so that requests are not let through
    // earlier.
    isInitialize_.store(true);
    sdkConfig->PrintInfo();
}

std::shared_ptr<SdkConfig> QuillmarkSdk::GetSDKConfig() {
    std::lock_guard lock(mutex_);
    return config_;
}

// Renews the base data only; the request address stays as it was. Without a config it does
// nothing.
void QuillmarkSdk::refreshSdkConfig() {
    if (auto config = GetSDKConfig()) config->baseLabel = config->getBaseData();
}

void QuillmarkSdk::Log(std::string_view content) {
    if (!isLogPrint_.load()) return;
    engine::Log::Info(content);
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(mutex_);
        // Takes a snapshot, so a handler may add or remove handlers while it runs; the change
        // shows from the next Log call.
        handlers = onLogEvent_;
    }
    std::string text(content);
    for (const auto& handler : *handlers) {
        try {
            handler.Callback(text);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("### log handler failed: ") + e.what());
        }
    }
}

int QuillmarkSdk::RegisterLogEventHandleFunc(LogEventHandle callback) {
    // Ids start at 1, so 0 tells the caller that nothing was registered.
    if (!callback) return 0;
    std::lock_guard lock(mutex_);
    // The list is copied and swapped, not edited, because a Log call may still be walking the old
    // one.
    auto next = std::make_shared<HandlerList>(*onLogEvent_);
    int id = nextHandlerId_++;
    next->push_back({id, std::move(callback)});
    onLogEvent_ = std::move(next);
    return id;
}

void QuillmarkSdk::RemoveLogEventHandleFunc(int id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<HandlerList>(*onLogEvent_);
    std::erase_if(*next, [id](const Handler& h) { return h.Id == id; });
    onLogEvent_ = std::move(next);
}

std::optional<std::string> QuillmarkSdk::Form(std::string_view path, const config::ICustomSerialize& request,
                                              std::string& url, std::vector<std::uint8_t>& body) {
    auto config = GetSDKConfig();
    if (!config || !config->requestUrl) return "### SDK config is null.Please set the config first.";
    url = *config->requestUrl + std::string(path);
    try {
        config::SdkWriter writer;
        request.Serialize(writer);
        body = writer.Take();
    } catch (const std::exception& e) {
        // A serializer's exception becomes the returned reason; url is already filled by then, so
        // callers must go by the result.
        return std::string(e.what());
    }
    return std::nullopt;
}

// nextHandlerId_ keeps counting, so an id from before the reset cannot remove a handler registered
// after it.
void QuillmarkSdk::ResetForTests() {
    std::lock_guard lock(mutex_);
    config_.reset();
    onLogEvent_ = std::make_shared<HandlerList>();
    isInitialize_.store(false);
    isLogPrint_.store(true);
}

}  // namespace Quillmark
