/*
 * Turns a multipart/form-data body into a map from field name to content. ParseFormData takes the
 * boundary from the content type through Parameter, then walks the body from delimiter to
 * delimiter; FieldName searches a part's headers and uses Parameter again for the name. A form
 * that breaks off or breaks the format yields nothing, not the fields read so far.
 */
#include "server/FormData.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, and a plain char above 0x7f can
        // be negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The value of parameter `key` in a header value of "token; key=value; key=\"value\"".
std::optional<std::string> Parameter(std::string_view value, std::string_view key) {
    while (!value.empty()) {
        size_t end = value.find(';');
        std::string_view item = Trim(value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
        size_t eq = item.find('=');
        // An item without '=', such as the leading media type, is passed over, so the type itself
        // is not checked here.
        if (eq == std::string_view::npos || !SameWord(Trim(item.substr(0, eq)), key)) continue;
        std::string_view v = Trim(item.substr(eq + 1));
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return std::string(v);
    }
    return std::nullopt;
}

// The field name that a part's headers give, or nothing.
std::optional<std::string> FieldName(std::string_view headers) {
    while (!headers.empty()) {
        size_t end = headers.find("\r\n");
        std::string_view line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
        size_t colon = line.find(':');
        if (colon != std::string_view::npos && SameWord(Trim(line.substr(0, colon)), "Content-Disposition"))
            return Parameter(line.substr(colon + 1), "name");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ParseFormData(std::string_view contentType, std::string_view body) {
    std::optional<std::string> boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty()) return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    // The line break before a delimiter belongs to the delimiter: with boundary b, "a\r\n--b" ends
    // a content of just "a".
    const std::string next = "\r\n" + delimiter;
    if (!body.starts_with(delimiter)) return std::nullopt;
    std::map<std::string, std::string> fields;
    size_t at = delimiter.size();
    // Each round starts with `at` just past a delimiter.
    while (true) {
        std::string_view rest = body.substr(at);
        if (rest.starts_with("--")) return fields;  // the close; whatever follows is epilogue
        if (!rest.starts_with("\r\n")) return std::nullopt;
        at += 2;
        size_t contentStart;
        size_t headersEnd;
        // A part without headers starts with its blank line. Searching for the double line break
        // would run on into the content; here the headers are empty, so no name is found and the
        // part is skipped.
        if (body.substr(at).starts_with("\r\n")) {
            headersEnd = at;
            contentStart = at + 2;
        } else {
            headersEnd = body.find("\r\n\r\n", at);
            if (headersEnd == std::string_view::npos) return std::nullopt;
            contentStart = headersEnd + 4;
        }
        size_t contentEnd = body.find(next, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;
        if (auto name = FieldName(body.substr(at, headersEnd - at)))
            fields.emplace(*name, std::string(body.substr(contentStart, contentEnd - contentStart)));
        at = contentEnd + next.size();
    }
}

}  // namespace server
