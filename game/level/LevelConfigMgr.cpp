#include "game/level/LevelConfigMgr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"
#include "game/level/InMemoryLevelProgress.h"
#include "game/level/LevelLimits.h"

namespace game {

namespace {

#ifdef TRAYFALL_DEV
constexpr bool kReadWorkingFolder = true;
#else
constexpr bool kReadWorkingFolder = false;
#endif

constexpr int kNoBound = std::numeric_limits<int>::max();

// Process state of the catalogue; a singleton so that tests start each case from nothing.
class LevelCatalogState : public Singleton<LevelCatalogState> {
public:
    std::map<std::pair<int, int>, LevelPtr> levels;
    std::optional<LevelConfig> config;
    bool configMissingLogged = false;
    std::optional<std::vector<RepeatLevelEntry>> repeatList;
    InMemoryLevelProgress memoryProgress;
    ILevelProgressSource* progress = nullptr;
};

LevelCatalogState& State() { return LevelCatalogState::GetInstance(); }

// A working-folder file of a developer build; none when it is absent or unreadable.
std::optional<std::string> ReadWorkingFile(const std::filesystem::path& path) {
    if (!kReadWorkingFolder) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        GameLog::LogWarningFormat("LevelConfigMgr: cannot read {0}", path.string());
        return std::nullopt;
    }
    return bytes;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// An integer as the designers' tools write it: optional sign, digits, blanks around.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string LevelConfigMgr::GetLevelFileName(int id, int variant, bool withExtension) {
    std::string name = variant <= 0 ? std::to_string(id) : std::to_string(id) + "_" + std::to_string(variant);
    if (withExtension) name += ".bytes";
    return name;
}

LevelParseResult LevelConfigMgr::DecodeLevel(int id, std::string_view bytes) {
    if (bytes.size() > LevelLimits::MaxFileBytes)
        return {nullptr, "the file has " + std::to_string(bytes.size()) + " bytes (the limit is " +
                             std::to_string(LevelLimits::MaxFileBytes) + ")"};
    const std::string idText = std::to_string(id);
    const std::string text = ConfigCipher::DecryptToText(bytes, idText);
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) return {nullptr, parsed.Error};
    if (!parsed.Value.is_object()) return {nullptr, "the text is not a JSON object"};
    auto level = std::make_shared<LevelData>();
    engine::JsonRead(parsed.Value, *level);
    if (std::string outside = CheckLevelLimits(*level); !outside.empty())
        return {nullptr, "level " + idText + " is refused: " + outside};
    return {std::move(level), {}};
}

LevelPtr LevelConfigMgr::ParseLevel(int id, std::string_view bytes) {
    LevelParseResult result = DecodeLevel(id, bytes);
    if (!result.Ok())
        GameLog::LogErrorFormat("读取关卡{0}失败，{1}\n{2}", id, result.Error, "  at game::LevelConfigMgr (LevelConfigMgr.ParseLevel)");
    return result.Level;
}

LevelPtr LevelConfigMgr::LoadLevel(int id, int variant) {
    const std::string name = GetLevelFileName(id, variant, false);
    // The editor rewrites these files while the game runs, so they are read afresh every time.
    if (auto bytes = ReadWorkingFile(std::filesystem::path("Levels") / (name + ".bytes"))) return ParseLevel(id, *bytes);

    auto& levels = State().levels;
    const std::pair<int, int> key{id, variant < 0 ? 0 : variant};
    if (auto it = levels.find(key); it != levels.end()) return it->second;
    std::optional<std::string> bytes = LoadContentAsset("Levels/" + name);
    if (!bytes) return nullptr;
    LevelPtr level = ParseLevel(id, *bytes);
    if (level) levels.emplace(key, level);
    return level;
}

void LevelConfigMgr::SaveLevel(const LevelData* level, int variant) {
    if (!kReadWorkingFolder || !level) return;  // a release build writes no level file
    const std::string json = engine::JsonDump(engine::JsonWrite(*level));
    engine::CryptoResult bytes = ConfigCipher::EncryptText(json, std::to_string(level->Id));
    if (!bytes.Ok) throw std::runtime_error("LevelConfigMgr: cannot encrypt level " + std::to_string(level->Id) + ": " + bytes.Error);
    WriteLevelFile(level->Id, variant, bytes.Bytes);
}

void LevelConfigMgr::WriteLevelFile(int id, int variant, std::string_view bytes) {
    if (!kReadWorkingFolder || bytes.empty()) return;
    EnsureLevelFolder();
    const std::filesystem::path path = std::filesystem::path("Levels") / GetLevelFileName(id, variant, true);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("LevelConfigMgr: cannot write " + path.string());
}

void LevelConfigMgr::EnsureLevelFolder() {
    if (kReadWorkingFolder) std::filesystem::create_directories("Levels");
}

LevelConfig LevelConfigMgr::GetLevelConfig() {
    LevelCatalogState& state = State();
    if (!state.config || kReadWorkingFolder) {
        std::string text = ReadWorkingFile("level_config.json").value_or("");
        if (text.empty()) text = LoadContentAsset("level_config").value_or("");
        if (!text.empty()) {
            engine::JsonParseResult parsed = engine::JsonParse(text);
            if (parsed.Ok() && parsed.Value.is_object()) {
                LevelConfig config;
                engine::JsonRead(parsed.Value, config);
                state.config = config;
            } else {
                GameLog::LogErrorFormat("LevelConfigMgr: level_config unreadable: {0}",
                                        parsed.Ok() ? std::string("the text is not a JSON object") : parsed.Error);
            }
        }
    }
    if (state.config) return *state.config;
    if (!state.configMissingLogged) {
        state.configMissingLogged = true;
        GameLog::LogError("LevelConfigMgr: no level_config: no number is repeated and none is capped");
    }
    return {kNoBound, kNoBound};
}

int LevelConfigMgr::GetLevelMax() { return GetLevelConfig().level_max; }

std::vector<RepeatLevelEntry> LevelConfigMgr::ParseRepeatList(std::string_view text) {
    std::vector<RepeatLevelEntry> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line;
        for (char c : text.substr(start, end - start))
            if (c != '\r') line += c;
        start = end + 1;

        const std::size_t comma = line.find(',');
        const std::optional<int> id = ParseInt(std::string_view(line).substr(0, comma));
        if (!id) continue;
        LevelHardness hardness = LevelHardness::Normal;
        if (comma != std::string::npos) {
            const std::string_view rest = std::string_view(line).substr(comma + 1);
            const std::optional<int> code = ParseInt(rest.substr(0, rest.find(',')));
            if (code == 1) hardness = LevelHardness::Hard;
            else if (code == 2) hardness = LevelHardness::ExtremeHard;
        }
        entries.push_back({*id, hardness});
    }
    return entries;
}

void LevelConfigMgr::LoadRepeatList() {
    LevelCatalogState& state = State();
    if (state.repeatList && !kReadWorkingFolder) return;
    std::optional<std::string> text = ReadWorkingFile("repeat_level.txt");
    if (!text) text = LoadContentAsset("repeat_level");
    state.repeatList = text ? ParseRepeatList(*text) : std::vector<RepeatLevelEntry>{};
}

std::optional<RepeatLevelEntry> LevelConfigMgr::LookupRepeatEntry(int number) {
    const std::int64_t i = static_cast<std::int64_t>(number) - GetLevelConfig().level_repeat - 1;
    if (i < 0) return std::nullopt;
    LoadRepeatList();
    const std::vector<RepeatLevelEntry>& list = *State().repeatList;
    if (i >= static_cast<std::int64_t>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(i)];
}

int LevelConfigMgr::GetLevelFileId(LevelMode mode, int number) {
    if (mode != LevelMode::Normal) return number;
    std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number);
    return entry ? entry->LevelId : number;
}

LevelPtr LevelConfigMgr::GetLevelData(int number) {
    std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number);
    return LoadLevel(entry ? entry->LevelId : number, 0);
}

LevelHardness LevelConfigMgr::GetLevelHardness(int number) {
    if (std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number)) return entry->Hardness;
    LevelPtr level = LoadLevel(number, 0);
    return level ? level->Hard : LevelHardness::Normal;
}

std::vector<LevelVariant> LevelConfigMgr::LoadVariants(LevelMode mode, int number, int& fileId) {
    fileId = GetLevelFileId(mode, number);
    std::vector<LevelVariant> variants;
    for (int v = 0;; ++v) {
        LevelPtr level = LoadLevel(fileId, v);
        if (!level) break;
        if (v == LevelLimits::MaxVariants) {
            GameLog::LogErrorFormat("LevelConfigMgr: level {0} has more than {1} variants; the others are not played", fileId,
                                    LevelLimits::MaxVariants);
            break;
        }
        variants.push_back({false, std::move(level)});
    }
    return variants;
}

LevelVariant LevelConfigMgr::ChooseVariant(LevelMode mode, int fileId, int& index, bool& last,
                                           const std::vector<LevelVariant>& variants) {
    ILevelProgressSource& progress = ProgressSource();
    index = 0;
    last = false;
    // A negative stored variant cannot come from the game's own writes; it reads as the level itself.
    int k = std::max(0, progress.GetLevelVariant(mode));
    while (true) {
        if (k < static_cast<int>(variants.size()) && variants[k].Level) {
            const int threshold = variants[k].Level->Fail;
            const int fails = progress.GetLevelFailTimes(mode);
            const int passed = progress.GetLevelVariantSum(mode);
            if (threshold < 1 || static_cast<std::int64_t>(fails) - passed <= threshold) {
                index = k;
                return variants[k];
            }
            if (k + 1 < LevelLimits::MaxVariants && LoadLevel(fileId, k + 1)) {
                progress.SetLevelVariant(mode, k + 1);
                progress.SetLevelVariantSum(mode, passed + threshold);
                ++k;
                continue;
            }
            last = true;
            index = k;
            return variants[k];
        }
        if (k <= 0) return {false, nullptr};
        // Stepping down one at a time ends on the highest variant there is; a stored value near the
        // int range would take billions of steps to get there.
        k = std::min(k, static_cast<int>(variants.size())) - 1;
        k = std::max(k, 0);
        progress.SetLevelVariant(mode, k);
    }
}

LevelVariant LevelConfigMgr::ChooseDebugVariant(int stored, int& index, const std::vector<LevelVariant>& variants) {
    for (int j = std::min(stored, static_cast<int>(variants.size()) - 1); j >= 0; --j) {
        if (j < static_cast<int>(variants.size()) && variants[j].Level) {
            index = j;
            return variants[j];
        }
    }
    index = stored < 0 ? stored : -1;
    return {false, nullptr};
}

LevelPtr LevelConfigMgr::LoadLevelVariant(LevelMode mode, int number, bool& fromServer, int& index, bool& last) {
    int fileId = number;
    const std::vector<LevelVariant> variants = LoadVariants(mode, number, fileId);
    index = 0;
    last = false;
    LevelVariant chosen;
    if (std::optional<int> debugVariant = ProgressSource().GetDebugLevelVariant())
        chosen = ChooseDebugVariant(*debugVariant, index, variants);
    else
        chosen = ChooseVariant(mode, fileId, index, last, variants);
    fromServer = chosen.FromServer;
    return chosen.Level;
}

engine::Coroutine LevelConfigMgr::LoadLevelAsync(LevelMode mode, int number, LoadedCallback done) {
    bool fromServer = false;
    int index = 0;
    bool last = false;
    LevelPtr level = LoadLevelVariant(mode, number, fromServer, index, last);
    if (done) done(fromServer, index, last, std::move(level));
    co_return;
}

void LevelConfigMgr::ForEachLevel(const std::function<void(int id, int variant, const LevelData& level)>& visit) {
    for (int id = 1;; ++id) {
        LevelPtr first = LoadLevel(id, 0);
        if (!first) return;
        visit(id, 0, *first);
        for (int v = 1;; ++v) {
            LevelPtr level = LoadLevel(id, v);
            if (!level) break;
            visit(id, v, *level);
        }
    }
}

std::vector<std::string> LevelConfigMgr::CollectEntityNames(int first) {
    std::vector<std::string> names;
    const auto add = [&names](const std::vector<LevelEntityInfo>& entries) {
        for (const LevelEntityInfo& entry : entries)
            if (!entry.Name.empty() && std::find(names.begin(), names.end(), entry.Name) == names.end())
                names.push_back(entry.Name);
    };
    for (int id = first;; ++id) {
        LevelPtr level = LoadLevel(id, 0);
        if (!level) break;
        add(level->Targets);
        add(level->Items);
    }
    return names;
}

void LevelConfigMgr::SetProgressSource(ILevelProgressSource* source) { State().progress = source; }

ILevelProgressSource& LevelConfigMgr::ProgressSource() {
    LevelCatalogState& state = State();
    return state.progress ? *state.progress : state.memoryProgress;
}

void LevelConfigMgr::ClearCache() {
    LevelCatalogState& state = State();
    state.levels.clear();
    state.config.reset();
    state.configMissingLogged = false;
    state.repeatList.reset();
}

}  // namespace game
