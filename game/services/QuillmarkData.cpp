#include "game/services/QuillmarkData.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace game {

namespace {

// Reads the digits at `at` (at most `most`) as a number; false when there are none.
bool Number(std::string_view text, size_t& at, int most, int& value) {
    size_t start = at;
    while (at < text.size() && at - start < static_cast<size_t>(most) && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    if (at == start) return false;
    std::from_chars(text.data() + start, text.data() + at, value);
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// "M/d/yyyy", optionally followed by "h:mm[:ss]" and optionally "AM" or "PM".
bool ParseEnglish(std::string_view text, engine::DateTime& out) {
    size_t at = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    SkipBlanks(text, at);
    if (!Number(text, at, 2, month) || !Expect(text, at, '/') || !Number(text, at, 2, day) || !Expect(text, at, '/') ||
        !Number(text, at, 4, year))
        return false;
    SkipBlanks(text, at);
    if (at < text.size()) {
        if (!Number(text, at, 2, hour) || !Expect(text, at, ':') || !Number(text, at, 2, minute)) return false;
        if (at < text.size() && text[at] == ':' && !(++at, Number(text, at, 2, second))) return false;
        SkipBlanks(text, at);
        if (at < text.size()) {
            std::string marker(text.substr(at, 2));
            for (char& c : marker) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (marker != "AM" && marker != "PM") return false;
            if (hour < 1 || hour > 12) return false;
            hour = hour % 12 + (marker == "PM" ? 12 : 0);
            at += 2;
            SkipBlanks(text, at);
        }
        if (at != text.size()) return false;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    out = engine::DateTime(year, month, day, hour, minute, second);
    return true;
}

}  // namespace

std::string QuillmarkData::Dt2Str(const engine::DateTime& date) {
    int hour = date.Hour() % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", date.Month(), date.Day(), fmt::format("{:04}", date.Year()),
                       hour == 0 ? 12 : hour, date.Minute(), date.Second(), date.Hour() < 12 ? "AM" : "PM");
}

engine::DateTime QuillmarkData::Str2Dt(std::string_view text) {
    engine::DateTime date;
    if (ParseEnglish(text, date)) return date;
    if (engine::DateTime::TryParse(text, date)) return date;
    return engine::DateTime::MinValue();
}

}  // namespace game
