/*
 * Resolves a level number to a file id, loads that id's variants and picks one by the fail
 * counters. The number passes through LookupRepeatEntry and LoadVariants, then ChooseVariant or
 * ChooseDebugVariant; LoadLevelAsync can swap in server copies between the loading and the choice.
 * Built-in and server bytes both go through DecodeLevel, so the size, JSON and limit checks cover
 * either source. The caches, the progress source and the level server share one LevelCatalogState.
 * The remaining code saves and uploads levels and converts them to and from a sheet; its writes to
 * disk need TRAYFALL_DEV.
 */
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
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"
#include "game/level/EntityCatalog.h"
#include "game/level/InMemoryLevelProgress.h"
#include "game/level/LevelLimits.h"

namespace game {

namespace {

#ifdef TRAYFALL_DEV
constexpr bool kReadWorkingFolder = true;
#else
constexpr bool kReadWorkingFolder = false;
#endif

// As level_repeat this turns the repeat list off: even for the largest int, LookupRepeatEntry
// computes max - max - 1 = -1, which lies before the list.
constexpr int kNoBound = std::numeric_limits<int>::max();

// Process state of the catalogue; a singleton so that tests start each case from nothing.
class LevelCatalogState : public Singleton<LevelCatalogState> {
public:
    // Keyed by file id and variant. Only levels that parsed are entered, so a missing or refused
    // file is tried again on the next request.
    std::map<std::pair<int, int>, LevelPtr> levels;
    std::optional<LevelConfig> config;
    bool configMissingLogged = false;
    // No value means not read yet; an empty list means it was read and gave no entries.
    std::optional<std::vector<RepeatLevelEntry>> repeatList;
    InMemoryLevelProgress memoryProgress;
    // Neither this pointer nor `server` is owned: the object behind it must stay alive until
    // another one or null is set.
    ILevelProgressSource* progress = nullptr;
    ILevelServer* server = nullptr;
};

LevelCatalogState& State() { return LevelCatalogState::GetInstance(); }

// A working-folder file of a developer build; none when it is absent or unreadable.
std::optional<std::string> ReadWorkingFile(const std::filesystem::path& path) {
    // A release build leaves here, which sends each caller on to the content assets.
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
    // from_chars takes neither blanks nor a leading '+', hence the trimming above. The test of
    // `end` refuses trailing text such as "12a", and a number outside the int range gives an
    // error, not a wrapped value.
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
    // Checked first, so an oversized file is neither decrypted nor parsed.
    if (bytes.size() > LevelLimits::MaxFileBytes)
        return {nullptr, "the file has " + std::to_string(bytes.size()) + " bytes (the limit is " +
                             std::to_string(LevelLimits::MaxFileBytes) + ")"};
    // The key is the requested id without the variant: "12" and "12_2" both decrypt with "12".
    const std::string idText = std::to_string(id);
    const std::string text = ConfigCipher::DecryptToText(bytes, idText);
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) return {nullptr, parsed.Error};
    if (!parsed.Value.is_object()) return {nullptr, "the text is not a JSON object"};
    auto level = std::make_shared<LevelData>();
    engine::JsonRead(parsed.Value, *level);
    // The limits are checked on the filled record, before anyone else can see it; a refused level
    // is dropped here and never reaches the cache.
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
    // GetLevelFileName treats a negative variant as 0, so the key does the same; otherwise one
    // file would be cached under several keys.
    const std::pair<int, int> key{id, variant < 0 ? 0 : variant};
    if (auto it = levels.find(key); it != levels.end()) return it->second;
    std::optional<std::string> bytes = LoadContentAsset("Levels/" + name);
    // Nothing is logged here, because a missing file is the normal end of a walk over variants or
    // ids.
    if (!bytes) return nullptr;
    LevelPtr level = ParseLevel(id, *bytes);
    // A failure is not remembered, so each further request for a broken asset parses and logs it
    // again.
    if (level) levels.emplace(key, level);
    return level;
}

void LevelConfigMgr::SaveLevel(const LevelData* level, int variant) {
    if (!kReadWorkingFolder || !level) return;  // a release build writes no level file
    const std::string json = engine::JsonDump(engine::JsonWrite(*level));
    // The key and the file name both come from the level's own Id, so the file reads back through
    // LoadLevel with that id. A different key would leave it unreadable.
    engine::CryptoResult bytes = ConfigCipher::EncryptText(json, std::to_string(level->Id));
    if (!bytes.Ok) throw std::runtime_error("LevelConfigMgr: cannot encrypt level " + std::to_string(level->Id) + ": " + bytes.Error);
    WriteLevelFile(level->Id, variant, bytes.Bytes);
}

void LevelConfigMgr::WriteLevelFile(int id, int variant, std::string_view bytes) {
    if (!kReadWorkingFolder || bytes.empty()) return;
    EnsureLevelFolder();
    const std::filesystem::path path = std::filesystem::path("Levels") / GetLevelFileName(id, variant, true);
    // The path is relative to the working directory, the same place LoadLevel looks first. An
    // existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that shows only then, such as a full disk, is still
    // seen by the test below.
    out.close();
    if (!out) throw std::runtime_error("LevelConfigMgr: cannot write " + path.string());
}

void LevelConfigMgr::EnsureLevelFolder() {
    if (kReadWorkingFolder) std::filesystem::create_directories("Levels");
}

LevelConfig LevelConfigMgr::GetLevelConfig() {
    LevelCatalogState& state = State();
    // A developer build reads the settings again on each call; a release build stops reading once
    // a copy has parsed.
    if (!state.config || kReadWorkingFolder) {
        std::string text = ReadWorkingFile("level_config.json").value_or("");
        // An empty working file counts as absent and falls back to the asset.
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
    // A failed read leaves state.config untouched, so in a developer build the last settings that
    // parsed stay in force while the file is broken.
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
    // With `<=`, text that ends in a newline gives one more, empty line, which ParseInt rejects.
    // After the last line `start` is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line;
        for (char c : text.substr(start, end - start))
            if (c != '\r') line += c;
        start = end + 1;

        const std::size_t comma = line.find(',');
        // Without a comma `comma` is npos and substr takes the whole line. "15,1,x" gives id 15
        // and Hard, "15" gives id 15 and Normal, and an unknown code as in "15,7" also gives
        // Normal.
        const std::optional<int> id = ParseInt(std::string_view(line).substr(0, comma));
        // A skipped line takes no place in the list, so the entries after it serve a number one
        // lower than their line position suggests.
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
    // A missing file is stored as an empty list, so a release build does not look for it again
    // before ClearCache.
    state.repeatList = text ? ParseRepeatList(*text) : std::vector<RepeatLevelEntry>{};
}

std::optional<RepeatLevelEntry> LevelConfigMgr::LookupRepeatEntry(int number) {
    // Computed in 64 bits because level_repeat may be the largest int, where a negative number
    // would overflow. With level_repeat 100, number 100 gives -1 (no entry), 101 gives entry 0 and
    // 102 gives entry 1.
    const std::int64_t i = static_cast<std::int64_t>(number) - GetLevelConfig().level_repeat - 1;
    if (i < 0) return std::nullopt;
    LoadRepeatList();
    // LoadRepeatList leaves the optional filled on every path that returns, so it can be
    // dereferenced here.
    const std::vector<RepeatLevelEntry>& list = *State().repeatList;
    if (i >= static_cast<std::int64_t>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(i)];
}

int LevelConfigMgr::GetLevelFileId(LevelMode mode, int number) {
    // Every other mode, Try included, plays the file of the number itself.
    if (mode != LevelMode::Normal) return number;
    std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number);
    return entry ? entry->LevelId : number;
}

LevelPtr LevelConfigMgr::GetLevelData(int number) {
    std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number);
    return LoadLevel(entry ? entry->LevelId : number, 0);
}

LevelHardness LevelConfigMgr::GetLevelHardness(int number) {
    // The list's hardness wins, and the level it points to is not loaded for it.
    if (std::optional<RepeatLevelEntry> entry = LookupRepeatEntry(number)) return entry->Hardness;
    LevelPtr level = LoadLevel(number, 0);
    return level ? level->Hard : LevelHardness::Normal;
}

std::vector<LevelVariant> LevelConfigMgr::LoadVariants(LevelMode mode, int number, int& fileId) {
    fileId = GetLevelFileId(mode, number);
    std::vector<LevelVariant> variants;
    // The walk stops at the first variant that is missing or does not parse, which keeps a
    // position in the vector equal to its variant number. With files for variants 0, 1 and 3, only
    // 0 and 1 are returned.
    for (int v = 0;; ++v) {
        LevelPtr level = LoadLevel(fileId, v);
        if (!level) break;
        // Tested after the load, so the error is logged only when a surplus variant really exists;
        // exactly MaxVariants variants pass silently.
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
    // Each pass either returns or moves k. The stored sum holds the thresholds of the variants
    // already left, so fails minus sum is what counts against the current one. With Fail 3 on
    // variant 0, three fails stay there (3 - 0 <= 3); the fourth moves to variant 1 with sum 3,
    // where 4 - 3 = 1 fail counts so far.
    while (true) {
        if (k < static_cast<int>(variants.size()) && variants[k].Level) {
            const int threshold = variants[k].Level->Fail;
            const int fails = progress.GetLevelFailTimes(mode);
            const int passed = progress.GetLevelVariantSum(mode);
            // A threshold below 1 means the variant is never left, however many fails there are.
            // The difference is taken in 64 bits so that extreme counters cannot overflow.
            if (threshold < 1 || static_cast<std::int64_t>(fails) - passed <= threshold) {
                index = k;
                return variants[k];
            }
            if (k + 1 < LevelLimits::MaxVariants && LoadLevel(fileId, k + 1)) {
                // Both counters are stored before the next pass, so a later call resumes from
                // here. One call can pass several variants when the fails exceed several
                // thresholds together.
                progress.SetLevelVariant(mode, k + 1);
                progress.SetLevelVariantSum(mode, passed + threshold);
                ++k;
                continue;
            }
            // `last` means more than being on the highest variant: its threshold has been exceeded
            // too and there is nothing further to move to. The same variant is still returned.
            last = true;
            index = k;
            return variants[k];
        }
        // Not even variant 0 exists, so there is no level to give.
        if (k <= 0) return {false, nullptr};
        // Stepping down one at a time ends on the highest variant there is; a stored value near the
        // int range would take billions of steps to get there.
        k = std::min(k, static_cast<int>(variants.size())) - 1;
        // With no variants at all the line above gives -1; raising it to 0 makes the next pass
        // return the null level. A stored 9 with three variants becomes min(9, 3) - 1 = 2.
        k = std::max(k, 0);
        progress.SetLevelVariant(mode, k);
    }
}

LevelVariant LevelConfigMgr::ChooseDebugVariant(int stored, int& index, const std::vector<LevelVariant>& variants) {
    // A stored 5 with three variants starts at 2. A negative value or an empty list skips the
    // loop. Unlike ChooseVariant, this neither reads nor changes the progress counters.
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
    // ChooseDebugVariant does not touch `last`, so the caller's variable has to be cleared here.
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
    int fileId = number;
    std::vector<LevelVariant> variants = LoadVariants(mode, number, fileId);
    if (ProgressSource().UseServerLevel()) {
        // Only variants that were loaded from the built-in files are asked for: the server can
        // replace one but cannot add one.
        for (std::size_t v = 0; v < variants.size(); ++v) {
            // The callback writes into this coroutine's own `variants`. That holds because the
            // fetch is awaited, so the frame and its locals outlive the call.
            co_await FetchServerLevel(fileId, static_cast<int>(v), [&variants, v](LevelPtr level) {
                if (level) variants[v] = {true, std::move(level)};
            });
        }
    }
    int index = 0;
    bool last = false;
    LevelVariant chosen;
    // The choice comes after the downloads, so it uses the counters and the debug setting as they
    // are by then, and the thresholds of the server's copies.
    if (std::optional<int> debugVariant = ProgressSource().GetDebugLevelVariant())
        chosen = ChooseDebugVariant(*debugVariant, index, variants);
    else
        chosen = ChooseVariant(mode, fileId, index, last, variants);
    // Called even when no level was found, with a null level, so the receiver has to test for it.
    if (done) done(chosen.FromServer, index, last, std::move(chosen.Level));
}

void LevelConfigMgr::ForEachLevel(const std::function<void(int id, int variant, const LevelData& level)>& visit) {
    // A level that fails to parse ends the walk just like a missing one. The variants are not
    // capped at MaxVariants here, unlike in LoadVariants.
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
    // The search through `names` drops duplicates and keeps the order of first appearance.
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

namespace {

// A level from the server plays only with counts the board can clear: none below 0, every one a
// multiple of 3. Empty when it does; otherwise the first count that does not.
std::string CheckServerCounts(const LevelData& level) {
    // Item counts of 3 and 4 give "Items[1] counts 4". A count of 0 passes, since 0 % 3 is 0; the
    // separate test is needed because -3 % 3 is 0 as well.
    for (const auto& [list, key] : {std::pair{&level.Targets, "Targets"}, std::pair{&level.Items, "Items"}})
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].Num < 0 || (*list)[i].Num % 3 != 0)
                return std::string(key) + "[" + std::to_string(i) + "] counts " + std::to_string((*list)[i].Num);
    return {};
}

// Gives the form that SaveLevel writes, so an uploaded file decodes through ParseLevel like one on
// disk.
std::string EncryptLevel(const LevelData& level) {
    const std::string json = engine::JsonDump(engine::JsonWrite(level));
    engine::CryptoResult bytes = ConfigCipher::EncryptText(json, std::to_string(level.Id));
    if (!bytes.Ok) throw std::runtime_error("LevelConfigMgr: cannot encrypt level " + std::to_string(level.Id) + ": " + bytes.Error);
    return bytes.Bytes;
}

}  // namespace

void LevelConfigMgr::SetLevelServer(ILevelServer* server) { State().server = server; }

ILevelServer* LevelConfigMgr::LevelServer() { return State().server; }

engine::Coroutine LevelConfigMgr::FetchServerLevel(int id, int variant, std::function<void(LevelPtr)> done) {
    ILevelServer* server = LevelServer();
    LevelPtr level;
    if (server) {
        // Stays empty when the callback never runs, so a missing file, a failed download and a
        // missing address all end in a null level.
        std::optional<std::string> bytes;
        co_await server->DownloadLevel(GetLevelFileName(id, variant, true),
                                       [&bytes](std::optional<std::string> data) { bytes = std::move(data); });
        if (bytes) {
            // Parsed directly, not through LoadLevel, so a server copy never enters the level
            // cache and the built-in one stays there.
            level = ParseLevel(id, *bytes);
            if (level) {
                if (std::string bad = CheckServerCounts(*level); !bad.empty()) {
                    GameLog::LogErrorFormat("LevelConfigMgr: the server's level {0} is refused: {1}",
                                            GetLevelFileName(id, variant, false), bad);
                    level = nullptr;
                }
            }
        }
    }
    // Runs on each path that gets here, also without a server, so a waiting caller hears back
    // either way.
    if (done) done(std::move(level));
}

engine::Coroutine LevelConfigMgr::UploadLevel(const LevelData* level, int variant) {
    ILevelServer* server = LevelServer();
    if (!server || !level) co_return;
    // `level` is a plain pointer and must stay valid until this line has encrypted it; from then
    // on the upload works on its own bytes.
    co_await server->UploadLevel(GetLevelFileName(level->Id, variant, true), EncryptLevel(*level));
    // The server is fetched again because it may have been removed or replaced while the upload
    // was waiting.
    if (ILevelServer* still = LevelServer()) still->ShowNotice("当前关卡上传成功!");
}

engine::Coroutine LevelConfigMgr::UploadLevelFile(std::string fileName, std::string bytes, std::function<void()> done) {
    if (ILevelServer* server = LevelServer()) co_await server->UploadLevel(std::move(fileName), std::move(bytes));
    // Runs without a server too. UploadAllLevels depends on it: its counters go down only in this
    // callback once a task is started.
    if (done) done();
}

engine::Coroutine LevelConfigMgr::UploadAllLevels() {
    if (!LevelServer()) co_return;
    std::vector<std::filesystem::path> files;
    // With an error code, a missing folder simply gives no files instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory("Levels", ec)) {
        for (const auto& entry : std::filesystem::directory_iterator("Levels", ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".bytes") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the upload order repeatable.
    std::sort(files.begin(), files.end());
    // Shared with the upload tasks, which may end after this one was stopped.
    auto inFlight = std::make_shared<int>(0);
    auto left = std::make_shared<int>(static_cast<int>(files.size()));
    for (const std::filesystem::path& file : files) {
        while (*inFlight >= MaxUploadsInFlight) co_await engine::NextFrame();
        std::optional<std::string> bytes = ReadWorkingFile(file);
        if (!bytes) {
            GameLog::LogErrorFormat("LevelConfigMgr: cannot read {0}; it is not uploaded", file.string());
            // A file that is not started must still leave `left`, or the final wait would never
            // end.
            --*left;
            continue;
        }
        // Counted before the task is started, so the callback's decrement cannot come first, even
        // if the task ends at once.
        ++*inFlight;
        // The callback holds its own copies of the shared pointers, so the counters live as long
        // as any task that may still report.
        Pool<CoroutineRunner>::Get()->Run(UploadLevelFile(file.filename().string(), std::move(*bytes),
                                                          [inFlight, left] {
                                                              --*inFlight;
                                                              --*left;
                                                          }),
                                          true);
    }
    while (*left > 0) co_await engine::NextFrame();
    if (ILevelServer* server = LevelServer())
        server->ShowNotice(FormatComposite("成功上传{0}个关卡!", static_cast<int>(files.size())));
}

std::vector<std::vector<std::string>> LevelConfigMgr::BuildLevelsTable() {
    std::size_t targets = 0;
    std::size_t items = 0;
    // A first pass finds the longest lists, because the header must be wide enough for every level
    // before a row is built.
    ForEachLevel([&](int, int, const LevelData& level) {
        targets = std::max(targets, level.Targets.size());
        items = std::max(items, level.Items.size());
    });
    std::vector<std::vector<std::string>> rows;
    // ImportLevelsSheet reads these six columns by position and the Type/Num pairs from column 6
    // on, so the order here must match it.
    std::vector<std::string> header = {"ID", "Versioin", "Difficulty", "Duration", "Assist", "Ease"};
    for (const auto& [count, key] : {std::pair{targets, "Targets"}, std::pair{items, "Items"}}) {
        for (std::size_t n = 1; n <= count; ++n) {
            header.push_back(std::string(key) + "_" + std::to_string(n) + "_Type");
            header.push_back(std::string(key) + "_" + std::to_string(n) + "_Num");
        }
    }
    rows.push_back(std::move(header));
    ForEachLevel([&](int id, int variant, const LevelData& level) {
        std::vector<std::string> row = {GetLevelFileName(id, variant, false), level.Ver, std::string(EnumName(level.Hard)),
                                        std::to_string(level.Duration), std::to_string(level.Ratio), std::to_string(level.Fail)};
        for (const auto& [count, list] : {std::pair{targets, &level.Targets}, std::pair{items, &level.Items}}) {
            // Shorter lists are padded with an empty name and 0 to keep later columns aligned.
            // With two target columns, a level with one target gives its name and count, then ""
            // and 0; the import skips such a pair.
            for (std::size_t n = 0; n < count; ++n) {
                row.push_back(n < list->size() ? (*list)[n].Name : std::string());
                row.push_back(std::to_string(n < list->size() ? (*list)[n].Num : 0));
            }
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

void LevelConfigMgr::ExportLevelsSheet() {
    if (!kReadWorkingFolder) return;  // a release build writes no sheet
    EntityCatalog::WriteSheet("Levels.xlsx", BuildLevelsTable());
}

namespace {

// A cell that must hold a whole number; empty reads as `empty`.
int SheetInt(const std::vector<std::string>& row, std::size_t index, int empty, const char* what) {
    // A row shorter than the header counts as having empty cells there.
    const std::string_view text = index < row.size() ? Trim(row[index]) : std::string_view();
    if (text.empty()) return empty;
    std::optional<int> value = ParseInt(text);
    if (!value) throw std::runtime_error(std::string(what) + " '" + std::string(text) + "' is not a whole number");
    return *value;
}

LevelHardness SheetHardness(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return LevelHardness::Normal;
    // Takes the exact name, case included, or the enum's number.
    for (LevelHardness h : {LevelHardness::Normal, LevelHardness::Hard, LevelHardness::ExtremeHard})
        if (text == EnumName(h) || ParseInt(text) == static_cast<int>(h)) return h;
    throw std::runtime_error("the difficulty '" + std::string(text) + "' is none of Normal, Hard, ExtremeHard");
}

}  // namespace

void LevelConfigMgr::ImportLevelsSheet() {
    if (!kReadWorkingFolder) return;
    std::optional<SheetRows> rows = EntityCatalog::ReadSheet("Levels.xlsx");
    if (!rows || rows->empty()) return;
    const std::vector<std::string>& header = rows->front();
    const auto has = [&header](const std::string& cell) { return std::find(header.begin(), header.end(), cell) != header.end(); };
    // Counts pairs numbered without a gap from 1, each needing both its Type and its Num column.
    // With Targets_1 and Targets_3 the result is 1.
    const auto pairs = [&has](const char* key) {
        std::size_t n = 0;
        while (has(std::string(key) + "_" + std::to_string(n + 1) + "_Type") && has(std::string(key) + "_" + std::to_string(n + 1) + "_Num")) ++n;
        return n;
    };
    const std::size_t targets = pairs("Targets");
    const std::size_t items = pairs("Items");
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        if (row.empty() || row[0].empty()) continue;
        try {
            const std::string_view first = row[0];
            const std::size_t underscore = first.find('_');
            // "12_2" gives id 12 and variant 2; "12" gives variant 0, as GetLevelFileName writes
            // them.
            const int id = ParseInt(first.substr(0, underscore)).value_or(0);
            const int variant = underscore == std::string_view::npos ? 0 : ParseInt(first.substr(underscore + 1)).value_or(0);
            const auto cell = [&row](std::size_t i) { return i < row.size() ? row[i] : std::string(); };
            LevelData level;
            level.Id = id;
            level.Ver = cell(1);
            level.Hard = SheetHardness(cell(2));
            level.Duration = SheetInt(row, 3, 60, "the duration");
            level.Ratio = SheetInt(row, 4, 0, "the assist");
            level.Fail = SheetInt(row, 5, 0, "the ease");
            std::size_t c = 6;
            // The header only sets how many pairs there are; the cells are taken by position, all
            // targets first and then the items.
            for (const auto& [count, list] : {std::pair{targets, &level.Targets}, std::pair{items, &level.Items}}) {
                for (std::size_t n = 0; n < count; ++n, c += 2) {
                    // The loop header still moves `c` by two, so a skipped pair does not shift the
                    // ones after it.
                    if (cell(c).empty() || cell(c + 1).empty()) continue;
                    list->push_back({cell(c), SheetInt(row, c + 1, 0, "a count")});
                }
            }
            LevelPtr stored = LoadLevel(id, variant);
            if (!level.Equals(stored.get())) SaveLevel(&level, variant);
        } catch (const std::exception& e) {
            // `r` counts from 0 with the header at 0, so r + 1 is the row number a spreadsheet
            // shows: the first level is row 2.
            const std::string message = FormatComposite("导出第{0}行时候出现错误，msg:{1}\n{2}", static_cast<int>(r + 1),
                                                        std::string(e.what()), "  at game::LevelConfigMgr (LevelConfigMgr.ImportLevelsSheet)");
            GameLog::LogError(message);
            throw std::runtime_error(message);
        }
    }
}

void LevelConfigMgr::SetProgressSource(ILevelProgressSource* source) { State().progress = source; }

ILevelProgressSource& LevelConfigMgr::ProgressSource() {
    LevelCatalogState& state = State();
    // The in-memory counters survive while another source is registered, and are used again as
    // they were once it is set back to null.
    return state.progress ? *state.progress : state.memoryProgress;
}

void LevelConfigMgr::ClearCache() {
    LevelCatalogState& state = State();
    // Only the cache's references go; a level already handed out lives on through its shared
    // pointer. The progress source, the server and the in-memory counters are kept.
    state.levels.clear();
    state.config.reset();
    state.configMissingLogged = false;
    state.repeatList.reset();
}

}  // namespace game
