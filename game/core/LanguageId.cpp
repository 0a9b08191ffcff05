/*
 * Names are found by position, so the table must keep the order of the enum: value 3 gives
 * "SimplifiedChinese", while -1 or 10 gives the number as text.
 */
#include "game/core/LanguageId.h"

#include <array>
#include <string_view>

namespace game {

std::string EnumName(LanguageId id) {
    static constexpr std::array<std::string_view, LanguageCount> Names = {
        "English", "French", "Russian", "SimplifiedChinese", "German",
        "Italian", "Spanish", "TraditionalChinese", "Japanese", "Korean"};
    const int index = static_cast<int>(id);
    if (index < 0 || index >= LanguageCount) return std::to_string(index);
    return std::string(Names[static_cast<std::size_t>(index)]);
}

}  // namespace game
