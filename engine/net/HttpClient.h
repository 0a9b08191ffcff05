// Asynchronous HTTP: one worker thread drives every transfer of this client at once through a
// libcurl multi handle, and each completion is posted to the main-thread queue, so callbacks run
// only when the frame loop drains it — never inside Send or Cancel, never on the worker.
// TLS peers and host names are always verified.
//
// Use from the main thread. Destroying the client aborts what is in flight; no callback of it
// runs afterwards, even one already posted.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpTypes.h"

namespace engine {

struct HttpTransfer;   // one request on the worker
struct HttpCallbacks;  // who waits for which id

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(std::shared_ptr<MainThreadQueue> queue);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The callback runs exactly once (on a later drain) unless the client is destroyed first.
    HttpRequestId Send(HttpRequest request, Callback done);

    // The request's callback gets Cancelled on the next drain. Returns false when the request is
    // unknown or its result was already handed over.
    bool Cancel(HttpRequestId id);

private:
    void Run();
    void Post(HttpRequestId id, HttpResult result);

    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<HttpCallbacks> callbacks_;

    std::mutex mutex_;  // guards incoming_, cancels_, stopping_
    std::vector<std::unique_ptr<HttpTransfer>> incoming_;
    std::vector<HttpRequestId> cancels_;
    bool stopping_ = false;

    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread worker_;
};

}  // namespace engine
