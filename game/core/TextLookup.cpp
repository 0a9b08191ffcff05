/*
 * Answers a text key from one process-wide provider, or from a small English table while none is
 * set. Get is the single path for reading, and SetProvider swaps the source for the calls that
 * follow.
 */
#include "game/core/TextLookup.h"

#include <array>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

namespace {

struct BuiltInText {
    std::string_view Key;
    std::string_view Text;
};

constexpr std::array<BuiltInText, 7> BuiltIn = {{
    {"CommonTimeDayDesc", "{0} day"},
    {"CommonTimeDayHourDesc", "{0}d {1}h"},
    {"CommonTimeDaysDesc", "{0} days"},
    {"Week", "Week {0}"},
    {"Day", "Day {0}"},
    {"Hour", "Hour {0}"},
    {"Minite", "Minute {0}"},
}};

// Being a local static, the provider is built on first use, so a lookup from another file's static
// initialiser also finds it ready.
TextLookup::Provider& Installed() {
    static TextLookup::Provider provider;
    return provider;
}

std::string BuiltInEnglish(std::string_view key) {
    for (const BuiltInText& entry : BuiltIn)
        if (entry.Key == key) return std::string(entry.Text);
    return std::string(key);
}

}  // namespace

std::string TextLookup::Get(std::string_view key) {
    if (!Installed()) return BuiltInEnglish(key);
    try {
        return Installed()(key);
    } catch (const std::exception& e) {
        // A failing provider yields the bare key, not the built-in text: "Week" then reads "Week",
        // not "Week {0}".
        engine::Log::Error(fmt::format("TextLookup.Get: the text of '{}' failed: {}", key, e.what()));
    } catch (...) {
        engine::Log::Error(fmt::format("TextLookup.Get: the text of '{}' failed", key));
    }
    return std::string(key);
}

void TextLookup::SetProvider(Provider provider) { Installed() = std::move(provider); }

}  // namespace game
