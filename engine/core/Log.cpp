/*
 * Routes log text to one replaceable sink, or to stderr when none is set. LogCapture swaps itself
 * in as that sink and puts the old one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() { static std::mutex m; return m; }
Log::Sink& CurrentSink() { static Log::Sink s; return s; }

void WriteStderr(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // The sink is copied under the lock and called after it is released, so a sink may itself log
    // or call SetSink without deadlocking.
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) sink(level, text);
    else WriteStderr(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
