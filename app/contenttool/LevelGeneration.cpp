/*
 * Loads the authored tables into a temporary engine application, drives the static game generator
 * over them and writes the results as files. Run passes through settings, sources, levels,
 * variants, repeat list and output, and a step starts only while no error has been recorded. The
 * generator delivers levels through a writer callback that stores them in levels_ under id and
 * writingVariant_, so that field must be right before each generator call. Later steps read the
 * base levels back from that map, under variant 0.
 */
#include "app/contenttool/LevelGeneration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/data/LevelGenerator.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/ConfigCipher.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"

namespace contenttool {

namespace fs = std::filesystem;

namespace {

// Each name serves three times in LoadSources: as the file name under configs, as the name given
// to the cipher and as the asset name after "Configs/".
const char* const kTableNames[] = {"Entity", "Level_Generate_Config", "AdjustEntity", "Level_Targets", "Level_Fail"};

// Each variant has one kind fewer than the one before it, as many items as the level, and this
// much more time per item.
constexpr float kVariantTimeFactor = 0.25f;

bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Closing before the state is tested flushes the buffer, so a write that fails only then, as on a
// full disk, is still reported.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

int VariantCount(game::LevelHardness hardness) { return hardness == game::LevelHardness::ExtremeHard ? 2 : 1; }

// Counts groups of three over targets and other items: entries of 6 and 9 give 2 + 3 = 5.
int Triples(const game::LevelData& level) {
    int triples = 0;
    for (const auto* entries : {&level.Targets, &level.Items})
        for (const game::LevelEntityInfo& entry : *entries) triples += entry.Num / 3;
    return triples;
}

}  // namespace

LevelGeneration::LevelGeneration(fs::path contentDir, bool verbose)
    : contentDir_(std::move(contentDir)), verbose_(verbose) {}

// Recording a message also makes result_.Ok() false, which is what stops the later steps in Run.
void LevelGeneration::Error(const std::string& message) { result_.Errors.push_back(message); }

// Results, levels and repeat lines are collected in members that are not reset here, so use a
// fresh object for each run.
GenerationResult LevelGeneration::Run() {
    // The tables are registered from code; nothing is read from the asset root.
    engine::Application app;
    // Must come before LoadSources, which fetches this manager through Instance() and registers
    // the tables in it.
    app.AddSystem<engine::AssetManager>(app.MainThread(), contentDir_ / "configs");
    const bool logWasOn = game::GameLog::Enabled();
    game::GameLog::SetEnabled(true);
    const bool verbose = verbose_;
    // SetSink returns the sink it replaces, which is put back at the end. The precision in the
    // format is needed because a string_view need not end in a null character.
    engine::Log::Sink previous = engine::Log::SetSink([verbose](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info && !verbose) return;
        std::fprintf(stderr, "trayfall-content: %.*s\n", static_cast<int>(text.size()), text.data());
    });

    // Seeding comes before the generator is used, and the order of the steps below is part of the
    // result: moving one that draws random numbers changes what the later ones get from the same
    // seed.
    if (ReadSettings() && LoadSources()) {
        game::GameRandom::Seed(settings_.Seed);
        game::LevelGenerator::LoadParams(true);
        if (!game::LevelGenerator::Params().Loaded) Error("online_param/generate_level_param.json: the generator parameters did not load");
        if (result_.Ok()) GenerateLevels();
        if (result_.Ok()) GenerateVariants();
        if (result_.Ok()) MakeRepeatList();
        if (result_.Ok()) WriteContent();
    }

    // The writer captures this object, so it is removed from the static generator before the
    // object can go away. The log settings are process-wide and are restored for the caller.
    game::LevelGenerator::SetLevelWriter(nullptr);
    engine::Log::SetSink(previous);
    game::GameLog::SetEnabled(logWasOn);
    app.Shutdown();
    return result_;
}

// Absent keys read as 0. A missing LastLevel therefore fails the range check, while a missing
// RepeatCount just gives an empty repeat list and a missing Seed means seed 0.
bool LevelGeneration::ReadSettings() {
    const fs::path file = contentDir_ / "level_generation.json";
    std::string text;
    if (!ReadText(file, text)) {
        Error(file.string() + ": missing: it says which levels to generate");
        return false;
    }
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Error(file.string() + ": not a JSON object: " + parsed.Error);
        return false;
    }
    settings_.Seed = engine::JsonGet<std::uint32_t>(parsed.Value, "Seed", 0);
    settings_.LastLevel = engine::JsonGet(parsed.Value, "LastLevel", 0);
    settings_.RepeatCount = engine::JsonGet(parsed.Value, "RepeatCount", 0);
    if (settings_.LastLevel < 10 || settings_.RepeatCount < 0) {
        Error(file.string() + ": LastLevel must be 10 or more and RepeatCount 0 or more");
        return false;
    }
    return true;
}

// Goes on after a bad file, so one run reports all the missing sources together. The return value
// covers errors of the whole run so far, not just the last table.
bool LevelGeneration::LoadSources() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    for (const char* name : kTableNames) {
        const fs::path file = contentDir_ / "configs" / (std::string(name) + ".json");
        std::string text;
        if (!ReadText(file, text)) {
            Error(file.string() + ": missing: the generator needs it");
            continue;
        }
        // Encrypted as the content tool ships it, so the catalogue reads what the game reads.
        engine::CryptoResult bytes = game::ConfigCipher::EncryptText(text, name);
        if (!bytes.Ok) {
            Error(file.string() + ": encryption failed: " + bytes.Error);
            continue;
        }
        assets->RegisterBytes(std::string("Configs/") + name, std::move(bytes.Bytes));
    }
    const fs::path paramFile = contentDir_ / "online_param" / "generate_level_param.json";
    std::string paramText;
    if (!ReadText(paramFile, paramText)) {
        Error(paramFile.string() + ": missing: it holds the generator's parameters");
    } else {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::generate_level_param, paramText, true);
    }
    // Asked for only now, because the catalogue reads the tables registered above.
    if (!game::EntityCatalog::GetEntityList()) Error("configs/Entity.json: the entity catalogue does not load");
    return result_.Ok();
}

// Callback for the base runs and also called directly for variants. The variant number in the
// message comes from writingVariant_, and the generator's log is added only in verbose mode.
void LevelGeneration::OnLevelDone(int levelId, bool ok, const std::string& log) {
    if (ok) return;
    std::string message = "level " + std::to_string(levelId) + " variant " + std::to_string(writingVariant_) +
                          ": the generator could not make it";
    if (verbose_ && !log.empty()) message += ":\n" + log;
    Error(message);
}

void LevelGeneration::GenerateLevels() {
    // Stays installed after this method returns, because GenerateVariants stores its levels
    // through it too. A level delivered again under the same id and variant replaces the earlier
    // one.
    game::LevelGenerator::SetLevelWriter([this](const game::LevelData& level) { levels_[{level.Id, writingVariant_}] = level; });
    const auto done = [this](int id, bool ok, const std::string& log) { OnLevelDone(id, ok, log); };
    try {
        game::LevelGenerator::GenerateFromTemplates(done);
        // The range run starts after the highest template id, whatever the row order: ids 1, 2 and
        // 20 give 21. Without a config it starts at 1.
        if (const game::LevelGenerateConfig* config = game::EntityCatalog::GetGenerateConfig())
            for (const game::LevelGenerateTemplate& row : config->Templates) firstRangeLevel_ = std::max(firstRangeLevel_, row.Id + 1);
    } catch (const std::exception& e) {
        Error(std::string("configs/Level_Generate_Config.json: the template run stopped: ") + e.what());
        return;
    }
    game::LevelGenerator::GenerateRange(firstRangeLevel_, settings_.LastLevel, done);
    // Proves that every id from 1 to LastLevel has a base level. GenerateVariants and
    // MakeRepeatList rely on this, as their levels_.at calls would throw on a gap.
    for (int id = 1; id <= settings_.LastLevel; ++id)
        if (!levels_.count({id, 0})) Error("level " + std::to_string(id) + " was not generated");
}

void LevelGeneration::GenerateVariants() {
    for (int id = 1; id <= settings_.LastLevel; ++id) {
        const game::LevelData base = levels_.at({id, 0});
        if (base.Fail <= 0) continue;
        // Names of the level's own kinds, targets first, handed to the generator as the kinds for
        // the variants.
        std::vector<std::string> kinds;
        for (const auto* entries : {&base.Targets, &base.Items})
            for (const game::LevelEntityInfo& entry : *entries) kinds.push_back(entry.Name);
        const int targets = static_cast<int>(base.Targets.size());
        // Every item of the level gets its time in a variant, also those the generator added untimed.
        const int triples = Triples(base);
        // A level of 180 with 20 triples has 60 items, so 3 per item. Variant 1 then gets 3 * 1.25
        // = 3.75 and variant 2 gets 3 * 1.5 = 4.5.
        const float timePerItem = static_cast<float>(base.Duration) / static_cast<float>(3 * triples);
        for (int k = 1; k <= VariantCount(base.Hard); ++k) {
            // Set before the generator runs, since both the writer and OnLevelDone read it.
            writingVariant_ = k;
            // With 8 kinds and 3 targets the variants ask for 7 and 6 kinds. The lower bound of
            // targets + 1 leaves room for at least one kind that is not a target, so a level of 4
            // kinds and 3 targets stays at 4.
            const int variantKinds = std::max(targets + 1, static_cast<int>(kinds.size()) - k);
            const float variantTime = timePerItem * (1.0f + kVariantTimeFactor * k);
            int themeIndex = -1;
            std::string log;
            const bool ok = game::LevelGenerator::GenerateLevel(id, game::GenerateMode::Free, themeIndex, log, variantKinds,
                                                                triples, targets, variantTime, base.Fail,
                                                                base.Ratio, &kinds, {});
            OnLevelDone(id, ok, log);
            if (ok) ++result_.Variants;
        }
        // Back to the base variant, so that a later store or message is not filed under the last
        // k.
        writingVariant_ = 0;
    }
}

void LevelGeneration::MakeRepeatList() {
    // Each number after LastLevel replays a generated level of the hardness its own number has.
    for (int i = 0; i < settings_.RepeatCount; ++i) {
        // With LastLevel 200 the first line stands for number 201, the next for 202.
        const int number = settings_.LastLevel + 1 + i;
        const game::LevelHardness hardness = game::LevelGenerator::HardnessOf(number);
        std::vector<int> pool;
        // Levels made from templates are left out of the pool.
        for (int id = firstRangeLevel_; id <= settings_.LastLevel; ++id)
            if (levels_.at({id, 0}).Hard == hardness) pool.push_back(id);
        // Stops at the first number without a candidate, which also keeps the draw below from
        // running on an empty pool.
        if (pool.empty()) {
            Error("no generated level after the templates has the hardness " + std::string(EnumName(hardness)) +
                  " to repeat for number " + std::to_string(number));
            return;
        }
        // Indexing with the draw relies on Range leaving out its upper bound.
        const int id = pool[static_cast<std::size_t>(game::GameRandom::Range(0, static_cast<int>(pool.size())))];
        std::string line = std::to_string(id);
        // Level 57 is written as "57", "57,1" when Hard or "57,2" when ExtremeHard.
        if (hardness == game::LevelHardness::Hard) line += ",1";
        if (hardness == game::LevelHardness::ExtremeHard) line += ",2";
        repeatLines_.push_back(std::move(line));
    }
}

// Old level files go first, so a smaller LastLevel leaves no leftovers from a longer run. A failed
// write is recorded and the remaining files are still attempted.
void LevelGeneration::WriteContent() {
    const fs::path folder = contentDir_ / "levels";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Paths are gathered before anything is deleted, because changing a folder during its
    // iteration makes it unspecified what the iterator still sees.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") stale.push_back(entry.path());
    for (const fs::path& path : stale) fs::remove(path, ec);

    for (const auto& [key, level] : levels_) {
        const fs::path file = folder / (game::LevelConfigMgr::GetLevelFileName(key.first, key.second, false) + ".json");
        if (!WriteText(file, engine::JsonDump(engine::JsonWrite(level), 2) + "\n")) Error(file.string() + ": cannot be written");
        // Counts base levels only; variants were counted as they were made.
        if (key.second == 0) ++result_.Levels;
    }
    game::LevelConfig config;
    // LastLevel 200 with RepeatCount 50 gives level_repeat 200 and level_max 250.
    config.level_repeat = settings_.LastLevel;
    config.level_max = settings_.LastLevel + settings_.RepeatCount;
    const fs::path configFile = contentDir_ / "level_config.json";
    if (!WriteText(configFile, engine::JsonDump(engine::JsonWrite(config), 2) + "\n")) Error(configFile.string() + ": cannot be written");
    std::string repeat;
    for (const std::string& line : repeatLines_) repeat += line + "\n";
    const fs::path repeatFile = contentDir_ / "repeat_level.txt";
    if (!WriteText(repeatFile, repeat)) Error(repeatFile.string() + ": cannot be written");
    result_.RepeatLines = static_cast<int>(repeatLines_.size());
}

}  // namespace contenttool
