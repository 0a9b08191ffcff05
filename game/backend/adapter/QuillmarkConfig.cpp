/*
 * Takes a backend address apart into scheme, host and port by cutting a view of the text from the
 * front, and copies only the host at the end. Whatever does not fit gives nothing, so callers
 * never get a half-read endpoint.
 */
#include "game/backend/adapter/QuillmarkConfig.h"

#include <charconv>

namespace game {

std::optional<BackendEndpoint> BackendEndpoint::Parse(std::string_view url) {
    BackendEndpoint endpoint;
    if (url.starts_with("https://")) {
        url.remove_prefix(8);
    } else if (url.starts_with("http://")) {
        endpoint.Https = false;
        url.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    url = url.substr(0, url.find_first_of("/?#"));
    std::string_view host = url;
    if (!url.empty() && url.front() == '[') {  // [::1]:port
        size_t close = url.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = url.substr(1, close - 1);
        url.remove_prefix(close + 1);
        if (!url.empty() && url.front() != ':') return std::nullopt;
    } else {
        size_t colon = url.rfind(':');
        host = url.substr(0, colon);
        url = colon == std::string_view::npos ? std::string_view() : url.substr(colon);
    }
    if (!url.empty()) {
        url.remove_prefix(1);
        int port = 0;
        auto [end, ec] = std::from_chars(url.data(), url.data() + url.size(), port);
        // Reading stops at the first non-digit, hence the check that the end was reached: ":80x"
        // is refused, and so are a bare ":", port 0 and 65536.
        if (ec != std::errc() || end != url.data() + url.size() || port < 1 || port > 65535) return std::nullopt;
        endpoint.Port = port;
    }
    if (host.empty() || host.find_first_of(" @") != std::string_view::npos) return std::nullopt;
    endpoint.Host = std::string(host);
    return endpoint;
}

}  // namespace game
