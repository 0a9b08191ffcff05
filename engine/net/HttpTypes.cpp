/*
 * Builds requests, looks up reply headers and shortens addresses for logging. Each factory takes
 * its arguments by value, moves them into a fresh request and leaves the other members at their
 * defaults. Header lookups go through FindHeader, which hands out a pointer into the caller's
 * list, while HttpResult::Header copies the text out.
 */
#include "engine/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* HttpErrorKindName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None: return "none";
        case HttpErrorKind::Timeout: return "timeout";
        case HttpErrorKind::Connection: return "connection";
        case HttpErrorKind::HttpStatus: return "http status";
        case HttpErrorKind::Cancelled: return "cancelled";
        case HttpErrorKind::Other: return "other";
    }
    return "unknown";
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.Url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest request;
    request.Url = std::move(url);
    request.BodyKind = HttpBodyKind::Bytes;
    request.Body = std::move(body);
    request.ContentType = std::move(contentType);
    return request;
}

HttpRequest HttpRequest::Form(std::string url, std::vector<HttpFormField> fields) {
    HttpRequest request;
    request.Url = std::move(url);
    request.BodyKind = HttpBodyKind::Form;
    request.Fields = std::move(fields);
    return request;
}

HttpRequest HttpRequest::Multipart(std::string url, std::vector<HttpFormField> fields,
                                   std::vector<HttpFilePart> files) {
    HttpRequest request;
    request.Url = std::move(url);
    request.BodyKind = HttpBodyKind::Multipart;
    request.Fields = std::move(fields);
    request.Files = std::move(files);
    return request;
}

// BodyKind stays None, so this goes out as a GET.
HttpRequest HttpRequest::Download(std::string url, std::filesystem::path target) {
    HttpRequest request;
    request.Url = std::move(url);
    request.SaveTo = std::move(target);
    return request;
}

HttpRequest HttpRequest::Stream(std::string url, std::shared_ptr<HttpBodySource> source, std::string contentType) {
    HttpRequest request;
    request.Url = std::move(url);
    request.BodyKind = HttpBodyKind::Stream;
    request.Source = std::move(source);
    request.ContentType = std::move(contentType);
    return request;
}

const std::string* FindHeader(const HttpHeaders& headers, std::string_view name) {
    auto sameName = [name](const std::string& candidate) {
        // The four-iterator form also compares lengths, so "Set" does not match "Set-Cookie". The
        // casts matter because tolower is undefined for a negative char.
        return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    // Bound by reference, so the returned pointer leads into the list itself and lasts only until
    // that list changes or dies.
    for (const auto& [key, value] : headers)
        if (sameName(key)) return &value;
    return nullptr;
}

std::string HttpResult::Header(std::string_view name) const {
    const std::string* value = FindHeader(Headers, name);
    return value ? *value : std::string();
}

std::string UrlForLog(std::string_view url) {
    // Cut first, so that a "://" or '@' inside the query cannot mislead the searches below.
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const std::size_t hostStart = scheme + 3;
    // Without a path, find gives npos and min turns it into the end of the text.
    const std::size_t pathStart = std::min(url.find('/', hostStart), url.size());
    // Searched only before the path, so an '@' in the path stays. The last one counts, as a
    // password may hold a raw '@'. With "u:p@h/a" after the scheme, at is 3 and "h/a" is kept.
    const std::size_t at = url.substr(hostStart, pathStart - hostStart).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(hostStart + at + 1));
}

}  // namespace engine
