// What the server programs share: the port option read strictly, and the wait for SIGINT or
// SIGTERM that ends them.
#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

namespace server {

// A port number 0..65535 written as digits only; none otherwise.
inline std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

namespace detail {
inline volatile std::sig_atomic_t stopRequested = 0;
inline void OnStopSignal(int) { stopRequested = 1; }
}  // namespace detail

// Installs the handlers for SIGINT and SIGTERM; call before starting to serve.
inline void CatchStopSignals() {
    std::signal(SIGINT, detail::OnStopSignal);
    std::signal(SIGTERM, detail::OnStopSignal);
}

// Returns once SIGINT or SIGTERM has come.
inline void WaitForStopSignal() {
    while (!detail::stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace server
