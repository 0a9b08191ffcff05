// The event-group side of the adapter: joining the group of a category, re-reading its members,
// saving the player's record to it, the group id per category in the preferences and the rows
// per category with their line cache files; and the filler players of a test backend.
//
// A group cache is a line file: per member one line with the MD5 user id and one with the data
// text (its line breaks removed). Reading takes the lines in pairs; a last unpaired piece is
// ignored and a repeated id keeps its first pair.
#include <random>
#include <string>

#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/entry/AccountEntries.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/core/DevBuild.h"
#include "game/data/LocalStore.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Define = QuillmarkDefine;

// The one test for replies in this part: codes other than code_200 count as refused.
bool Accepted(int code) { return code == Quillmark::Constants::code_200; }

// The category is part of the key, so each category keeps a group of its own: category 3 ends in
// "_3".
std::string GroupIdKey(int category) { return FormatComposite("{0}_{1}", QuillmarkConfig::GroupIdKey, category); }
std::string GroupCacheName(int category) {
    return FormatComposite("{0}_{1}", QuillmarkConfig::GroupCacheFile, category);
}

// 36 characters: 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12 (a random version-4 id).
std::string NewGuid() {
    // One generator per thread, seeded at its first use, so threads share no generator state and
    // need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The counter runs over digits, not characters. Dashes go in before digits 8, 12, 16 and
        // 20, which yields the 8-4-4-4-12 grouping.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        int d = digit(random);
        // Digit 12 opens the third group and holds the version, fixed at 4.
        if (i == 12) d = 4;
        // Digit 16 opens the fourth group and holds the variant: the top bits are set to 10 and
        // the two low bits stay random, giving 8, 9, a or b. A drawn 14 becomes 8 | 2 = 10, the
        // digit a.
        if (i == 16) d = 8 | (d & 3);
        id += hex[d];
    }
    return id;
}

// A coroutine that ends at once, so a refused call still returns something the caller can wait on.
engine::Coroutine Nothing() { co_return; }

}  // namespace

// Read from the preferences at each call and not kept in a member. An empty result is what the
// query and save below take as having no group.
std::string QuillmarkBase::GroupId(int category) const { return LocalStore::GetRawString(GroupIdKey(category)); }

void QuillmarkBase::SetGroupId(int category, std::string_view groupId) {
    LocalStore::SetRawString(GroupIdKey(category), groupId);
}

std::string QuillmarkBase::_getGroupDataJson(const SaveFields& fields) {
    // The doubled braces stand for literal ones, so the joined fields end up inside a JSON object:
    // "a":1 becomes {"a":1}.
    return FormatComposite("{{{0}}}", _joinDataFields(fields));
}

engine::Coroutine QuillmarkBase::JoinGroup(int category, engine::DateTime startTime, engine::DateTime endTime,
                                           bool validateTime, int level, bool showWaiting, const SaveFields& fields) {
    if (!enableSaveData()) return Nothing();
    return _coroutineExcuteTask(_startTask(_asyncJoinGroup(category, startTime, endTime, validateTime, level, fields)),
                                showWaiting);
}

// Not tied to enableSaveData, unlike joining and saving, because it just reads.
engine::Coroutine QuillmarkBase::QueryGroupMember(int category) {
    return _coroutineExcuteTask(_startTask(_asyncQueryGroupMemberData(category)), false);
}

// Starts the save and returns at once. The caller gets nothing to wait on, and the outcome goes to
// the log.
void QuillmarkBase::SaveGroupData(int category, const SaveFields& fields) {
    if (!enableSaveData()) return;
    excuteCoroutine(_coroutineExcuteTask(_startTask(_asyncSaveGroupData(category, fields)), false));
}

// The fields are taken by value: the coroutine can outlive the call that started it, and a
// reference to the caller's list could then dangle.
engine::Coroutine QuillmarkBase::_asyncJoinGroup(int category, engine::DateTime startTime, engine::DateTime endTime,
                                                 bool validateTime, int level, SaveFields fields) {
    const std::string text = _getGroupDataJson(fields);
    _log(LogType::Log, "加入小组，分类:{0} 级别:{1} 数据:{2}", category, level, text);
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (!hasId) co_return;
    bool success = false;
    // The check can be switched off by the caller. When it is on and fails, the join is never sent
    // and the end is reported as a failure.
    if (validateTime) {
        bool valid = false;
        co_await _asyncValidTime([&valid](bool v) { valid = v; });
        if (!valid) {
            onQueryGroupOver(category, false);
            co_return;
        }
    }
    auto task = _sendJoinGroup(UserId(), startTime, endTime, text, category, level);
    co_await engine::WaitFor(task);
    if (const auto& reply = task->Record()) {
        if (Accepted(reply->code)) {
            _log(LogType::Log, "加入小组成功");
            // The id is stored before the members are handled, because later queries and saves
            // find the group through this preference alone.
            SetGroupId(category, reply->groupId.value_or(""));
            _onGetGroupMemberData(category, reply->memberInfoDict ? &*reply->memberInfoDict : nullptr);
            success = true;
        } else {
            _onHttpErr("QuillmarkSdk.GroupJoin", reply->code);
        }
    }
    onQueryGroupOver(category, success);
}

// Shared by the real and the filler join. The parameters sit in a member whose address goes to the
// SDK, so they outlive this call. All six fields are set anew, so no value of an earlier join is
// carried over.
std::shared_ptr<Quillmark::SdkTask<Quillmark::response::Res_GroupInfo>> QuillmarkBase::_sendJoinGroup(
    const std::string& userId, engine::DateTime startTime, engine::DateTime endTime, const std::string& text,
    int category, int level) {
    _joinGroupParams.userId = userId;
    _joinGroupParams.startTime = DateTimeToServerTime(startTime);
    _joinGroupParams.endTime = DateTimeToServerTime(endTime);
    _joinGroupParams.data = text;
    _joinGroupParams.category = category;
    _joinGroupParams.level = level;
    return QuillmarkSdk::GroupJoin(&_joinGroupParams);
}

// Needs no user id, just the group id stored by a join. Without one no request is sent, but the
// end is still reported, as a failure.
engine::Coroutine QuillmarkBase::_asyncQueryGroupMemberData(int category) {
    bool success = false;
    _log(LogType::Log, "查询组排行榜, 分类:{0}", category);
    const std::string groupId = GroupId(category);
    if (groupId.empty()) {
        _log(LogType::Error, "没有组ID，无法查询");
    } else {
        _log(LogType::Log, "开始查询组排行榜，GroupId:{0} category {1}", groupId, category);
        auto task = QuillmarkSdk::GroupQuery(groupId, category);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (Accepted(reply->code)) {
                _log(LogType::Log, "查询组成员数据成功");
                _onGetGroupMemberData(category, reply->memberInfoDict ? &*reply->memberInfoDict : nullptr);
                success = true;
            } else {
                _onHttpErr("QuillmarkSdk.GroupQuery", reply->code);
            }
        }
    }
    onQueryGroupOver(category, success);
}

// Sends the record and leaves the rows in memory and the cache file untouched. A changed value
// from the server shows up after the next member query.
engine::Coroutine QuillmarkBase::_asyncSaveGroupData(int category, SaveFields fields) {
    const std::string text = _getGroupDataJson(fields);
    _log(LogType::Log, "保存小组数据，分类:{0} 数据:{1}", category, text);
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (!hasId) co_return;
    const std::string groupId = GroupId(category);
    if (groupId.empty()) {
        _log(LogType::Error, "没有组Id，保存数据失败，category:{0}", category);
        co_return;
    }
    auto task = QuillmarkSdk::GroupSaveData(UserId(), groupId, text, category);
    co_await engine::WaitFor(task);
    if (const auto& reply = task->Record()) {
        if (Accepted(reply->code))
            _log(LogType::Log, "保存组数据成功");
        else
            _onHttpErr("QuillmarkSdk.GroupSaveData", reply->code);
    }
}

void QuillmarkBase::_onGetGroupMemberData(int category, const Quillmark::entry::TextMap* members) {
    // Indexing creates the entry if needed. From then on GetGroupRankData uses these rows, even
    // when there are none, and no longer reads the cache file.
    auto& rows = _groupRankData[category];
    rows.clear();
    // A reply without members empties the rows in memory but does not overwrite the cache file.
    if (!members) return;
    _convertGroupRankData(*members, rows);
    _saveGroupRank(category, members);
}

// Appends to rows, so the caller passes an empty list. A member with unreadable data keeps a row
// with default data and HasData off, so the group does not lose a player.
void QuillmarkBase::_convertGroupRankData(const Quillmark::entry::TextMap& members,
                                          std::vector<Define::RankField>& rows) {
    std::string logText;
    const std::string& own = UserIdMD5();
    for (const auto& [id, text] : members) {
        Define::RankField row;
        row.EncryptUserId = id;
        // An unknown own id is empty and must match nobody, hence the first test. The mark is set
        // once, at conversion, and is not worked out again for rows already in memory.
        row.IsMe = !own.empty() && id == own;
        engine::JsonParseResult parsed = engine::JsonParse(text);
        QuillmarkData data;
        // Read into a separate object first, so a record that fails halfway leaves no partial
        // values in the row.
        if (parsed.Ok() && parsed.Value.is_object() && engine::JsonRead(parsed.Value, data)) {
            row.Data = std::move(data);
        } else {
            _log(LogType::Error, "转换排行榜数据异常，data:{0}", text);
            row.Data = QuillmarkData{};
            row.HasData = false;
        }
        if (enableLog()) logText += FormatComposite("userId:{0} data:{1}\n", id, text);
        rows.push_back(std::move(row));
    }
    // The text is passed as an argument, not as the format, because the braces of its JSON would
    // be taken for placeholders.
    if (!logText.empty()) _log(LogType::Log, "{0}", logText);
}

void QuillmarkBase::_saveGroupRank(int category, const Quillmark::entry::TextMap* members) {
    if (!members) return;
    std::string lines;
    for (const auto& [id, text] : *members) {
        lines += id;
        lines += '\n';
        // A line break inside the data would shift the later pairs by a line. In valid JSON raw
        // line breaks occur just between tokens, so dropping them does not change the record.
        for (char c : text)
            if (c != '\n' && c != '\r') lines += c;
        lines += '\n';
    }
    _writeFile(GroupCacheName(category), lines);
}

// Two members give four lines and, after the last line break, a fifth empty piece. The loop below
// takes pieces 0-1 and 2-3 and stops, as piece 4 has no partner. An empty file gives a single
// piece and so no members.
Quillmark::entry::TextMap QuillmarkBase::_loadGroupRank(int category) {
    const std::string text = _readFile(GroupCacheName(category));
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    Quillmark::entry::TextMap members;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
        if (!members.Find(pieces[i])) members.Put(pieces[i], pieces[i + 1]);
    return members;
}

std::vector<Define::RankField>& QuillmarkBase::GetGroupRankData(int category) {
    auto found = _groupRankData.find(category);
    // The cache file is read on the first request for a category that has no rows in memory. The
    // result is stored even if empty, so the file is not read again on later calls.
    if (found == _groupRankData.end()) {
        std::vector<Define::RankField> rows;
        _convertGroupRankData(_loadGroupRank(category), rows);
        found = _groupRankData.emplace(category, std::move(rows)).first;
    }
    auto& rows = found->second;
    QuillmarkData* own = nullptr;
    for (auto& row : rows)
        if (row.IsMe) own = &row.Data;
    // The hook must run before the sort: own points into rows and could refer to another member
    // once they are reordered. Values it changes are then also in place for the sort. It gets null
    // when no row is the player's own.
    onSetLocalDataOfGroup(category, own);
    reSortGroup(category, &rows);
    return rows;
}

// ---- Filler players ----

bool QuillmarkBase::_fakeDataAllowed() {
    // Made-up players belong on a developer's own backend or a test environment, never on the
    // players' backend.
    const auto config = QuillmarkSdk::GetSDKConfig();
    // A missing configuration or URL counts as not loopback, so the check leans towards refusing.
    const bool loopback = config && config->requestUrl && Quillmark::HttpTools::IsLoopbackUrl(*config->requestUrl);
    // Outside developer builds neither a loopback address nor a test environment is enough.
    if (IsDeveloperBuild) {
        if (loopback) return true;
        if (const auto environment = getInitData(); environment && environment->Test) return true;
    }
    _log(LogType::Error, "假数据只能在开发版本中写入本地后端或测试环境");
    return false;
}

engine::Coroutine QuillmarkBase::AddFakeData(int index) {
    if (!_fakeDataAllowed()) return Nothing();
    return _coroutineExcuteTask(_startTask(_asyncAddFakeData(index)), false);
}

engine::Coroutine QuillmarkBase::AddFakeDataOfGroup(int category, engine::DateTime startTime, engine::DateTime endTime,
                                                    int level) {
    if (!_fakeDataAllowed()) return Nothing();
    return _coroutineExcuteTask(_startTask(_asyncAddFakeDataOfGroup(category, startTime, endTime, level)), false);
}

// Returns its result through userId, which must live until the coroutine ends; both callers keep
// it as a local and wait. It is cleared first, so an empty id marks failure on each early exit.
engine::Coroutine QuillmarkBase::_asyncFakeLogin(std::string uid, std::string& userId) {
    userId.clear();
    _log(LogType::Log, "使用假UID登录:{0}", uid);
    auto task = QuillmarkSdk::UserUidLogin(uid, _getUIDCategory(LoginType::Device));
    co_await engine::WaitFor(task);
    const auto& reply = task->Record();
    if (!reply) co_return;
    if (!Accepted(reply->code)) {
        _onHttpErr("QuillmarkSdk.UserUidLogin", reply->code);
        co_return;
    }
    _log(LogType::Log, "使用假UID登录成功");
    if (reply->serverUserInfo && reply->serverUserInfo->userId) userId = *reply->serverUserInfo->userId;
}

// The login name depends on the index alone: index 7 gives "fake_user_7" each time, so a repeated
// call logs in with the same name.
engine::Coroutine QuillmarkBase::_asyncAddFakeData(int index) {
    std::string userId;
    co_await _asyncFakeLogin(FormatComposite("fake_user_{0}", index), userId);
    if (userId.empty()) co_return;
    _log(LogType::Log, "假用户UserId:{0}", Quillmark::HttpTools::MaskedId(userId));
    QuillmarkData record;
    onSetFakeData(&record);
    // The field list is a shared member and may hold fields of an earlier record. It is turned
    // into text before the next wait, so later use of the list cannot alter what is sent.
    _dataFieldList.clear();
    _getDataFields(&record, &_dataFieldList);
    const std::string text = _getSaveDataJson(_dataFieldList);
    _log(LogType::Log, "添加假数据:{0}", text);
    auto task = QuillmarkSdk::UserSaveData(userId, text);
    co_await engine::WaitFor(task);
    if (const auto& reply = task->Record()) {
        if (Accepted(reply->code))
            _log(LogType::Log, "添加假数据成功");
        else
            _onHttpErr("QuillmarkSdk.UserSaveData", reply->code);
    }
}

// Logs in under a fresh random id, so repeated calls add further members. The reply's group id and
// members are not stored, which leaves the player's own group, rows and cache as they were.
engine::Coroutine QuillmarkBase::_asyncAddFakeDataOfGroup(int category, engine::DateTime startTime,
                                                          engine::DateTime endTime, int level) {
    std::string userId;
    co_await _asyncFakeLogin(NewGuid(), userId);
    if (userId.empty()) co_return;
    QuillmarkData record;
    onSetFakeDataOfGroup(category, &record);
    _dataFieldList.clear();
    _getDataFields(&record, &_dataFieldList);
    const std::string text = _getGroupDataJson(_dataFieldList);
    _log(LogType::Log, "加入小组，分类:{0} 假数据:{1}", category, text);
    auto task = _sendJoinGroup(userId, startTime, endTime, text, category, level);
    co_await engine::WaitFor(task);
    if (const auto& reply = task->Record()) {
        if (Accepted(reply->code))
            _log(LogType::Log, "加入小组成功");
        else
            _onHttpErr("QuillmarkSdk.GroupJoin", reply->code);
    }
}

}  // namespace game
