/*
 * Fetches the ranking, uploads the player's own entry and fetches portraits over HTTP. Each public
 * request starts a coroutine on a pooled runner; it goes through _post or _get to Exchange, which
 * watches a transfer of the shared client frame by frame. Pulls and portraits end in an event even
 * on failure, with an empty value in place of the data, while an upload ends silently. A readable
 * ranking reply is kept in LocalStore and answers later pulls that fail or come back empty.
 */
#include "game/backend/adapter/CloudMgr.h"

#include <cctype>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSdk.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// The reply of an empty ranking.
constexpr std::string_view EmptyRankingMarker = R"("code":0,"data":[])";

struct Addresses {
    std::string webRank = TRAYFALL_WEB_RANK_URL;
    std::string picture = TRAYFALL_PICTURE_URL;
};

Addresses& CurrentAddresses() {
    static Addresses addresses;
    return addresses;
}

// Plain http only towards this machine; anything else goes over https.
std::string Secured(const std::string& base) {
    constexpr std::string_view plain = "http://";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A base with another scheme is returned as it stands.
    if (base.rfind(plain, 0) == 0 && !Quillmark::HttpTools::IsLoopbackUrl(base + "/"))
        return "https://" + base.substr(plain.size());
    return base;
}

// One client per application, made on its main-thread queue (tests make one application each).
engine::HttpClient& Client() {
    static std::mutex mutex;
    static std::shared_ptr<engine::MainThreadQueue> queue;
    static std::unique_ptr<engine::HttpClient> client;
    // The lock covers the check and the rebuild, so two threads cannot both make a client.
    std::lock_guard lock(mutex);
    engine::Application* app = engine::Application::Current();
    std::shared_ptr<engine::MainThreadQueue> current = app ? app->MainThread() : nullptr;
    if (!client || queue != current) {
        // The old client goes first, while the static pointer still holds the queue it was made
        // with; only then is the queue replaced.
        client.reset();
        queue = current;
        client = std::make_unique<engine::HttpClient>(queue);
    }
    return *client;
}

// A transfer the frame task watches: done once the client hands over its result.
struct Transfer {
    // Set after the result has been filled in, so a reader that sees true finds the whole result.
    bool done = false;
    engine::HttpResult result;
};

enum class Status { Ok = 0, Error = 1, Timeout = 2 };

// Sends the request and waits, frame by frame, for its end, its error or the timeout (game time;
// 0 or less: none). A timed-out transfer is cancelled, so a late reply is never read.
engine::Coroutine Exchange(engine::HttpRequest request, float timeout, Status& status,
                           std::shared_ptr<Transfer>& transfer) {
    // Status and transfer are references to the caller's variables, so the caller has to co_await
    // this coroutine and keep its own frame alive until the end.
    transfer = std::make_shared<Transfer>();
    request.Timeout = std::chrono::milliseconds(0);
    const double start = engine::Time::TimeSinceStart();
    status = Status::Ok;
    engine::HttpClient& client = Client();
    // The callback holds its own share of the transfer, so a result that comes in after the
    // waiting coroutine has ended is still written to live memory.
    const engine::HttpRequestId id = client.Send(std::move(request), [held = transfer](const engine::HttpResult& r) {
        held->result = r;
        held->done = true;
    });
    while (true) {
        co_await engine::NextFrame();
        // The order of the tests decides ties within one frame: an error wins over the timeout,
        // and the timeout wins over a good reply. With a limit of 5 seconds, a reply first noticed
        // at 5.0 is reported as Timeout.
        if (transfer->done && !transfer->result.Ok()) {
            status = Status::Error;
            break;
        }
        if (timeout > 0 && engine::Time::TimeSinceStart() - start >= timeout) {
            status = Status::Timeout;
            if (!transfer->done) Client().Cancel(id);
            break;
        }
        if (transfer->done) break;
    }
}

std::string Pad(int value, int width) {
    std::string text = std::to_string(value);
    // Pads with zeros on the left: 7 at width 2 becomes "07". The size test keeps the unsigned
    // subtraction from wrapping when the text is longer than the width, so 123 at width 2 stays
    // "123".
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

void Dispatch(ZEventType type, engine::Args args) { ZEventSystem::Dispatch(type, args); }

}  // namespace

// ---- Form ----

CloudRankForm::CloudRankForm() {
    fields_.push_back({"fbid", FbId()});
    fields_.push_back({"devicesid", DeviceId()});
    fields_.push_back({"ostype", "android"});
    fields_.push_back({"project", "6"});
}

CloudRankForm& CloudRankForm::SetActiveType(std::string_view type) {
    fields_.push_back({"activeType", std::string(type)});
    return *this;
}

CloudRankForm& CloudRankForm::SetRankId(int rankId) {
    fields_.push_back({"rankId", std::to_string(rankId)});
    return *this;
}

CloudRankForm& CloudRankForm::SetFbName() {
    fields_.push_back({"FbName", FbName()});
    return *this;
}

CloudRankForm& CloudRankForm::SetExpiry() {
    // The entry runs out 15 days from now, written as year-month-day hour:minute:second with
    // leading zeros, so month 3 goes out as "03".
    const engine::DateTime at = engine::DateTime::Now().AddDays(15);
    fields_.push_back({"expiry", Pad(at.Year(), 4) + "-" + Pad(at.Month(), 2) + "-" + Pad(at.Day(), 2) + " " +
                                     Pad(at.Hour(), 2) + ":" + Pad(at.Minute(), 2) + ":" + Pad(at.Second(), 2)});
    return *this;
}

CloudRankForm& CloudRankForm::SetProgress(int progress) {
    fields_.push_back({"progress", std::to_string(progress)});
    return *this;
}

std::string CloudRankForm::ForLog() const {
    std::string text;
    for (const engine::HttpFormField& field : fields_) {
        if (!text.empty()) text += '&';
        // These two values identify the player or the device and are masked. The names have to
        // stay equal to those in the constructor, or the full ids would end up in the log.
        const bool id = field.Name == "fbid" || field.Name == "devicesid";
        text += field.Name + "=" + (id ? Quillmark::HttpTools::MaskedId(field.Value) : field.Value);
    }
    return text;
}

std::string CloudRankForm::FbId() {
    // The cast gives null when the SDK in use is not a PlatformSdk; the id is then empty. FbName
    // works in the same way.
    auto* sdk = dynamic_cast<PlatformSdk*>(&SDKInterface::GetInstance());
    return sdk ? sdk->GetFbId() : std::string();
}

std::string CloudRankForm::FbName() {
    auto* sdk = dynamic_cast<PlatformSdk*>(&SDKInterface::GetInstance());
    return sdk ? sdk->GetFbName() : std::string();
}

std::string CloudRankForm::DeviceId() {
    auto* sdk = dynamic_cast<PlatformSdk*>(&SDKInterface::GetInstance());
    // Unlike the other two, the device id has a second source, the native bridge, for when no
    // PlatformSdk is in use.
    return sdk ? sdk->GetUniqueId() : NativeSdkBridge::GetUniqueId();
}

// Gives the zero-based place of the first entry that is the player's, so the third entry gives 2,
// and -1 when there is none. An entry with an FbName is compared with the account id, one without
// with the device id.
int RankList::GetMyRank() const {
    const std::string fbId = CloudRankForm::FbId();
    const std::string deviceId = CloudRankForm::DeviceId();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].fbid == (list[i].HasFbName() ? fbId : deviceId)) return static_cast<int>(i);
    return -1;
}

// ---- Addresses ----

void CloudMgr::SetAddresses(std::string webRank, std::string picture) {
    // Replaces both addresses at once. The URL functions read them anew on each call, so the
    // change counts from the next URL built.
    CurrentAddresses() = {std::move(webRank), std::move(picture)};
}

std::string CloudMgr::PullUrl() {
    return Secured(CurrentAddresses().webRank) + "/quillmark/public/?s=Server_ActiveRankID.pullActiveRank";
}

std::string CloudMgr::UploadUrl() {
    return Secured(CurrentAddresses().webRank) + "/quillmark/public/?s=Server_ActiveRankID.uploadUserInfo";
}

std::optional<std::string> CloudMgr::PortraitUrl(std::string_view fbid) {
    if (fbid.empty()) return std::nullopt;
    // The id becomes part of the URL path, where a "/" or "?" would change what is asked for, so
    // "12/34" gives no URL. The loop variable is unsigned because isalnum is undefined for
    // negative values.
    for (unsigned char c : fbid)
        if (!std::isalnum(c) && c != '_' && c != '-') return std::nullopt;
    return Secured(CurrentAddresses().picture) + "/" + std::string(fbid) + "/picture?type=normal";
}

// ---- Requests ----

// On the host that outlives state changes: a pull stopped half-way would leave the syncing mark
// up and input blocked.
void CloudMgr::RequestRankData(bool showWaiting) {
    Pool<CoroutineRunner>::Get()->Run(_coroutineRequestRankData(showWaiting), true);
}

// Nothing reports back: the caller learns neither of success nor of failure.
void CloudMgr::UploadUserInfo(int progress) { Pool<CoroutineRunner>::Get()->Run(_postUserInfo(progress), true); }

void CloudMgr::RequestPortrait(std::string fbid) {
    Pool<CoroutineRunner>::Get()->Run(_getPortrait(std::move(fbid)), true);
}

// Gives nothing when no ranking was ever stored or when the stored text cannot be read. An
// unreadable text is logged and left in place until a good reply overwrites it.
std::optional<RankData> CloudMgr::StoredRankData() {
    const std::string stored = LocalStore::GetString(PrefKey::LocalRankData);
    if (stored.empty()) return std::nullopt;
    engine::JsonParseResult parsed = engine::JsonParse(stored);
    RankData data;
    if (!parsed.Ok() || !engine::JsonRead(parsed.Value, data)) {
        // Two failures share this message: text that is not JSON brings the parser's error, and
        // valid JSON of another shape brings "not a ranking".
        GameLog::LogErrorFormat("CloundMgr._coroutineRequestRankData analyze tmp rank failed, msg:{0} str:\n{1}",
                                parsed.Ok() ? std::string("not a ranking") : parsed.Error, stored);
        return std::nullopt;
    }
    return data;
}

std::optional<RankData> CloudMgr::_readRankReply(const std::string& text) {
    GameLog::LogFormat("CloudMgr._coroutineRequestRankData completre, data:\n{0}", text);
    // An empty ranking skips the parsing and the error log and falls through to the stored one.
    // The marker is compared character by character, so a reply with other spacing or field order
    // goes to the parser instead.
    if (text.find(EmptyRankingMarker) == std::string::npos) {
        engine::JsonParseResult parsed = engine::JsonParse(text);
        RankData data;
        if (parsed.Ok() && engine::JsonRead(parsed.Value, data)) {
            // Stored only once the reply has been read as a ranking, so a bad reply never replaces
            // the last good one. The raw text is kept, and StoredRankData parses it again.
            LocalStore::SetString(PrefKey::LocalRankData, text);
            return data;
        }
        GameLog::LogErrorFormat("CloundMgr._coroutineRequestRankData analyze json failed, msg:{0} str:\n{1}",
                                parsed.Ok() ? std::string("not a ranking") : parsed.Error, text);
    }
    return StoredRankData();
}

engine::Coroutine CloudMgr::_coroutineRequestRankData(bool showWaiting) {
    if (showWaiting)
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(true, true);
    CloudRankForm form;
    form.SetActiveType(ActiveType).SetRankId(RankId);
    std::optional<RankData> data;
    // The callback writes to a local of this coroutine, which is sound because the co_await keeps
    // the frame alive until _post has ended. A failed request arrives as an empty text and leads
    // to the stored ranking.
    co_await _post(PullUrl(), std::move(form), [&data](const std::string& text) { data = _readRankReply(text); },
                   PullTimeout);
    if (showWaiting)
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(false, true);
    engine::Args args;
    // The value is empty only when neither the reply nor the stored copy could be read, so
    // listeners have to allow for that. The event follows the removal of the syncing mark.
    args.Push(data ? engine::Value::Payload(std::make_shared<const RankData>(std::move(*data))) : engine::Value());
    Dispatch(ZEventType::OnRankDataResponse, std::move(args));
}

engine::Coroutine CloudMgr::_postUserInfo(int progress) {
    CloudRankForm form;
    form.SetActiveType(ActiveType).SetRankId(RankId).SetFbName().SetExpiry().SetProgress(progress);
    // A timeout of 0 means no limit in Exchange, so the upload waits until the transfer ends or
    // fails.
    co_await _post(UploadUrl(), std::move(form), nullptr, 0);
}

engine::Coroutine CloudMgr::_getPortrait(std::string fbid) {
    std::optional<std::string> url = PortraitUrl(fbid);
    std::shared_ptr<const engine::HttpResult> response;
    if (!url) {
        // An id outside letters, digits, "_" and "-" never reaches the address.
        GameLog::LogErrorFormat("CloudMgr._getPortrait, refused id:{0}", fbid);
    } else {
        // The pointer leads into a transfer that _get lets go of when it ends, so the result is
        // copied into shared ownership for the event.
        co_await _get(*url, [&response](const engine::HttpResult* r) {
            if (r) response = std::make_shared<const engine::HttpResult>(*r);
        }, PortraitTimeout);
    }
    engine::Args args;
    // The id goes first, so a listener with several portraits under way can tell which one this
    // is. A refused id, an error and a timeout all look alike: the second value is empty.
    args.Push(fbid);
    args.Push(response ? engine::Value::Payload(response) : engine::Value());
    Dispatch(ZEventType::OnGetPortraitResponse, std::move(args));
}

engine::Coroutine CloudMgr::_post(std::string url, CloudRankForm form, std::function<void(const std::string&)> done,
                                  float timeout) {
    if constexpr (IsDeveloperBuild)
        GameLog::LogFormat("CloudMgr._post, url {0} timeout {1}, form {2}", engine::UrlForLog(url), timeout, form.ForLog());
    Status status = Status::Ok;
    std::shared_ptr<Transfer> transfer;
    co_await Exchange(engine::HttpRequest::Form(std::move(url), form.Fields()), timeout, status, transfer);
    if constexpr (IsDeveloperBuild)
        if (status == Status::Error) GameLog::LogFormat("CloudMgr._post error:{0}", transfer->result.ErrorMessage);
    // A given callback runs exactly once, after the wait; an error and a timeout both hand it an
    // empty string, so it cannot tell them from an empty reply.
    if (done) done(status == Status::Ok ? transfer->result.Body : std::string());
}

engine::Coroutine CloudMgr::_get(std::string url, std::function<void(const engine::HttpResult*)> done, float timeout) {
    if constexpr (IsDeveloperBuild) GameLog::LogFormat("CloudMgr._get, url:{0} timeout time: {1}", engine::UrlForLog(url), timeout);
    Status status = Status::Ok;
    std::shared_ptr<Transfer> transfer;
    // Taken before the next statement moves the URL away; the log lines after the wait still need
    // it.
    const std::string shown = engine::UrlForLog(url);
    co_await Exchange(engine::HttpRequest::Get(std::move(url)), timeout, status, transfer);
    if constexpr (IsDeveloperBuild) {
        if (status == Status::Error)
            GameLog::LogFormat("CloudMgr._get, has error:{0}\nurl:{1}", transfer->result.ErrorMessage, shown);
        if (status == Status::Timeout) GameLog::LogFormat("CloudMgr._get, has timeout\nurl:{0}", shown);
    }
    // Null stands for an error or a timeout. The pointer is good only during the call, so a
    // callback that needs the result later has to copy it.
    if (done) done(status == Status::Ok ? &transfer->result : nullptr);
}

}  // namespace game
