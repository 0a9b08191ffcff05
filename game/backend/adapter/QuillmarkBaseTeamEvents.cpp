// The team events and flags of the adapter: the running or a past team battle and team treasure,
// each kept in memory and in its cache file with its id remembered, the claim of the treasure,
// and the player's team flags with their cache.
#include <functional>
#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "game/backend/adapter/JsonText.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamEventResponses.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Define = QuillmarkDefine;

// The flags query has its own code for a missing team, unlike the 1005 that _judgeMemberReply
// knows. Passed there, 1004 would be reported as an error, so _asyncQueryUserTeamData sorts its
// codes itself.
constexpr int kNoTeamFlags = 1004;  // the flags asked without a team

std::string Str(const Quillmark::Text& text) { return text.value_or(std::string()); }

// Turns the members of a reply into the adapter's own type, in the same order; battle and treasure
// differ only in the two types and the message. An absent list gives an empty one. The failure
// text takes the JSON as {0}, the error as {1} and the place as {2}.
template <class Member, class Info>
std::vector<Member> ConvertMembers(const std::optional<std::vector<Info>>& list,
                                   const char* failure, const std::function<void(const std::string&)>& logError) {
    std::vector<Member> members;
    if (!list) return members;
    for (const Info& info : *list) {
        Member member;
        member.userIdMd5 = Str(info.md5UserId);
        member.isBan = info.isBan;
        const std::string text = Str(info.userData);
        if (!text.empty()) {
            // Read into a local first, so a text that fails to parse leaves member.userData unset,
            // with nothing half read in it. The member itself is kept with its id and ban flag,
            // and the failure is logged.
            QuillmarkData data;
            std::string error;
            if (ReadJsonObjectText(text, data, error))
                member.userData = std::move(data);
            else
                logError(FormatComposite(failure, text, error, "QuillmarkBase::ConvertMembers"));
        }
        members.push_back(std::move(member));
    }
    return members;
}

// One log line for each member, numbered from 0 in list order; a member without user data ends its
// line after the ban flag.
template <class Member>
std::string ListText(const std::vector<Member>& members) {
    std::string text;
    for (size_t i = 0; i < members.size(); ++i)
        text += FormatComposite("{0}: {1} {2} {3}\n", i, members[i].userIdMd5, members[i].isBan,
                                members[i].userData ? engine::JsonDump(engine::JsonWrite(*members[i].userData)) : "");
    return text;
}

}  // namespace

// ---- Conversions ----

std::vector<Define::TeamBattleMemberData> QuillmarkBase::_convertTeamBattleMemberData(
    const std::optional<std::vector<Quillmark::entry::TeamBattleMemberInfo>>& list) {
    auto members = ConvertMembers<Define::TeamBattleMemberData>(list, "转换团战团队成员数据异常，json:{0} msg:{1}\n{2}",
                                                                [this](const std::string& t) { log(LogType::Error, t); });
    // The list is logged as the reply ordered it; the sorting comes later, in
    // _onGetTeamBattleInfo.
    if (enableLog()) log(LogType::Log, ListText(members));
    return members;
}

std::vector<Define::TeamTreasureMemberData> QuillmarkBase::_convertTeamTreasureMemberData(
    const std::optional<std::vector<Quillmark::entry::TeamTreasureMemberInfo>>& list) {
    auto members = ConvertMembers<Define::TeamTreasureMemberData>(list, "转换团战社团成员数据异常，json:{0} msg:{1}\n{2}",
                                                                  [this](const std::string& t) { log(LogType::Error, t); });
    if (enableLog()) log(LogType::Log, ListText(members));
    return members;
}

// Reads teams that come as one JSON text each. It serves both the reply's global list and the
// cached one, which is stored in the same shape.
std::vector<Define::TeamBattleTeamData> QuillmarkBase::_convertTeamBattleTeamData(
    const std::optional<std::vector<std::optional<std::string>>>& list) {
    std::vector<Define::TeamBattleTeamData> teams;
    if (!list) return teams;
    std::string listed;
    for (const auto& entry : *list) {
        const std::string text = Str(entry);
        // Empty entries are skipped silently and broken ones with a log line, so the result can be
        // shorter than the input. With three entries of which the second is empty, the two kept
        // are logged as 0 and 1: the number is the place in the result, not in the reply.
        if (text.empty()) continue;
        Define::TeamBattleTeamData team;
        std::string error;
        if (!ReadJsonObjectText(text, team, error)) {
            log(LogType::Error, FormatComposite("转换团战团队数据异常，json:{0}", text));
            continue;
        }
        // Written before the move below, which would leave the texts of team unspecified.
        listed += FormatComposite("{0}: {1} {2} {3} {4}\n", teams.size(), team.teamId, team.name, team.logo, team.contribution);
        teams.push_back(std::move(team));
    }
    if (enableLog()) log(LogType::Log, listed);
    return teams;
}

// ---- Battle ----

engine::Coroutine QuillmarkBase::QueryTeamBattle(bool showWait) {
    // The running battle needs no id; the empty argument is not read when history is false.
    return _coroutineExcuteTask(_startTask(_asyncQueryBattleInfo(false, {})), showWait);
}

engine::Coroutine QuillmarkBase::QueryHistoryTeamBattle(std::string battleId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryBattleInfo(true, std::move(battleId))), showWait);
}

// Queries the running battle or, with history set, the one named by battleId. Both take the same
// path, so a past battle replaces the one held in memory, its remembered id and the cache file.
// The flag otherwise changes only the request, the log texts and the hook called at the end.
engine::Coroutine QuillmarkBase::_asyncQueryBattleInfo(bool history, std::string battleId) {
    if (history)
        _log(LogType::Log, "查询历史团战信息, battleId:{0}", battleId);
    else
        _log(LogType::Log, "查询团战信息");
    bool success = false;
    // Stays 0 when no user id or no reply is had, so a code of 0 tells a request that went
    // unanswered from one that was refused.
    _lastTeamBattleCode = 0;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = history ? QuillmarkSdk::QueryHistoryTeamBattleInfo(battleId, UserId())
                            : QuillmarkSdk::QueryTeamBattleInfo(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            _lastTeamBattleCode = reply->code;
            // Code 1005 makes this call drop the player's team as well, so onLoseTeam can run
            // before the result hook.
            success = _judgeMemberReply(reply->code, history ? "QuillmarkSdk.QueryHistoryTeamBattleInfo"
                                                             : "QuillmarkSdk.QueryTeamBattleInfo");
            if (success) {
                _log(LogType::Log, history ? "查询历史团战信息成功" : "查询团战信息成功");
                // The converters log what they cannot read and go on, so a single broken entry
                // does not turn the query into a failure.
                _onGetTeamBattleInfo(Str(reply->battleId), reply->endTime, _convertTeamBattleMemberData(reply->teamMemberList),
                                     _convertTeamBattleTeamData(reply->globalList));
            }
        }
    }
    if (history)
        onQueryHistoryTeamBattleResult(success);
    else
        onQueryTeamBattleResult(success);
}

// Takes over a battle in a fixed order: remember the id, sort both lists, fill the record, save
// it. The lists are sorted before they are moved from, and the save comes last because it reads
// the record and not the arguments.
void QuillmarkBase::_onGetTeamBattleInfo(const std::string& battleId, std::int64_t endTime,
                                         std::vector<Define::TeamBattleMemberData> memberList,
                                         std::vector<Define::TeamBattleTeamData> globalList) {
    SetTeamBattleId(battleId);
    reSortTeamBattleMember(memberList);
    reSortTeamBattleTeam(globalList);
    // An existing record is filled again in place, so a pointer from GetBattleInfo then shows the
    // new battle. References to elements of its lists do not survive the change.
    if (!_teamBattleInfo) _teamBattleInfo.emplace();
    _teamBattleInfo->TeamBattleId = battleId;
    _teamBattleInfo->EndTime = ServerTimeToDateTime(endTime);
    _teamBattleInfo->TeamMemberList = std::move(memberList);
    _teamBattleInfo->GlobalList = std::move(globalList);
    _saveTeamBattleInfo();
}

// Writes the held battle to its cache file, or nothing when none is held, which leaves the file as
// it was. Each member and team is stored as its own JSON text inside the outer JSON, and
// _loadTeamBattleInfo undoes both layers.
void QuillmarkBase::_saveTeamBattleInfo() {
    if (!_teamBattleInfo) return;
    Define::TeamBattleData data;
    data.TeamBattleId = _teamBattleInfo->TeamBattleId;
    // The record holds the end only as a date, so it is turned back into server time here and
    // converted again on loading. The two conversions must stay each other's inverse.
    data.EndTimeUnix = DateTimeToServerTime(_teamBattleInfo->EndTime);
    for (const auto& member : _teamBattleInfo->TeamMemberList)
        data.TeamMemberList.push_back(engine::JsonDump(engine::JsonWrite(member)));
    for (const auto& team : _teamBattleInfo->GlobalList) data.GlobalTeamList.push_back(engine::JsonDump(engine::JsonWrite(team)));
    _writeFile(QuillmarkConfig::TeamBattleCacheFile, engine::JsonDump(engine::JsonWrite(data)));
}

// Reads the cache back into a record without setting _teamBattleInfo or the remembered id; the
// caller gets the result. A read error is logged and gives no battle, while a cache without a
// record gives none silently.
std::optional<Define::TeamBattleInfo> QuillmarkBase::_loadTeamBattleInfo() {
    std::string error;
    std::optional<Define::TeamBattleData> data = _readCacheRecord<Define::TeamBattleData>(QuillmarkConfig::TeamBattleCacheFile, error);
    if (!error.empty()) {
        log(LogType::Error, FormatComposite("加载团战缓存出错，msg:{0}\n{1}", error,
                                            _fileName2Path(QuillmarkConfig::TeamBattleCacheFile)));
        return std::nullopt;
    }
    if (!data) return std::nullopt;
    Define::TeamBattleInfo info;
    info.TeamBattleId = data->TeamBattleId;
    info.EndTime = ServerTimeToDateTime(data->EndTimeUnix);
    // Each member is parsed by itself, so a broken one is logged and dropped while the rest still
    // load.
    for (const std::string& text : data->TeamMemberList) {
        if (text.empty()) continue;
        Define::TeamBattleMemberData member;
        std::string unused;
        if (ReadJsonObjectText(text, member, unused))
            info.TeamMemberList.push_back(std::move(member));
        else
            log(LogType::Error, FormatComposite("转换团战团队成员数据异常，json:{0}", text));
    }
    // The converter expects optional texts, as the reply delivers them, so the plain cached
    // strings are wrapped to fit it.
    std::vector<std::optional<std::string>> teams(data->GlobalTeamList.begin(), data->GlobalTeamList.end());
    info.GlobalList = _convertTeamBattleTeamData(teams);
    return info;
}

// Gives the battle ready for use, or null unless both an id is remembered and a record is held.
// The pointer leads into the adapter's own record, so the caller must not free it.
Define::TeamBattleInfo* QuillmarkBase::GetBattleInfo() {
    if (TeamBattleId().empty() || !_teamBattleInfo) return nullptr;
    // The hook gets the record itself and may change values that the order depends on, so both
    // lists are sorted after it, on each call. What it changes stays in memory but is not written
    // to the cache here.
    onSetLocalDataOfTeamBattle(&*_teamBattleInfo);
    reSortTeamBattleMember(_teamBattleInfo->TeamMemberList);
    reSortTeamBattleTeam(_teamBattleInfo->GlobalList);
    return &*_teamBattleInfo;
}

// ---- Treasure ----

engine::Coroutine QuillmarkBase::QueryTeamTreasure(bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryTeamTreasureInfo(false, {})), showWait);
}

engine::Coroutine QuillmarkBase::QueryHistoryTeamTreasure(std::string treasureId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryTeamTreasureInfo(true, std::move(treasureId))), showWait);
}

// The treasure counterpart of _asyncQueryBattleInfo: one path for the running and the past
// treasure, with the last reply replacing what is held. The code is kept in _lastTeamTreasureCode,
// which is 0 when no reply came.
engine::Coroutine QuillmarkBase::_asyncQueryTeamTreasureInfo(bool history, std::string treasureId) {
    if (history)
        _log(LogType::Log, "查询历史团队宝藏信息，treasureId:{0}", treasureId);
    else
        _log(LogType::Log, "查询团队宝藏信息");
    bool success = false;
    _lastTeamTreasureCode = 0;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = history ? QuillmarkSdk::QueryHistoryTeamTreasureInfo(treasureId, UserId())
                            : QuillmarkSdk::QueryTeamTreasureInfo(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            _lastTeamTreasureCode = reply->code;
            success = _judgeMemberReply(reply->code, history ? "QuillmarkSdk.QueryHistoryTeamTreasureInfo"
                                                             : "QuillmarkSdk.QueryTeamTreasureInfo");
            if (success) {
                if (history)
                    _log(LogType::Log, "查询历史团队宝藏信息成功");
                else
                    _log(LogType::Log, "查询团队宝藏信息成功, treasureId:{0} endTime:{1} level:{2} sumItemCount:{3}",
                         Str(reply->treasureId), reply->endTime, reply->level, reply->sumItemCount);
                // The reply's sumItemCount is handed on as the score and is held as Score from
                // here on.
                _onGetTeamTreasureInfo(Str(reply->treasureId), reply->endTime, reply->level, reply->sumItemCount,
                                       _convertTeamTreasureMemberData(reply->teamMemberList));
            }
        }
    }
    if (history)
        onQueryHistoryTeamTreasureResult(success);
    else
        onQueryTeamTreasureResult(success);
}

// Fills the treasure record in the same order as a battle: id, sorting, record, then the save that
// reads the record.
void QuillmarkBase::_onGetTeamTreasureInfo(const std::string& treasureId, std::int64_t endTime, int level, int score,
                                           std::vector<Define::TeamTreasureMemberData> memberList) {
    _log(LogType::Log, "获取到社团宝藏信息 treasureId:{0} endTime:{1} level:{2} score:{3}", treasureId, endTime, level, score);
    SetTeamTreasureId(treasureId);
    reSortTeamTreasureMember(memberList);
    if (!_teamTreasureInfo) _teamTreasureInfo.emplace();
    _teamTreasureInfo->TeamTreasureId = treasureId;
    _teamTreasureInfo->EndTime = ServerTimeToDateTime(endTime);
    _teamTreasureInfo->TeamMemberList = std::move(memberList);
    // The server's own number is kept beside the date because the record is cached as it stands,
    // and loading works the date out from this number.
    _teamTreasureInfo->EndTimeLong = endTime;
    _teamTreasureInfo->Level = level;
    _teamTreasureInfo->Score = score;
    _saveTeamTreasureInfo();
}

// The record is written directly, without a separate cache type as the battle has. When none is
// held, the file is left untouched.
void QuillmarkBase::_saveTeamTreasureInfo() {
    if (_teamTreasureInfo)
        _writeFile(QuillmarkConfig::TeamTreasureCacheFile, engine::JsonDump(engine::JsonWrite(*_teamTreasureInfo)));
}

std::optional<Define::TeamTreasureInfo> QuillmarkBase::_loadTeamTreasureInfo() {
    std::string error;
    std::optional<Define::TeamTreasureInfo> info =
        _readCacheRecord<Define::TeamTreasureInfo>(QuillmarkConfig::TeamTreasureCacheFile, error);
    if (!error.empty()) {
        log(LogType::Error, FormatComposite("加载社团宝藏数据出错，msg:{0}\n{1}", error,
                                            _fileName2Path(QuillmarkConfig::TeamTreasureCacheFile)));
        return std::nullopt;
    }
    // EndTime is worked out again from EndTimeLong, whatever the cache gave for it, so a new save
    // must keep EndTimeLong filled.
    if (info) info->EndTime = ServerTimeToDateTime(info->EndTimeLong);
    return info;
}

// Works as GetBattleInfo does: null without an id or a record, otherwise the hook first and the
// sorting after it, on the adapter's own record.
Define::TeamTreasureInfo* QuillmarkBase::GetTreasureInfo() {
    if (TeamTreasureId().empty() || !_teamTreasureInfo) return nullptr;
    onSetLocalDataOfTeamTreasure(&*_teamTreasureInfo);
    reSortTeamTreasureMember(_teamTreasureInfo->TeamMemberList);
    return &*_teamTreasureInfo;
}

engine::Coroutine QuillmarkBase::CompleteTeamTreasure(std::string treasureId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncCompleteTeamTreasure(std::move(treasureId))), showWait);
}

// Sends the claim and reports it through the hook. The held treasure and its cache are not changed
// here, whichever way it ends.
engine::Coroutine QuillmarkBase::_asyncCompleteTeamTreasure(std::string treasureId) {
    _log(LogType::Log, "领取社团宝藏:{0}", treasureId);
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::CompleteTeamTreasure(treasureId, UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            // Code 1005 ends as a failed claim and drops the team on the way; a missing reply
            // fails without touching the team.
            success = _judgeMemberReply(reply->code, "QuillmarkSdk.CompleteTeamTreasure");
            if (success) _log(LogType::Log, "领取社团宝藏成功");
        }
    }
    onCompleteTeamTreasureResult(success);
}

// ---- Team flags ----

engine::Coroutine QuillmarkBase::QueryUserTeamData(bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryUserTeamData()), showWait);
}

// Fetches the player's team flags. Two codes end as success: 200, which stores the flags, and
// 1004, which says there is no team. Other codes go to _onHttpErr.
engine::Coroutine QuillmarkBase::_asyncQueryUserTeamData() {
    _log(LogType::Log, "查询用户社团数据");
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::QueryUserTeamData(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                success = true;
                // A reply without flags is read as a default set, so it overwrites the values held
                // before instead of leaving them standing.
                const Quillmark::entry::UserTeamData flags = reply->userTeamData ? *reply->userTeamData
                                                                                 : Quillmark::entry::UserTeamData{};
                _log(LogType::Log,
                     "查询用户社团信息成功: isBattleOpen:{0} isBattleLessMinMember:{1} isBattleBan:{2} isTreasureOpen:{3} "
                     "isTreasureChangeTeam:{4}",
                     flags.isBattleOpen, flags.isBattleLessMinMember, flags.isBattleBan, flags.isTreasureOpen,
                     flags.isTreasureChangeTeam);
                // The reply's type and the cached type are separate, so the flags are copied one
                // by one. A flag added to both must also be added here, or it never reaches the
                // cache.
                if (!_userTeamData) _userTeamData.emplace();
                _userTeamData->isBattleOpen = flags.isBattleOpen;
                _userTeamData->isBattleLessMinMember = flags.isBattleLessMinMember;
                _userTeamData->isBattleBan = flags.isBattleBan;
                _userTeamData->isTreasureOpen = flags.isTreasureOpen;
                _userTeamData->isTreasureChangeTeam = flags.isTreasureChangeTeam;
                _saveUserTeamData();
            } else if (reply->code == kNoTeamFlags) {
                success = true;
                _log(LogType::Log, "未有所属社团");
                _onLoseTeam();
            } else {
                _onHttpErr("QuillmarkSdk.QueryUserTeamData", reply->code);
            }
        }
    }
    onQueryUserTeamDataResult(success);
}

// The reset must come before the save, which writes whatever is held at that moment; the other way
// round the old flags would stay in the file.
void QuillmarkBase::ClearUserTeamData() {
    _userTeamData.reset();
    _saveUserTeamData();
}

// Unlike the battle and treasure saves, this one also writes when nothing is held: the file gets
// an empty text, so cleared flags do not come back from the cache.
void QuillmarkBase::_saveUserTeamData() {
    _writeFile(QuillmarkConfig::UserTeamDataCacheFile,
               _userTeamData ? engine::JsonDump(engine::JsonWrite(*_userTeamData)) : std::string());
}

// Returns the flags to the caller without storing them in _userTeamData. An error is logged, and
// the result of _readCacheRecord is passed on as it is.
std::optional<Define::UserTeamData> QuillmarkBase::_loadUserTeamData() {
    std::string error;
    std::optional<Define::UserTeamData> flags =
        _readCacheRecord<Define::UserTeamData>(QuillmarkConfig::UserTeamDataCacheFile, error);
    if (!error.empty())
        log(LogType::Error, FormatComposite("加载用户社团数据出错，msg:{0}\n{1}", error,
                                            _fileName2Path(QuillmarkConfig::UserTeamDataCacheFile)));
    return flags;
}

}  // namespace game
