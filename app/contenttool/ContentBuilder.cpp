/*
 * Checks the authored game content and turns it into the files the game loads, some encrypted and
 * some copied as they are. The Collect methods read sources, record errors in result_ and place
 * finished bytes in outputs_; the Check methods compare what several sources say about each other.
 * They share sets of level variants, entity ids, tags and fail groups, so the order of calls in
 * Build matters: a set must be filled before it is looked up. Most problems do not stop the run,
 * so the author sees many at once. Writing happens last, and not at all after an error.
 */
#include "app/contenttool/ContentBuilder.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "app/contenttool/SceneBuildContent.h"
#include "app/contenttool/SceneTemplateContent.h"
#include "engine/json/JsonRecord.h"
#include "game/data/RemoteConfigSection.h"
#include "game/level/ConfigCipher.h"
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelRecords.h"
#include "game/services/RemoteConfigKey.h"

namespace contenttool {

namespace fs = std::filesystem;

namespace {

// CheckPlayableNumbers lists this many bad level numbers one by one and sums up the rest in a
// single line, so a wrong level_max does not flood the report.
constexpr std::size_t kMaxNumberErrors = 10;

// File names without extension that are accepted in configs/; CollectTables reports any other file
// there.
const std::vector<std::string> kTableNames = {"Entity", "Level_Generate_Config", "AdjustEntity", "Level_Targets",
                                              "Level_Fail"};
// The folders of the output that hold only what the builder writes.
const std::vector<std::string> kOwnedFolders = {"Levels", "OnlineParam", "Configs", "BinaryData", "JsonFile", "Skeletons"};

// A positive decimal int without sign or leading zeros, as the game names its files.
std::optional<int> ParseFileNumber(std::string_view text) {
    // Refuses the empty text, "0" and "007", so one number has one spelling and two files cannot
    // claim the same level.
    if (text.empty() || text.front() == '0') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12a" stops at the "a" and is refused. An overflow sets
    // ec, and a minus sign is caught by the test on the value.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// Directory order is unspecified, so the files are sorted to give the same order of work and
// errors on each run. A missing folder yields an empty list here, and names that start with a dot
// are left out. Subfolders are included, so callers must cope with them.
std::vector<fs::path> SortedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().starts_with(".")) continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Strips spaces and tabs but not carriage returns, which callers remove themselves. The result
// points into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and does not.
bool IsWholeNumber(const engine::Json& value) { return value.is_number_integer(); }

// Checks one field of a level or an entry: present when required, a whole number within bounds.
void CheckInt(const engine::Json& object, const char* key, bool required, long long minimum, long long maximum,
              const char* bounds, std::vector<std::string>& problems) {
    // A missing optional field is fine. At most one problem is added per call, since the later
    // tests make sense only after the earlier ones pass.
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) problems.push_back(std::string(key) + " is missing");
        return;
    }
    if (!IsWholeNumber(*it)) {
        problems.push_back(std::string(key) + " must be a whole number");
        return;
    }
    // An unsigned value too large for long long is capped at its maximum instead of turning
    // negative, so it fails the upper bound rather than looking like a small number.
    const long long value = it->is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                                           it->get<std::uint64_t>(), std::numeric_limits<long long>::max()))
                                                     : it->get<long long>();
    if (value < minimum || value > maximum) problems.push_back(std::string(key) + " must be " + bounds);
}

// Checks a list of Name and Num entries. A missing key or a value that is not a list ends the
// check; a bad entry is noted with its index and the next one is still looked at.
void CheckEntries(const engine::Json& level, const char* key, bool nonEmpty, std::vector<std::string>& problems) {
    auto it = level.find(key);
    if (it == level.end()) {
        problems.push_back(std::string(key) + " is missing");
        return;
    }
    if (!it->is_array()) {
        problems.push_back(std::string(key) + " must be a list");
        return;
    }
    // Applies to Targets; Items may be an empty list but must be present.
    if (nonEmpty && it->empty()) problems.push_back(std::string(key) + " must not be empty");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const engine::Json& entry = (*it)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            problems.push_back(where + " must be an object");
            continue;
        }
        for (const auto& [field, value] : entry.items())
            if (field != "Name" && field != "Num") problems.push_back(where + ": unknown field " + field);
        auto name = entry.find("Name");
        if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            problems.push_back(where + ".Name must be a non-empty text");
        // Kept apart so that each message can be prefixed with the entry's place, and so that the
        // test for triples below runs only when Num is known to be a usable number.
        std::vector<std::string> numProblems;
        CheckInt(entry, "Num", true, 1, std::numeric_limits<int>::max(), "a whole number above 0", numProblems);
        for (const std::string& p : numProblems) problems.push_back(where + "." + p);
        auto num = entry.find("Num");
        // 6 passes and 7 does not.
        if (numProblems.empty() && num->get<long long>() % 3 != 0)
            problems.push_back(where + ".Num must be a multiple of 3 (items go in triples)");
    }
}

// Variant 0 stands for the plain <id>.json file and is left out of the label.
std::string LevelLabel(int id, int variant) {
    return variant == 0 ? "level " + std::to_string(id) : "level " + std::to_string(id) + " variant " + std::to_string(variant);
}

// The platform's plain files: the commodity table (one "<product>|<store id>|<label>|<price>" row
// a line; the game checks the product names as it loads), the device models that show no ads, the
// settings of the outside services' accounts (one JSON object) and the bad-word list. All are
// optional: the game runs without products, forbidden devices, ad units or forbidden words.
void CollectPlatformFiles(const fs::path& contentDir, std::map<std::string, std::string>& outputs,
                          std::vector<std::string>& errors) {
    // False means either that the file is absent, which is no error, or that it could not be read,
    // which is recorded. Callers treat both alike and go on without the file.
    auto read = [&](const fs::path& file, std::string& text) {
        std::error_code ec;
        if (!fs::exists(file, ec)) return false;
        std::ifstream in(file, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in && !in.bad()) return true;
        errors.push_back(file.string() + ": cannot be read");
        return false;
    };
    std::string text;
    const fs::path table = contentDir / "DefaultCommodityInfo.txt";
    if (read(table, text)) {
        bool ok = true;
        std::size_t start = 0;
        // The end test lets a last line without a line feed through; with one, the final round
        // sees an empty line and skips it. Blank lines are counted too, so the reported numbers
        // match an editor's.
        for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view line = TrimBlanks(std::string_view(text).substr(start, end - start));
            start = end + 1;
            // Removes the carriage return of a Windows line end, then trims again, because blanks
            // may stand in front of it.
            if (!line.empty() && line.back() == '\r') line = TrimBlanks(line.substr(0, line.size() - 1));
            if (line.empty()) continue;
            int fields = 0;
            for (std::size_t from = 0; from <= line.size();) {
                std::size_t bar = line.find('|', from);
                if (bar == std::string_view::npos) bar = line.size();
                // Blank fields do not count. "a||c|d" has three and is refused, while "a|b|c|d|"
                // still has four.
                if (!TrimBlanks(line.substr(from, bar - from)).empty()) ++fields;
                from = bar + 1;
            }
            if (fields != 4) {
                errors.push_back(table.string() + ": line " + std::to_string(lineNumber) +
                                 ": a row is <product>|<store id>|<price label>|<price>");
                ok = false;
            }
        }
        // The text is shipped unchanged or not at all; one bad row holds back the whole table.
        if (ok) outputs["DefaultCommodityInfo.txt"] = text;
    }
    // The device models that show no ads, one a line.
    if (read(contentDir / "AdsForbiddenDevice.txt", text)) outputs["AdsForbiddenDevice.txt"] = text;
    // The words that players' names, team texts and chat may not hold (line feeds or commas).
    if (read(contentDir / "BlackListSym.txt", text)) outputs["BlackListSym.txt"] = text;
    const fs::path settings = contentDir / "PlatformSettings.json";
    if (read(settings, text)) {
        // The parser's message quotes the text, which holds the accounts' secrets: not repeated.
        engine::JsonParseResult parsed = engine::JsonParse(text);
        if (parsed.Ok() && parsed.Value.is_object()) outputs["PlatformSettings.json"] = text;
        else errors.push_back(settings.string() + ": the file must hold one JSON object");
    }
}

// The skeletons that interface widgets play (ui/skeletons.json), registered by the game at start.
// Optional: without it the widgets' animations have no data.
void CollectUiSkeletons(const fs::path& contentDir, std::map<std::string, std::string>& outputs,
                        std::vector<std::string>& errors) {
    const fs::path file = contentDir / "ui/skeletons.json";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return errors.push_back(file.string() + ": cannot be read");
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object() || !parsed.Value.contains("Skeletons") ||
        !parsed.Value["Skeletons"].is_array())
        return errors.push_back(file.string() + ": not a skeleton data file ({\"Skeletons\": [...]})");
    // The output name differs from that of the source file, so a search for the shipped name has
    // to lead back to ui/skeletons.json.
    outputs["Skeletons/ui_widgets.json"] = text;
}

}  // namespace

ContentBuilder::ContentBuilder(fs::path contentDir, fs::path outDir)
    : contentDir_(std::move(contentDir)), outDir_(std::move(outDir)) {}

BuildResult ContentBuilder::Build() {
    std::error_code ec;
    if (!fs::is_directory(contentDir_, ec)) {
        Error(contentDir_, "the content folder does not exist");
        return result_;
    }
    // Levels come first because they fill variants_, which both level lists look up. The number
    // check then needs level_config.json and the repeat list as well.
    CollectLevels();
    CollectLevelConfig();
    CollectRepeatList();
    CollectGraduateLevels();
    CheckPlayableNumbers();
    // Must run before CollectTables, whose last check compares the generator section kept here
    // with the entity tags.
    CollectOnlineParams();
    CollectTables();
    CollectPlatformFiles(contentDir_, outputs_, result_.Errors);
    CollectUiSkeletons(contentDir_, outputs_, result_.Errors);
    CollectSceneBuildTables(contentDir_, outputs_, result_.Errors);
    // Skipped once there is an error, so it works from content that has passed the steps before
    // it.
    if (result_.Ok()) CollectSceneTemplates(contentDir_, outputs_, result_.Errors);
    // Runs after both the levels, which gather the names they use, and the tables, which say what
    // names exist.
    CheckEntityNames();
    if (result_.Ok()) WriteOutputs();
    return result_;
}

void ContentBuilder::Error(const fs::path& file, const std::string& message) {
    result_.Errors.push_back(file.string() + ": " + message);
}

// Reports a failure itself, so callers simply return or move on. Binary mode keeps line ends as
// they are in the source, which matters because the same text is shipped.
bool ContentBuilder::ReadSource(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Error(file, "cannot be read");
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Error(file, "cannot be read");
        return false;
    }
    return true;
}

// The name goes into the encryption along with the text: a section's or table's file name here,
// the id's digits for a level. On failure nothing is stored, and the recorded error stops the
// writing.
void ContentBuilder::Encrypted(const fs::path& file, const std::string& output, const std::string& text,
                               const std::string& name) {
    engine::CryptoResult bytes = game::ConfigCipher::EncryptText(text, name);
    if (!bytes.Ok) {
        Error(file, "encryption failed: " + bytes.Error);
        return;
    }
    outputs_[output] = std::move(bytes.Bytes);
}

void ContentBuilder::CollectLevels() {
    const fs::path folder = contentDir_ / "levels";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Error(folder, "missing: the game needs its level files");
        return;
    }
    for (const fs::path& file : SortedFiles(folder)) {
        const std::string fileName = file.filename().string();
        // The id starts empty and the variant at 0. So "12.json" is level 12 variant 0,
        // "12_3.json" is variant 3, and "12_x.json" or "12_.json" empties the variant and is
        // refused. A file with another extension never gets an id.
        std::optional<int> id;
        std::optional<int> variant = 0;
        if (file.extension() == ".json") {
            const std::string stem = file.stem().string();
            const std::size_t underscore = stem.find('_');
            id = ParseFileNumber(std::string_view(stem).substr(0, underscore));
            if (underscore != std::string::npos) variant = ParseFileNumber(std::string_view(stem).substr(underscore + 1));
        }
        if (!id || !variant || !fs::is_regular_file(file, ec)) {
            Error(file, "not a level file name: levels are <id>.json or <id>_<variant>.json, decimal numbers above 0 "
                        "without leading zeros");
            continue;
        }
        std::string text;
        if (!ReadSource(file, text)) continue;
        const LevelSource source{file, *id, *variant};
        CheckLevelFile(source, text);
    }
}

// Works in stages: parse, check the fields, encrypt and decode with the game's own code, then
// record. A level is entered in outputs_ and variants_ only after passing all of them, so the
// later checks treat a broken level like a missing one.
void ContentBuilder::CheckLevelFile(const LevelSource& source, const std::string& text) {
    const std::string label = LevelLabel(source.Id, source.Variant);
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) {
        Error(source.File, label + ": not valid JSON: " + parsed.Error);
        return;
    }
    const engine::Json& level = parsed.Value;
    if (!level.is_object()) {
        Error(source.File, label + ": the file must hold one JSON object");
        return;
    }

    std::vector<std::string> problems;
    static const std::set<std::string> known = {"Ver", "Id", "Duration", "Hard", "Ratio", "Fail", "Scale", "Items", "Targets"};
    // A misspelled optional field such as "Scael" is reported here; otherwise it would pass
    // unnoticed and the level would lack the setting.
    for (const auto& [key, value] : level.items())
        if (!known.count(key)) problems.push_back("unknown field " + key);
    if (auto ver = level.find("Ver"); ver != level.end() && !ver->is_string()) problems.push_back("Ver must be a text");
    // The lower and upper bound are both the file's id, so the number inside must equal the one in
    // the file name.
    CheckInt(level, "Id", true, source.Id, source.Id, ("the id of its file name, " + std::to_string(source.Id)).c_str(), problems);
    CheckInt(level, "Duration", true, 1, std::numeric_limits<int>::max(), "a whole number of seconds above 0", problems);
    CheckInt(level, "Hard", false, 0, 2, "0 (Normal), 1 (Hard) or 2 (ExtremeHard)", problems);
    CheckInt(level, "Ratio", false, 0, std::numeric_limits<int>::max(), "0 or more", problems);
    CheckInt(level, "Fail", false, 0, std::numeric_limits<int>::max(), "0 or more", problems);
    CheckInt(level, "Scale", false, 0, std::numeric_limits<int>::max(), "0 or more", problems);
    CheckEntries(level, "Targets", true, problems);
    CheckEntries(level, "Items", false, problems);
    for (const std::string& problem : problems) Error(source.File, label + ": " + problem);
    // All field problems are reported together, but a level that has any goes no further.
    if (!problems.empty()) return;

    // What the game itself will make of the shipped bytes.
    const std::string idText = std::to_string(source.Id);
    engine::CryptoResult bytes = game::ConfigCipher::EncryptText(text, idText);
    if (!bytes.Ok) {
        Error(source.File, label + ": encryption failed: " + bytes.Error);
        return;
    }
    game::LevelParseResult read = game::LevelConfigMgr::DecodeLevel(source.Id, bytes.Bytes);
    if (!read.Ok()) {
        Error(source.File, label + ": the game cannot read it: " + read.Error);
        return;
    }
    for (const auto* entries : {&read.Level->Targets, &read.Level->Items}) {
        for (const game::LevelEntityInfo& entry : *entries) {
            // "!red" asks for a tag, so "red" is noted as a marker; "?" names nothing and is left
            // out; any other text is an entity id. The names are only gathered here, with their
            // files, because the entity table is read later.
            if (entry.Name.starts_with("!")) markerTags_[entry.Name.substr(1)].insert(source.File.string());
            else if (entry.Name != "?") entityNames_[entry.Name].insert(source.File.string());
        }
    }

    outputs_["Levels/" + game::LevelConfigMgr::GetLevelFileName(source.Id, source.Variant, true)] = std::move(bytes.Bytes);
    variants_[source.Id].insert(source.Variant);
    // Kept so that a gap between variants can be reported against the real file.
    levelFiles_[{source.Id, source.Variant}] = source.File;
}

// Gives back both the raw text and the parsed value: callers ship the text as written and use the
// value for checks. `value` is set only on success.
bool ContentBuilder::ReadJsonObject(const fs::path& file, std::string& text, engine::Json& value) {
    if (!ReadSource(file, text)) return false;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) {
        Error(file, "not valid JSON: " + parsed.Error);
        return false;
    }
    if (!parsed.Value.is_object()) {
        Error(file, "the file must hold one JSON object");
        return false;
    }
    value = std::move(parsed.Value);
    return true;
}

void ContentBuilder::CollectLevelConfig() {
    const fs::path file = contentDir_ / "level_config.json";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Error(file, "missing: the game maps level numbers with it");
        return;
    }
    std::string text;
    engine::Json parsedValue;
    if (!ReadJsonObject(file, text, parsedValue)) return;
    std::vector<std::string> problems;
    for (const auto& [key, value] : parsedValue.items())
        if (key != "level_repeat" && key != "level_max") problems.push_back("unknown field " + key);
    CheckInt(parsedValue, "level_repeat", true, 0, std::numeric_limits<int>::max(), "0 or more", problems);
    CheckInt(parsedValue, "level_max", true, 1, std::numeric_limits<int>::max(), "1 or more", problems);
    for (const std::string& problem : problems) Error(file, problem);
    if (!problems.empty()) return;

    // Read after the checks, when both fields are known to be whole numbers that fit an int.
    game::LevelConfig config;
    engine::JsonRead(parsedValue, config);
    // Stays false when the file is missing or faulty, and CheckPlayableNumbers then leaves out the
    // test of level numbers instead of using the defaults.
    hasLevelConfig_ = true;
    levelRepeat_ = config.level_repeat;
    levelMax_ = config.level_max;
    outputs_["level_config.json"] = text;
}

// Fills `ids` with one entry for each line that is not blank, in order, and reports bad lines as
// it goes. The text comes back even when lines were bad; an empty result means the file could not
// be read.
std::optional<std::string> ContentBuilder::CheckLevelList(const fs::path& file, std::vector<int>& ids) {
    std::string text;
    if (!ReadSource(file, text)) return std::nullopt;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::erase(line, '\r');
        if (TrimBlanks(line).empty()) continue;

        const std::string where = "line " + std::to_string(lineNumber) + " \"" + line + "\"";
        // The game's own parser judges the line, so the tool and the game agree on what a level id
        // is. One line must yield exactly one entry.
        const std::vector<game::RepeatLevelEntry> entries = game::LevelConfigMgr::ParseRepeatList(line);
        const std::size_t comma = line.find(',');
        std::optional<int> code;
        if (comma != std::string::npos) {
            const std::string_view rest = TrimBlanks(std::string_view(line).substr(comma + 1));
            // The code is kept only when the number takes up the whole rest of the line. "12" has
            // no code and is fine, "12, 1" gives 1, and both "12,3" and "12,x" are refused.
            int value = -1;
            auto [endPtr, parseEc] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
            if (parseEc == std::errc() && endPtr == rest.data() + rest.size()) code = value;
        }
        if (entries.size() != 1) {
            Error(file, where + ": the first field must be a level id");
        } else if (comma != std::string::npos && (!code || *code < 0 || *code > 2)) {
            // The tests form one chain, so a line gets a single message, for the first thing wrong
            // with it.
            Error(file, where + ": the hardness after the comma must be 0, 1 (Hard) or 2 (ExtremeHard)");
        } else if (!variants_.count(entries.front().LevelId)) {
            Error(file, where + ": level " + std::to_string(entries.front().LevelId) + " has no valid file levels/" +
                            std::to_string(entries.front().LevelId) + ".json");
        } else {
            ids.push_back(entries.front().LevelId);
            continue;
        }
        ids.push_back(0);  // keeps later lines on their numbers
    }
    return text;
}

void ContentBuilder::CollectRepeatList() {
    const fs::path file = contentDir_ / "repeat_level.txt";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // without a list every number plays its own file
    // The ids go into repeatIds_ for the later number check even when some lines are bad; those
    // hold 0 there.
    if (std::optional<std::string> text = CheckLevelList(file, repeatIds_)) outputs_["repeat_level.txt"] = std::move(*text);
}

void ContentBuilder::CollectGraduateLevels() {
    const fs::path file = contentDir_ / "graduate_level.txt";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // without a list no graduate round can be played
    std::vector<int> ids;
    std::optional<std::string> text = CheckLevelList(file, ids);
    if (!text) return;
    // Reached when the file has nothing but blank lines. A bad line adds a 0, so it does not cause
    // this second message.
    if (ids.empty()) Error(file, "lists no round level");
    outputs_["graduate_level.txt"] = std::move(*text);
}

void ContentBuilder::CheckPlayableNumbers() {
    for (const auto& [id, variants] : variants_) {
        int expected = 0;
        // The set is sorted, so the variants must read 0, 1, 2 and so on. For 0, 1, 3 the loop
        // expects 2, meets 3, reports the gap and stops; a level that has variant 1 but no plain
        // file fails at once.
        for (int variant : variants) {
            if (variant != expected) {
                Error(levelFiles_[{id, variant}], LevelLabel(id, variant) + " follows a gap: levels/" +
                                                      game::LevelConfigMgr::GetLevelFileName(id, expected, false) +
                                                      ".json is missing, and the game stops at the first missing variant");
                break;
            }
            ++expected;
        }
    }
    if (!hasLevelConfig_) return;
    const fs::path file = contentDir_ / "level_config.json";
    std::size_t reported = 0;
    std::size_t unreported = 0;
    for (int number = 1; number <= levelMax_; ++number) {
        // Numbers up to level_repeat play their own file, and the ones after it walk through the
        // repeat list. With level_repeat 100, number 100 gives -1 and is its own file, while 101
        // gives 0, the first line. Past the end of the list a number falls back to its own file.
        // The wider type keeps the subtraction from overflowing.
        const long long i = static_cast<long long>(number) - levelRepeat_ - 1;
        const bool repeated = i >= 0 && i < static_cast<long long>(repeatIds_.size());
        const int fileId = repeated ? repeatIds_[static_cast<std::size_t>(i)] : number;
        if (fileId == 0 || variants_.count(fileId)) continue;  // 0: a repeat line already reported
        if (reported++ < kMaxNumberErrors)
            Error(file, "level number " + std::to_string(number) + " (up to level_max " + std::to_string(levelMax_) +
                            ") has no valid file levels/" + std::to_string(fileId) + ".json" +
                            (repeated ? "" : " and no repeat_level.txt line"));
        else
            ++unreported;
    }
    // Gives the count beyond the first ten, so the author knows how much is left.
    if (unreported > 0) Error(file, std::to_string(unreported) + " more level numbers have no level file");
}

void ContentBuilder::CollectOnlineParams() {
    const fs::path folder = contentDir_ / "online_param";
    std::set<std::string> found;
    for (const fs::path& file : SortedFiles(folder)) {
        const std::string name = file.stem().string();
        // The file name must be a section name the game knows, so a misspelled file is reported
        // and not shipped unused.
        if (file.extension() != ".json" || !game::RemoteConfigKeyFromName(name)) {
            Error(file, "not an online-configuration section: the files are <section>.json for the sections the game "
                        "knows");
            continue;
        }
        std::string text;
        engine::Json parsedValue;
        if (!ReadJsonObject(file, text, parsedValue)) continue;
        // A second test with the game's own reader, so that what is shipped is known to parse
        // there too.
        if (!game::RemoteConfigSection::Parse(text)) {
            Error(file, "the file must hold one JSON object");
            continue;
        }
        found.insert(name);
        // Kept for CheckGeneratorParams, which must wait until the entity table has been read.
        if (name == "generate_level_param") generateParams_ = parsedValue;
        Encrypted(file, "OnlineParam/android/" + name + ".bytes", text, name);
    }
    for (game::RemoteConfigKey key : game::AllRemoteConfigKeys) {
        const std::string name(EnumName(key));
        // A file that exists but was refused already has its own error, so only one that is really
        // absent is reported as missing.
        if (!found.count(name) && !fs::exists(folder / (name + ".json")))
            Error(folder / (name + ".json"), "missing: every online-configuration section ships a default");
    }
}

// Reads and encrypts the tables first and checks them afterwards, because the checks look from one
// table into another and must not depend on the order of the files.
void ContentBuilder::CollectTables() {
    const fs::path folder = contentDir_ / "configs";
    for (const fs::path& file : SortedFiles(folder)) {
        const std::string name = file.stem().string();
        if (file.extension() != ".json" || std::find(kTableNames.begin(), kTableNames.end(), name) == kTableNames.end()) {
            Error(file, "not a configuration table: the tables are Entity, Level_Generate_Config, AdjustEntity, "
                        "Level_Targets and Level_Fail (.json)");
            continue;
        }
        std::string text;
        engine::Json parsedValue;
        if (!ReadJsonObject(file, text, parsedValue)) continue;
        tables_[name] = parsedValue;
        Encrypted(file, "Configs/" + name + ".bytes", text, name);
    }
    const fs::path records = contentDir_ / "AllEntityRecord.txt";
    std::error_code ec;
    if (fs::exists(records, ec)) {
        std::string text;
        if (ReadSource(records, text)) {
            // The text is stored for shipping before the carriage returns are removed, so the
            // output keeps the author's line ends while the id set gets clean names.
            outputs_["AllEntityRecord.txt"] = text;
            std::erase(text, '\r');
            std::size_t start = 0;
            while (start <= text.size()) {
                // find gives npos on the last line, and the minimum turns that into the end of the
                // text.
                const std::size_t end = std::min(text.find('\n', start), text.size());
                recordedIds_.insert(text.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    // The entity check fills the id and tag sets that the others look up, and the fail check fills
    // the groups that the generate check needs. Keep both ahead of their users.
    CheckEntityTable();
    CheckTargetTable();
    CheckFailTable();
    CheckGenerateTable();
    CheckAdjustTable();
    CheckGeneratorParams();
}

void ContentBuilder::CheckEntityTable() {
    auto table = tables_.find("Entity");
    if (table == tables_.end()) return;  // the entity catalogue is not authored yet
    const fs::path file = contentDir_ / "configs/Entity.json";
    // Without an entity table this stays false, and the checks that compare names with it are
    // skipped instead of reporting every name as unknown.
    hasEntityTable_ = true;
    game::EntityListConfig entities;
    engine::JsonRead(table->second, entities);
    const std::set<std::string> tagNames(entities.Tags.begin(), entities.Tags.end());
    static const engine::Json noList;
    const auto listIt = table->second.find("List");
    // The raw list is kept beside the typed records because a record cannot show whether Type was
    // really given. The size test below makes index i mean the same entity in both.
    const engine::Json& list = listIt != table->second.end() ? *listIt : noList;
    if (!list.is_array() || list.empty() || entities.List.size() != list.size()) {
        Error(file, "List must be a non-empty list of entities {id, Type, Tags, Shape, Color, Size}");
        return;
    }
    const bool hasRecords = fs::exists(contentDir_ / "AllEntityRecord.txt");
    if (!hasRecords) Error(contentDir_ / "AllEntityRecord.txt", "missing: it lists every entity id of configs/Entity.json");
    for (std::size_t i = 0; i < entities.List.size(); ++i) {
        const game::EntityConfig& entity = entities.List[i];
        const std::string where = "List[" + std::to_string(i) + "] \"" + entity.id + "\": ";
        if (entity.id.empty()) {
            Error(file, "List[" + std::to_string(i) + "]: id must be a non-empty text");
            continue;
        }
        if (!entityIds_.insert(entity.id).second) Error(file, where + "the id is used twice");
        if (!list[i].contains("Type") || !list[i]["Type"].is_number_integer()) Error(file, where + "Type must be a whole number");
        // An entity with Type 0 or less is still known by its id, so a level may name it directly.
        // It cannot serve as a target or in an AllowList, and its tags do not count for markers.
        if (entity.Type > 0) {
            usableIds_.insert(entity.id);
            usableTags_.insert(entity.Tags.begin(), entity.Tags.end());
        }
        for (const std::string& tag : entity.Tags)
            if (!tagNames.count(tag)) Error(file, where + "the tag \"" + tag + "\" is not in the table's Tags");
        if (!game::EntityShapeFromName(entity.Shape))
            Error(file, where + "Shape must be box, sphere, cylinder, capsule, cone or torus");
        if (!game::ParseEntityColor(entity.Color)) Error(file, where + "Color must be a colour #RRGGBB");
        // One number or three, never two. Writing the test as !(v > 0) also refuses a value that
        // is not a number.
        if ((entity.Size.size() != 1 && entity.Size.size() != 3) ||
            std::any_of(entity.Size.begin(), entity.Size.end(), [](float v) { return !(v > 0); }))
            Error(file, where + "Size must be three numbers above 0 (x, y, z), or one for all three");
        if (hasRecords && !recordedIds_.count(entity.id))
            Error(contentDir_ / "AllEntityRecord.txt", "the entity \"" + entity.id + "\" of configs/Entity.json has no line");
    }
}

void ContentBuilder::CheckTargetTable() {
    auto table = tables_.find("Level_Targets");
    if (table == tables_.end() || !hasEntityTable_) return;
    game::LevelTargets targets;
    engine::JsonRead(table->second, targets);
    if (targets.Targetrs.empty()) Error(contentDir_ / "configs/Level_Targets.json", "Targetrs must list the target entities");
    // Looks in usableIds_, so an entity that exists but has Type 0 or less is refused as a target.
    for (const std::string& id : targets.Targetrs)
        if (!usableIds_.count(id))
            Error(contentDir_ / "configs/Level_Targets.json", "\"" + id + "\" is no entity of configs/Entity.json with Type above 0");
}

void ContentBuilder::CheckFailTable() {
    auto table = tables_.find("Level_Fail");
    if (table == tables_.end()) return;
    game::LevelFailConfig fails;
    engine::JsonRead(table->second, fails);
    const fs::path file = contentDir_ / "configs/Level_Fail.json";
    for (std::size_t i = 0; i < fails.Cfgs.size(); ++i) {
        const game::FailConfig& band = fails.Cfgs[i];
        const std::string where = "Cfgs[" + std::to_string(i) + "]: ";
        // Recorded before the band's numbers are checked, so a faulty band does not also make the
        // generate check report its group as unknown. Several bands may share a group.
        failGroups_.insert(band.Fail);
        if (band.Kinds < 1) Error(file, where + "Kinds must be 1 or more");
        // Equal bounds are allowed: SumMin 5 with SumMax 5 passes, with SumMax 4 it does not.
        if (band.SumMin < 1 || band.SumMax < band.SumMin) Error(file, where + "SumMin must be 1 or more and SumMax at least SumMin");
        if (!(band.AvgMin > 0) || band.AvgMax < band.AvgMin) Error(file, where + "AvgMin must be above 0 and AvgMax at least AvgMin");
    }
}

void ContentBuilder::CheckGenerateTable() {
    auto table = tables_.find("Level_Generate_Config");
    if (table == tables_.end()) return;
    game::LevelGenerateConfig config;
    engine::JsonRead(table->second, config);
    const fs::path file = contentDir_ / "configs/Level_Generate_Config.json";
    std::set<int> ids;
    for (std::size_t i = 0; i < config.Templates.size(); ++i) {
        const game::LevelGenerateTemplate& row = config.Templates[i];
        const std::string where = "Templates[" + std::to_string(i) + "] (Id " + std::to_string(row.Id) + "): ";
        // The id goes into the set only when it is above 0, and a failed insert reveals a repeated
        // one.
        if (row.Id < 1 || !ids.insert(row.Id).second) Error(file, where + "Id must be a level id above 0, once");
        // Relies on CheckFailTable having run. When Level_Fail is absent the set is empty, and
        // every template is reported.
        if (!failGroups_.count(row.Fail))
            Error(file, where + "Fail " + std::to_string(row.Fail) + " is no group of configs/Level_Fail.json");
        if (static_cast<int>(row.Mode) < 0 || static_cast<int>(row.Mode) > 3) Error(file, where + "Mode must be 0 to 3");
        if (row.Targets < 0) Error(file, where + "Targets must be 0 or more");
        for (const std::string& id : row.AllowList)
            if (hasEntityTable_ && !usableIds_.count(id))
                Error(file, where + "AllowList: \"" + id + "\" is no entity of configs/Entity.json with Type above 0");
    }
}

void ContentBuilder::CheckAdjustTable() {
    auto table = tables_.find("AdjustEntity");
    if (table == tables_.end()) return;
    game::AdjustEntityDataList adjust;
    engine::JsonRead(table->second, adjust);
    const fs::path file = contentDir_ / "configs/AdjustEntity.json";
    // Default may be left out; when it is given, its Scale follows the same rule as that of the
    // listed records.
    if (adjust.Default && !(adjust.Default->Scale > 0)) Error(file, "Default: Scale must be above 0");
    for (const game::AdjustEntityData& record : adjust.List) {
        // Compares with all entity ids, whatever their Type, because an adjustment may belong to
        // an entity that levels name directly.
        if (hasEntityTable_ && !entityIds_.count(record.Name))
            Error(file, "\"" + record.Name + "\" is no entity of configs/Entity.json");
        if (!(record.Scale > 0)) Error(file, "\"" + record.Name + "\": Scale must be above 0");
    }
}

void ContentBuilder::CheckGeneratorParams() {
    // Needs the section from online_param and the entity table; if either is absent there is
    // nothing to compare.
    if (!generateParams_ || !hasEntityTable_) return;
    const fs::path file = contentDir_ / "online_param/generate_level_param.json";
    for (const char* key : {"ColorTags", "ShapeTags", "CategoryTags", "ThemeTags", "RandomTags", "SupplementTags"}) {
        // A key that is not in the section gives an empty list and passes, so each tag list is
        // optional here.
        const std::vector<std::string> tags = engine::JsonGet(*generateParams_, key, std::vector<std::string>{});
        for (const std::string& tag : tags)
            if (!usableTags_.count(tag))
                Error(file, std::string(key) + ": \"" + tag + "\" is the tag of no entity of configs/Entity.json with Type above 0");
    }
}

void ContentBuilder::CheckEntityNames() {
    if (!hasEntityTable_) return;  // the entity catalogue is not authored yet
    for (const auto& [name, files] : entityNames_) {
        // Names are looked up among all entity ids, but the markers below only among the tags of
        // entities with Type above 0. The error is repeated for each file that uses the name, so
        // the author finds all the places.
        if (entityIds_.count(name)) continue;
        for (const std::string& file : files) Error(file, "entity \"" + name + "\" is not in configs/Entity.json");
    }
    for (const auto& [tag, files] : markerTags_) {
        if (usableTags_.count(tag)) continue;
        for (const std::string& file : files)
            Error(file, "the marker \"!" + tag + "\" names no tag of an entity of configs/Entity.json with Type above 0");
    }
}

// Reached only without errors. Files at the top of the output, such as level_config.json, lie
// outside the owned folders passed here.
void ContentBuilder::WriteOutputs() { WriteOutputFiles(outDir_, outputs_, kOwnedFolders, result_); }

}  // namespace contenttool
