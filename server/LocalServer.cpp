#include "server/LocalServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "server/ConnectionServer.h"
#include "server/FormData.h"

namespace server {
namespace {

// The client's scramble byte: every body byte is XORed with it, both ways.
constexpr std::uint8_t kScramble = 0x5b;
// Connections hold a worker only while a request is read, run and answered (ConnectionServer);
// the database takes one request at a time, so a few workers serve every player (the count is
// an option).
constexpr ConnectionServer::Limits kLimits{
    .Head = std::chrono::seconds(5),
    .Idle = std::chrono::seconds(10),
    .Request = std::chrono::seconds(10),
    .Read = std::chrono::seconds(5),
    .Write = std::chrono::seconds(5),
    .Workers = 32,
    .MaxWaiting = 2048,
    .MaxRequestsPerConnection = 1000,
};
constexpr const char* kUploadPath = "/quillmarkServer/v1/uploadArchive";
constexpr const char* kDownloadPath = "/quillmarkServer/v1/downloadArchive";

std::string Scramble(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kScramble);
    return bytes;
}

// Reads the body, whatever its transfer form (a length header or chunks), up to `limit` bytes.
// Past the limit, or when the body cannot be read, the request is answered with its status and
// the connection is closed: the rest of the body is never read, so no request holds more than
// the limit in memory.
bool ReadBody(const httplib::ContentReader& reader, size_t limit, std::string& body, httplib::Response& res) {
    bool over = false;
    const bool read = reader([&](const char* data, size_t length) {
        if (body.size() + length > limit) {
            over = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (read && !over) return true;
    res.status = over || res.status == 413 ? 413 : 400;
    res.set_header("Connection", "close");
    res.set_content("", "text/plain");
    return false;
}

// httplib listens with a backlog of 5: when many players connect at once the rest of their
// connection requests are dropped and made again a second later. Listening again on the bound
// socket (found by its port) lets the system queue them all.
void RaiseListenBacklog(int port) {
    for (int fd = 0; fd < 4096; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        int bound = 0;
        if (address.ss_family == AF_INET) bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        else if (address.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

}  // namespace

LocalServer::LocalServer(Options options) : options_(std::move(options)), backend_(options_.Database) {}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    unsigned a, b, c, d;
    char rest;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) != 4) return false;
    return a == 127 && b < 256 && c < 256 && d < 256;
}

std::string LocalServer::Url() const {
    std::string host = options_.Host.find(':') != std::string::npos ? "[" + options_.Host + "]" : options_.Host;
    return "http://" + host + ":" + std::to_string(port_) + "/quillmarkServer/";
}

void LocalServer::ScriptNextReply(const std::string& action, Script script) {
    std::lock_guard lock(scriptMutex_);
    scripts_[action] = script;
}

std::optional<LocalServer::Script> LocalServer::TakeScript(const std::string& action) {
    std::lock_guard lock(scriptMutex_);
    auto it = scripts_.find(action);
    if (it == scripts_.end()) return std::nullopt;
    Script script = it->second;
    scripts_.erase(it);
    return script;
}

std::optional<std::vector<std::uint8_t>> LocalServer::LastBody(const std::string& action) const {
    std::lock_guard lock(scriptMutex_);
    auto it = lastBodies_.find(action);
    if (it == lastBodies_.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

std::vector<std::vector<std::uint8_t>> LocalServer::RecentBodies(const std::string& action) const {
    std::lock_guard lock(scriptMutex_);
    auto it = lastBodies_.find(action);
    if (it == lastBodies_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

bool LocalServer::AnswerScripted(const std::string& action, httplib::Response& res, bool scramble, bool* loseReply) {
    auto script = TakeScript(action);
    if (!script) return false;
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(script->Delay, std::chrono::seconds(30)));
    const char* type = scramble ? "application/x-msgpack" : "application/octet-stream";
    if (script->LoseReply && loseReply) {
        *loseReply = true;
        return false;
    }
    if (script->Drop || script->LoseReply) {
        // A provider that fails closes the connection before any answer is complete.
        res.set_content_provider(16, type, [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    }
    if (script->Body) {
        res.status = script->Status;
        for (const auto& [name, value] : script->Headers) res.set_header(name, value);
        res.set_content(scramble ? Scramble(*script->Body) : *script->Body, type);
        return true;
    }
    if (script->Code == 0) return false;  // only a delay
    if (scramble) {
        auto bytes = Answer::Failure(script->Code).Bytes();
        res.set_content(Scramble(std::string(bytes.begin(), bytes.end())), type);
    } else {
        // The archive routes carry their code as the reply line or the "code" header.
        res.set_header("code", std::to_string(script->Code));
        res.set_content(std::to_string(script->Code), "text/plain");
    }
    return true;
}

int LocalServer::Start() {
    if (http_) return port_;
    if (!IsLoopbackHost(options_.Host))
        throw std::runtime_error("the local backend speaks plain http and listens only on loopback, not " +
                                 options_.Host);
    ConnectionServer::Limits limits = kLimits;
    limits.Workers = std::max<std::size_t>(1, options_.Workers);
    http_ = std::make_unique<ConnectionServer>(limits);
    // A body with a length header past this is refused before it is read; every route reads its
    // body itself up to its own limit, also when it comes in chunks.
    http_->set_payload_max_length(backend_.GetSettings().MaxArchiveBytes + kMaxBodyBytes);
    // What the answers' keep-alive header tells the client.
    http_->set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kLimits.Idle).count());
    http_->set_keep_alive_max_count(kLimits.MaxRequestsPerConnection);
    http_->set_tcp_nodelay(true);

    // Registered before the general route, which would match them too.
    // httplib parses every multipart body itself and wants a line break after the close, which
    // the client's form does not send. So the upload's content type is relabelled before its body
    // is read ("x-" in front): the route then gets the raw body and parses the form itself. The
    // request is httplib's own mutable object, which this hook only hands out as const.
    const size_t uploadLimit = backend_.GetSettings().MaxArchiveBytes + kMaxBodyBytes;
    http_->set_pre_routing_handler([uploadLimit](const httplib::Request& req, httplib::Response& res) {
        // A length past the route's limit is answered before any of the body is read, and the
        // connection closed, so the body is never read at all.
        const size_t limit = req.path == kUploadPath ? uploadLimit : kMaxBodyBytes;
        const std::string length = req.get_header_value("Content-Length");
        if (!length.empty() && (length.size() > 18 || std::strtoull(length.c_str(), nullptr, 10) > limit)) {
            res.set_header("Connection", "close");
            if (req.path == kUploadPath || req.path == kDownloadPath) {
                res.status = 413;
            } else {
                auto bytes = Answer::Failure(kTooLarge).Bytes();
                res.set_content(Scramble(std::string(bytes.begin(), bytes.end())), "application/x-msgpack");
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.path == kUploadPath) {
            auto& headers = const_cast<httplib::Request&>(req).headers;
            for (auto [it, end] = headers.equal_range("Content-Type"); it != end; ++it) it->second = "x-" + it->second;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->Post(kUploadPath, [this, uploadLimit](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
        ++requests_;
        std::string raw;
        if (!ReadBody(reader, uploadLimit, raw, res)) return;
        if (AnswerScripted("v1/uploadArchive", res, false)) return;
        auto form = ParseFormData(req.get_header_value("Content-Type"), raw);
        auto field = [&](const char* name) -> std::string {
            if (!form) return {};
            auto it = form->find(name);
            return it == form->end() ? std::string() : it->second;
        };
        std::string uploadCode = field("uploadCode");
        std::int32_t code = form && form->contains("file") && !field("userId").empty()
                                ? backend_.UploadArchive(field("userId"), uploadCode, field("file"))
                                : kMalformed;
        res.set_content(code == kOk ? std::to_string(code) + "#" + uploadCode : std::to_string(code), "text/plain");
    });
    http_->Post(kDownloadPath, [this](const httplib::Request&, httplib::Response& res,
                                                              const httplib::ContentReader& reader) {
        ++requests_;
        std::string raw;
        if (!ReadBody(reader, kMaxBodyBytes, raw, res)) return;
        if (AnswerScripted("v1/downloadArchive", res, false)) return;
        engine::JsonParseResult body = engine::JsonParse(raw);
        std::string userId = body.Ok() && body.Value.is_object() ? body.Value.value("userId", "") : "";
        std::string uploadCode, data;
        std::int32_t code = userId.empty() ? kMalformed : backend_.DownloadArchive(userId, uploadCode, data);
        res.set_header("code", std::to_string(code));
        if (code == kOk) res.set_header("uploadCode", uploadCode);
        res.set_content(data, "application/octet-stream");
    });
    http_->Post(R"(/quillmarkServer/(.+))", [this](const httplib::Request& req, httplib::Response& res,
                                                   const httplib::ContentReader& reader) {
        ++requests_;
        std::string raw;
        if (!ReadBody(reader, kMaxBodyBytes, raw, res)) {
            // The action's own answer for a body past the limit, as for one with a length header.
            if (res.status == 413) {
                auto bytes = Answer::Failure(kTooLarge).Bytes();
                res.status = 200;
                res.set_content(Scramble(std::string(bytes.begin(), bytes.end())), "application/x-msgpack");
            }
            return;
        }
        std::string action = req.matches[1];
        std::string body = Scramble(std::move(raw));
        if (Backend::IsKnownAction(action)) {
            std::lock_guard lock(scriptMutex_);
            auto& kept = lastBodies_[action];
            kept.emplace_back(body.begin(), body.end());
            if (kept.size() > KeptBodies) kept.pop_front();
        }
        bool loseReply = false;
        if (AnswerScripted(action, res, true, &loseReply)) return;
        auto answer = backend_.Handle(action, std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()))
                          .Bytes();
        if (loseReply) {
            res.set_content_provider(16, "application/x-msgpack", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(Scramble(std::string(answer.begin(), answer.end())), "application/x-msgpack");
    });

    if (options_.Port == 0) {
        port_ = http_->bind_to_any_port(options_.Host);
        if (port_ <= 0) port_ = 0;
    } else if (http_->bind_to_port(options_.Host, options_.Port)) {
        port_ = options_.Port;
    }
    if (port_ != 0) RaiseListenBacklog(port_);
    if (port_ == 0) {
        http_.reset();
        throw std::runtime_error("the local backend cannot listen on " + options_.Host + ":" +
                                 std::to_string(options_.Port));
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void LocalServer::Stop() {
    if (!http_) return;
    http_->Shutdown();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    port_ = 0;
}

}  // namespace server
