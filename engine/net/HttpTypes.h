// The records of one HTTP exchange: what to send (HttpRequest) and what came back (HttpResult).
// Bodies are byte strings (std::string), so binary protocols and text share one type.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// In order, duplicates allowed (Set-Cookie may repeat).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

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

enum class HttpBodyKind { None, Bytes, Form, Multipart };

struct HttpRequest {
    std::string Url;
    HttpHeaders Headers;
    // Zero means no limit.
    std::chrono::milliseconds Timeout{30000};
    std::chrono::milliseconds ConnectTimeout{10000};

    HttpBodyKind BodyKind = HttpBodyKind::None;  // None is a GET, anything else a POST
    std::string Body;                            // Bytes
    std::string ContentType;                     // Bytes
    std::vector<HttpFormField> Fields;           // Form and Multipart
    std::vector<HttpFilePart> Files;             // Multipart

    // When set, a successful (< 400) response body goes to this file instead of HttpResult::Body.
    // It is written beside the target under a temporary name and renamed only once complete.
    std::filesystem::path SaveTo;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // application/x-www-form-urlencoded; names and values are escaped here.
    static HttpRequest Form(std::string url, std::vector<HttpFormField> fields);
    static HttpRequest Multipart(std::string url, std::vector<HttpFormField> fields,
                                 std::vector<HttpFilePart> files);
    static HttpRequest Download(std::string url, std::filesystem::path target);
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
