#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {

namespace {

// ASCII letters only: the same bytes whatever the process locale.
Text Cased(const Text& text, char from, char to) {
    if (!text) return text;
    std::string out = *text;
    for (char& c : out)
        if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
    return out;
}

}  // namespace

Text UpperCased(const Text& text) { return Cased(text, 'a', 'A'); }
Text LowerCased(const Text& text) { return Cased(text, 'A', 'a'); }

}  // namespace Quillmark::request
