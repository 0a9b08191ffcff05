// GameLog: the game's switchable logger over the engine's log output. Nothing is written while
// the switch is off (the start state; the app's --game-log option turns it on, and a developer
// build's local store from its `EnableLog` key), and the
// formatted variants do not even format their arguments then, so release play builds no texts.
// Code that builds long texts of its own checks Enabled() first.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/FormatComposite.h"

namespace game {

class GameLog {
public:
    GameLog() = delete;

    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }

    static void Log(std::string_view text) { Write(engine::LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(engine::LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(engine::LogLevel::Error, text); }

    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        WriteFormat(engine::LogLevel::Info, format, args...);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        WriteFormat(engine::LogLevel::Warning, format, args...);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        WriteFormat(engine::LogLevel::Error, format, args...);
    }

private:
    static void Write(engine::LogLevel level, std::string_view text) {
        if (enabled_) engine::Log::Write(level, text);
    }

    // The logger never fails its caller: a format that cannot be applied is written as it stands.
    template <class... A>
    static void WriteFormat(engine::LogLevel level, std::string_view format, const A&... args) {
        if (!enabled_) return;
        std::string text;
        try {
            text = FormatComposite(format, args...);
        } catch (...) {
            text = std::string(format);
        }
        engine::Log::Write(level, text);
    }

    static inline bool enabled_ = false;
};

}  // namespace game
