#include "server/LocalServer.h"

#include <httplib.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace server {
namespace {

// The client's scramble byte: every body byte is XORed with it, both ways.
constexpr std::uint8_t kScramble = 0x5b;
constexpr size_t kThreads = 48;

std::string Scramble(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kScramble);
    return bytes;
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

int LocalServer::Start() {
    if (http_) return port_;
    if (!IsLoopbackHost(options_.Host))
        throw std::runtime_error("the local backend speaks plain http and listens only on loopback, not " +
                                 options_.Host);
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(backend_.GetSettings().MaxArchiveBytes + kMaxBodyBytes);
    http_->set_keep_alive_timeout(2);
    http_->set_tcp_nodelay(true);
    // A keep-alive connection holds its thread while open: room for many clients at once (the
    // database still takes one request at a time).
    http_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };

    // Registered before the general route, which would match them too.
    http_->Post("/quillmarkServer/v1/uploadArchive", [this](const httplib::Request& req, httplib::Response& res) {
        auto field = [&](const char* name) { return req.has_file(name) ? req.get_file_value(name).content : ""; };
        std::string uploadCode = field("uploadCode");
        std::int32_t code = req.has_file("file") && !field("userId").empty()
                                ? backend_.UploadArchive(field("userId"), uploadCode, req.get_file_value("file").content)
                                : kMalformed;
        res.set_content(code == kOk ? std::to_string(code) + "#" + uploadCode : std::to_string(code), "text/plain");
    });
    http_->Post("/quillmarkServer/v1/downloadArchive", [this](const httplib::Request& req, httplib::Response& res) {
        engine::JsonParseResult body = engine::JsonParse(req.body);
        std::string userId = body.Ok() && body.Value.is_object() ? body.Value.value("userId", "") : "";
        std::string uploadCode, data;
        std::int32_t code = userId.empty() ? kMalformed : backend_.DownloadArchive(userId, uploadCode, data);
        res.set_header("code", std::to_string(code));
        if (code == kOk) res.set_header("uploadCode", uploadCode);
        res.set_content(data, "application/octet-stream");
    });
    http_->Post(R"(/quillmarkServer/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string action = req.matches[1];
        if (auto script = TakeScript(action)) {
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(script->Delay, std::chrono::seconds(30)));
            if (script->Drop) {
                // A provider that fails closes the connection before any answer is complete.
                res.set_content_provider(
                    16, "application/x-msgpack", [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            if (script->Code != 0) {
                auto bytes = Answer::Failure(script->Code).Bytes();
                res.set_content(Scramble(std::string(bytes.begin(), bytes.end())), "application/x-msgpack");
                return;
            }
        }
        std::string body = Scramble(req.body);
        auto answer = backend_.Handle(action, std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()))
                          .Bytes();
        res.set_content(Scramble(std::string(answer.begin(), answer.end())), "application/x-msgpack");
    });

    if (options_.Port == 0) {
        port_ = http_->bind_to_any_port(options_.Host);
        if (port_ <= 0) port_ = 0;
    } else if (http_->bind_to_port(options_.Host, options_.Port)) {
        port_ = options_.Port;
    }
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
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    port_ = 0;
}

}  // namespace server
