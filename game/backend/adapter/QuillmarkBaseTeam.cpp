// The team side of the adapter: the teams offered and found, one team's record, and the player's
// membership with every action on it but the messages. Only the membership keys survive a
// restart; the records live in memory until the next team reply.
//
// An edit and an admin change show at once in the player's team; a request that gets no reply or
// is refused gives the earlier values back, so the record never shows what the backend did not
// take. A reply's team without an id is never taken (a join of the own team may carry none).
#include <algorithm>
#include <memory>
#include <string>

#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamResponses.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::entry::Team;
using Quillmark::entry::TeamBaseInfo;

constexpr int kNoTeam = 1005;    // create: already in a team (it follows); elsewhere: in none
constexpr int kTeamFull = 1006;
constexpr int kSameTeam = 1007;  // a join of the own team (it follows)

// An absent text reads as an empty string, so the log lines and the membership setters need no
// case of their own for it.
std::string Str(const Quillmark::Text& text) { return text.value_or(std::string()); }

// Fails for a null record, for an absent id and for an empty one; the order of the tests keeps the
// record from being read when it is null.
bool HasId(const QuillmarkBase::TeamRecord& team) { return team && team->id && !team->id->empty(); }

}  // namespace

// Hands out the adapter's own list, not a copy. The next QueryTeam or SearchTeam clears and
// refills it, so references to its elements must not be kept across either call.
std::vector<TeamBaseInfo>& QuillmarkBase::GetTeamList() { return _teamList; }

// ---- Taking and losing the team ----

void QuillmarkBase::_onGetTeamInfo(const TeamRecord& team, bool myTeam) {
    if (!team) return;
    if (!HasId(team)) {
        _log(LogType::Error, "社团信息没有ID，不采用");
        return;
    }
    _tempTeamData = team;
    // The text walks the admin and member lists, so it is built only when logging is on.
    if (enableLog()) {
        std::string text = FormatComposite("name:{0} logo:{1} leader:{2} score:{3} status:{4} help:{5} minJoinLv:{6}\n",
                                           Str(team->name), Str(team->logo), Str(team->leaderId), team->score,
                                           team->status, team->weekHelps, team->minJoinLevel);
        if (team->adminList)
            for (const auto& admin : *team->adminList) text += Str(admin) + "\n";
        if (team->memberDictionary)
            for (const auto& [key, value] : *team->memberDictionary) text += FormatComposite("{0} {1}\n", key, Str(value));
        log(LogType::Log, text);
    }
    // Members are keyed by the MD5 of their user id, hence UserIdMD5() and not UserId(). Looking
    // up a team the player belongs to therefore refreshes the own team too, even though the caller
    // passed myTeam as false.
    if (!myTeam && !(team->memberDictionary && team->memberDictionary->Contains(UserIdMD5()))) return;
    // Both fields now share one record, so a later local edit through _myTeamData is also seen
    // through _tempTeamData.
    _myTeamData = team;
    SetTeamId(Str(team->id));
    SetTeamLogo(Str(team->logo));
    SetTeamName(Str(team->name));
}

// Drops the membership: the remembered keys first, then the records, and the hook last so that
// onLoseTeam already finds no team. Besides leaving, a reply that says the player has no team
// leads here.
void QuillmarkBase::_onLoseTeam() {
    SetTeamId("");
    SetTeamLogo("");
    SetTeamName("");
    // After a restart the keys can be set while no record is in memory, so the record may be
    // missing here.
    if (_myTeamData) {
        // Compared by id and not by record, because the team last looked at may have come in a
        // separate reply. A different team on view stays. This must run before _myTeamData is
        // reset, since its id is read here.
        if (_tempTeamData && _tempTeamData->id == _myTeamData->id) _tempTeamData.reset();
        _myTeamData.reset();
    }
    onLoseTeam();
}

// Shared judgement of replies to requests that need a membership. Code 200 gives true. Code 1005
// gives false and also drops the team, without going through _onHttpErr; other codes are passed to
// _onHttpErr under the name in func. Callers must expect _myTeamData to be gone after a false.
bool QuillmarkBase::_judgeMemberReply(int code, std::string_view func) {
    if (code == Quillmark::Constants::code_200) return true;
    if (code == kNoTeam) {
        _log(LogType::Log, "未有所属社团");
        _onLoseTeam();
    } else {
        _onHttpErr(func, code);
    }
    return false;
}

// Enters a team as new: the old team's messages are cleared and announced before the new record is
// set, so the message change hook still runs with the former team in place.
void QuillmarkBase::_adoptTeam(const TeamRecord& team) {
    _teamMsgList.clear();
    _onTeamMsgChange();
    _onGetTeamInfo(team, true);
}

// ---- Operations ----

engine::Coroutine QuillmarkBase::QueryTeam(bool showWait) { return _coroutineExcuteTask(_startTask(_asyncQueryTeam()), showWait); }

// The name is taken by value and moved on because the task goes on waiting after this call has
// returned. A coroutine keeps its by-value parameters in its own frame, while a reference to a
// caller's string could dangle. The other operations with text arguments do the same.
engine::Coroutine QuillmarkBase::SearchTeam(std::string name, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncSearchTeam(std::move(name))), showWait);
}

engine::Coroutine QuillmarkBase::QueryTeamInfo(std::string teamId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryTeamInfo(std::move(teamId))), showWait);
}

// The outcome arrives through onCreateTeamOver, with the reply's code kept in _lastCreateTeamCode
// for telling a new team from one the player already had.
engine::Coroutine QuillmarkBase::CreateTeam(std::string logo, std::string name, std::string desc, int status,
                                            int minLevel, std::string data, bool showWait) {
    return _coroutineExcuteTask(
        _startTask(_asyncCreateTeam(std::move(logo), std::move(name), std::move(desc), status, minLevel, std::move(data))),
        showWait);
}

engine::Coroutine QuillmarkBase::EditTeam(std::string logo, std::string desc, int status, int minLevel, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncEditTeam(std::move(logo), std::move(desc), status, minLevel)), showWait);
}

engine::Coroutine QuillmarkBase::JoinTeam(std::string teamId, bool showWaiting) {
    return _coroutineExcuteTask(_startTask(_asyncJoinTeam(std::move(teamId))), showWaiting);
}

engine::Coroutine QuillmarkBase::LeaveTeam(bool showWait) { return _coroutineExcuteTask(_startTask(_asyncLeaveTeam()), showWait); }

engine::Coroutine QuillmarkBase::KickTeamMember(std::string kickMemberMd5, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncKickMember(std::move(kickMemberMd5))), showWait);
}

engine::Coroutine QuillmarkBase::AddTeamAdmin(std::string selectedMd5UserId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncAddTeamAdmin(std::move(selectedMd5UserId))), showWait);
}

engine::Coroutine QuillmarkBase::RemoveTeamAdmin(std::string selectedMd5UserId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncRemoveTeamAdmin(std::move(selectedMd5UserId))), showWait);
}

// ---- Tasks ----

engine::Coroutine QuillmarkBase::_asyncQueryTeam() {
    _log(LogType::Log, "查询推荐社团");
    bool success = false;
    // Cleared before the first wait, so a query that fails leaves an empty list and not the
    // results of the one before. SearchTeam fills the same list.
    _teamList.clear();
    bool hasId = false;
    // hasId is filled in by the awaited task and lives in this coroutine's frame meanwhile.
    // UserId() is used only once it is true; otherwise no request goes out and the hook reports
    // failure.
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::TeamQuery(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _log(LogType::Log, "查询社团成功");
                // A reply with code 200 but no list still counts as success, with nothing offered.
                if (reply->teamBaseInfoList)
                    _teamList.insert(_teamList.end(), reply->teamBaseInfoList->begin(), reply->teamBaseInfoList->end());
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.TeamQuery", reply->code);
            }
        }
    }
    onQueryTeamOver(success);
}

engine::Coroutine QuillmarkBase::_asyncSearchTeam(std::string name) {
    _log(LogType::Log, "搜索社团:{0}", name);
    _teamList.clear();
    // The search passes no user id, so unlike the other requests it does not wait for one first.
    auto task = QuillmarkSdk::TeamSearch(name);
    co_await engine::WaitFor(task);
    const auto& reply = task->Record();
    // No reply (an empty name is refused before sending): no hook at all.
    if (!reply) co_return;
    bool success = false;
    if (reply->code == Quillmark::Constants::code_200) {
        _log(LogType::Log, "搜索社团:{0}成功", name);
        if (reply->teamBaseInfoList)
            _teamList.insert(_teamList.end(), reply->teamBaseInfoList->begin(), reply->teamBaseInfoList->end());
        success = true;
    } else {
        _onHttpErr("QuillmarkSdk.TeamSearch", reply->code);
    }
    onSearchTeamOver(success);
}

// Looks up one team by id. Passing false to _onGetTeamInfo lets the member list decide whether the
// result is also the player's own team.
engine::Coroutine QuillmarkBase::_asyncQueryTeamInfo(std::string teamId) {
    _log(LogType::Log, "查询社团信息:{0}", teamId);
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::TeamQueryInfo(teamId);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _log(LogType::Log, "查询社团信息{0}成功", teamId);
                _onGetTeamInfo(reply->team, false);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.TeamQueryInfo", reply->code);
            }
        }
    }
    onQueryTeamInfoOver(success);
}

engine::Coroutine QuillmarkBase::_asyncCreateTeam(std::string logo, std::string name, std::string desc, int status,
                                                  int minLevel, std::string data) {
    _log(LogType::Log, "创建社团，logo:{0} name:{1} desc:{2} status:{3} minLevel:{4} data:{5}", logo, name, desc, status,
         minLevel, data);
    bool success = false;
    // Reset before the wait: 0 afterwards means that no reply came, whether for want of a user id
    // or of an answer.
    _lastCreateTeamCode = 0;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
        params->logo = logo;
        params->name = name;
        params->description = desc;
        params->status = status;
        params->minJoinLevel = minLevel;
        params->data = data;
        auto task = QuillmarkSdk::TeamCreate(UserId(), params);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            _lastCreateTeamCode = reply->code;
            // Code 1005 is a success here because the reply brings the team the player is already
            // in. For example, a create answered with 1005 adopts that team, leaves 1005 in
            // _lastCreateTeamCode and ends in onCreateTeamOver(true).
            if (reply->code == Quillmark::Constants::code_200 || reply->code == kNoTeam) {
                _log(LogType::Log, reply->code == kNoTeam ? "已有所属社团" : "创建社团成功");
                _adoptTeam(reply->team);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.TeamCreate", reply->code);
            }
        }
    }
    onCreateTeamOver(success);
}

engine::Coroutine QuillmarkBase::_asyncEditTeam(std::string logo, std::string desc, int status, int minLevel) {
    _log(LogType::Log, "编辑社团，logo:{0} desc:{1} status:{2} minLevel:{3} ", logo, desc, status, minLevel);
    // The values the record had, given back when the backend does not take the edit.
    const TeamRecord edited = _myTeamData;
    std::optional<Team> before;
    if (edited) {
        // A copy of the whole team by value; a second handle would follow the changes below and
        // hold nothing to give back.
        before = *edited;
        edited->logo = logo;
        edited->description = desc;
        edited->status = status;
        edited->minJoinLevel = minLevel;
        _log(LogType::Log, "修改本地数据完成");
    }
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        // Filled from the arguments and not from the record, so the request is also sent when no
        // record is in memory.
        auto params = std::make_shared<Quillmark::entry::EditTeamParams>();
        params->logo = logo;
        params->description = desc;
        params->minJoinLevel = minLevel;
        params->status = status;
        auto task = QuillmarkSdk::TeamEdit(UserId(), params);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            success = _judgeMemberReply(reply->code, "QuillmarkSdk.TeamEdit");
            if (success) _log(LogType::Log, "编辑社团成功");
        }
    }
    // Gives the values back only while the same record is still the player's team. If a fresh
    // record came in during the waits, it holds newer values and is left alone; after code 1005
    // _myTeamData is null and differs from edited. Only the four edited fields are restored, so
    // other changes to the record stay.
    if (!success && before && edited == _myTeamData) {
        edited->logo = before->logo;
        edited->description = before->description;
        edited->status = before->status;
        edited->minJoinLevel = before->minJoinLevel;
    }
    onEditTeamOver(success);
}

engine::Coroutine QuillmarkBase::_asyncJoinTeam(std::string teamId) {
    _log(LogType::Log, "加入社团，ID:{0}", teamId);
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::TeamJoin(UserId(), teamId);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _log(LogType::Log, "加入社团成功");
                _adoptTeam(reply->team);
                // A full team calls two hooks: onJoinTeamFull here, then onJoinTeamOver(false) at
                // the end.
                success = true;
            } else if (reply->code == kTeamFull) {
                _log(LogType::Log, "加入的社团已经满员");
                onJoinTeamFull();
            } else if (reply->code == kSameTeam) {
                _log(LogType::Log, "申请加入的社团与用户当前社团相同");
                _onGetTeamInfo(reply->team, true);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.TeamJoin", reply->code);
            }
        }
    }
    onJoinTeamOver(success);
}

engine::Coroutine QuillmarkBase::_asyncLeaveTeam() {
    _log(LogType::Log, "离开社团");
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::TeamLeave(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                _log(LogType::Log, "离开社团成功");
                // _onLoseTeam calls its own hook, so onLoseTeam runs before onLeaveTeamOver(true).
                success = true;
                _onLoseTeam();
            } else {
                _onHttpErr("QuillmarkSdk.TeamLeave", reply->code);
            }
        }
    }
    onLeaveTeamOver(success);
}

// Nothing is changed ahead of the reply, so unlike an edit or an admin change there is nothing to
// give back on failure.
engine::Coroutine QuillmarkBase::_asyncKickMember(std::string kickMemberMd5) {
    _log(LogType::Log, "踢出成员:{0}", kickMemberMd5);
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::TeamKickMember(UserId(), kickMemberMd5);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            success = _judgeMemberReply(reply->code, "QuillmarkSdk.TeamKickMember");
            if (success) _log(LogType::Log, "踢出成员:{0}成功", kickMemberMd5);
        }
    }
    onKickMemberOver(success);
}

// A plain function that returns the coroutine of _asyncSetTeamAdmin; it has no frame of its own to
// keep alive.
engine::Coroutine QuillmarkBase::_asyncAddTeamAdmin(std::string selectedMd5UserId) {
    return _asyncSetTeamAdmin(std::move(selectedMd5UserId), true);
}

engine::Coroutine QuillmarkBase::_asyncRemoveTeamAdmin(std::string selectedMd5UserId) {
    return _asyncSetTeamAdmin(std::move(selectedMd5UserId), false);
}

// Adds or removes one admin, named by the MD5 of the user id. The local list changes first, then
// the request is sent, and the list is put back unless the reply has code 200.
engine::Coroutine QuillmarkBase::_asyncSetTeamAdmin(std::string md5, bool add) {
    _log(LogType::Log, add ? "增加管理员{0}" : "移除管理员{0}", md5);
    const TeamRecord team = _myTeamData;
    // Without a team record the task ends here: no request is sent and neither result hook is
    // called.
    if (!team) co_return;
    // Copies the list together with its absence. If there was no list, an add creates one with a
    // single entry, and a refusal makes it absent again, not empty.
    const std::optional<std::vector<Quillmark::Text>> before = team->adminList;
    if (add) {
        if (!team->adminList) team->adminList.emplace();
        team->adminList->push_back(md5);
    } else if (team->adminList) {
        auto& admins = *team->adminList;
        // Entries are optional texts, so the id is wrapped to compare like with like, and an
        // absent entry does not match. An id that is not listed changes nothing locally, but the
        // request still goes out.
        auto found = std::find(admins.begin(), admins.end(), Quillmark::Text(md5));
        if (found != admins.end()) admins.erase(found);
    }
    _log(LogType::Log, "修改本地数据完成");
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (!hasId) {
        if (team == _myTeamData) team->adminList = before;
        co_return;
    }
    bool success = false;
    const char* name = add ? "QuillmarkSdk.TeamAddAdmin" : "QuillmarkSdk.TeamRemoveAdmin";
    int code = 0;
    // Kept apart from code so that a missing reply is not judged: code would still be 0, and
    // _judgeMemberReply would pass that to _onHttpErr as if the backend had answered.
    bool replied = false;
    if (add) {
        auto task = QuillmarkSdk::TeamAddAdmin(UserId(), md5);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) replied = true, code = reply->code;
    } else {
        auto task = QuillmarkSdk::TeamRemoveAdmin(UserId(), md5);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) replied = true, code = reply->code;
    }
    if (replied) {
        success = _judgeMemberReply(code, name);
        if (success) _log(LogType::Log, add ? "增加管理员{0}成功" : "移除管理员{0}成功", md5);
    }
    // The same test as for an edit: after code 1005, or once another record has been taken, team
    // is no longer the player's and is left as it is.
    if (!success && team == _myTeamData) team->adminList = before;
    if (add)
        onAddTeamAdminOver(success);
    else
        onRemoveTeamAdminOver(success);
}

}  // namespace game
