// The records of one HTTP exchange: what to send (HttpRequest) and what came back (HttpResult).
// Bodies are byte strings (std::string), so binary protocols and text share one type.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// In order, duplicates allowed (Set-Cookie may repeat).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name, compared without case; null when there is none.
const std::string* FindHeader(const HttpHeaders& headers, std::string_view name);

using HttpRequestId = std::uint64_t;  // 0 is never a valid id

enum class HttpErrorKind {
    None,
    Timeout,     // the total or the connect timeout ran out
    Connection,  // refused, unreachable, reset or dropped mid-way
    HttpStatus,  // the server answered with a status >= 400; the body is kept
    Cancelled,   // HttpClient::Cancel
    Other,       // bad URL, TLS verification, local file errors, ...
};

const char* HttpErrorKindName(HttpErrorKind kind);

struct HttpFormField {
    std::string Name;
    std::string Value;
};

struct HttpFilePart {
    std::string Name;         // the form field name
    std::string FileName;     // sent as the part's filename
    std::string ContentType;  // empty: application/octet-stream
    std::string Data;
};

// A request body produced chunk by chunk on the client's worker thread, for bodies too large to
// hold in memory (a file upload). Open runs before the connection is made, so a failure there
// sends nothing.
class HttpBodySource {
public:
    virtual ~HttpBodySource() = default;
    // Prepares to read; returns why it cannot, or an empty text.
    virtual std::string Open() = 0;
    // The exact byte count that Read gives in all (asked after Open); sent as Content-Length.
    virtual std::uint64_t Length() const = 0;
    // Fills up to `capacity` bytes of `buffer` and returns how many; 0 only at the end. Throws
    // std::exception on a failure, which fails the transfer with its message.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

enum class HttpBodyKind { None, Bytes, Form, Multipart, Stream };

struct HttpRequest {
    std::string Url;
    HttpHeaders Headers;
    // Zero means no limit.
    std::chrono::milliseconds Timeout{30000};
    std::chrono::milliseconds ConnectTimeout{10000};

    HttpBodyKind BodyKind = HttpBodyKind::None;  // None is a GET, anything else a POST
    std::string Body;                            // Bytes
    std::string ContentType;                     // Bytes and Stream
    std::vector<HttpFormField> Fields;           // Form and Multipart
    std::vector<HttpFilePart> Files;             // Multipart
    std::shared_ptr<HttpBodySource> Source;      // Stream (with ContentType)

    // Zero means no limit. A reply body longer than this fails the transfer (Other) as soon as it
    // passes the limit, and what came is dropped; for bodies kept in memory (not SaveTo).
    std::size_t MaxBodyBytes = 0;

    // When set, the response body goes to this file instead of HttpResult::Body: when SaveWhen
    // says so, or without SaveWhen when the status is below 400. It is written beside the target
    // under a temporary name and renamed only once complete. A body that is not saved (an error
    // page) is kept in HttpResult::Body up to UnsavedBodyLimit bytes, and the target stays as it was.
    std::filesystem::path SaveTo;
    std::function<bool(int status, const HttpHeaders& headers)> SaveWhen;
    static constexpr std::size_t UnsavedBodyLimit = 64 * 1024;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // application/x-www-form-urlencoded; names and values are escaped here.
    static HttpRequest Form(std::string url, std::vector<HttpFormField> fields);
    static HttpRequest Multipart(std::string url, std::vector<HttpFormField> fields,
                                 std::vector<HttpFilePart> files);
    static HttpRequest Download(std::string url, std::filesystem::path target);
    // A POST whose body comes from `source`, with its length announced in advance.
    static HttpRequest Stream(std::string url, std::shared_ptr<HttpBodySource> source, std::string contentType);
};

struct HttpResult {
    int Status = 0;  // 0 when no response arrived
    HttpHeaders Headers;
    std::string Body;
    HttpErrorKind Error = HttpErrorKind::None;
    std::string ErrorMessage;

    bool Ok() const { return Error == HttpErrorKind::None; }
    // First header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

// An address as a log line may show it: scheme, host (and port) and path. The query and the
// fragment, which carry tokens and ids, and any user name or password are left out.
std::string UrlForLog(std::string_view url);

}  // namespace engine
