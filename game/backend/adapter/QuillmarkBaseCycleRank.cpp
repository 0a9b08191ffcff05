// The cycle leaderboards of the adapter, the ones the rank page shows: a player and a team board,
// each with a global and a regional list, the own entry added when it lies outside the rows sent,
// the shown lengths, the winners of past cycles, the cache files and their load at start-up.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/adapter/QuillmarkRankCache.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/BoardResponses.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using Quillmark::entry::CycleTopInfo;
using Quillmark::entry::CycleTopMasterInfo;
using Quillmark::entry::MyCycleTopInfo;
using Define = QuillmarkDefine;
using PlayerRow = Define::CyclePlayerRankFiled;
using TeamRow = Define::CycleTeamRankFiled;

// There is no general definition, so a new row type needs its own specialisation before
// _readCycleRow can name it in the error log.
template <class T>
const char* RowTypeName();
template <>
const char* RowTypeName<PlayerRow>() { return "CyclePlayerRankFiled"; }
template <>
const char* RowTypeName<TeamRow>() { return "CycleTeamRankFiled"; }

// An own entry without text is stored with an empty text, so null and "" look the same after a
// reload. _readCycleRow turns both into an empty row, so the board comes out the same. An absent
// entry stays absent.
std::optional<CycleRankMyRawData> RawMine(const std::optional<MyCycleTopInfo>& mine) {
    if (!mine) return std::nullopt;
    return CycleRankMyRawData{mine->index, mine->data.value_or("")};
}

// The way back from the cache record. A missing entry has to stay missing: an invented one would
// make _onPostConvertCycleRankFields mark a row as the player's own or append one.
std::optional<MyCycleTopInfo> MineFromRaw(const std::optional<CycleRankMyRawData>& raw) {
    if (!raw) return std::nullopt;
    return MyCycleTopInfo{raw->Index, raw->Data};
}

}  // namespace

TRAYFALL_JSON_RECORD(Define::CyclePlayerRankFiled, teamName, logo, score, userData, teamId, md5UserId)
TRAYFALL_JSON_RECORD(Define::CycleTeamRankFiled, teamScore, maxMemberCount, teamId, name, logo, curMemberCount)

void FromJson(const engine::Json& json, CycleRankRawData& record) {
    // The key is spelled "Caetgory" here and in ToJson. The two must change together, and files
    // already written under the old key would no longer give their category.
    record.Caetgory = engine::JsonGet(json, "Caetgory", record.Caetgory);
    record.GlobalRankList = engine::JsonGet(json, "GlobalRankList", std::move(record.GlobalRankList));
    record.LocalRankList = engine::JsonGet(json, "LocalRankList", std::move(record.LocalRankList));
    record.MasterDataList = engine::JsonGet(json, "MasterDataList", std::move(record.MasterDataList));
    // The own entries are optional, so a slot is filled just when its key is there and the value
    // reads as a record. Otherwise it keeps what it had, which is no entry for a fresh record.
    for (auto [key, slot] : {std::pair{"GlobalMyData", &record.GlobalMyData}, std::pair{"LocalMyData", &record.LocalMyData}}) {
        auto it = json.find(key);
        CycleRankMyRawData mine;
        if (it != json.end() && engine::JsonRead(*it, mine)) *slot = std::move(mine);
    }
}

void ToJson(engine::Json& json, const CycleRankRawData& record) {
    engine::JsonPut(json, "Caetgory", record.Caetgory);
    engine::JsonPut(json, "GlobalRankList", record.GlobalRankList);
    // The key is written even without an own entry, then with a default-constructed JSON value in
    // place of a record.
    json["GlobalMyData"] = record.GlobalMyData ? engine::JsonWrite(*record.GlobalMyData) : engine::Json();
    engine::JsonPut(json, "LocalRankList", record.LocalRankList);
    json["LocalMyData"] = record.LocalMyData ? engine::JsonWrite(*record.LocalMyData) : engine::Json();
    engine::JsonPut(json, "MasterDataList", record.MasterDataList);
}

// ---- Queries ----

engine::Coroutine QuillmarkBase::QueryCycleRank(CycleRankType cycleRankType, bool showWaiting) {
    // The numbers 1 and 2 are the category keys sent to the server. _getCycleRankTypeByKey turns
    // the category of the reply back into a type, so both mappings must stay in step.
    int category = 0;
    if (cycleRankType == CycleRankType::Player) category = 1;
    else if (cycleRankType == CycleRankType::Team) category = 2;
    else return _noRankQuery();
    return _coroutineExcuteTask(_startTask(_asyncQueryCycleRank(category)), showWaiting);
}

// A missing user id, a task without a record and a refused code all run on to the end and report
// false there, so a listener hears the end of a failed query too. The board in memory is replaced
// on code_200 alone.
engine::Coroutine QuillmarkBase::_asyncQueryCycleRank(std::int32_t category) {
    _log(LogType::Log, "查询周期排行榜数据, category:{0}", category);
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        if (LogsIds()) _log(LogType::Log, "有userId:{0} 开始查询周期排行榜", Quillmark::HttpTools::MaskedId(UserId()));
        auto task = QuillmarkSdk::QueryCycleTopInfo(UserId(), category);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _onQueryCycleRankSuccess(reply->cycleTopInfo);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.QueryCycleTopInfo", reply->code);
            }
        }
    }
    // Comes after the new board is stored, so a handler that calls the getters from here already
    // sees the new rows.
    onQueryCycleRankOver(success);
}

// The board is picked by the category inside the reply, not by the one asked for. The old board is
// moved into the conversion and its result assigned back. The team board passes a validator for
// the own entry; the player board passes none.
void QuillmarkBase::_onQueryCycleRankSuccess(const CycleTopInfo& info) {
    _log(LogType::Log, "查询周期排行榜成功");
    if (_getCycleRankTypeByKey(info.category) == CycleRankType::Team)
        _cycleTeamRankData = _onGetCycleRankData<TeamRow>(CycleRankType::Team, std::move(_cycleTeamRankData), &info,
                                                          &QuillmarkBase::_cycleRankSelfTeamValidator);
    else
        _cyclePlayerRankData =
            _onGetCycleRankData<PlayerRow>(CycleRankType::Player, std::move(_cyclePlayerRankData), &info, nullptr);
    // Saves the reply itself rather than the converted board. An own row appended during
    // conversion is therefore not in the cached lists, and loading runs the same conversion again
    // without adding it twice.
    _saveCycleRankData(&info);
}

// ---- Conversion ----

template <class T>
Define::CycleRankData<T> QuillmarkBase::_onGetCycleRankData(CycleRankType type, Define::CycleRankData<T> current,
                                                            const CycleTopInfo* info, bool (*validator)(const T&)) {
    // Without data the board that was moved in goes straight back out, so the caller's assignment
    // restores it. _loadCycleRankCaches relies on this when a cache file can't be read.
    if (!info) return current;
    if (enableLog()) {
        _logSb.clear();
        _logSb += FormatComposite("获取到周期排行榜数据, category {0}\n", info->category);
        _logSb += FormatComposite("结束时间:{0}\n", info->endTime);
        log(LogType::Log, _logSb);
        // The lambda restarts the shared _logSb with the title, so the global list, the regional
        // list and the winners go out as separate log entries.
        auto list = [&](const char* title, const std::optional<MyCycleTopInfo>& mine, const std::vector<Text>& rows) {
            _logSb = title;
            if (mine) _logSb += FormatComposite("自己索引:{0}，数据:{1}\n", mine->index, mine->data.value_or(""));
            for (const Text& row : rows) _logSb += row.value_or("") + "\n";
            log(LogType::Log, _logSb);
        };
        list("全球榜=======================", info->globalMyCycleTopInfo, info->globalCycleTopList);
        list("本地榜=======================", info->regionMyCycleTopInfo, info->regionCycleTopList);
        _logSb = "名人堂=======================";
        for (const CycleTopMasterInfo& master : info->masterCycleTopList) {
            _logSb += FormatComposite("分类:{0} 年份:{1} 索引:{2} 数据:\n", master.cycleCategory, master.cycleYear,
                                      master.cycleIndex);
            for (std::size_t i = 0; i < master.masterList.size(); ++i)
                _logSb += master.masterList[i].value_or("") + (i + 1 == master.masterList.size() ? "]\n" : ",");
        }
        log(LogType::Log, _logSb);
    }
    // Built from an empty board, not from the current one, so no row or index of an earlier reply
    // is left over.
    Define::CycleRankData<T> data;
    data.EndTime = ServerTimeToDateTime(info->endTime);
    int globalLength = 0;
    int localLength = 0;
    // The rows must be converted first: the next step compares the own index with their number and
    // may append to them.
    data.GlobalRankList = _convertCycleRankField<T>(info->globalCycleTopList);
    data.GlobalMyIndex = _onPostConvertCycleRankFields<T>(data.GlobalRankList, info->globalMyCycleTopInfo, globalLength,
                                                          validator);
    data.LocalRankList = _convertCycleRankField<T>(info->regionCycleTopList);
    data.LocalMyIndex =
        _onPostConvertCycleRankFields<T>(data.LocalRankList, info->regionMyCycleTopInfo, localLength, validator);
    // The shown lengths are kept outside the board, per type, as a pair of global and regional
    // length. GetCycleRankMax reads them back in that order.
    _cycleRankMax[type] = {globalLength, localLength};
    data.MasterDataList = _convertCycleMasterData<T>(info->masterCycleTopList);
    return data;
}

// Gives a row for any text, so a list keeps its length and positions even when one entry is
// broken. Bad text is logged and leaves a default row.
template <class T>
T QuillmarkBase::_readCycleRow(const Text& text) {
    T row;
    // No text at all is an empty row, not a fault.
    if (!text || text->empty()) return row;
    engine::JsonParseResult parsed = engine::JsonParse(*text);
    if (parsed.Ok() && parsed.Value.is_object()) {
        engine::JsonRead(parsed.Value, row);
    } else {
        // Text can be valid JSON and still not be an object, such as a bare number. The parser has
        // no error to offer then, so a fixed message is logged.
        _log(LogType::Error, "转换周期排行数据异常，类型{0}，数据{1}，msg:{2}\n{3}", RowTypeName<T>(), *text,
             parsed.Ok() ? std::string("not a JSON object") : parsed.Error, "");
    }
    return row;
}

// Keeps one row per text in the same order. The own index sent by the server is a position in that
// list and would point at another player if a row were dropped.
template <class T>
std::vector<T> QuillmarkBase::_convertCycleRankField(const std::vector<Text>& texts) {
    std::vector<T> rows;
    rows.reserve(texts.size());
    for (const Text& text : texts) rows.push_back(_readCycleRow<T>(text));
    return rows;
}

// Returns the position of the own entry in rows, or -1 if the server sent none. With 100 rows, an
// own index of 4 returns 4. An own index of 250 appends the own row and returns 100, its place in
// the list, not its rank.
template <class T>
int QuillmarkBase::_onPostConvertCycleRankFields(std::vector<T>& rows, const std::optional<MyCycleTopInfo>& mine,
                                                 int& length, bool (*validator)(const T&)) {
    const int count = static_cast<int>(rows.size());
    // Measured before a row can be appended, so the extra own row does not count towards the shown
    // length.
    length = _shownRankLength(rows.size());
    if (!mine) return -1;
    if (mine->index >= 0 && mine->index < count) return mine->index;
    T row = _readCycleRow<T>(mine->data);
    // A refused entry adds no row, yet the server's index is returned as it came. The result can
    // therefore lie outside rows, and callers must check the range before using it.
    if (validator && !validator(row)) return mine->index;
    rows.push_back(std::move(row));
    return count;
}

// Winners go through the same row conversion but get no own entry and no shown length.
template <class T>
std::vector<Define::CycleMasterData<T>> QuillmarkBase::_convertCycleMasterData(
    const std::vector<CycleTopMasterInfo>& entries) {
    std::vector<Define::CycleMasterData<T>> list;
    list.reserve(entries.size());
    for (const CycleTopMasterInfo& entry : entries)
        list.push_back({_getCycleTypeByKey(entry.cycleCategory), entry.cycleYear, entry.cycleIndex,
                        _convertCycleRankField<T>(entry.masterList)});
    return list;
}

// An own entry without a team id does not stand for a team, so it must not show up as a blank row
// at the end of the board.
bool QuillmarkBase::_cycleRankSelfTeamValidator(const TeamRow& row) { return !row.teamId.empty(); }

// Keys other than 2 count as the player board, including a category that was never filled in.
QuillmarkBase::CycleRankType QuillmarkBase::_getCycleRankTypeByKey(int key) {
    return key == 2 ? CycleRankType::Team : CycleRankType::Player;
}

// Keys 2 to 5 run from week down to minute. Key 1 and unknown keys fall to the default, a month.
Define::CycleType QuillmarkBase::_getCycleTypeByKey(int key) {
    switch (key) {
        case 2: return Define::CycleType::Week;
        case 3: return Define::CycleType::Day;
        case 4: return Define::CycleType::Hour;
        case 5: return Define::CycleType::Minute;
        default: return Define::CycleType::Month;
    }
}

// ---- Getters ----

QuillmarkBase::CyclePlayerRows& QuillmarkBase::GetCyclePlayerRank(bool global) {
    // More than a plain getter: on each call the hook receives the address of the own row's
    // userData inside the stored list and can change it in place. The address must not be kept,
    // since the next reply replaces the rows.
    CyclePlayerRows& list = global ? _cyclePlayerRankData.GlobalRankList : _cyclePlayerRankData.LocalRankList;
    const int own = global ? _cyclePlayerRankData.GlobalMyIndex : _cyclePlayerRankData.LocalMyIndex;
    // The index may be -1 or lie past the end, so the hook is skipped unless it names a real row.
    if (own >= 0 && own < static_cast<int>(list.size())) onSetCycleRankLocalData(&list[static_cast<std::size_t>(own)].userData);
    return list;
}

QuillmarkBase::CycleTeamRows& QuillmarkBase::GetCycleTeamRank(bool global) {
    return global ? _cycleTeamRankData.GlobalRankList : _cycleTeamRankData.LocalRankList;
}

std::vector<Define::CycleMasterData<PlayerRow>>& QuillmarkBase::GetPlayerMasterData() {
    return _cyclePlayerRankData.MasterDataList;
}

std::vector<Define::CycleMasterData<TeamRow>>& QuillmarkBase::GetTeamMasterData() {
    return _cycleTeamRankData.MasterDataList;
}

// Gives 0 until a board of this type has been converted. The list itself may hold one row more
// than were sent, because of the appended own row.
int QuillmarkBase::GetCycleRankMax(CycleRankType type, bool global) const {
    auto it = _cycleRankMax.find(type);
    if (it == _cycleRankMax.end()) return 0;
    return global ? it->second.first : it->second.second;
}

int QuillmarkBase::GetCycleRankMeIndex(CycleRankType type, bool global) const {
    if (type == CycleRankType::Player) return global ? _cyclePlayerRankData.GlobalMyIndex : _cyclePlayerRankData.LocalMyIndex;
    if (type == CycleRankType::Team) return global ? _cycleTeamRankData.GlobalMyIndex : _cycleTeamRankData.LocalMyIndex;
    return -1;
}

// The player board's end time wins; the team board is asked just when the player board has none.
std::optional<engine::DateTime> QuillmarkBase::GetCycleEndTime() const {
    return _cyclePlayerRankData.EndTime ? _cyclePlayerRankData.EndTime : _cycleTeamRankData.EndTime;
}

bool QuillmarkBase::IsCycleRankEmpty(CycleRankType type) const {
    auto hasRows = [](const auto& data) { return !data.GlobalRankList.empty() || !data.LocalRankList.empty(); };
    if (type == CycleRankType::Player) return hasRows(_cyclePlayerRankData);
    if (type == CycleRankType::Team) return hasRows(_cycleTeamRankData);
    return false;
}

// ---- Cache files ----

void QuillmarkBase::_saveCycleRankData(const CycleTopInfo* info) {
    if (!info) return;
    CycleRankRawData record;
    record.Caetgory = info->category;
    record.EndTime = ServerTimeToDateTime(info->endTime);
    // Null texts become empty strings instead of being skipped, so the positions still match the
    // own index after a reload.
    for (const Text& row : info->globalCycleTopList) record.GlobalRankList.push_back(row.value_or(""));
    record.GlobalMyData = RawMine(info->globalMyCycleTopInfo);
    for (const Text& row : info->regionCycleTopList) record.LocalRankList.push_back(row.value_or(""));
    record.LocalMyData = RawMine(info->regionMyCycleTopInfo);
    for (const CycleTopMasterInfo& master : info->masterCycleTopList) {
        CycleMasterRawData raw{master.cycleCategory, master.cycleYear, master.cycleIndex, {}};
        for (const Text& row : master.masterList) raw.MasterList.push_back(row.value_or(""));
        record.MasterDataList.push_back(std::move(raw));
    }
    // The file name comes from the same mapping that chose the board in memory, so a reply is
    // cached under the type it was stored as.
    const CycleRankType type = _getCycleRankTypeByKey(info->category);
    _writeFile(_cacheName(QuillmarkConfig::CycleRankCacheFile, EnumName(type)), engine::JsonDump(engine::JsonWrite(record)));
}

std::optional<CycleTopInfo> QuillmarkBase::_loadCycleRankData(CycleRankType type) {
    const std::string name = _cacheName(QuillmarkConfig::CycleRankCacheFile, EnumName(type));
    // An empty file is no error. It gives a reply without rows, which converts to an empty board,
    // whereas an unreadable record returns nothing and leaves the board as it was.
    if (_readFile(name).empty()) return CycleTopInfo{};
    std::string error;
    std::optional<CycleRankRawData> record = _readCacheRecord<CycleRankRawData>(name, error);
    if (!record) {
        _log(LogType::Error, "加载周期排行榜缓存出错，rankType:{0} msg:{1}\n{2}", EnumName(type), error, _fileName2Path(name));
        return std::nullopt;
    }
    // Rebuilds the shape of a server reply, so cached and fresh data share a single conversion
    // path.
    CycleTopInfo info;
    info.category = record->Caetgory;
    info.endTime = DateTimeToServerTime(record->EndTime);
    info.globalCycleTopList.assign(record->GlobalRankList.begin(), record->GlobalRankList.end());
    info.regionCycleTopList.assign(record->LocalRankList.begin(), record->LocalRankList.end());
    info.globalMyCycleTopInfo = MineFromRaw(record->GlobalMyData);
    info.regionMyCycleTopInfo = MineFromRaw(record->LocalMyData);
    for (CycleMasterRawData& master : record->MasterDataList)
        info.masterCycleTopList.push_back(
            {master.Category, master.Year, master.Index, {master.MasterList.begin(), master.MasterList.end()}});
    return info;
}

// Converts without saving again. The pointers passed on refer to the local optionals, which live
// until the function returns.
void QuillmarkBase::_loadCycleRankCaches() {
    const std::optional<CycleTopInfo> player = _loadCycleRankData(CycleRankType::Player);
    _cyclePlayerRankData = _onGetCycleRankData<PlayerRow>(CycleRankType::Player, std::move(_cyclePlayerRankData),
                                                          player ? &*player : nullptr, nullptr);
    const std::optional<CycleTopInfo> team = _loadCycleRankData(CycleRankType::Team);
    _cycleTeamRankData = _onGetCycleRankData<TeamRow>(CycleRankType::Team, std::move(_cycleTeamRankData),
                                                      team ? &*team : nullptr, &QuillmarkBase::_cycleRankSelfTeamValidator);
}

}  // namespace game
