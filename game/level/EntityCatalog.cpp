/*
 * Loads the entity catalogue and its companion tables on demand, keeps them in one shared state,
 * and answers lookups and random picks from it. A table passes through ReadTable, which decrypts
 * it with its own name, and the JSON parser before it is stored. Lookups by id or tag call
 * GetEntityList first, because that call also builds the indexes they search. Developer imports
 * run the other way: sheet rows become tables, and WriteTable encrypts each under the name
 * ReadTable will use.
 */
#include "game/level/EntityCatalog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/core/CommonExtensions.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/Singleton.h"
#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {

namespace fs = std::filesystem;

using IdList = std::vector<std::string>;

// An entity carrying at least one of these tags belongs to the pool GetRandomPool gathers;
// carrying several does not list it twice.
constexpr const char* kRandomTags[] = {"random_0", "random_1", "random_2", "random_3", "random_4",
                                       "random_5", "random_6", "random_7", "random_8", "random_9"};

// Holds what has been loaded so far. An empty optional means not loaded yet, which differs from a
// loaded table with nothing in it, so loaders test the optional and not the size.
class EntityCatalogState : public Singleton<EntityCatalogState> {
public:
    std::optional<EntityListConfig> entities;
    std::map<std::string, std::size_t, std::less<>> entityById;  // any Type; first wins
    std::map<std::string, IdList, std::less<>> tagsById;          // positive Type; first wins
    std::map<std::string, IdList, std::less<>> idsByTag;          // positive Type; catalogue order
    std::optional<IdList> randomPool;

    std::optional<LevelGenerateConfig> generateConfig;
    std::optional<std::map<int, std::vector<FailConfig>>> failGroups;
    std::optional<std::vector<std::string>> targets;

    bool adjustLoaded = false;
    std::shared_ptr<AdjustEntityData> adjustDefault;
    // The list keeps the order for saving and the map serves lookups. Both share the same records,
    // so an edit made through a looked-up record is what gets saved.
    std::vector<std::shared_ptr<AdjustEntityData>> adjustList;
    std::map<std::string, std::shared_ptr<AdjustEntityData>, std::less<>> adjustByName;

    std::optional<std::map<std::string, std::pair<int, int>, std::less<>>> meshInfo;
    std::optional<IdList> deleted;
    std::optional<IdList> records;
    std::set<std::string, std::less<>> unreadableTables;  // logged once each
};

EntityCatalogState& State() { return EntityCatalogState::GetInstance(); }

// A table that does not parse is tried again at every use; it is logged at the first.
void LogUnreadableTable(std::string_view name, std::string_view text, std::string_view error) {
    // The insert reports whether the name is new, so a table retried at each use does not flood
    // the log.
    if (!State().unreadableTables.emplace(name).second) return;
    GameLog::LogErrorFormat("Json转换失败，json:\n{0}", text);
    GameLog::LogErrorFormat("EntityCatalog: the table {0} does not parse: {1}", name, error);
}

bool Contains(const IdList& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The eligible items are those whose key is not empty and not excluded; the pick counts them,
// then walks to the drawn one, so it allocates nothing.
template <class Items, class KeyOf>
std::string RandomKey(const Items& items, const IdList* exclude, KeyOf keyOf) {
    const auto eligible = [&](const std::string& key) { return !key.empty() && !(exclude && Contains(*exclude, key)); };
    int count = 0;
    for (const auto& item : items)
        if (eligible(keyOf(item))) ++count;
    if (count == 0) return {};
    // The draw counts eligible items only. With A, B and C eligible and r = 1, A lowers r to 0 and
    // B is returned; an ineligible item between them leaves r alone, because the && stops before
    // the decrement. Each eligible item therefore has one place in the draw.
    int r = GameRandom::Range(0, count);
    for (const auto& item : items) {
        const std::string& key = keyOf(item);
        if (eligible(key) && r-- == 0) return key;
    }
    return {};
}

// The parsed JSON object of a table text; none (with the parser's message) otherwise.
std::optional<engine::Json> ParseObject(std::string_view text, std::string& error) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) {
        error = parsed.Error;
        return std::nullopt;
    }
    if (!parsed.Value.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    return std::move(parsed.Value);
}

// Hands a broken table to the caller as an exception, where GetEntityList and LoadAdjustData log
// the problem and go on without the table.
template <class T>
T ParseTableOrThrow(std::string_view name, std::string_view text) {
    std::string error;
    std::optional<engine::Json> json = ParseObject(text, error);
    if (!json) throw EntityCatalogError("EntityCatalog: the table " + std::string(name) + " does not parse: " + error);
    T table;
    engine::JsonRead(*json, table);
    return table;
}

fs::path DeveloperPath(std::string_view fileName) { return fs::path(EntityCatalog::DeveloperFolder) / fileName; }

void EnsureDeveloperFolder() {
    if (!IsDeveloperBuild) return;  // a release build makes no developer folder
    std::error_code ec;
    fs::create_directories(EntityCatalog::DeveloperFolder, ec);
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

void WriteFileOrThrow(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may be written only now, and a failure at
    // that point sets the stream's error state. The same test catches a file that could not be
    // opened.
    out.close();
    if (!out) throw std::runtime_error("EntityCatalog: cannot write " + path.string());
}

// "\r\n" becomes "\n", then the text is split at "\n".
IdList SplitLines(std::string_view text, bool keepEmpty) {
    std::string normal(text);
    for (std::size_t at = normal.find("\r\n"); at != std::string::npos; at = normal.find("\r\n", at)) normal.erase(at, 1);
    IdList lines;
    std::size_t start = 0;
    // The piece after the last line break counts as a line too: "a\r\nb\n" gives "a", "b" and an
    // empty line with keepEmpty, and just "a" and "b" without it.
    while (true) {
        const std::size_t end = normal.find('\n', start);
        std::string line = normal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (keepEmpty || !line.empty()) lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

const std::string& Cell(const std::vector<std::string>& row, std::size_t index) {
    static const std::string empty;
    return index < row.size() ? row[index] : empty;
}

// A designer's number cell; anything that is not a number reads as 0.
int CellInt(const std::vector<std::string>& row, std::size_t index) {
    const std::string text = Trim(Cell(row, index));
    int value = 0;
    // The whole trimmed cell has to be a number in range: " 12 " gives 12, while "12a", "3.5" and
    // "+5" give 0, because from_chars stops early or takes no plus sign.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

float CellFloat(const std::vector<std::string>& row, std::size_t index) {
    const std::string text = Trim(Cell(row, index));
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

// RFC 4180 style: quoted cells may hold commas, line breaks and doubled quotes.
SheetRows ParseCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    SheetRows rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool rowStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        rowStarted = true;
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so "5"" pipe" becomes 5" pipe. This
            // test has to come first, or the first quote of the pair would end the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // An empty line is no row; a spreadsheet's empty row is written as commas.
            if (!row.empty() || !cell.empty()) {
                row.push_back(std::move(cell));
                rows.push_back(std::move(row));
            }
            cell.clear();
            row.clear();
            rowStarted = false;
        } else {
            cell += c;
        }
    }
    // Takes in a last line that has no line break. After a closing line break rowStarted is false,
    // so "a,b\n" gives one row and no empty second one.
    if (rowStarted) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<GenerateMode> GenerateModeFromName(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (GenerateMode mode : {GenerateMode::None, GenerateMode::Free, GenerateMode::Theme, GenerateMode::Random}) {
        std::string name(EnumName(mode));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == lower) return mode;
    }
    return std::nullopt;
}

void BuildEntityIndexes(EntityCatalogState& state) {
    state.entityById.clear();
    state.tagsById.clear();
    state.idsByTag.clear();
    const std::vector<EntityConfig>& list = state.entities->List;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntityConfig& entity = list[i];
        // Stores a position in the list, not a pointer. emplace leaves an entry that is already
        // there, which is why the first of two equal ids wins.
        state.entityById.emplace(entity.id, i);
        // Such an entity can still be found by id, and GetIdsWithTags still lists it, but the two
        // tag indexes leave it out.
        if (entity.Type <= 0) continue;
        state.tagsById.emplace(entity.id, entity.Tags);
        for (const std::string& tag : entity.Tags) {
            IdList& ids = state.idsByTag[tag];
            if (!Contains(ids, entity.id)) ids.push_back(entity.id);
        }
    }
}

void LoadRecordList() {
    EntityCatalogState& state = State();
    if (state.records) return;
    // Unlike the tables, this asset is read without decryption. A missing asset is remembered as
    // an empty list; no id counts as recorded then, and ImportEntitySheet reports its rows as
    // missing.
    std::optional<std::string> bytes = LoadContentAsset("AllEntityRecord");
    state.records = bytes ? SplitLines(*bytes, true) : IdList{};
}

}  // namespace

// A missing or empty asset gives an empty text, which callers test before parsing. The name is
// both path and password, so an encrypted table that is merely renamed no longer decrypts.
std::string EntityCatalog::ReadTable(std::string_view name) {
    std::optional<std::string> bytes = LoadContentAsset("Configs/" + std::string(name));
    if (!bytes || bytes->empty()) return {};
    return ConfigCipher::DecryptToText(*bytes, name);
}

// ---- Entities and tags ----

const EntityListConfig* EntityCatalog::GetEntityList() {
    EntityCatalogState& state = State();
    // Nothing is stored until the text has parsed, so a missing or broken table is tried again at
    // the next call. The pointer returned leads into the shared state and must not be used after
    // ImportEntitySheet resets it.
    if (!state.entities) {
        const std::string text = ReadTable("Entity");
        if (text.empty()) return nullptr;
        std::string error;
        std::optional<engine::Json> json = ParseObject(text, error);
        if (!json) {
            LogUnreadableTable("Entity", text, error);
            return nullptr;
        }
        state.entities.emplace();
        engine::JsonRead(*json, *state.entities);
        BuildEntityIndexes(state);
    }
    return &*state.entities;
}

const EntityConfig* EntityCatalog::FindEntity(std::string_view id) {
    const EntityListConfig* table = GetEntityList();
    if (!table) return nullptr;
    const auto& index = State().entityById;
    auto it = index.find(id);
    return it == index.end() ? nullptr : &table->List[it->second];
}

// Null means no table, an unknown id or an entity without a positive Type; an indexed entity with
// no tags gives an empty list instead.
const std::vector<std::string>* EntityCatalog::GetEntityTags(std::string_view id) {
    if (!GetEntityList()) return nullptr;
    const auto& index = State().tagsById;
    auto it = index.find(id);
    return it == index.end() ? nullptr : &it->second;
}

const std::vector<std::string>* EntityCatalog::GetEntitiesWithTag(std::string_view tag) {
    if (!GetEntityList()) return nullptr;
    const auto& index = State().idsByTag;
    auto it = index.find(tag);
    return it == index.end() ? nullptr : &it->second;
}

void EntityCatalog::GetAllTags(std::vector<std::string>& target) {
    target.clear();
    if (const EntityListConfig* table = GetEntityList()) target = table->Tags;
}

// Walks the catalogue and not the tag index, so ids come in catalogue order and entities of any
// Type take part. One tag in common is enough. A null target is ignored, and without a table the
// target ends up empty.
void EntityCatalog::GetIdsWithTags(std::vector<std::string>* target, const std::vector<std::string>& tags) {
    if (!target) return;
    target->clear();
    const EntityListConfig* table = GetEntityList();
    if (!table) return;
    const bool every = Contains(tags, "");
    for (const EntityConfig& entity : table->List) {
        const bool carries =
            every || std::any_of(entity.Tags.begin(), entity.Tags.end(), [&](const std::string& t) { return Contains(tags, t); });
        if (carries) target->push_back(entity.id);
    }
}

// Gathered once and kept until ImportEntitySheet drops it. Callers that strike out ids need a copy
// of their own.
const std::vector<std::string>& EntityCatalog::GetRandomPool() {
    EntityCatalogState& state = State();
    if (!state.randomPool) {
        IdList pool;
        GetIdsWithTags(&pool, IdList(std::begin(kRandomTags), std::end(kRandomTags)));
        state.randomPool = std::move(pool);
    }
    return *state.randomPool;
}

// ---- Random markers and picks ----

bool EntityCatalog::IsRandomEntityName(std::string_view name) { return name.starts_with('?') || name.starts_with('!'); }

// "?" gives true with an empty tag, "!fruit" gives true with the tag fruit, and "apple" gives
// false. Each '!' is dropped, not just the first, so "!!fruit" yields the same tag.
bool EntityCatalog::ParseRandomMarker(std::string_view name, std::string& tag) {
    tag.clear();
    if (name.starts_with('?')) return true;
    if (!name.starts_with('!')) return false;
    for (char c : name)
        if (c != '!') tag += c;
    return true;
}

std::string EntityCatalog::RandomEntity(const std::vector<std::string>* exclude) {
    const EntityListConfig* table = GetEntityList();
    if (!table) {
        GameLog::LogError("获取全随机失败!");
        return {};
    }
    // RandomKey skips empty keys, so this string rules out entities without a positive Type. It is
    // static because the lambda returns a reference that must outlive the call.
    static const std::string none;
    return RandomKey(table->List, exclude, [](const EntityConfig& e) -> const std::string& { return e.Type > 0 ? e.id : none; });
}

std::string EntityCatalog::RandomEntityWithTag(std::string_view tag, const std::vector<std::string>* exclude) {
    const IdList* ids = GetEntitiesWithTag(tag);
    if (!ids) {
        GameLog::LogError("获取Tag随机失败!");
        return {};
    }
    return RandomKey(*ids, exclude, [](const std::string& id) -> const std::string& { return id; });
}

std::string EntityCatalog::RandomPoolEntity(const std::vector<std::string>* exclude) {
    return RandomKey(GetRandomPool(), exclude, [](const std::string& id) -> const std::string& { return id; });
}

// ---- Generator tables ----

const LevelGenerateConfig* EntityCatalog::GetGenerateConfig() {
    EntityCatalogState& state = State();
    if (!state.generateConfig) {
        const std::string text = ReadTable("Level_Generate_Config");
        if (text.empty()) return nullptr;
        GameLog::Log(text);
        state.generateConfig = ParseTableOrThrow<LevelGenerateConfig>("Level_Generate_Config", text);
    }
    return &*state.generateConfig;
}

FailConfig EntityCatalog::GetFailConfig(int fail, int kinds) {
    EntityCatalogState& state = State();
    if (!state.failGroups) {
        // The empty map is stored before reading, so a missing table is looked up once; a request
        // for any fail value then ends in the exception below.
        state.failGroups.emplace();
        const std::string text = ReadTable("Level_Fail");
        if (!text.empty())
            for (const FailConfig& band : ParseTableOrThrow<LevelFailConfig>("Level_Fail", text).Cfgs)
                (*state.failGroups)[band.Fail].push_back(band);
    }
    auto group = state.failGroups->find(fail);
    if (group == state.failGroups->end() || group->second.empty())
        throw EntityCatalogError(FormatComposite("不存在fail:{0}", fail));
    const std::vector<FailConfig>& bands = group->second;
    // With no count of kinds to match, a weighted draw decides among the bands of this fail value.
    if (kinds < 1) {
        int index = -1;
        return GameUtil::WeightedRandomIndexed(bands, -1, nullptr, index);
    }
    const FailConfig* nearest = &bands.front();
    long long best = LLONG_MAX;
    // Finds the band whose Kinds lies closest, and the strict comparison lets the earlier band win
    // a tie: for kinds 6 and bands of 4 and 8, both distances are 2 and the 4 is kept. The
    // subtraction is done in long long so that extreme table values cannot overflow an int.
    for (const FailConfig& band : bands) {
        const long long distance = std::llabs(static_cast<long long>(kinds) - band.Kinds);
        if (distance < best) {
            best = distance;
            nearest = &band;
        }
    }
    return *nearest;
}

bool EntityCatalog::IsTargetEntity(std::string_view id) {
    EntityCatalogState& state = State();
    if (!state.targets) {
        state.targets.emplace();
        const std::string text = ReadTable("Level_Targets");
        if (!text.empty()) *state.targets = ParseTableOrThrow<LevelTargets>("Level_Targets", text).Targetrs;
    }
    return Contains(*state.targets, id);
}

// ---- Placement adjustments ----

void EntityCatalog::LoadAdjustData() {
    EntityCatalogState& state = State();
    if (state.adjustLoaded) return;
    const std::string text = ReadTable("AdjustEntity");
    AdjustEntityDataList table;
    if (!text.empty()) {
        std::string error;
        std::optional<engine::Json> json = ParseObject(text, error);
        if (!json) {
            LogUnreadableTable("AdjustEntity", text, error);
            // Returning with adjustLoaded still false keeps SaveAdjustData from replacing a table
            // that could not be parsed with an empty one. A missing table does count as loaded, so
            // records can be created from nothing.
            return;
        }
        engine::JsonRead(*json, table);
    }
    state.adjustLoaded = true;
    if (table.Default) state.adjustDefault = std::make_shared<AdjustEntityData>(*table.Default);
    for (AdjustEntityData& record : table.List) {
        auto shared = std::make_shared<AdjustEntityData>(std::move(record));
        state.adjustList.push_back(shared);
        // Of two records with the same name, lookups return the first, but the list holds both and
        // both are saved.
        state.adjustByName.emplace(shared->Name, shared);
    }
}

// With create, an unknown id gets a new record that joins the list and goes out with the next
// save; without it the result is null. Changing the Name of a record later does not move it in the
// lookup map.
std::shared_ptr<AdjustEntityData> EntityCatalog::GetAdjustData(std::string_view id, bool create) {
    LoadAdjustData();
    EntityCatalogState& state = State();
    if (!state.adjustLoaded) return nullptr;
    if (auto it = state.adjustByName.find(id); it != state.adjustByName.end()) return it->second;
    if (!create) return nullptr;
    auto record = std::make_shared<AdjustEntityData>();
    record->Name = std::string(id);
    state.adjustList.push_back(record);
    state.adjustByName.emplace(record->Name, record);
    return record;
}

std::shared_ptr<AdjustEntityData> EntityCatalog::GetDefaultAdjustData() {
    LoadAdjustData();
    EntityCatalogState& state = State();
    if (!state.adjustLoaded) return nullptr;
    if (!state.adjustDefault) state.adjustDefault = std::make_shared<AdjustEntityData>();
    return state.adjustDefault;
}

void EntityCatalog::SaveAdjustData() {
    EntityCatalogState& state = State();
    if (!state.adjustLoaded) return;
    AdjustEntityDataList table;
    if (state.adjustDefault) table.Default = *state.adjustDefault;
    for (const auto& record : state.adjustList) table.List.push_back(*record);
    WriteTable("AdjustEntity", engine::JsonDump(engine::JsonWrite(table)));
}

// ---- Developer files ----

void EntityCatalog::WriteTable(std::string_view name, std::string_view json) {
    // The developer tables are written by developer builds only (the content tool has its own).
    if (!IsDeveloperBuild || json.empty()) return;
    fs::create_directories(DeveloperFolder);
    engine::CryptoResult bytes = ConfigCipher::EncryptText(json, name);
    if (!bytes.Ok) throw std::runtime_error("EntityCatalog: cannot encrypt the table " + std::string(name) + ": " + bytes.Error);
    WriteFileOrThrow(DeveloperPath(std::string(name) + ".bytes"), bytes.Bytes);
}

void EntityCatalog::GetMeshInfo(std::string_view id, int& vertices, int& faces) {
    vertices = 0;
    faces = 0;
    EntityCatalogState& state = State();
    if (!state.meshInfo) {
        // Stored empty before reading, so the file is tried once per run. If it is missing or
        // broken, each lookup logs the id and leaves both counts at 0.
        state.meshInfo.emplace();
        EnsureDeveloperFolder();
        std::optional<std::string> text = ReadFileText(DeveloperPath("EntityMeshInfo.json"));
        if (text && !text->empty()) {
            std::string error;
            if (std::optional<engine::Json> json = ParseObject(*text, error)) {
                EntityMeshInfoList list;
                engine::JsonRead(*json, list);
                for (const EntityMeshInfo& info : list.List)
                    state.meshInfo->emplace(info.EntityId, std::make_pair(info.VertexCount, info.FaceCount));
            } else {
                GameLog::LogErrorFormat("解析{0}出错，msg:{1}", "EntityMeshInfo.json", error);
            }
        }
    }
    if (auto it = state.meshInfo->find(id); it != state.meshInfo->end()) {
        vertices = it->second.first;
        faces = it->second.second;
        return;
    }
    GameLog::LogErrorFormat("未找到元素{0}的Mesh信息", id);
}

// A missing file still leaves an empty list, so GetDeletedEntities and MarkEntityDeleted can
// dereference the optional after this call. A reload destroys the old list; references obtained
// earlier must not be used afterwards.
void EntityCatalog::LoadDeletedEntities(bool reload) {
    EntityCatalogState& state = State();
    if (reload) state.deleted.reset();
    if (state.deleted) return;
    state.deleted.emplace();
    EnsureDeveloperFolder();
    if (std::optional<std::string> text = ReadFileText(DeveloperPath("DeleteEntity.txt")))
        *state.deleted = SplitLines(*text, false);
}

const std::vector<std::string>& EntityCatalog::GetDeletedEntities(bool reload) {
    LoadDeletedEntities(reload);
    return *State().deleted;
}

void EntityCatalog::MarkEntityDeleted(std::string_view id) {
    LoadDeletedEntities(false);
    IdList& deleted = *State().deleted;
    if (!Contains(deleted, id)) deleted.emplace_back(id);
    SaveDeletedEntities();
}

void EntityCatalog::SaveDeletedEntities() {
    const std::optional<IdList>& deleted = State().deleted;
    if (!IsDeveloperBuild || !deleted) return;
    std::string text;
    for (std::size_t i = 0; i < deleted->size(); ++i) {
        if (i > 0) text += '\n';
        text += (*deleted)[i];
    }
    fs::create_directories(DeveloperFolder);
    WriteFileOrThrow(DeveloperPath("DeleteEntity.txt"), text);
}

bool EntityCatalog::IsRecordedEntity(std::string_view id) {
    LoadRecordList();
    return Contains(*State().records, id);
}

// Appends without clearing, so several sources can be sorted into the same two lists. The pointers
// lead into entries, which must not be resized while they are in use. Without an entity table each
// entry lands in unknown.
void EntityCatalog::SplitKnownEntities(std::vector<LevelEntityInfo>& entries, std::vector<LevelEntityInfo*>& known,
                                       std::vector<LevelEntityInfo*>& unknown) {
    for (LevelEntityInfo& entry : entries) (FindEntity(entry.Name) ? known : unknown).push_back(&entry);
}

// Gives unknown entries the name of a catalogue entity, first trying one that shares a tag with
// the known entries, then one from the random pool. Entries are changed in place through the
// collected pointers. The result is the number replaced and the number still unknown: with three
// unknown entries, one of them a random marker, and enough candidates, it is 2 and 1.
std::pair<float, float> EntityCatalog::ReplaceUnknownEntities(LevelData& level) {
    std::vector<LevelEntityInfo*> known;
    std::vector<LevelEntityInfo*> unknown;
    SplitKnownEntities(level.Targets, known, unknown);
    SplitKnownEntities(level.Items, known, unknown);
    if (unknown.empty()) return {0.0f, 0.0f};

    // Tags are gathered with repeats, so a tag carried by three known entries is three times as
    // likely to be drawn as one carried once.
    IdList tagsOfKnown;
    for (const LevelEntityInfo* entry : known)
        if (const IdList* tags = GetEntityTags(entry->Name)) tagsOfKnown.insert(tagsOfKnown.end(), tags->begin(), tags->end());

    const auto removeKnown = [&](IdList& ids) {
        std::erase_if(ids, [&](const std::string& id) {
            return std::any_of(known.begin(), known.end(), [&](const LevelEntityInfo* k) { return k->Name == id; });
        });
    };
    int replaced = 0;
    IdList ids;
    // Runs from the back because replaced entries are erased from unknown; erasing at i shifts
    // only entries already visited.
    for (std::size_t i = unknown.size(); i-- > 0;) {
        LevelEntityInfo* entry = unknown[i];
        if (!entry->Name.empty() && IsRandomEntityName(entry->Name)) continue;
        std::string candidate;
        if (!tagsOfKnown.empty()) {
            const std::string& tag = tagsOfKnown[GameRandom::Range(0, static_cast<int>(tagsOfKnown.size()))];
            GetIdsWithTags(&ids, {tag});
            removeKnown(ids);
            if (!ids.empty()) candidate = ids[GameRandom::Range(0, static_cast<int>(ids.size()))];
        }
        if (candidate.empty()) {
            // A copy, so that striking out known ids leaves the cached pool whole.
            ids = GetRandomPool();
            removeKnown(ids);
            if (!ids.empty()) candidate = ids[GameRandom::Range(0, static_cast<int>(ids.size()))];
        }
        if (candidate.empty()) continue;
        entry->Name = candidate;
        unknown.erase(unknown.begin() + static_cast<std::ptrdiff_t>(i));
        // removeKnown strikes this id from now on, so two unknown entries do not receive the same
        // one. Its tags are not added to tagsOfKnown.
        known.push_back(entry);
        ++replaced;
    }
    return {static_cast<float>(replaced), static_cast<float>(unknown.size())};
}

// ---- Designer sheets ----

std::optional<SheetRows> EntityCatalog::ReadSheet(std::string_view fileName) {
    return ReadSheetIn(DeveloperFolder, fileName);
}

// Only the stem of the file name counts: "Entity.xlsx" opens Entity.csv in the folder. A missing
// sheet quietly gives none, while one that exists but cannot be read is logged as well.
std::optional<SheetRows> EntityCatalog::ReadSheetIn(const std::filesystem::path& folder, std::string_view fileName) {
    const fs::path csv = folder / (fs::path(fileName).stem().string() + ".csv");
    std::optional<std::string> text = ReadFileText(csv);
    if (!text) {
        std::error_code ec;
        if (fs::exists(csv, ec)) GameLog::LogErrorFormat("EntityCatalog: cannot read the sheet {0}", csv.string());
        return std::nullopt;
    }
    return ParseCsv(*text);
}

void EntityCatalog::WriteSheet(std::string_view fileName, const SheetRows& rows) {
    if (!IsDeveloperBuild) return;
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ',';
            const std::string& cell = row[c];
            // Cells holding a comma, a quote or a line break are quoted with inner quotes doubled,
            // the form ParseCsv undoes. A row without cells, or with a single empty one, becomes a
            // blank line, which ParseCsv skips.
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (char ch : cell) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            text += '"';
        }
        text += "\r\n";
    }
    fs::create_directories(DeveloperFolder);
    WriteFileOrThrow(DeveloperPath(fs::path(fileName).stem().string() + ".csv"), text);
}

// Builds a fresh Entity table from the sheet, skipping its first row. The first column is the
// name, and the other filled cells are tags; "apple" becomes the id family_apple. Rows that repeat
// an id or name an unrecorded one are logged and left out, so entities absent from the sheet are
// absent from the new table too.
void EntityCatalog::ImportEntitySheet() {
    std::optional<SheetRows> rows = ReadSheet("Entity.xlsx");
    if (!rows) return;
    // The look of an entity is authored in the table, not in the sheet: keep it for known ids.
    const EntityListConfig* current = GetEntityList();
    EntityListConfig table;
    IdList missing;
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        const std::string name = Trim(Cell(row, 0));
        if (name.empty()) continue;
        const std::string id = "family_" + name;
        if (std::any_of(table.List.begin(), table.List.end(), [&](const EntityConfig& e) { return e.id == id; })) {
            GameLog::LogErrorFormat("第{0}行，重复ID {1}", static_cast<int>(r + 1), name);
            continue;
        }
        if (!IsRecordedEntity(id)) {
            GameLog::LogErrorFormat("未找到:{0}", id);
            missing.push_back(name);
            continue;
        }
        EntityConfig entity;
        entity.id = id;
        // A positive Type puts the entity into the tag indexes and makes it eligible for
        // RandomEntity.
        entity.Type = 1;
        for (std::size_t c = 1; c < row.size(); ++c)
            if (!row[c].empty()) entity.Tags.push_back(row[c]);
        for (const std::string& tag : entity.Tags)
            if (!Contains(table.Tags, tag)) table.Tags.push_back(tag);
        if (current) {
            auto old = std::find_if(current->List.begin(), current->List.end(), [&](const EntityConfig& e) { return e.id == id; });
            if (old != current->List.end()) {
                entity.Shape = old->Shape;
                entity.Color = old->Color;
                entity.Size = old->Size;
            }
        }
        table.List.push_back(std::move(entity));
    }
    const std::string json = engine::JsonDump(engine::JsonWrite(table));
    GameLog::Log(json);
    WriteTable("Entity", json);
    if (!missing.empty()) GameLog::LogErrorFormat("无法找到的元素:\n{0}", CommonExtensions::ListToString(missing));
    EntityCatalogState& state = State();
    // The reset comes last because current points into this state. The indexes are left as they
    // are: lookups go through GetEntityList, which rebuilds them with the next successful load and
    // stops them otherwise.
    state.entities.reset();
    state.randomPool.reset();
}

void EntityCatalog::ImportTargetsSheet() {
    std::optional<SheetRows> rows = ReadSheet("Level_Targets.xlsx");
    if (!rows) return;
    LevelTargets table;
    // Takes the first row as data too, whereas the other three imports start at the second.
    for (const std::vector<std::string>& row : *rows)
        if (!Cell(row, 0).empty()) table.Targetrs.push_back(Cell(row, 0));
    WriteTable("Level_Targets", engine::JsonDump(engine::JsonWrite(table)));
}

void EntityCatalog::ImportFailSheet() {
    std::optional<SheetRows> rows = ReadSheet("Level_Fail.xlsx");
    if (!rows) return;
    LevelFailConfig table;
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        // Columns fill the fields in the order the struct declares them, so a change of either
        // order has to be made in both places. A cell that is not a number becomes 0 and the row
        // is kept.
        table.Cfgs.push_back({CellInt(row, 0), CellInt(row, 1), CellInt(row, 2), CellInt(row, 3), CellFloat(row, 4),
                              CellFloat(row, 5)});
    }
    WriteTable("Level_Fail", engine::JsonDump(engine::JsonWrite(table)));
}

void EntityCatalog::ImportGenerateSheet() {
    std::optional<SheetRows> rows = ReadSheet("Level_Generate_Config.xlsx");
    if (!rows) return;
    LevelGenerateConfig table;
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        LevelGenerateTemplate entry;
        entry.Id = CellInt(row, 0);
        entry.Fail = CellInt(row, 1);
        entry.Targets = CellInt(row, 2);
        const std::string& modeText = Cell(row, 3);
        if (!modeText.empty()) {
            // An unknown mode is logged and the row is still imported, with the Mode a new entry
            // starts with.
            if (std::optional<GenerateMode> mode = GenerateModeFromName(modeText)) {
                entry.Mode = *mode;
            } else {
                GameLog::LogErrorFormat("导入关卡模板出错，line {0} 转换Mode失败，{1}不是正确的Mode", static_cast<int>(r + 1),
                                        modeText);
            }
        }
        entry.Ease = CellInt(row, 4);
        entry.Assist = CellInt(row, 5);
        const std::string& allow = Cell(row, 6);
        if (!allow.empty()) {
            std::size_t start = 0;
            // Splits one cell at its commas, so in the CSV the cell has to be quoted. "a,b" gives
            // two entries, and the pieces are not trimmed: "a, b" keeps the space before b.
            while (true) {
                const std::size_t comma = allow.find(',', start);
                entry.AllowList.push_back(allow.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        table.Templates.push_back(std::move(entry));
    }
    WriteTable("Level_Generate_Config", engine::JsonDump(engine::JsonWrite(table)));
}

}  // namespace game
