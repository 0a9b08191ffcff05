// The engine's log output: three severities, one sink.
// Everything the engine and the game write goes through here, so tests can capture it
// and the app can route it (stderr by default).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

// Collects log lines while alive (tests): restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Number of lines at the level whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;  // worker threads may log while a test captures
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
