// Team names, descriptions and member names come from other players: shown in a rich-text label
// they are escaped (never markup) and cut to the length the backend takes, whatever arrived.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Utf8.h"

namespace game::TeamTexts {

// The backend's longest team name; player names are shorter still.
inline constexpr std::size_t ShownNameMaxChars = 32;

// The name as a rich-text label shows it literally, at most ShownNameMaxChars characters.
inline std::string ShownName(std::string_view name) {
    return engine::EscapeRichText(engine::Utf8::Truncate(name, ShownNameMaxChars));
}

// The name cut for a plain label, which shows every character as written.
inline std::string PlainName(std::string_view name) { return engine::Utf8::Truncate(name, ShownNameMaxChars); }

}  // namespace game::TeamTexts
