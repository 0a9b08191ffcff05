// HttpTools: the backend client's transport. Every request body goes out through SendPost,
// scrambled by Encode, on one shared engine HttpClient; the reply comes back on the main thread,
// is unscrambled and read into a new response record.
//
// The scramble only obscures the bytes on the wire (any reader of the code can undo it); the
// transport's privacy is TLS. Plain http is refused for every host but a loopback one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpTypes.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/config/SdkTask.h"
#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark {

class HttpTools {
public:
    HttpTools() = delete;

    // XORed into every byte of a request and a reply body; the local server uses the same byte.
    static constexpr std::uint8_t ScrambleByte = 0x5b;
    static constexpr const char* ContentType = "application/x-msgpack";

    // Completes with a new T read from the reply, or with no record: not initialised, a refused
    // address, an HTTP status outside 200-299, a network failure or a reply that does not read as
    // T ("### Network is disable:" and the cause). The last three are also warned of by request.
    template <class T>
    static std::shared_ptr<SdkTask<T>> SendPost(const std::string& url, std::vector<std::uint8_t> bytes) {
        auto task = std::make_shared<SdkTask<T>>();
        Post(url, std::move(bytes), [task, url](std::optional<std::vector<std::uint8_t>> reply) {
            if (!reply) {
                task->CompleteWith(nullptr);
                return;
            }
            task->CompleteWith(Decode<T>(*reply, url));
        });
        return task;
    }

    // Every byte XORed with ScrambleByte; applied twice it gives the input back.
    static std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data);

    // The shared client's timeout for the next exchanges.
    static void SetRequestTimeout(int second);
    static int RequestTimeoutSecond();

    // A form body (key=value&..., values URL-encoded, a space as "+") or, for the content type
    // "application/json", a one-line JSON object in the pairs' order: a value that is itself a
    // JSON object stays an object, every other value is an escaped string. UTF-8 only.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    static std::string FormatPostParameters(const Parameters& parameters, std::string_view contentType);

    // Exchanges sent whose reply has not been handed over yet (it is, on the main thread's drain).
    static int PendingExchanges();

    // Drops the shared client: its connections close and what is still in flight is abandoned (no
    // completion runs). The next request makes a new client. For the end of a run, before a local
    // backend stops, so that no open connection keeps the backend waiting.
    static void CloseConnections();

    // An id as logs may show it: its first four characters and "****" ("****" alone when short).
    static std::string MaskedId(const std::string& value);

    // True for an http(s) address whose host is 127.0.0.0/8, ::1 or localhost.
    static bool IsLoopbackUrl(std::string_view url);

    // A plain exchange on the shared client, for the archive transfers (their bodies are not
    // scrambled): the transfer runs on the client's worker and `done` runs on the main thread.
    // Refused like every post (not initialised, plain http to another host than loopback): the
    // logged reason is returned and `done` never runs.
    using Exchanged = std::function<void(const engine::HttpResult& result)>;
    static std::optional<std::string> Exchange(engine::HttpRequest request, Exchanged done);

    // The archive upload: a multipart form of the file (first, without a content type), then the
    // fields userId, projectId and uploadCode, streamed from the file with its length announced.
    // `done` gets an error when the file cannot be opened (nothing is sent) or the exchange is
    // refused; otherwise the first line of the reply, the empty text when the exchange failed.
    struct UploadOutcome {
        std::optional<std::string> Error;
        std::string Reply;
    };
    static void Upload_Request(const std::string& url, const std::filesystem::path& file, const std::string& fileName,
                               const std::string& userId, const std::string& projectId, const std::string& uploadCode,
                               std::function<void(const UploadOutcome& outcome)> done);
    // The archive download: a JSON body of the parameters; the reply body goes to `target` (through
    // a temporary file beside it) only for a success status whose "code" header is 200, and the
    // target is left as it was otherwise. Refused: the reason is returned and `done` never runs.
    static std::optional<std::string> Download_Archive(const std::string& url, const Parameters& parameters,
                                                       const std::filesystem::path& target, Exchanged done);
    // A code the archive replies carry as text: a decimal int32, blanks around it allowed.
    static std::optional<std::int32_t> ParseCode(std::string_view text);

private:
    using Done = std::function<void(std::optional<std::vector<std::uint8_t>> reply)>;
    // Why a request to the address must not be sent, or nothing.
    static std::optional<std::string> Refusal(const std::string& url);
    // Sends the scrambled body and hands the unscrambled reply body, or nothing, to `done` on the
    // main thread (at once when the exchange cannot start).
    static void Post(const std::string& url, std::vector<std::uint8_t> bytes, Done done);

    // Logs a fault of an exchange as a warning, whatever the log switch says: the request by its
    // action ("v2/userSaveData", never a body, an id or a key) and what went wrong.
    static void WarnFault(const std::string& url, std::string_view fault);

    template <class T>
    static std::shared_ptr<T> Decode(const std::vector<std::uint8_t>& reply, const std::string& url) {
        auto record = std::make_shared<T>();
        config::SdkReader reader(reply);
        try {
            record->Deserialize(reader);
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
        if (reader.Ok()) return record;
        QuillmarkSdk::Log("### Network is disable:" + reader.Error());
        WarnFault(url, "the reply does not read (" + reader.Error() + ")");
        return nullptr;
    }
};

template <class Res>
std::shared_ptr<SdkTask<Res>> QuillmarkSdk::Send(std::string_view path, const config::ICustomSerialize& request) {
    std::string url;
    std::vector<std::uint8_t> body;
    if (auto error = Form(path, request, url, body)) {
        Log(*error);
        auto task = std::make_shared<SdkTask<Res>>();
        task->Fail(*error);
        return task;
    }
    return HttpTools::SendPost<Res>(url, std::move(body));
}

}  // namespace Quillmark
