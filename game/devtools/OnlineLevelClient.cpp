/*
 * Turns a level download or upload into one HTTP exchange that a coroutine waits on. Both
 * operations take their address from the static fields, pass it through Refused, hand the request
 * to Send and then wait on the shared Exchange until the client's callback has marked it done.
 * ClientAsLevelServer forwards the ILevelServer calls here, so the level catalogue needs no
 * knowledge of HTTP. SetServer normally fills the addresses first, since an empty one ends the
 * operation before anything is sent.
 */
#include "game/devtools/OnlineLevelClient.h"

#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/level/LevelConfigMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// One client per application, made on its main-thread queue (tests make one application each).
engine::HttpClient* Client() {
    static std::shared_ptr<engine::MainThreadQueue> queue;
    static std::unique_ptr<engine::HttpClient> client;
    engine::Application* app = engine::Application::Current();
    std::shared_ptr<engine::MainThreadQueue> current = app ? app->MainThread() : nullptr;
    if (!current) return nullptr;
    // The static shared_ptr keeps the old queue alive, so a new application's queue cannot reuse
    // its address and the comparison is reliable.
    if (!client || queue != current) {
        client.reset();
        queue = current;
        client = std::make_unique<engine::HttpClient>(queue);
    }
    return client.get();
}

struct Exchange {
    bool done = false;
    engine::HttpResult result;
};

// Sends the request and waits, frame by frame, for its result; false when it cannot be sent.
std::shared_ptr<Exchange> Send(engine::HttpRequest request) {
    engine::HttpClient* client = Client();
    if (!client) return nullptr;
    auto exchange = std::make_shared<Exchange>();
    // The callback shares ownership of the exchange, so the result has a valid place to land even
    // if the waiting coroutine is gone by then.
    client->Send(std::move(request), [exchange](const engine::HttpResult& result) {
        // The done flag is set last because it is what the waiting coroutine tests before it reads
        // the result.
        exchange->result = result;
        exchange->done = true;
    });
    return exchange;
}

bool Refused(const std::string& url) {
    if (OnlineLevelClient::IsAllowedAddress(url)) return false;
    GameLog::LogErrorFormat("OnlineLevelClient: {0} is refused: level files come over https, or plain http on this machine",
                            engine::UrlForLog(url));
    return true;
}

class ClientAsLevelServer : public ILevelServer {
public:
    engine::Coroutine DownloadLevel(std::string fileName, DataCallback onData) override {
        return OnlineLevelClient::DownloadLevel(std::move(fileName), std::move(onData));
    }
    engine::Coroutine UploadLevel(std::string fileName, std::string bytes) override {
        return OnlineLevelClient::UploadLevel(std::move(fileName), std::move(bytes));
    }
    void ShowNotice(const std::string& text) override {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(text, false);
    }
};

}  // namespace

void OnlineLevelClient::SetServer(const std::string& baseUrl) {
    if (baseUrl.empty()) {
        DownloadAddressFormat.clear();
        UploadAddress.clear();
        return;
    }
    // Drops one trailing slash, so a base with it and a base without it give the same two
    // addresses.
    const std::string base = baseUrl.ends_with('/') ? baseUrl.substr(0, baseUrl.size() - 1) : baseUrl;
    DownloadAddressFormat = base + "/{0}/{1}";
    UploadAddress = base + "/upload";
}

bool OnlineLevelClient::IsAllowedAddress(const std::string& url) {
    // The scheme alone is 8 characters long, so at least one more must follow it.
    if (url.starts_with("https://")) return url.size() > 8;
    return url.starts_with("http://") && Quillmark::HttpTools::IsLoopbackUrl(url);
}

engine::Coroutine OnlineLevelClient::DownloadLevel(std::string fileName, ILevelServer::DataCallback onData) {
    if (DownloadAddressFormat.empty()) co_return;
    const std::string url = FormatComposite(DownloadAddressFormat, LevelFolder, fileName);
    // The check runs on the finished address, because DownloadAddressFormat is a public field that
    // can be set without SetServer.
    if (Refused(url)) co_return;
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.MaxBodyBytes = MaxDownloadBytes;
    std::shared_ptr<Exchange> exchange = Send(std::move(request));
    // Here too the coroutine ends without calling onData: no running application means no client
    // to send with.
    if (!exchange) co_return;
    GameLog::LogFormat("获取在线关卡{0}", engine::UrlForLog(url));
    // A raw pointer is enough for the predicate, since the shared_ptr in this coroutine's frame
    // keeps the object alive during the wait.
    const Exchange* watched = exchange.get();
    co_await engine::WaitUntil([watched] { return watched->done; });
    const engine::HttpResult& result = exchange->result;
    std::optional<std::string> data;
    if (result.Ok()) {
        data = result.Body;
        GameLog::LogFormat("获取在线关卡{0}成功，长度{1}", fileName, static_cast<int>(result.Body.size()));
    } else if (result.Status == 404) {
        GameLog::LogFormat("在线关卡{0}不存在", fileName);
    } else {
        GameLog::LogErrorFormat("获取关卡{0} Http错误，code:{1}", fileName, static_cast<long long>(result.Status));
    }
    if (onData) onData(std::move(data));
}

engine::Coroutine OnlineLevelClient::UploadLevel(std::string fileName, std::string bytes) {
    // The empty test comes first so that a switched-off upload ends quietly rather than logging a
    // refusal.
    if (UploadAddress.empty() || Refused(UploadAddress)) co_return;
    GameLog::LogFormat("上传关卡{0}", fileName);
    std::shared_ptr<Exchange> exchange = Send(engine::HttpRequest::Multipart(
        UploadAddress, {{"dirName", LevelFolder}}, {{"file", fileName, "application/octet-stream", std::move(bytes)}}));
    if (!exchange) co_return;
    const Exchange* watched = exchange.get();
    co_await engine::WaitUntil([watched] { return watched->done; });
    if (exchange->result.Ok())
        GameLog::Log("上传成功");
    else
        GameLog::LogErrorFormat("Http错误，code:{0}", static_cast<long long>(exchange->result.Status));
}

void OnlineLevelClient::Install() {
    // The server is static because LevelConfigMgr receives a pointer to it, which has to stay
    // valid after this call.
    static ClientAsLevelServer server;
    LevelConfigMgr::SetLevelServer(&server);
}

}  // namespace game
