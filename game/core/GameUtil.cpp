/*
 * Gathers helpers for notices, file writes, device queries, countdown and calendar texts, random
 * picks and name filtering. Hooks for the life privilege, the notice, the shake and the festival
 * decoration live in function-local statics that setters fill; the first three may stay empty, and
 * the code here checks them before calling. A failed file write ends in a log line, a notice and a
 * false result instead of an exception. The random helpers draw from GameRandom, so the order of
 * their draws decides what a seeded run repeats.
 */
#include "game/core/GameUtil.h"

#include <array>
#include <cctype>
#include <map>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/crypto/Md5.h"
#include "engine/device/Device.h"
#include "engine/storage/DataFolder.h"
#include "game/core/ScriptLetters.h"
#include "game/core/FormatComposite.h"
#include "game/core/SoundMgr.h"
#include "game/core/TextKey.h"
#include "game/core/TextLookup.h"

namespace game {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Returning a reference to a local static lets the setter assign through the call and creates the
// function at first use, whatever the initialization order of other files. The accessors below
// work the same way.
std::function<bool()>& LifePrivilegeCheck() {
    static std::function<bool()> check;
    return check;
}

GameUtil::NoticeHandler& Notices() {
    static GameUtil::NoticeHandler show;
    return show;
}

std::function<void()>& ShakeHandler() {
    static std::function<void()> shake;
    return shake;
}

// Whatever the handler throws ends here as a log line, because callers such as WriteFile are
// already reporting a failure and must still return their result. Without a handler the notice is
// dropped with a warning, not queued.
void ShowNotice(std::string_view key, bool localize) {
    if (Notices()) {
        try {
            Notices()(key, localize);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("GameUtil.ShowNotice: showing '{}' failed: {}", key, e.what()));
        } catch (...) {
            engine::Log::Error(fmt::format("GameUtil.ShowNotice: showing '{}' failed", key));
        }
    } else {
        engine::Log::Warning(fmt::format("GameUtil.ShowNotice: no notice handler yet; notice '{}' not shown", key));
    }
}

// Empty when the write went through, else the cause.
std::string TryWriteFile(std::string_view path, std::string_view bytes) {
    if (path.empty()) return "empty path";
    std::error_code ec;
    // Made absolute first so that a bare file name such as "save.dat" gets a parent folder; its
    // own parent path would be empty and fail the folder check.
    const fs::path full = fs::absolute(fs::path(path), ec);
    if (ec) return ec.message();
    // A path with a trailing separator, such as "a/b/", has no file name part.
    if (!full.has_filename()) return "the path names a folder";
    const fs::path dir = full.parent_path();
    // The folder must exist already: writing a file never creates folders of its own.
    if (!fs::is_directory(dir, ec)) return fmt::format("folder '{}' does not exist", dir.string());
    // The data folder's write goes through a flushed temporary file and a rename; its own log
    // line names the failing step.
    if (!engine::DataFolder(dir).WriteFileAtomic(full.filename().string(), bytes)) return "the write failed";
    return {};
}

// floor(seconds) as an int, saturated at the int range (NaN reads as 0).
int WholeSeconds(float seconds) {
    const double whole = std::floor(static_cast<double>(seconds));
    // Written as a negated comparison so that NaN, for which every ordering test is false, enters
    // this branch and then yields 0. Both limits are checked before the cast because converting an
    // out-of-range double to int is undefined.
    if (!(whole > INT_MIN)) return whole < 0 ? INT_MIN : 0;
    return whole >= INT_MAX ? INT_MAX : static_cast<int>(whole);
}

constexpr std::array<std::string_view, 12> MonthNames = {
    TextKey("January"), TextKey("February"), TextKey("March"),     TextKey("April"),
    TextKey("May"),     TextKey("June"),     TextKey("July"),      TextKey("August"),
    TextKey("September"), TextKey("October"), TextKey("November"), TextKey("December"),
};

// The space at the end belongs to the set, so names may contain spaces.
constexpr std::string_view PlainNameChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr std::string_view NamePunctuation = "~!@#$%^&*()-_=+;:'\"\\|,<.>/?";
constexpr char32_t MiddleDot = 0x00B7;

bool IsNameChar(char32_t c, bool allowPunctuation) {
    // The range check must come before the cast: U+0141 cut down to one byte would read as "A" and
    // pass.
    if (c < 0x80 && PlainNameChars.find(static_cast<char>(c)) != std::string_view::npos) return true;
    if (IsScriptLetter(c)) return true;
    if (!allowPunctuation) return false;
    return c == MiddleDot || (c < 0x80 && NamePunctuation.find(static_cast<char>(c)) != std::string_view::npos);
}

// Decodes the UTF-8 sequence at `pos`; `length` is its byte count. A malformed byte is one
// character of its own that no allowed set holds.
char32_t DecodeUtf8(std::string_view text, size_t pos, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    // Stays 1 on every early return, so a caller skips just the bad byte and decodes again from
    // the next one.
    length = 1;
    if (lead < 0x80) return lead;
    size_t extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // Each lead byte sets the number of continuation bytes, its own payload bits and the smallest
    // code point that needs this length. For the bytes C2 B7, the lead gives 2 and the loop
    // computes (2 << 6) | 0x37 = 0xB7, the middle dot.
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, min = 0x10000;
    else return 0xFFFFFFFF;
    // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text is rejected before the loop reads past it.
    if (pos + extra >= text.size()) return 0xFFFFFFFF;
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0xFFFFFFFF;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the Unicode
    // range and surrogates.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFFFFFF;
    length = extra + 1;
    return c;
}

}  // namespace

// The check runs on every call, so the limit follows the privilege as it starts or ends. With no
// check installed the default applies.
int GameUtil::GetMaxLives() {
    const auto& check = LifePrivilegeCheck();
    return check && check() ? PrivilegeMaxLives : DefaultMaxLives;
}

bool GameUtil::HasPassedDailyTime(DateTime from, DateTime to, int hour, int minute, int second) {
    constexpr int64_t day = TimeSpan::TicksPerDay;
    // Wraps the clock time into one day: hour 25 counts as 01:00, and the correction below turns
    // hour -1 into 23:00.
    int64_t clock = TimeSpan(hour, minute, second).Ticks() % day;
    if (clock < 0) clock += day;
    // The first moment after `from` at that clock time; the time has passed iff it is not after `to`.
    int64_t next = from.Ticks() - from.Ticks() % day + clock;
    // A clock time equal to `from` counts as already used up and moves to the next day. With
    // `from` at 10:00 and a clock time of 05:00, the result is true once `to` reaches 05:00 on the
    // following day.
    if (next <= from.Ticks()) next += day;
    return next <= to.Ticks();
}

// Exceptions and returned causes meet in one string, and empty means success. The specific cause
// goes to the log only; the player sees the same notice for every failure.
bool GameUtil::WriteFile(std::string_view path, std::string_view bytes) {
    std::string cause;
    try {
        cause = TryWriteFile(path, bytes);
    } catch (const std::exception& e) {
        cause = e.what();
    } catch (...) {
        cause = "unknown error";
    }
    if (cause.empty()) return true;
    engine::Log::Error(fmt::format("GameUtil.WriteFile: '{}' was not written: {}", path, cause));
    ShowNotice(DeviceNoSpaceNotice, true);
    return false;
}

bool GameUtil::IsNetworkReachable() {
    engine::Device* device = engine::Device::Instance();
    // Without a device, or when its bridge lacks the call, the network counts as reachable, so
    // features that depend on it are not blocked there.
    if (!device || !device->Bridge().Defines(NetworkReachabilityCall)) return true;
    return device->Bridge().CallReturningInt(NetworkReachabilityCall) != 0;
}

LanguageId GameUtil::GetSystemLanguageId() {
    engine::Device* device = engine::Device::Instance();
    if (!device || !device->Bridge().Defines("GetLanguage")) return LanguageId::English;
    return LanguageIdFromTag(device->Bridge().CallReturningString("GetLanguage"));
}

LanguageId GameUtil::LanguageIdFromTag(std::string_view tag) {
    std::string lower;
    // Lower case and '-' as the separator let "zh_TW" and "zh-tw" match the same entries.
    for (char c : tag) lower.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const std::string_view primary = std::string_view(lower).substr(0, lower.find('-'));
    if (primary == "zh") {
        // A script names the variant; without one, the regions that write traditional characters.
        const std::string_view rest = std::string_view(lower).substr(primary.size());
        // An explicit "-hans" wins over the region: "zh-Hans-HK" is simplified, while "zh-HK" and
        // "zh-Hant" are traditional.
        for (std::string_view traditional : {"-hant", "-tw", "-hk", "-mo"})
            if (rest.find(traditional) != std::string_view::npos && rest.find("-hans") == std::string_view::npos)
                return LanguageId::TraditionalChinese;
        return LanguageId::SimplifiedChinese;
    }
    static constexpr std::pair<std::string_view, LanguageId> table[] = {
        {"fr", LanguageId::French},   {"de", LanguageId::German},  {"it", LanguageId::Italian},
        {"ja", LanguageId::Japanese}, {"ko", LanguageId::Korean},  {"ru", LanguageId::Russian},
        {"es", LanguageId::Spanish},
    };
    for (auto [code, id] : table)
        if (primary == code) return id;
    // Languages outside the table, and an empty tag, fall back to English.
    return LanguageId::English;
}

const SecondsWait& GameUtil::GetWaitForSeconds(int ms) {
    // Nodes of a map stay put, so the references handed out stay valid.
    static std::map<int, SecondsWait> waits;
    auto found = waits.find(ms);
    // One entry is built per distinct millisecond value and kept until the program ends; 1500
    // becomes a wait of 1.5 seconds.
    if (found == waits.end()) found = waits.emplace(ms, SecondsWait(static_cast<float>(ms) / 1000.0f)).first;
    return found->second;
}

// The platform folder comes first in the list: "ui" and "icon" give "ui/android/icon", then
// "ui/icon".
std::vector<std::string> GameUtil::ResourceAddresses(std::string_view dir, std::string_view name) {
    return {FormatComposite("{0}/{1}", FormatComposite("{0}/android", dir), name), FormatComposite("{0}/{1}", dir, name)};
}

void GameUtil::ReportResourceFailure(const std::string& error) {
    // Errors whose text contains "not found" stay silent; the test relies on that exact wording.
    if (error.find("not found") == std::string::npos) engine::Log::Warning("GameUtil.LoadResource: " + error);
}

std::string GameUtil::CountdownText(float seconds) {
    // Negative times show as zero. The branches by size: 90000 s is one day and one hour, 3725 s
    // prints "01:02:05", 125 s prints "00:02:05" and 45 s prints "00:45".
    const int s = std::max(WholeSeconds(seconds), 0);
    const int days = s / 86400;
    const int hours = s / 3600 - days * 24;
    const int minutes = s / 60 % 60;
    const int secs = s % 60;
    if (s >= 86400) {
        // With less than a full hour beyond the days, only the days are shown; the plural text
        // starts at two days (172800 s).
        if (hours == 0) return TextLookup::Format(s >= 172800 ? "CommonTimeDaysDesc" : "CommonTimeDayDesc", days);
        return TextLookup::Format("CommonTimeDayHourDesc", days, hours);
    }
    if (hours > 0) return FormatComposite("{0:D2}:{1:D2}:{2:D2}", hours, minutes, secs);
    if (minutes == 0) return FormatComposite("00:{0:D2}", secs);
    return FormatComposite("00:{0:D2}:{1:D2}", minutes, secs);
}

std::string GameUtil::FormatMinSec(float seconds) {
    const int s = WholeSeconds(seconds);
    // Whole hours are dropped: 3725 s gives 62 minutes, which wraps to "02:05".
    return FormatComposite("{0:D2}:{1:D2}", s / 60 % 60, s % 60);
}

std::string GameUtil::CycleText(CycleType category, int year, int index) {
    std::string name;
    switch (category) {
        // GetMonthName returns the text key, not the translated name, so it still has to go
        // through the lookup.
        case CycleType::Month: name = TextLookup::Get(GetMonthName(index)); break;
        case CycleType::Week: name = TextLookup::Format("Week", index); break;
        case CycleType::Day: name = TextLookup::Format("Day", index); break;
        case CycleType::Hour: name = TextLookup::Format("Hour", index); break;
        case CycleType::Minute: name = TextLookup::Format("Minite", index); break;
    }
    return FormatComposite("{0} {1}", name, year);
}

std::string GameUtil::GetMonthName(int month) {
    return month >= 1 && month <= 12 ? std::string(MonthNames[month - 1]) : std::string();
}

int GameUtil::DaysInMonth(int year, int month) {
    // Clamping keeps the arguments in the calendar's range: month 0 is treated as January and
    // month 13 as December.
    return DateTime::DaysInMonth(std::clamp(year, 1, 9999), std::clamp(month, 1, 12));
}

DateTime GameUtil::GetNow() { return DateTime::Now(); }

DateTime GameUtil::GetTodayAt(int hour, int minute, int second) {
    return DateTime::Today().Add(TimeSpan(hour, minute, second));
}

double GameUtil::GetNowSeconds() {
    // Both sides are converted before dividing so that the fraction of a second survives.
    return static_cast<double>(DateTime::Now().Ticks()) / static_cast<double>(TimeSpan::TicksPerSecond);
}

PropConfig GameUtil::WeightedRandomProp(const std::vector<PropConfigWeight>& rows) {
    int total = 0;
    for (const PropConfigWeight& row : rows) total += row.Weight;
    if (total <= 0) return {PropType::None, 0};
    // With weights 1 and 3 the total is 4: a draw of 0 takes the first row, 1 to 3 the second. A
    // row of weight 0 adds nothing to the running sum and is not picked.
    const int r = GameRandom::Range(0, total);
    int running = 0;
    for (const PropConfigWeight& row : rows) {
        running += row.Weight;
        if (r < running) return {row.Type, row.Count};
    }
    return {PropType::None, 0};
}

std::vector<PropConfig> GameUtil::RandomPropsFromGroups(const std::vector<std::vector<PropConfigWeight>>& groups) {
    std::vector<PropConfig> picks;
    for (const auto& group : groups) {
        PropConfig pick = WeightedRandomProp(group);
        // A row of type None works as a "no prize" outcome. Picks of the same type from different
        // groups stay separate entries; MergeSameProps can join them.
        if (pick.Type != PropType::None) picks.push_back(pick);
    }
    return picks;
}

float GameUtil::WeightedRandomInRange(const std::vector<int>& bounds, const std::vector<int>& weights) {
    int index = -1;
    const int value = WeightedRandomIndexed(bounds, -1, &weights, index);
    if (index < static_cast<int>(bounds.size()) - 1) {
        const int upper = bounds[index + 1];
        // The integer range excludes its end, so adding 1 makes the next bound reachable: value 10
        // and bound 20 give a whole number from 10 to 20. At INT_MAX the addition would overflow,
        // so that bound stays excluded.
        return static_cast<float>(upper == INT_MAX ? GameRandom::Range(value, upper) : GameRandom::Range(value, upper + 1));
    }
    return static_cast<float>(value);
}

engine::Vector2 GameUtil::RandomVector2(float min, float max) {
    // x is drawn before y; swapping the draws would change the vectors a seeded run produces.
    const float x = GameRandom::Range(min, max);
    const float y = GameRandom::Range(min, max);
    return {x, y};
}

engine::Vector3 GameUtil::RandomVector3(float min, float max) {
    const float x = GameRandom::Range(min, max);
    const float y = GameRandom::Range(min, max);
    const float z = GameRandom::Range(min, max);
    return {x, y, z};
}

engine::Vector2 GameUtil::RandomUnitVector2() {
    // A random angle over the full circle gives a direction of length 1, up to rounding, with a
    // single draw.
    const float angle = GameRandom::Range(0.0f, 6.2831855f);
    return {std::cos(angle), std::sin(angle)};
}

void GameUtil::MergeSameProps(std::vector<PropConfig>& list) {
    // Runs from the back, so an erase moves only entries already handled. Each entry is added to
    // the nearest earlier one of its type, and the sums travel on to the first: A1 B2 A3 becomes
    // A4 B2.
    for (size_t i = list.size(); i-- > 1;) {
        for (size_t j = i; j-- > 0;) {
            if (list[j].Type == list[i].Type) {
                list[j].Count += list[i].Count;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

float GameUtil::Average(const std::vector<float>& values) {
    if (values.empty()) return 0;
    float sum = 0;
    for (float v : values) sum += v;
    return sum / static_cast<float>(values.size());
}

int GameUtil::AverageInt(const std::vector<int>& values) {
    if (values.empty()) return 0;
    int64_t sum = 0;
    for (int v : values) sum += v;
    // Summing in 64 bits avoids overflow; the division drops the fraction toward zero, so 1 and 2
    // average to 1.
    return static_cast<int>(sum / static_cast<int64_t>(values.size()));
}

float GameUtil::FloorToDecimals(float value, int places) {
    if (places < 0) return value;
    int64_t factor = 1;
    // The loop bound stops the factor at 10^13, well before it could overflow. With two places
    // 1.239 becomes 123.9, then 123, then 1.23.
    for (int i = 0; i < places && factor < (int64_t{1} << 40); ++i) factor *= 10;
    const float f = static_cast<float>(factor);
    return static_cast<float>(std::floor(value * f)) / f;
}

engine::Color GameUtil::ColorFromRgb(int rgb) {
    // Splits a 0xRRGGBB number into its bytes: 0xFF8000 gives red 255, green 128 and blue 0, each
    // scaled to 0..1, with full opacity.
    return {static_cast<float>(rgb / 65536) / 255.0f, static_cast<float>(rgb / 256 % 256) / 255.0f,
            static_cast<float>(rgb % 256) / 255.0f, 1.0f};
}

std::string GameUtil::Md5Hex(std::string_view bytes) { return engine::Md5Hex(bytes); }

std::string GameUtil::FilterChars(std::string_view text, bool& unchanged, bool allowPunctuation) {
    unchanged = true;
    std::string kept;
    kept.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        const char32_t c = DecodeUtf8(text, pos, length);
        // Copies the original bytes of a kept character instead of encoding it again. "a!b"
        // without punctuation gives "ab" and clears `unchanged`.
        if (IsNameChar(c, allowPunctuation)) kept.append(text.substr(pos, length));
        else unchanged = false;
        pos += length;
    }
    return kept;
}

void GameUtil::SetLifePrivilegeCheck(std::function<bool()> isActive) { LifePrivilegeCheck() = std::move(isActive); }

// The game:: qualifier is needed: a plain ShowNotice would find this member again and recurse
// without end.
void GameUtil::ShowNotice(std::string_view key, bool localize) { game::ShowNotice(key, localize); }

void GameUtil::SetNoticeHandler(NoticeHandler show) { Notices() = std::move(show); }

void GameUtil::SetShakeHandler(std::function<void()> shake) { ShakeHandler() = std::move(shake); }

void GameUtil::SetFestivalDecorationInit(std::function<void(engine::GameObject&)> init) {
    FestivalDecorationInit() = std::move(init);
}

std::function<void(engine::GameObject&)>& GameUtil::FestivalDecorationInit() {
    static std::function<void(engine::GameObject&)> init;
    return init;
}

void GameUtil::PlayClickFeedback() {
    // The sound is requested before the vibration, so a failing shake handler cannot suppress it.
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COMMON_BTN, ClickSoundGuard, 1.0f);
    if (ShakeHandler()) {
        try {
            ShakeHandler()();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("GameUtil.PlayClickFeedback: the vibration failed: {}", e.what()));
        }
    }
}

}  // namespace game
