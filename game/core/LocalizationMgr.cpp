/*
 * Serves texts by key in the current language, from a tab-separated table that is parsed at the
 * first lookup and then kept. The constructor plugs the manager into TextLookup, so callers of
 * TextLookup get their texts here, and the destructor unplugs it. The language is read from the
 * preferences at each lookup and used as an index into the key's row, so a language switch needs
 * no reload. Keys for which Find has no text are collected in a list.
 */
#include "game/core/LocalizationMgr.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/TextLookup.h"

namespace game {

namespace {

// Each language's name for itself, in the order of LanguageId, since GetLanguageName uses the
// value as index.
constexpr std::array<std::string_view, LanguageCount> LanguageNames = {
    "English", "français", "русский", "中文简体", "Deutsche", "Italiano", "Español", "中文繁體", "日本語", "한국어"};

// Keeps empty parts, so columns stay in place: "a", two tabs and "b" give "a", "" and "b". The
// result has at least one part, even for empty text. The parts are views into the text and must
// not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The length of the longest prefix that is well-formed UTF-8 (no overlong forms, surrogates or
// code points beyond U+10FFFF).
std::size_t ValidUtf8Prefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else return i;
        // A character cut off by the end of the text does not count: "ab" followed by two bytes of
        // a three-byte character gives 2.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char c = byte(i + k);
            // Only the second byte has the narrowed range; later bytes may be anything from 0x80
            // to 0xBF.
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
        }
        i += length;
    }
    return i;
}

}  // namespace

LocalizationMgr::LocalizationMgr() {
    // Keys the table lacks read as themselves, as they did before the table existed.
    TextLookup::SetProvider([](std::string_view key) {
        // Only nullopt, no row for the key, falls back to the key. A row with no text in the
        // current language comes back as an empty string and is shown empty.
        std::optional<std::string> text = GetInstance().Find(key);
        return text ? std::move(*text) : std::string(key);
    });
}

LocalizationMgr::~LocalizationMgr() { TextLookup::SetProvider({}); }

// The stored number is cast without a range check, so code that indexes with it, such as Find and
// GetFont, checks the range itself.
LanguageId LocalizationMgr::CurrentLanguage() {
    return static_cast<LanguageId>(CorePrefs::GetInt(CorePrefs::CurrentLanguage));
}

std::string LocalizationMgr::GetText(std::string_view key) {
    if (key.empty()) return {};
    // Unlike the TextLookup route, a key without a row reads as empty here.
    return GetInstance().Find(key).value_or(std::string());
}

// Has three outcomes: nullopt when the key is empty or has no row, an empty string when the row
// has no text in this language, and otherwise the text. The first two differ for the TextLookup
// provider, so they must stay apart.
std::optional<std::string> LocalizationMgr::Find(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const Table& table = GetTable();
    auto it = table.find(key);
    if (it == table.end()) {
        NoteMissing(key);
        return std::nullopt;
    }
    const int column = static_cast<int>(CurrentLanguage());
    // A row holds only as many texts as its line had, so the column is checked against this row
    // and not against LanguageCount.
    if (column < 0 || column >= static_cast<int>(it->second.size()) || it->second[static_cast<std::size_t>(column)].empty()) {
        NoteMissing(key);
        return std::string();
    }
    return it->second[static_cast<std::size_t>(column)];
}

bool LocalizationMgr::TakesSingular(LanguageId language, int count) {
    switch (language) {
        case LanguageId::French: return count == 0 || count == 1;
        // Russian goes by the last digits: 1, 21 and 101 take the singular, but 11 and 111 do not.
        case LanguageId::Russian: return count % 10 == 1 && count % 100 != 11;
        case LanguageId::SimplifiedChinese:
        case LanguageId::TraditionalChinese:
        case LanguageId::Japanese:
        // These languages use one form for all counts, so GetCountText goes straight to the plain
        // key.
        case LanguageId::Korean: return false;
        default: return count == 1;
    }
}

// Only picks the form; the count is not written into the text.
std::string LocalizationMgr::GetCountText(std::string_view key, int count) {
    if (key.empty()) return {};
    if (TakesSingular(CurrentLanguage(), count)) {
        const Table& table = GetInstance().GetTable();
        const int column = static_cast<int>(CurrentLanguage());
        // Searches the table directly and not through Find, so an absent singular is not noted as
        // missing. With key "Day" and count 1 in English, "Day_One" is tried first and "Day" is
        // used if that has no text.
        auto it = table.find(std::string(key) + "_One");
        if (it != table.end() && column >= 0 && column < static_cast<int>(it->second.size()) &&
            !it->second[static_cast<std::size_t>(column)].empty())
            return it->second[static_cast<std::size_t>(column)];
    }
    return GetText(key);
}

bool LocalizationMgr::IsEnglish() { return CurrentLanguage() == LanguageId::English; }

std::string LocalizationMgr::GetLanguageName(LanguageId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= LanguageCount) return {};
    return std::string(LanguageNames[static_cast<std::size_t>(index)]);
}

std::string LocalizationMgr::GetFont(bool desc) {
    ResRef* registry = ResRef::GetInstance();
    if (!registry) return {};
    const std::vector<std::string>& fonts = desc ? registry->DescFonts : registry->LanguageFonts;
    const int index = static_cast<int>(CurrentLanguage());
    // A list shorter than the languages gives an empty name for those beyond its end.
    if (index < 0 || index >= static_cast<int>(fonts.size())) return {};
    return fonts[static_cast<std::size_t>(index)];
}

const LocalizationMgr::Table& LocalizationMgr::GetTable() {
    if (!table_) LoadTable();
    return *table_;
}

void LocalizationMgr::LoadTable() {
    // Made first, so a load that stops part-way is never tried again.
    table_.emplace();
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) {
        GameLog::LogError("LocalizationMgr: the text table \"Language\" does not load: no asset manager");
        return;
    }
    engine::AssetResult<engine::TextAsset> asset = assets->Load<engine::TextAsset>(TableAsset);
    if (!asset.Ok()) {
        GameLog::LogErrorFormat("LocalizationMgr: the text table \"Language\" does not load: {0}", asset.Error);
        return;
    }
    // The text is copied before the asset is released, because ParseTable works on views into it.
    const std::string text = asset.Value->Text;
    assets->Release<engine::TextAsset>(TableAsset);
    ParseTable(text);
}

void LocalizationMgr::ParseTable(std::string_view text) {
    // Faults of the shipped table are logged with their line (counted in the asset, empty lines
    // included) and the row is taken as far as it reads.
    auto warn = [](std::size_t line, std::string_view key, const std::string& fault) {
        engine::Log::Warning(fmt::format("LocalizationMgr: \"Language\" line {}, key '{}': {}", line, key, fault));
    };
    std::map<std::string, std::size_t, std::less<>> firstLine;
    std::size_t headerTexts = 0;
    bool header = true;
    std::size_t line = 0;
    for (std::string_view row : Split(text, '\n')) {
        ++line;
        // Accepts files with Windows line ends; otherwise the last column would carry a stray
        // carriage return.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty()) continue;
        std::vector<std::string_view> fields = Split(row, '\t');
        // The first non-empty row is the header. Only its number of texts is used, to spot short
        // rows; the column order is fixed by LanguageId.
        if (header) {
            header = false;
            headerTexts = fields.size() - 1;
            continue;
        }
        if (ValidUtf8Prefix(fields[0]) != fields[0].size()) {
            // The key is shown as "?" because its bytes cannot be printed as text.
            warn(line, "?", "the key is not valid UTF-8; the row is ignored");
            continue;
        }
        // The first row of a key wins. Without this check a second one would append its texts to
        // the same list, past the columns in use.
        if (auto first = firstLine.find(fields[0]); first != firstLine.end()) {
            warn(line, fields[0], fmt::format("the key is already on line {}; this row is ignored", first->second));
            continue;
        }
        firstLine.emplace(std::string(fields[0]), line);
        // A short row is still taken; Find treats the columns it lacks as empty.
        if (fields.size() - 1 < headerTexts)
            warn(line, fields[0],
                 fmt::format("{} of the {} texts the header names; the others read as empty", fields.size() - 1,
                             headerTexts));
        std::vector<std::string>& texts = (*table_)[std::string(fields[0])];
        // Field 0 is the key, so field 1 lands at index 0, English.
        for (std::size_t f = 1; f < fields.size(); ++f) {
            // A damaged text keeps its valid start. The warning counts from 1: with 5 good bytes
            // in field 2 it names column 3 and byte 6.
            const std::size_t valid = ValidUtf8Prefix(fields[f]);
            if (valid != fields[f].size())
                warn(line, fields[0],
                     fmt::format("the text of column {} is not valid UTF-8 from byte {} on; it is cut there", f + 1,
                                 valid + 1));
            texts.emplace_back(fields[f].substr(0, valid));
        }
    }
}

const std::vector<std::string>& LocalizationMgr::MissingKeys() { return GetInstance().missing_; }

void LocalizationMgr::ClearMissingKeys() { GetInstance().missing_.clear(); }

void LocalizationMgr::NoteMissing(std::string_view key) {
    // Each key is listed once, in the order of first misses, however often it is asked for.
    if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) missing_.emplace_back(key);
}

}  // namespace game
