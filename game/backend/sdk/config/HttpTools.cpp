/*
 * Carries requests to the backend over one HTTP client shared by the process. Post scrambles a
 * body, sets its timeouts and passes it to Exchange, which asks Refusal first, then fetches the
 * client and counts the request as pending until its completion runs. Replies come back through
 * that completion, where Post sorts them into an HTTP fault, a network fault or unscrambled bytes.
 * The client, its queue and the stored timeout share one mutex, while the pending count is atomic.
 * The remaining helpers format parameters, mask ids for the log and decide which hosts are
 * loopback.
 */
#include "game/backend/sdk/config/HttpTools.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

namespace Quillmark {
namespace {

struct SharedClient {
    std::mutex mutex;
    std::shared_ptr<engine::MainThreadQueue> queue;
    std::unique_ptr<engine::HttpClient> client;
    int timeoutSecond = SdkConfig::DefaultTimeOutSecond;
};

std::atomic<int> pendingExchanges{0};

SharedClient& Shared() {
    static SharedClient shared;
    return shared;
}

// One client for the process; a new application (tests make one per case) gets a new client on
// its own main-thread queue.
engine::HttpClient* Client() {
    // Without an application there is no main thread to deliver on, so callers get null and must
    // check for it.
    engine::Application* app = engine::Application::Current();
    if (!app) return nullptr;
    SharedClient& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (!shared.client || shared.queue != app->MainThread()) {
        shared.client.reset();  // what it had in flight is never handed over
        // The completions that would have lowered the count went with the old client, so it has to
        // restart at zero.
        pendingExchanges.store(0);
        shared.queue = app->MainThread();
        shared.client = std::make_unique<engine::HttpClient>(shared.queue);
    }
    return shared.client.get();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The host of an "http://" or "https://" address; empty when it has none.
std::string HostOf(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    // The path is cut off before the search for '@', so an '@' in a path or query is not taken for
    // the end of user information.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host holds colons itself, so it is taken up to the bracket and not up to a
    // port: "[::1]:8080" gives "::1". Without a closing bracket the host is empty.
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    size_t i = 0;
    // The bound includes host.size() so that a trailing dot yields an empty part and is rejected,
    // as is an empty host.
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == std::string_view::npos) end = host.size();
        std::string_view part = host.substr(i, end - i);
        // At most three digits also keeps std::stoi below from overflowing.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit)) return false;
        int value = std::stoi(std::string(part));
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        i = end + 1;
        if (end == host.size()) break;
    }
    return parts == 4 && first == 127;
}

// Matches by the last two letters in either case, so "userId", "projectId" and plain "id" are
// masked.
bool IsIdKey(std::string_view key) {
    return key.size() >= 2 && Lower(key.substr(key.size() - 2)) == "id";
}

// Works byte by byte, so a UTF-8 character becomes several escapes, with lowercase hex digits: "a
// b/" gives "a+b%2f".
std::string UrlEncode(std::string_view value) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '!' || c == '*' || c == '(' ||
            c == ')') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Format(const HttpTools::Parameters& parameters, bool json, bool mask) {
    if (json) {
        engine::Json object = engine::Json::object();
        for (const auto& [key, value] : parameters) {
            std::string shown = mask && IsIdKey(key) ? HttpTools::MaskedId(value) : value;
            // Parsing is tried only for text that starts with '{', so a value like "12" stays a
            // string. Text that starts so but does not parse falls through and is stored as a
            // string too.
            if (!shown.empty() && shown.front() == '{') {
                engine::JsonParseResult parsed = engine::JsonParse(shown);
                if (parsed.Ok() && parsed.Value.is_object()) {
                    object[key] = std::move(parsed.Value);
                    continue;
                }
            }
            object[key] = shown;
        }
        return engine::JsonDump(object);
    }
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) out += '&';
        out += key + "=" + UrlEncode(mask && IsIdKey(key) ? HttpTools::MaskedId(value) : value);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> HttpTools::Encode(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(data.begin(), data.end());
    for (auto& b : out) b ^= ScrambleByte;
    return out;
}

// The lock is the one Client takes, so the number can be changed from another thread while a
// client is being made.
void HttpTools::SetRequestTimeout(int second) {
    SharedClient& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.timeoutSecond = second;
}

int HttpTools::RequestTimeoutSecond() {
    SharedClient& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.timeoutSecond;
}

std::string HttpTools::FormatPostParameters(const Parameters& parameters, std::string_view contentType) {
    // The whole header value must match: "Application/JSON " selects JSON, while
    // "application/json; charset=utf-8" gives a form body.
    bool json = Lower(Trim(contentType)) == "application/json";
    // Formatted twice on purpose: the log gets the masked ids and the caller gets the real ones.
    QuillmarkSdk::Log("### sendContext:" + Format(parameters, json, true));
    return Format(parameters, json, false);
}

int HttpTools::PendingExchanges() { return pendingExchanges.load(); }

std::string HttpTools::MaskedId(const std::string& value) {
    // Nine characters are the shortest id that shows its start: "abcdefghi" gives "abcd****",
    // while eight characters give "****".
    return value.size() > 8 ? value.substr(0, 4) + "****" : std::string("****");
}

void HttpTools::CloseConnections() {
    std::unique_ptr<engine::HttpClient> closing;
    {
        SharedClient& shared = Shared();
        std::lock_guard lock(shared.mutex);
        // The client is moved out under the lock and destroyed after it, so other callers do not
        // wait on the mutex while its connections close.
        closing = std::move(shared.client);
        shared.queue.reset();
    }
    closing.reset();
    pendingExchanges.store(0);  // their replies are never handed over
}

bool HttpTools::IsLoopbackUrl(std::string_view url) {
    std::string host = HostOf(url);
    return host == "localhost" || host == "::1" || IsLoopbackIpv4(host);
}

std::optional<std::string> HttpTools::Refusal(const std::string& url) {
    if (!QuillmarkSdk::IsInit()) return "### SDK is not init.Please call QuillmarkSdk.init() when launch application";
    if (Lower(url.substr(0, 7)) == "http://" && !IsLoopbackUrl(url))
        return "### Plain http is refused for the host " + HostOf(url) +
               ": only a loopback backend may be reached without https";
    return std::nullopt;
}

std::optional<std::string> HttpTools::Exchange(engine::HttpRequest request, Exchanged done) {
    std::optional<std::string> refused = Refusal(request.Url);
    // A refused request does not reach Client, so it creates no client.
    engine::HttpClient* client = refused ? nullptr : Client();
    if (!refused && !client) refused = "### Network is disable:no application main thread to deliver the reply on";
    if (refused) {
        QuillmarkSdk::Log(*refused);
        return refused;
    }
    // Counted before Send, so that the completion cannot lower the count first.
    ++pendingExchanges;
    client->Send(std::move(request), [done = std::move(done)](const engine::HttpResult& result) {
        // Lowered before done runs, so done sees a count without its own exchange and may start
        // another.
        --pendingExchanges;
        done(result);
    });
    return std::nullopt;
}

void HttpTools::WarnFault(const std::string& url, std::string_view fault) {
    // The action is the path after the service's folder; the address itself is configuration.
    constexpr std::string_view folder = "quillmarkServer/";
    const size_t at = url.find(folder);
    std::string action = at == std::string::npos ? std::string("a request") : url.substr(at + folder.size());
    // The query is dropped because it may carry ids: "quillmarkServer/v2/userSaveData?a=1" is
    // logged as "v2/userSaveData".
    action = action.substr(0, action.find_first_of("?#"));
    engine::Log::Warning("backend: " + action + " failed: " + std::string(fault));
}

void HttpTools::Post(const std::string& url, std::vector<std::uint8_t> bytes, Done done) {
    auto config = QuillmarkSdk::GetSDKConfig();
    // A missing config, or a timeout of zero or less, falls back to the default.
    int timeout = config && config->requestTimeOutSecond > 0 ? config->requestTimeOutSecond
                                                             : SdkConfig::DefaultTimeOutSecond;
    SetRequestTimeout(timeout);
    std::vector<std::uint8_t> scrambled = Encode(bytes);
    engine::HttpRequest request =
        engine::HttpRequest::Post(url, std::string(scrambled.begin(), scrambled.end()), ContentType);
    request.Timeout = std::chrono::seconds(timeout);
    // Connecting may not take longer than the whole request is allowed to.
    request.ConnectTimeout = std::min(request.ConnectTimeout, std::chrono::milliseconds(request.Timeout));
    auto exchanged = [done, url](const engine::HttpResult& result) {
        // Status 0 means that no answer arrived, so it is left to the network check below. A
        // success status can still fail there, for instance when the transfer broke off.
        if (result.Status != 0 && (result.Status < 200 || result.Status > 299)) {
            WarnFault(url, "the backend answered HTTP status " + std::to_string(result.Status));
            done(std::nullopt);
            return;
        }
        if (!result.Ok()) {
            QuillmarkSdk::Log("### Network is disable:" + std::string(engine::HttpErrorKindName(result.Error)) + " " +
                              result.ErrorMessage + " (" + url + ")");
            WarnFault(url, "the network failed (" + std::string(engine::HttpErrorKindName(result.Error)) + ")");
            done(std::nullopt);
            return;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(result.Body.data());
        // An empty body is passed on as empty bytes, not as nothing, so the caller still tries to
        // read it.
        done(Encode(std::span<const std::uint8_t>(data, result.Body.size())));
    };
    // A refused exchange never runs its completion, so done is called here; either way it gets one
    // call. The lambda holds its own copy of done, which leaves this one usable.
    if (Exchange(std::move(request), std::move(exchanged))) done(std::nullopt);
}

}  // namespace Quillmark
