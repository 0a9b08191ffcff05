// TextLookup: the texts of the current language, by key, as the core utilities need them before
// the localization manager exists. The localization manager installs itself as the provider; until
// then the built-in English texts of the keys below answer, and any other key reads as itself:
//   "CommonTimeDayDesc"  "{0} day"         "Week"    "Week {0}"
//   "CommonTimeDaysDesc" "{0} days"        "Day"     "Day {0}"
//                                          "Hour"    "Hour {0}"
//                                          "Minite"  "Minute {0}" (the key's spelling is fixed)
// Month names ("January" ...) are their own English texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/FormatComposite.h"

namespace game {

class TextLookup {
public:
    TextLookup() = delete;

    using Provider = std::function<std::string(std::string_view key)>;

    static std::string Get(std::string_view key);

    // The text of `key` used as a composite format ("{0} days"); a text that does not format is
    // returned as it stands.
    template <class... A>
    static std::string Format(std::string_view key, const A&... args) {
        const std::string text = Get(key);
        try {
            return FormatComposite(text, args...);
        } catch (...) {
            return text;
        }
    }

    // An empty provider restores the built-in texts.
    static void SetProvider(Provider provider);
};

}  // namespace game
