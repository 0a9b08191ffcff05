// The classic leaderboards of the adapter (players worldwide and of the region, teams worldwide
// and of the region) and the hall of fame: the queries, the conversion of the rows with the
// player's own row and the cut of the player lists to their shown length, the cache files and
// their load at start-up. The cycle leaderboards are in QuillmarkBaseCycleRank.cpp.
#include <cmath>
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
using Quillmark::entry::TeamTopInfo;
using Quillmark::entry::TopInfo;
using Define = QuillmarkDefine;

// The record a row whose data cannot be read shows.
const QuillmarkData& DefaultData() {
    // Built on the first call and shared from then on. Callers get a const reference and the
    // conversion copies it into the row, so changing one row's data cannot alter the default.
    static const QuillmarkData data;
    return data;
}

}  // namespace

// ---- Queries ----

engine::Coroutine QuillmarkBase::_noRankQuery() { co_return; }

// Rounds the row count up to whole blocks, with one block as the minimum. With a block of 50, 0
// and 50 rows both give 50, and 51 rows give 100. The cast to double matters: an integer division
// would drop the remainder before ceil could see it.
int QuillmarkBase::_shownRankLength(std::size_t count) {
    const int block = QuillmarkConfig::PromiseRankMaxBase;
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(count) / block))) * block;
}

engine::Coroutine QuillmarkBase::QueryRank(RankType rankType, bool showWaiting) {
    const int category = _getRankTypeKey(rankType);
    // A type without a classic category gets a coroutine that ends at once. Nothing is sent, and
    // onQueryRankOver is not called for it.
    if (category == 0) return _noRankQuery();
    return _coroutineExcuteTask(_startTask(_asyncQueryRank({category})), showWaiting);
}

engine::Coroutine QuillmarkBase::QueryRank(bool playerOrTeam, bool showWaiting) {
    // True selects the player categories and false the team ones. The list is copied into a vector
    // that the query coroutine owns.
    const auto& list = playerOrTeam ? QuillmarkConfig::RankCategoryPlayerAll : QuillmarkConfig::RankCategoryTeamAll;
    return _coroutineExcuteTask(_startTask(_asyncQueryRank({list.begin(), list.end()})), showWaiting);
}

engine::Coroutine QuillmarkBase::QueryRank(bool showWaiting) {
    const auto& list = QuillmarkConfig::RankCategoryList;
    return _coroutineExcuteTask(_startTask(_asyncQueryRank({list.begin(), list.end()})), showWaiting);
}

// Asks for all given categories in one request. The vector is taken by value because it is needed
// again after the waits, to match the reply to what was asked. On any failure the held boards and
// their files stay untouched and onQueryRankOver receives false.
engine::Coroutine QuillmarkBase::_asyncQueryRank(std::vector<std::int32_t> categories) {
    _log(LogType::Log, "查询排行榜数据");
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        // Logged only when LogsIds() allows it, and then with the id masked.
        if (LogsIds()) _log(LogType::Log, "有userId:{0} 开始查询排行榜", Quillmark::HttpTools::MaskedId(UserId()));
        auto task = QuillmarkSdk::QueryTopInfo(UserId(), categories);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _onQueryRankSuccess(categories, reply->topInfoDictionary, reply->teamTopInfoDictionary);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.QueryTopInfo", reply->code);
            }
        }
    }
    onQueryRankOver(success);
}

// Goes by the requested categories, not by the keys of the reply. A requested category that the
// reply lacks becomes a null pointer, which both the conversion and the save ignore, so the old
// board and file remain. A category present with no rows is different: it replaces both.
void QuillmarkBase::_onQueryRankSuccess(const std::vector<std::int32_t>& categories,
                                        const std::map<std::int32_t, std::vector<TopInfo>>& players,
                                        const std::map<std::int32_t, std::vector<TeamTopInfo>>& teams) {
    _log(LogType::Log, "查询排行榜成功");
    for (std::int32_t category : categories) {
        const RankType type = _getRankTypeByKey(category);
        if (type == RankType::Team || type == RankType::TeamLocal) {
            auto it = teams.find(category);
            const std::vector<TeamTopInfo>* rows = it == teams.end() ? nullptr : &it->second;
            _onGetTeamRankData(type, rows);
            _saveTeamRankData(type, rows);
        } else {
            auto it = players.find(category);
            const std::vector<TopInfo>* rows = it == players.end() ? nullptr : &it->second;
            _onGetRankData(type, rows);
            // The file gets the raw rows, not the converted, sorted and cut list. A later load can
            // then run the same conversion and mark the own row for the user id held at that time.
            _savePlayerRankData(type, rows);
        }
    }
}

// ---- Conversion ----

void QuillmarkBase::_onGetRankData(RankType type, const std::vector<TopInfo>* rows) {
    // Null means no new data, so the held list and its shown length are kept.
    if (!rows) return;
    std::vector<Define::RankField>& list = _rankData[type];
    // The conversion appends to the list it is given, so without this the rows of the previous
    // query would stay on the board.
    list.clear();
    _log(LogType::Log, "解析排行榜榜{0}", EnumName(type));
    int max = 0;
    _convertRankList(rows, &list, max);
    _rankMax[type] = max;
}

// Appends the converted rows, makes sure the player has a row, lets onSetLocalRankData update it,
// then sorts and cuts. An empty input still yields one row, the player's own. If either pointer is
// null, only rankMax is set, to 0.
void QuillmarkBase::_convertRankList(const std::vector<TopInfo>* raw, std::vector<Define::RankField>* rows,
                                     int& rankMax) {
    _logSb.clear();
    rankMax = 0;
    if (raw && rows) {
        rankMax = _shownRankLength(raw->size());
        const bool logging = enableLog();
        const std::string& me = UserIdMD5();
        // Kept as an index because push_back may move the rows in memory, which would leave a
        // pointer dangling.
        std::optional<std::size_t> own;
        for (std::size_t i = 0; i < raw->size(); ++i) {
            const TopInfo& row = (*raw)[i];
            Define::RankField field;
            field.EncryptUserId = row.encryptUserId.value_or("");
            field.TeamId = row.teamId.value_or("");
            field.TeamName = row.teamName.value_or("");
            // The optional is tested first, so a row that came without an id is never taken for
            // the player's.
            field.IsMe = row.encryptUserId && *row.encryptUserId == me;
            const std::string text = row.topData.value_or("");
            engine::JsonParseResult parsed = engine::JsonParse(text);
            if (parsed.Ok() && parsed.Value.is_object()) {
                engine::JsonRead(parsed.Value, field.Data);
            } else {
                // Data that parses to a JSON null takes the default record quietly. Text that does
                // not parse, or parses to something other than an object, takes it too but is
                // logged with its index.
                if (!parsed.Ok() || !parsed.Value.is_null())
                    _log(LogType::Error, "转换排行榜数据异常，index:{0} data:{1}", i, text);
                field.Data = DefaultData();
            }
            if (logging) _logSb += FormatComposite("idx {0} userId:{1} data:{2}\n", i, field.EncryptUserId, text);
            rows->push_back(std::move(field));
            if (rows->back().IsMe) own = rows->size() - 1;
        }
        // The player is missing from the reply, so a row with only IsMe set is added. Its data
        // starts out default and is passed to onSetLocalRankData below.
        if (!own) {
            Define::RankField mine;
            mine.IsMe = true;
            rows->push_back(std::move(mine));
            own = rows->size() - 1;
        }
        // Has to come before the sort: the sort should see the updated data, and the index in own
        // no longer points reliably at the player's row once rows have moved.
        onSetLocalRankData(&(*rows)[*own].Data);
        // The cut below goes by position, so the order has to be final first. With 50 rows of
        // others, a length of 50 and an added own row there are 51 rows: if the own row sorts to
        // index 10, the row at index 50 is erased, and if it sorts to index 50, nothing is.
        reSortRank(*rows);
        // At most rankMax rows of other players stay; the own row is never cut.
        for (std::size_t i = rows->size(); i-- > static_cast<std::size_t>(rankMax);)
            if (!(*rows)[i].IsMe) rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (enableLog() && !_logSb.empty()) log(LogType::Log, _logSb);
}

// Works as for players, but the own team is recognised by the TeamId() held at this moment, and no
// shown length is stored.
void QuillmarkBase::_onGetTeamRankData(RankType type, const std::vector<TeamTopInfo>* rows) {
    if (!rows) return;
    std::vector<Define::TeamRankField>& list = _teamRankData[type];
    list.clear();
    const std::string teamId = TeamId();
    _log(LogType::Log, "解析排行榜{0}", EnumName(type));
    _convertTeamRankList(teamId, *rows, list);
}

// Unlike the player conversion, this adds no row for the own team when the reply lacks it and cuts
// nothing. It appends, so the caller clears the list first.
void QuillmarkBase::_convertTeamRankList(const std::string& myTeamId, const std::vector<TeamTopInfo>& raw,
                                         std::vector<Define::TeamRankField>& rows) {
    _logSb.clear();
    const bool logging = enableLog();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const TeamTopInfo& row = raw[i];
        Define::TeamRankField field;
        field.Id = row.id.value_or("");
        field.Name = row.name.value_or("");
        field.Logo = row.logo.value_or("");
        field.CurMember = row.curMemberCount;
        field.MaxMember = row.maxMemberCount;
        field.Score = row.score;
        // A missing row id has become an empty string above, so without the empty() test a player
        // who has no team would match such a row.
        field.MyTeam = !myTeamId.empty() && myTeamId == field.Id;
        if (logging)
            _logSb += FormatComposite("idx {0} id:{1} name:{2} logo:{3} cur:{4} max:{5} score:{6}\n", i, field.Id,
                                      field.Name, field.Logo, field.CurMember, field.MaxMember, field.Score);
        rows.push_back(std::move(field));
    }
    reSortTeamGroup(rows);
    if (logging && !_logSb.empty()) log(LogType::Log, _logSb);
}

// ---- Getters ----

std::vector<Define::RankField>* QuillmarkBase::GetRank(RankType type) {
    // This getter changes what it returns: the own row gets the current team id and name, its data
    // passes through onSetLocalRankData, and the list is sorted again, so a change since the last
    // query shows without a new one. The pointer leads to the held list, which the next accepted
    // query clears and refills.
    if (type != RankType::Global && type != RankType::Local) return nullptr;
    std::vector<Define::RankField>& list = _rankData[type];
    const std::string teamId = TeamId();
    const std::string teamName = TeamName();
    // Stays null when the list has no own row, as before any load or query, so onSetLocalRankData
    // has to cope with a null pointer.
    QuillmarkData* own = nullptr;
    for (Define::RankField& row : list) {
        if (!row.IsMe) continue;
        row.TeamId = teamId;
        row.TeamName = teamName;
        own = &row.Data;
    }
    // Called before the sort for two reasons: the new data decides the order, and the pointer
    // refers to a place in the list that may hold another row afterwards.
    onSetLocalRankData(own);
    reSortRank(list);
    return &list;
}

std::vector<Define::TeamRankField>* QuillmarkBase::GetTeamRank(RankType type) {
    if (type != RankType::Team && type != RankType::TeamLocal) return nullptr;
    return &_teamRankData[type];
}

int QuillmarkBase::GetRankMax(RankType type) {
    if (type != RankType::Global && type != RankType::Local) return 0;
    return _rankMax[type];
}

// For player boards the own row does not count, since the conversion adds one even when no rows
// came in: a board holding only the player is reported as empty. This path goes through GetRank,
// so asking also refreshes and sorts the list.
bool QuillmarkBase::IsRankEmpty(RankType type) {
    // Relies on the order of the enum: Team and the values above it are looked up among the team
    // boards, so Global and Local have to stay below Team.
    if (static_cast<int>(type) >= static_cast<int>(RankType::Team)) {
        // Uses find instead of the index operator, so asking about a board that was never loaded
        // does not create an entry for it.
        auto it = _teamRankData.find(type);
        return it == _teamRankData.end() || it->second.empty();
    }
    const std::vector<Define::RankField>* list = GetRank(type);
    if (!list) return true;
    for (const Define::RankField& row : *list)
        if (!row.IsMe) return false;
    return true;
}

// Gives 0 for a type that has no classic category, which QueryRank takes as the sign to send
// nothing.
int QuillmarkBase::_getRankTypeKey(RankType type) {
    switch (type) {
        case RankType::Global: return QuillmarkConfig::RankCategoryGlobal;
        case RankType::Local: return QuillmarkConfig::RankCategoryLocal;
        case RankType::Team: return QuillmarkConfig::RankCategoryTeam;
        case RankType::TeamLocal: return QuillmarkConfig::RankCategoryTeamLocal;
    }
    return 0;
}

// The reverse of _getRankTypeKey, written with literal numbers, so the two have to be changed
// together. A key without a case of its own falls to Global, so a new category needs a case here
// or its rows would land on the Global board.
QuillmarkBase::RankType QuillmarkBase::_getRankTypeByKey(int key) {
    switch (key) {
        case 2: return RankType::Local;
        case 4: return RankType::Team;
        case 5: return RankType::TeamLocal;
        default: return RankType::Global;
    }
}

// ---- Cache files ----

void QuillmarkBase::_savePlayerRankData(RankType type, const std::vector<TopInfo>* rows) {
    // No rows in the reply means no write, so the file of the last good query survives.
    if (!rows) return;
    PlayerRankData record;
    record.Rank.reserve(rows->size());
    for (const TopInfo& row : *rows)
        record.Rank.push_back({row.encryptUserId.value_or(""), row.topData.value_or(""), row.teamId.value_or(""),
                               row.teamName.value_or("")});
    // The enum's name is part of the file name, for saving and loading alike. Renaming a RankType
    // value would leave its existing cache file unread.
    _writeFile(_cacheName(QuillmarkConfig::RankCacheFile, EnumName(type)), engine::JsonDump(engine::JsonWrite(record)));
}

// The counts and the score are stored as they came, while absent strings are written as empty
// ones, so after a reload the two can no longer be told apart.
void QuillmarkBase::_saveTeamRankData(RankType type, const std::vector<TeamTopInfo>* rows) {
    if (!rows) return;
    TeamRankData record;
    record.Rank.reserve(rows->size());
    for (const TeamTopInfo& row : *rows)
        record.Rank.push_back({row.id.value_or(""), row.name.value_or(""), row.logo.value_or(""), row.curMemberCount,
                               row.maxMemberCount, row.score});
    _writeFile(_cacheName(QuillmarkConfig::RankCacheFile, EnumName(type)), engine::JsonDump(engine::JsonWrite(record)));
}

// Rebuilds rows in the shape of a backend reply, so cached and fresh data share one conversion. A
// missing or unreadable file gives an empty vector, and a read error is also logged.
std::vector<TopInfo> QuillmarkBase::_loadPlayerRankData(RankType type) {
    const std::string name = _cacheName(QuillmarkConfig::RankCacheFile, EnumName(type));
    std::string error;
    std::optional<PlayerRankData> record = _readCacheRecord<PlayerRankData>(name, error);
    if (!error.empty())
        _log(LogType::Error, "加载排行榜缓存出错，rankType:{0} msg:{1}\n{2}", EnumName(type), error, _fileName2Path(name));
    std::vector<TopInfo> rows;
    if (!record) return rows;
    rows.reserve(record->Rank.size());
    for (TopInfoCache& row : record->Rank)
        rows.push_back({std::move(row.encryptUserId), std::move(row.topData), std::move(row.teamId),
                        std::move(row.teamName)});
    return rows;
}

// The team counterpart of _loadPlayerRankData, with the same outcome on errors. The record is
// local, so its strings can be moved out instead of copied.
std::vector<TeamTopInfo> QuillmarkBase::_loadTeamTopInfo(RankType type) {
    const std::string name = _cacheName(QuillmarkConfig::RankCacheFile, EnumName(type));
    std::string error;
    std::optional<TeamRankData> record = _readCacheRecord<TeamRankData>(name, error);
    if (!error.empty())
        _log(LogType::Error, "加载社团排行榜缓存出错，rankType:{0} msg:{1}\n{2}", EnumName(type), error,
             _fileName2Path(name));
    std::vector<TeamTopInfo> rows;
    if (!record) return rows;
    rows.reserve(record->Rank.size());
    for (TeamTopInfoCache& row : record->Rank)
        rows.push_back({std::move(row.id), std::move(row.name), std::move(row.logo), row.curMemberCount,
                        row.maxMemberCount, row.score});
    return rows;
}

// Feeds the cached rows through the same handlers as a reply, but without saving them again. The
// own row is marked using UserIdMD5() and the own team using TeamId(), so both should be available
// before this runs.
void QuillmarkBase::_loadRankCaches() {
    for (RankType type : {RankType::Global, RankType::Local}) {
        const std::vector<TopInfo> rows = _loadPlayerRankData(type);
        // The pointer is never null here, so even without a cache file the board is set up: it
        // holds the player's own row and a shown length of one block.
        _onGetRankData(type, &rows);
    }
    for (RankType type : {RankType::Team, RankType::TeamLocal}) {
        const std::vector<TeamTopInfo> rows = _loadTeamTopInfo(type);
        _onGetTeamRankData(type, &rows);
    }
    _loadCycleRankCaches();
    _loadFameInfo();
}

// ---- Hall of fame ----

engine::Coroutine QuillmarkBase::QueryFameInfo(bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryFameInfo()), showWait);
}

// Needs no user id, so unlike the leaderboard query it sends its request straight away. Success
// means more than code 200: every member also has to be readable, otherwise onQueryFameInfoOver
// receives false.
engine::Coroutine QuillmarkBase::_asyncQueryFameInfo() {
    _log(LogType::Log, "查询名人堂数据");
    bool success = false;
    auto task = QuillmarkSdk::QueryFameInfo();
    co_await engine::WaitFor(task);
    if (const auto& reply = task->Record()) {
        if (reply->code == Quillmark::Constants::code_200) {
            _log(LogType::Log, "查询名人堂数据成功");
            // The raw reply is logged before any parsing, so the full text is in the log even when
            // a member below cannot be read.
            if (enableLog()) {
                _logSb.clear();
                for (const auto& period : reply->fameInfosList) {
                    _logSb += FormatComposite("期数索引{0}\n", period.index);
                    for (const auto& member : period.fameMemberInfoList)
                        _logSb += FormatComposite("\tUserIdMd5:{0} Data:{1}\n", member.md5UserId.value_or(""),
                                                  member.data.value_or(""));
                }
                log(LogType::Log, _logSb);
            }
            // Read into a new list and take it only when every member could be read: a member
            // that cannot be read leaves the held list and its file as they were.
            Define::FameInfoList list;
            // The break in the member loop leaves only that loop. This flag carries the failure
            // outwards, where it ends the period loop and blocks the takeover. If the second of
            // three periods has a bad member, the first, already converted, is dropped as well.
            bool whole = true;
            for (const auto& period : reply->fameInfosList) {
                Define::FameInfo info;
                info.Index = period.index;
                for (const auto& member : period.fameMemberInfoList) {
                    Define::FameInfoMember entry;
                    entry.UserIdMd5 = member.md5UserId.value_or("");
                    // A member without data is accepted and keeps a default record. Only data that
                    // is present but is not a JSON object makes the whole list fail.
                    if (member.data) {
                        engine::JsonParseResult parsed = engine::JsonParse(*member.data);
                        if (!parsed.Ok() || !parsed.Value.is_object()) {
                            _log(LogType::Error, "解析名人堂成员数据出错，md5UserId:{0} msg:{1} data:{2}",
                                 entry.UserIdMd5, parsed.Ok() ? std::string("not a JSON object") : parsed.Error,
                                 *member.data);
                            whole = false;
                            break;
                        }
                        engine::JsonRead(parsed.Value, entry.Data);
                    }
                    info.MemberList.push_back(std::move(entry));
                }
                if (!whole) break;
                list.List.push_back(std::move(info));
            }
            if (whole) {
                // The list is moved into place first and then saved from there, since the local
                // one has given up its content by that point.
                _fameInfoList = std::move(list);
                _saveFameInfo(&*_fameInfoList);
                success = true;
            }
        } else {
            _onHttpErr("QuillmarkSdk.QueryFameInfo", reply->code);
        }
    }
    onQueryFameInfoOver(success);
}

void QuillmarkBase::_saveFameInfo(const Define::FameInfoList* list) {
    if (!list) return;
    _writeFile(QuillmarkConfig::FameInfoCacheFile, engine::JsonDump(engine::JsonWrite(*list)));
}

// Assigns whatever the read gives, so without a usable file _fameInfoList ends up empty even if it
// held a list before. That suits start-up, before any query has filled it.
void QuillmarkBase::_loadFameInfo() {
    std::string error;
    _fameInfoList = _readCacheRecord<Define::FameInfoList>(QuillmarkConfig::FameInfoCacheFile, error);
    if (!error.empty())
        _log(LogType::Error, "加载名人堂数据出错，msg:{0}\n{1}", error, _fileName2Path(QuillmarkConfig::FameInfoCacheFile));
}

}  // namespace game
