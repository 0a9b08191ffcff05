// The letters of the scripts the game's ten languages are written in: the Latin alphabet with the
// accented letters of French, German, Italian and Spanish, Cyrillic, the Chinese characters, the
// Japanese kana and the Korean letters and syllables. Digits, spaces, punctuation and symbols are not letters.
#pragma once

namespace game {

constexpr bool IsScriptLetter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c >= 0xC0 && c <= 0x17F) return c != 0xD7 && c != 0xF7;  // Latin-1 letters and Latin Extended-A
    if (c >= 0x400 && c <= 0x45F) return true;                   // Cyrillic
    if (c == 0x3005) return true;                                // the ideographic iteration mark
    if (c >= 0x3041 && c <= 0x3096) return true;                        // Hiragana
    if (c >= 0x309D && c <= 0x309F) return true;
    if (c >= 0x30A1 && c <= 0x30FA) return true;  // Katakana
    if (c >= 0x30FC && c <= 0x30FF) return true;  // the long-vowel mark and the iteration marks
    if (c >= 0x3131 && c <= 0x318E) return true;  // Hangul compatibility letters
    if (c >= 0x3400 && c <= 0x4DBF) return true;  // CJK Extension A
    if (c >= 0x4E00 && c <= 0x9FFF) return true;  // CJK Unified Ideographs
    if (c >= 0xAC00 && c <= 0xD7A3) return true;  // Hangul syllables
    if (c >= 0xF900 && c <= 0xFAFF) return true;  // CJK compatibility ideographs
    return false;
}

}  // namespace game
