// The shipped text table against the sources that look its keys up. The sources are read, not a
// list: every key a lookup call, a TextKey(...) mark or a label row names in game/ or app/, and
// every key a window template or configuration table holds, must have a text in all ten
// languages, each language keeping English's placeholders and markup tags, and every character
// of every text must have a glyph in the labels' fonts.
//
// Adding a key: write its row into a table of content/texts (one row a key, rows sorted by key so
// that merges stay clean; a new area may start a table of its own), then look it up. A key that
// reaches a lookup through a variable or a table is written as TextKey("Key") so this test sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "game/core/GameUtil.h"
#include "game/core/LanguageId.h"
#include "game/core/LocalizationMgr.h"
#include "tests/game/core/CoreServicesFixture.h"
#include "tests/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::LanguageCount;
using game::LanguageId;
using game::LocalizationMgr;

fs::path SourceDir() {
    const char* dir = std::getenv("TRAYFALL_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
        parts.emplace_back(text.substr(start, end - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// ---- Keys in the sources ----

struct KeyUse {
    std::string Key;
    std::string Where;  // "file:line"
};

// The functions whose string arguments are text keys, and the mark of a key written elsewhere.
const std::vector<std::string> LookupCalls = {
    "GetText",        "FormatText",         "SetLocalizedText",   "SetLocalizedFormat", "SetLocalizedUIText",
    "SetLocalizedUIFormat", "TextLookup::Get", "TextLookup::Format", "ShowNotice",       "TextKey",
};

bool IsKey(std::string_view text) {
    static const std::regex key("[A-Za-z][A-Za-z0-9_]*");
    return std::regex_match(text.begin(), text.end(), key);
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// C++ source as tokens that matter here: string literals (their text, unescaped enough for keys)
// and single characters, with comments and character literals removed.
struct Token {
    bool IsString = false;
    std::string Text;
    int Line = 0;
    bool AfterBlank = false;  // white space stood before it
};

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    int line = 1;
    bool blank = false;
    std::size_t i = 0;
    auto count = [&](std::size_t from, std::size_t to) { line += static_cast<int>(std::count(s.begin() + from, s.begin() + to, '\n')); };
    while (i < s.size()) {
        if (s.substr(i, 2) == "//") {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.substr(i, 2) == "/*") {
            const std::size_t end = std::min(s.find("*/", i + 2), s.size());
            count(i, end);
            i = std::min(end + 2, s.size());
        } else if (s[i] == 'R' && s.substr(i, 2) == "R\"" && (i == 0 || !IsIdentifierChar(s[i - 1]))) {
            const std::size_t open = s.find('(', i);
            const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = std::min(s.find(close, open), s.size());
            tokens.push_back({true, std::string(s.substr(open + 1, end - open - 1)), line});
            count(i, end);
            i = std::min(end + close.size(), s.size());
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            std::string text;
            std::size_t j = i + 1;
            for (; j < s.size() && s[j] != quote; ++j) {
                if (s[j] == '\\' && j + 1 < s.size()) ++j;
                text.push_back(s[j]);
            }
            if (quote == '"') tokens.push_back({true, text, line});
            i = j + 1;
        } else {
            if (s[i] == '\n') ++line;
            const bool space = std::isspace(static_cast<unsigned char>(s[i]));
            if (!space) tokens.push_back({false, std::string(1, s[i]), line, blank});
            blank = space;
            ++i;
            continue;
        }
        blank = false;
    }
    return tokens;
}

// Keys a source text names: the key-like string arguments of the lookup calls (at the call's own
// level, so `a ? "KeyA" : "KeyB"` gives both), TextKey marks, and label rows whose label path
// ("..._tmpu" or "..._txt") is followed by a key.
std::vector<KeyUse> ScanSource(std::string_view text, const std::string& file) {
    std::vector<KeyUse> uses;
    const std::vector<Token> tokens = Tokenize(text);
    auto add = [&](const Token& t) {
        if (IsKey(t.Text)) uses.push_back({t.Text, file + ":" + std::to_string(t.Line)});
    };
    // Rebuild identifiers (with "::") from the single-character tokens to find the calls.
    std::string name;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.IsString) {
            if (i + 2 < tokens.size() && tokens[i + 1].Text == "," && tokens[i + 2].IsString &&
                (t.Text.ends_with("_tmpu") || t.Text.ends_with("_txt")))
                add(tokens[i + 2]);
            name.clear();
            continue;
        }
        const char c = t.Text[0];
        if (IsIdentifierChar(c) || c == ':') {
            if (t.AfterBlank) name.clear();
            name += c;
            continue;
        }
        std::size_t open = i;
        if (c == '<') {  // template arguments of a call: SetLocalizedText<Label>(...)
            int depth = 0;
            for (; open < tokens.size(); ++open) {
                if (tokens[open].Text == "<") ++depth;
                else if (tokens[open].Text == ">" && --depth == 0) break;
                else if (tokens[open].Text == ";") break;
            }
            ++open;
        }
        const bool call = open < tokens.size() && tokens[open].Text == "(" &&
                          std::any_of(LookupCalls.begin(), LookupCalls.end(), [&](const std::string& f) {
                              return name == f || (name.size() > f.size() && name.ends_with(f) &&
                                                   name[name.size() - f.size() - 1] == ':');
                          });
        name.clear();
        if (!call) continue;
        int depth = 0;
        for (std::size_t j = open + 1; j < tokens.size(); ++j) {
            const Token& a = tokens[j];
            if (a.IsString) {
                if (depth == 0) add(a);
                continue;
            }
            const char d = a.Text[0];
            if (d == '(' || d == '[' || d == '{') ++depth;
            else if ((d == ')' || d == ']' || d == '}') && depth-- == 0) break;
        }
    }
    return uses;
}

std::vector<KeyUse> ScanSourceTree() {
    std::vector<KeyUse> uses;
    for (const char* dir : {"game", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / dir)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
            std::vector<KeyUse> found = ScanSource(ReadFile(path), fs::relative(path, SourceDir()).string());
            uses.insert(uses.end(), found.begin(), found.end());
        }
    return uses;
}

// Keys held by JSON content: a window template's label text that has letters (templates carry
// keys, numbers are placeholders), and any string member whose name ends in "Key" in a
// configuration table or online-configuration default.
void ScanJson(const nlohmann::json& node, const std::string& where, bool templateFile, std::vector<KeyUse>& uses) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (value.is_string()) {
                const std::string text = value.get<std::string>();
                const bool templateText = templateFile && name == "text" &&
                                          std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
                if ((templateText || name.ends_with("Key")) && !text.empty()) uses.push_back({text, where + " (" + name + ")"});
            }
            ScanJson(value, where, templateFile, uses);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) ScanJson(value, where, templateFile, uses);
    }
}

std::vector<KeyUse> ScanContentJson() {
    std::vector<KeyUse> uses;
    const std::pair<const char*, bool> folders[] = {{"assets/ui", true}, {"content/configs", false}, {"content/online_param", false}};
    for (const auto& [folder, templates] : folders)
        for (const auto& entry : fs::directory_iterator(SourceDir() / folder)) {
            if (entry.path().extension() != ".json") continue;
            const nlohmann::json json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << entry.path();
            ScanJson(json, fs::relative(entry.path(), SourceDir()).string(), templates, uses);
        }
    return uses;
}

// ---- The tables of content/texts ----

const std::vector<std::string> Header = {"Key",    "English", "French",  "Russian",            "SimplifiedChinese", "German",
                                         "Italian", "Spanish", "TraditionalChinese", "Japanese", "Korean"};

struct Row {
    std::vector<std::string> Texts;  // by LanguageId
    std::string Where;
};

// Every table's rows by key; faults of the format (header, columns, order, repeats) are reported.
std::map<std::string, Row> ReadTables() {
    std::map<std::string, Row> rows;
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "content/texts"))
        if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
    EXPECT_FALSE(tables.empty());
    for (const fs::path& table : tables) {
        const std::string name = fs::relative(table, SourceDir()).string();
        std::vector<std::string> lines = SplitOn(ReadFile(table), '\n');
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        EXPECT_FALSE(lines.empty()) << name;
        if (lines.empty()) continue;
        EXPECT_EQ(SplitOn(lines[0], '\t'), Header) << name << ": the header names the key and the ten languages";
        std::string previous;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string where = name + ":" + std::to_string(i + 1);
            std::vector<std::string> fields = SplitOn(lines[i], '\t');
            EXPECT_EQ(fields.size(), Header.size()) << where << ": a key and ten texts";
            const std::string& key = fields[0];
            EXPECT_LT(previous, key) << where << ": rows are sorted by key (as `LC_ALL=C sort` sorts them); '" << key
                                     << "' belongs before '" << previous << "'";
            previous = key;
            auto [it, added] = rows.emplace(key, Row{{fields.begin() + 1, fields.end()}, where});
            EXPECT_TRUE(added) << where << ": '" << key << "' is already on " << it->second.Where;
        }
    }
    return rows;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// ---- Tests ----

TEST(TextTableScan, TheScannerFindsKeysInEveryFormTheGameWritesThem) {
    const char* source = R"cpp(
        LocalizationMgr::SetLocalizedText(title, "TitleKey");
        LocalizationMgr::SetLocalizedFormat<RichText>(label, hard ? "HardKey" : "EasyKey", false, level);
        const std::string t = LocalizationMgr::GetText(GameUtil::GetMonthName(month));
        TextLookup::Format("FormatKey", FormatComposite("{0}", "NotAKeyArgument"));
        root->ShowNotice("NoticeKey", true);
        setup.TitleKey = TextKey("MarkedKey");
        {"main_rect/tittle/tittle_tmpu", "RowKey", {}},
        // LocalizationMgr::GetText("CommentedOut");
        Log("GetText(\"NotALookup\")");
        engine::FindNode(root, "main_rect/desc_tmpu");
        ShowNotice("截图完成", false);
        label->SetText("PlainText");
    )cpp";
    std::vector<std::string> keys;
    for (const KeyUse& use : ScanSource(source, "snippet")) keys.push_back(use.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"TitleKey", "HardKey", "EasyKey", "FormatKey", "NoticeKey", "MarkedKey",
                                              "RowKey"}));
    EXPECT_EQ(ScanSource("\n\nGetText(\"K\")", "f.cpp")[0].Where, "f.cpp:3");
}

class TextTableTest : public CoreServicesTest {
protected:
    TextTableTest() : assets(*app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())) {}

    testkit::TempDir root;
    engine::AssetManager& assets;
};

TEST_F(TextTableTest, EveryKeyTheGameLooksUpHasATextInEveryLanguage) {
    const std::map<std::string, Row> rows = ReadTables();
    std::vector<KeyUse> uses = ScanSourceTree();
    // The scan reads the real sources: keys of the core, the level windows and the popups.
    for (const char* known : {"January", "PreProp2Desc", "GamePauseTittle", "QuitQuitBtn", "DeviceNoSpaceNotice"})
        EXPECT_TRUE(std::any_of(uses.begin(), uses.end(), [&](const KeyUse& u) { return u.Key == known; })) << known;
    const std::vector<KeyUse> json = ScanContentJson();
    uses.insert(uses.end(), json.begin(), json.end());

    std::set<std::string> reported;
    for (const KeyUse& use : uses) {
        auto row = rows.find(use.Key);
        if (row == rows.end()) {
            if (reported.insert(use.Key).second)
                ADD_FAILURE() << use.Where << " looks up '" << use.Key << "', which no table of content/texts has";
            continue;
        }
        for (int lang = 0; lang < LanguageCount; ++lang) {
            const bool has = lang < static_cast<int>(row->second.Texts.size()) && !row->second.Texts[lang].empty();
            EXPECT_TRUE(has) << row->second.Where << ": '" << use.Key << "' has no "
                             << game::EnumName(static_cast<LanguageId>(lang)) << " text (looked up at " << use.Where << ")";
        }
    }

    // The game reads the built table the same way, without a fault, in every language.
    assets.RegisterBytes("Language", ReadFile(fs::path(TRAYFALL_BUILT_ASSETS_DIR) / "Language.txt"));
    for (int lang = 0; lang < LanguageCount; ++lang) {
        prefs["CurrentLanguage"] = lang;
        for (const auto& [key, row] : rows) {
            if (lang < static_cast<int>(row.Texts.size())) {
                EXPECT_EQ(LocalizationMgr::GetText(key), row.Texts[lang]) << key << " in the built table";
            }
        }
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "LocalizationMgr"), 0);
}

TEST_F(TextTableTest, EveryLanguageKeepsThePlaceholdersAndTagsOfEnglish) {
    const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    const std::regex tag(R"(<[^<>]+>)");
    for (const auto& [key, row] : ReadTables()) {
        ASSERT_FALSE(row.Texts.empty()) << row.Where;
        const std::vector<std::string> wantPlaceholders = Matches(row.Texts[0], placeholder);
        const std::vector<std::string> wantTags = Matches(row.Texts[0], tag);
        for (std::size_t lang = 1; lang < row.Texts.size(); ++lang) {
            const std::string language = game::EnumName(static_cast<LanguageId>(lang));
            EXPECT_EQ(Matches(row.Texts[lang], placeholder), wantPlaceholders) << row.Where << " " << key << " in " << language;
            EXPECT_EQ(Matches(row.Texts[lang], tag), wantTags) << row.Where << " " << key << " in " << language;
        }
    }
}

TEST_F(TextTableTest, EveryCharacterOfEveryTextHasAGlyphInTheLabelsFonts) {
    const engine::Font& font = engine::Font::Get(engine::Font::DefaultName);
    ASSERT_FALSE(font.IsFallback()) << "DejaVu Sans is one of the dependencies";
    for (const auto& [key, row] : ReadTables())
        for (std::size_t lang = 0; lang < row.Texts.size(); ++lang) {
            std::set<char32_t> missing;
            for (char32_t cp : engine::Utf8::Decode(row.Texts[lang]))
                if (cp > U' ' && !font.Resolve(cp).HasGlyph(cp)) missing.insert(cp);
            for (char32_t cp : missing)
                ADD_FAILURE() << row.Where << " " << key << " in " << game::EnumName(static_cast<LanguageId>(lang))
                              << ": no font draws U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
        }
}

// Names as players of the ten languages write them pass the name filter unchanged, within the name
// length of 11 characters, and the labels' fonts draw every letter of them.
TEST_F(TextTableTest, NamesInTheScriptsOfTheTenLanguagesPassTheFilterAndAreDrawn) {
    const engine::Font& font = engine::Font::Get(engine::Font::DefaultName);
    const char* names[] = {
        "Emma Jones", "Zo\xC3\xA9 L\xC3\xA9vy", "Fran\xC3\xA7ois", "J\xC3\xBCrgen Gro\xC3\x9F",
        "Nicol\xC3\xB2", "Jos\xC3\xA9 Pe\xC3\xB1" "a", "\xC5\x92" "dipe",                                // Œdipe
        "\xD0\x90\xD0\xBD\xD1\x8F \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xB0",  // Аня Ёлкина
        "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E",                                                  // 王小明
        "\xE9\x99\xB3\xE5\xBF\x97\xE8\xB1\xAA",                                                  // 陳志豪
        "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",                                                  // さくら
        "\xE3\x82\xBF\xE3\x83\xAD\xE3\x82\xA6\xE3\x83\xBC",                                  // タロウー
        "\xE4\xBD\x90\xE3\x80\x85\xE6\x9C\xA8",                                                  // 佐々木
        "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80",                                                  // 김민준
    };
    for (const char* name : names) {
        bool unchanged = false;
        EXPECT_EQ(game::GameUtil::FilterChars(name, unchanged, false), name);
        EXPECT_TRUE(unchanged) << name;
        EXPECT_LE(engine::Utf8::Length(name), 11u) << name;
        for (char32_t cp : engine::Utf8::Decode(name))
            if (cp > U' ') EXPECT_TRUE(font.Resolve(cp).HasGlyph(cp)) << name << ": U+" << std::hex << static_cast<unsigned>(cp);
    }
}

}  // namespace
