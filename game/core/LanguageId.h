// LanguageId: the languages of the texts. The value is the column of the language in every row of
// the text table and the index into the registry's per-language font lists.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class LanguageId : int32_t {
    English = 0,
    French = 1,
    Russian = 2,
    SimplifiedChinese = 3,
    German = 4,
    Italian = 5,
    Spanish = 6,
    TraditionalChinese = 7,
    Japanese = 8,
    Korean = 9,
};

inline constexpr int LanguageCount = 10;

// The member name ("Korean"); a value outside the enumeration gives its decimal text.
std::string EnumName(LanguageId id);

}  // namespace game
