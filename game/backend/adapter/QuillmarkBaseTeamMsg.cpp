// The team feed: the messages of the player's team as the team page lists them. The feed is kept
// in memory, written to its cache file after every change and read back by Init. Every chat, help
// and welfare reply carries the team's whole message list, which is merged into the feed the same
// way as a query's: messages the backend no longer lists go, listed ones replace the held copy
// whole, new ones go in among those of their class (welfare or not) by time.
//
// A chat or help request shows at once as a local message with an empty id; the next merge drops
// it unless the backend lists it. A help given and a welfare claimed show at once too; a claim the
// backend does not take is given back (feed and claim record), so the player can try again.
#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Define = QuillmarkDefine;

// Joins the ids in the stored claim record; _saveMsgClaimList and _loadMsgClaimList must use the
// same character, or the record no longer comes apart into the ids put in.
constexpr char kClaimSeparator = '-';

// A missing text becomes an empty one, so code that must tell the two apart, as for the md5 in
// _onGetTeamMsg, has to look at the optional itself.
std::string Str(const Quillmark::Text& text) { return text.value_or(std::string()); }

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsWelfare(const Define::TeamMsg& msg) { return msg.MsgType == TeamMsgType::Welfare; }

}  // namespace

// ---- Operations ----

engine::Coroutine QuillmarkBase::QueryTeamMsg(bool requireSort, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryTeamMsg(requireSort)), showWait);
}

engine::Coroutine QuillmarkBase::TeamChat(std::string content, bool showWait) {
    // The task takes its text by value, so the coroutine's frame owns it across the waits; a
    // reference could outlive the caller's string.
    return _coroutineExcuteTask(_startTask(_asyncTeamChat(std::move(content))), showWait);
}

engine::Coroutine QuillmarkBase::RequestTeamHelp(int helpLimit, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncRequestTeamHelp(helpLimit)), showWait);
}

engine::Coroutine QuillmarkBase::GiveTeamHelp(std::string msgId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncGiveTeamHelp(std::move(msgId))), showWait);
}

engine::Coroutine QuillmarkBase::SendTeamWelfare(std::string id, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncSendWelfare(std::move(id))), showWait);
}

engine::Coroutine QuillmarkBase::ClaimTeamWelfare(std::string msgId, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncClaimWelfare(std::move(msgId))), showWait);
}

// ---- Tasks ----

template <class Res>
engine::Coroutine QuillmarkBase::_asyncTeamMsgRequest(std::function<std::shared_ptr<Quillmark::SdkTask<Res>>()> send,
                                                      const char* func, const char* done, bool& success) {
    // Cleared first, so that each early co_return below counts as a failure; it turns true only
    // after the reply was accepted and its list, if any, merged.
    success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (!hasId) co_return;
    // Called only now that the user id is there, because the callers' lambdas read UserId() when
    // they run, not when they are built. They capture the caller's locals by reference, which
    // holds because the caller's frame stays suspended until this coroutine ends.
    auto task = send();
    co_await engine::WaitFor(task);
    const auto& reply = task->Record();
    if (!reply || !_judgeMemberReply(reply->code, func)) co_return;
    _log(LogType::Log, done);
    // Decided at compile time, so a reply type without a teamMsgList can use this template too. A
    // list missing from the reply is passed on as null, which merges nothing; that is not the same
    // as an empty list, which clears the feed.
    if constexpr (requires { reply->teamMsgList; })
        _onGetTeamMsg(reply->md5, reply->teamMsgList ? &*reply->teamMsgList : nullptr, false);
    success = true;
}

engine::Coroutine QuillmarkBase::_asyncQueryTeamMsg(bool requireSort) {
    _log(LogType::Log, "查询社团信息，要求排序:{0}", requireSort);
    bool success = false;
    bool update = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        // The md5 of the list held now goes along with the query; a reply with isUpdate false is
        // then taken to mean that the held feed still stands.
        auto task = QuillmarkSdk::TeamQueryMsg(UserId(), _teamMsgMd5);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record(); reply && _judgeMemberReply(reply->code, "QuillmarkSdk.TeamQueryMsg")) {
            _log(LogType::Log, "查询社团信息成功, msg:{0} isUpdate {1}", Str(reply->teamMsgMd5), reply->isUpdate);
            success = true;
            if (reply->isUpdate) {
                update = true;
                _onGetTeamMsg(reply->teamMsgMd5, reply->teamMsgList ? &*reply->teamMsgList : nullptr, requireSort);
            } else {
                // The null list skips the merge and keeps the md5. With requireSort the feed is
                // still sorted and saved, but the change hook does not run.
                _onGetTeamMsg(std::nullopt, nullptr, requireSort);
            }
        }
    }
    // Reached on every path, also without a user id or an accepted reply, so whoever waits for the
    // query hears of its end.
    onQueryTeamMsgOver(success, update);
}

engine::Coroutine QuillmarkBase::_asyncTeamChat(std::string content) {
    // Fetched once and used twice, as a record in the local message and as JSON text in the
    // request, so that both carry the same values.
    const QuillmarkMsgParam param = getTeamChatParam();
    const std::string paramText = _msgParam2Str(param);
    _log(LogType::Log, "社团聊天:{0}，参数:{1}", content, paramText);
    Define::TeamMsg local = _localTeamMsg(TeamMsgType::Chat, param);
    // Copied and not moved, since the request lambda below still reads content.
    local.Content = content;
    _teamMsgList.insert(_teamMsgList.begin(), std::move(local));
    _onTeamMsgChange();
    // Tells that the local message stands in the feed, before anything is sent; the outcome
    // follows in onTeamChatResult. The help and claim tasks split their hooks the same way.
    onTeamChatOver();
    bool success = false;
    co_await _asyncTeamMsgRequest<Quillmark::response::Res_TeamChat>(
        [&] { return QuillmarkSdk::TeamChat(UserId(), content, paramText); }, "QuillmarkSdk.TeamChat", "社团聊天成功", success);
    onTeamChatResult(success);
}

engine::Coroutine QuillmarkBase::_asyncRequestTeamHelp(int helpLimit) {
    const QuillmarkMsgParam param = getTeamHelpParam();
    const std::string paramText = _msgParam2Str(param);
    _log(LogType::Log, "请求社团帮助，限制:{0} 参数:{1}", helpLimit, paramText);
    // Earlier help requests of the local player leave before the new one goes in, so until the
    // next merge the feed holds one request of theirs.
    std::erase_if(_teamMsgList, [](const Define::TeamMsg& msg) { return msg.IsMe && msg.MsgType == TeamMsgType::Help; });
    Define::TeamMsg local = _localTeamMsg(TeamMsgType::Help, param);
    local.HelpMax = helpLimit;
    _teamMsgList.insert(_teamMsgList.begin(), std::move(local));
    _onTeamMsgChange();
    onRequestTeamHelpOver();
    bool success = false;
    co_await _asyncTeamMsgRequest<Quillmark::response::Res_TeamApplyHelps>(
        [&] { return QuillmarkSdk::TeamApplyHelps(UserId(), helpLimit, paramText); }, "QuillmarkSdk.TeamApplyHelps",
        "请求社团帮助成功", success);
    onRequestTeamHelpResult(success);
}

engine::Coroutine QuillmarkBase::_asyncGiveTeamHelp(std::string msgId) {
    _log(LogType::Log, "给予社团帮助");
    auto found = std::find_if(_teamMsgList.begin(), _teamMsgList.end(),
                              [&](const Define::TeamMsg& msg) { return msg.Id == msgId; });
    // An unknown id changes nothing in the feed, yet the request still goes out and both hooks
    // run; the backend decides.
    if (found != _teamMsgList.end()) {
        // The help being given is counted in. With HelpMax 5 and 4 helpers, 4 + 1 reaches 5 and
        // the finished request leaves the feed; with 3 helpers it stays and shows 4. After the
        // erase, found is invalid and must not be used again.
        if (static_cast<int>(found->HelpCur.size()) + 1 >= found->HelpMax) {
            _teamMsgList.erase(found);
        } else {
            found->HelpCur.push_back(UserIdMD5());
            found->HasHelped = true;
        }
    }
    _onTeamMsgChange();
    onGiveTeamHelpOver(msgId);
    bool success = false;
    co_await _asyncTeamMsgRequest<Quillmark::response::Res_TeamGivingLife>(
        [&] { return QuillmarkSdk::TeamGivingLife(UserId(), msgId); }, "QuillmarkSdk.TeamGivingLife", "给予社团帮助成功",
        success);
    onGiveTeamHelpResult(success, msgId);
}

engine::Coroutine QuillmarkBase::_asyncSendWelfare(std::string id) {
    std::string strategyId;
    // The id names the welfare on this side, the strategy id is what the backend is sent, so it
    // has to be fetched first. No local message goes in ahead: the welfare shows up with the merge
    // of the reply.
    co_await _asyncFetchStrategyId(id, strategyId);
    const QuillmarkMsgParam param = getTeamWelfareParam(id);
    const std::string paramText = _msgParam2Str(param);
    _log(LogType::Log, "发送社团福利，策略ID:{0} 参数:{1}", strategyId, paramText);
    bool success = false;
    co_await _asyncTeamMsgRequest<Quillmark::response::Res_TeamWelfareMsg>(
        [&] { return QuillmarkSdk::TeamSendWelfareMsg(UserId(), strategyId, paramText); },
        "QuillmarkSdk.TeamSendWelfareMsg", "发送社团福利成功", success);
    onSendWelfareResult(success);
}

engine::Coroutine QuillmarkBase::_asyncClaimWelfare(std::string msgId) {
    _log(LogType::Log, "领取社团福利社团福利，消息Id:{0}", msgId);
    const std::string me = UserIdMD5();
    // What the claim marked, so that a claim the backend does not take can be given back.
    const bool wasRecorded = _isMsgClaimed(msgId);
    std::vector<bool> hadClaimed;  // per marked copy, in feed order
    for (Define::TeamMsg& msg : _teamMsgList) {
        if (msg.Id != msgId) continue;
        // The old flag is kept before it is overwritten, because the welfare may have been claimed
        // earlier; a failed second claim then puts back true and not false.
        hadClaimed.push_back(msg.HasClaimed);
        msg.WelfareClaimList.push_back(me);
        msg.HasClaimed = true;
    }
    // Recorded before the request goes out, so that a merge during the wait finds the claim and
    // keeps the welfare marked as claimed.
    _claimMsg(msgId);
    _onTeamMsgChange();
    onClaimWelfareOver(msgId);
    bool success = false;
    co_await _asyncTeamMsgRequest<Quillmark::response::Res_TeamWelfareMsg>(
        [&] { return QuillmarkSdk::TeamReceiveWelfareMsg(UserId(), msgId); }, "QuillmarkSdk.TeamReceiveWelfareMsg",
        "领取社团福利成功", success);
    if (!success) {
        // Given back on the copies still held (a merge meanwhile may have replaced or dropped them).
        size_t next = 0;
        bool changed = false;
        for (Define::TeamMsg& msg : _teamMsgList) {
            // The flags are handed back in feed order, and no more copies are touched than were
            // marked.
            if (msg.Id != msgId || next >= hadClaimed.size()) continue;
            // Searched from the back, so that of several equal entries the last one goes. In {A,
            // me} the reverse iterator stands on me, but its base() is one past it;
            // std::next(mine).base() is the forward iterator to me itself. A copy replaced by a
            // merge may lack the entry, and then nothing is erased.
            auto mine = std::find(msg.WelfareClaimList.rbegin(), msg.WelfareClaimList.rend(), me);
            if (mine != msg.WelfareClaimList.rend()) msg.WelfareClaimList.erase(std::next(mine).base());
            msg.HasClaimed = hadClaimed[next++];
            changed = true;
        }
        // A record that was there before this claim is not this claim's to take back.
        if (!wasRecorded) _removeClaimMsg(msgId);
        if (changed) _onTeamMsgChange();
    }
    onClaimWelfareResult(success);
}

// ---- Local messages, conversion and the merge ----

Define::TeamMsg QuillmarkBase::_localTeamMsg(TeamMsgType type, const QuillmarkMsgParam& param) {
    Define::TeamMsg msg;
    msg.MsgType = type;
    msg.SenderIdMd5 = UserIdMD5();
    msg.SenderNickName = getName();
    msg.SendTime = getUtcNow();
    msg.IsMe = true;
    msg.MsgParam = param;
    return msg;
}

// Counterpart of _convertMsgParam, which reads such a text back out of a message's content; the
// two must agree on the fields.
std::string QuillmarkBase::_msgParam2Str(const QuillmarkMsgParam& param) { return engine::JsonDump(engine::JsonWrite(param)); }

QuillmarkMsgParam QuillmarkBase::_convertMsgParam(const std::string& text) {
    QuillmarkMsgParam param;
    // No text is an ordinary case and gives the defaults without an error. Text that does not
    // parse, or is no object, is logged and gives the defaults as well, so a bad param alone does
    // not stop the conversion.
    if (text.empty()) return param;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        log(LogType::Error, FormatComposite("解析消息参数异常，{0}", text));
        return param;
    }
    engine::JsonRead(parsed.Value, param);
    return param;
}

// Fills the fields shared by all categories first, then those that the category takes from the
// JSON in content. A result with valid false may be partly filled, so callers must go by valid and
// not by the message. The index is the entry's place in the reply, not in the feed.
Define::TeamMsg QuillmarkBase::_convertTeamMsg(const Quillmark::entry::TeamMsg* raw, int index, bool& valid) {
    Define::TeamMsg msg;
    valid = raw != nullptr;
    if (!raw) return msg;
    msg.MsgIndex = index;
    msg.Id = Str(raw->id);
    // Checked before the cast, so MsgType never holds a number outside the enum: 1 to 8 pass, 0 or
    // 9 make the message invalid. A category added above Welfare must widen this range.
    if (raw->category >= static_cast<int>(TeamMsgType::Join) && raw->category <= static_cast<int>(TeamMsgType::Welfare))
        msg.MsgType = static_cast<TeamMsgType>(raw->category);
    else
        valid = false;
    msg.SenderIdMd5 = Str(raw->md5SenderId);
    msg.IsMe = msg.SenderIdMd5 == UserIdMD5();
    msg.SenderNickName = Str(raw->senderNickname);

    const std::string text = Str(raw->content);
    std::optional<Define::RawTeamMsgContent> content;
    if (!text.empty()) {
        engine::JsonParseResult parsed = engine::JsonParse(text);
        if (parsed.Ok() && parsed.Value.is_object()) {
            content.emplace();
            engine::JsonRead(parsed.Value, *content);
        } else if (!parsed.Ok() || !parsed.Value.is_null()) {
            // Reached by text that fails to parse and by text such as [1] that parses to something
            // else than an object. A JSON null counts as no content and passes quietly, like an
            // empty text.
            const std::string reason = parsed.Ok() ? std::string("the content is not a JSON object") : parsed.Error;
            log(LogType::Error, FormatComposite("转换社团消息异常，Error:{0}，消息内容:\n{1}", reason, text));
        }
    }
    // A message of a known category without readable content stays valid and carries only its
    // common fields.
    if (content && valid) {
        const std::string& me = UserIdMD5();
        switch (msg.MsgType) {
            case TeamMsgType::Kick:
                msg.KickMemberMd5 = content->md5UserId;
                msg.KickMemberNickName = content->kickedNickname;
                break;
            case TeamMsgType::Help:
                msg.HelpMax = content->sumProgress;
                msg.HelpCur = content->curProgress;
                // Worked out by looking for the local player's md5 id among the helpers;
                // HasClaimed below comes from the claim list in the same way.
                msg.HasHelped = Holds(content->curProgress, me);
                msg.MsgParam = _convertMsgParam(content->param);
                break;
            case TeamMsgType::Chat:
                msg.Content = content->chatContent;
                msg.MsgParam = _convertMsgParam(content->param);
                break;
            case TeamMsgType::AddAdmin:
            case TeamMsgType::RemoveAdmin:
                msg.AdminName = content->adminName;
                msg.SetAdminMd5 = content->md5UserId;
                break;
            case TeamMsgType::Welfare:
                msg.StrategyId = content->strategyId;
                msg.WelfareIndex = content->index;
                msg.WelfareClaimList = content->curProgress;
                msg.WelfareEndTime = content->endTime;
                msg.HasClaimed = Holds(content->curProgress, me);
                msg.MsgParam = _convertMsgParam(content->param);
                // A welfare has to name an id found in _strategyIdDict. If it does not, the merge
                // skips it: it is not inserted, and a held copy with its id stays as it was,
                // because the id still counts as listed.
                if (msg.MsgParam.WelfareId.empty() || !_strategyIdDict.contains(msg.MsgParam.WelfareId)) valid = false;
                break;
            case TeamMsgType::Join:
            case TeamMsgType::Leave:
                break;
        }
    }
    msg.SendTimeUnix = raw->createTime;
    msg.SendTime = ServerTimeToDateTime(raw->createTime);
    return msg;
}

// Merges in three passes: order the reply by time, drop what it does not list, then replace or
// insert the rest. The passes build on each other: once unlisted messages are gone, the last one
// finds a held copy by id alone.
void QuillmarkBase::_onGetTeamMsg(const Quillmark::Text& md5, const std::vector<Quillmark::entry::TeamMsg>* msgs,
                                  bool requireSort) {
    if (msgs) {
        if (enableLog()) {
            std::string text = FormatComposite("获取聊天信息当前md5:{0}，消息md5:{1}，消息列表:\n", _teamMsgMd5, Str(md5));
            for (const auto& raw : *msgs)
                text += FormatComposite("Id:{0} catetory:{1} md5SenderId:{2} senderNickname:{3} content:{4}, createTime{5}",
                                        Str(raw.id), raw.category, Str(raw.md5SenderId), Str(raw.senderNickname),
                                        Str(raw.content), raw.createTime) +
                        "\n";
            log(LogType::Log, text);
        }
        // A reply without an md5 keeps the old one. The value goes out with the next query and
        // into the cache file.
        if (md5 && !md5->empty()) _teamMsgMd5 = *md5;

        // Newest first; each keeps its position in the reply.
        std::vector<int> order(msgs->size());
        // Sorts positions and not entries, so the place in the reply is not lost. Times {10, 30,
        // 20} give the order {1, 2, 0}, and _teamRawMsgList[0] is then entry 1 of the reply.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return (*msgs)[a].createTime > (*msgs)[b].createTime; });
        _teamRawMsgList.clear();
        _teamRawMsgList.reserve(order.size());
        std::unordered_set<std::string> listed;
        for (int i : order) {
            _teamRawMsgList.push_back((*msgs)[i]);
            // Empty ids are left out on purpose of the next loop: a local message has one, is
            // therefore never found in the set, and goes.
            if (const std::string id = Str((*msgs)[i].id); !id.empty()) listed.insert(id);
        }

        // Messages the backend no longer lists go, local ones with them.
        for (size_t i = _teamMsgList.size(); i-- > 0;) {
            if (listed.contains(_teamMsgList[i].Id)) continue;
            // Copied before the erase destroys the message, as its claim record is dropped by id
            // afterwards. The loop runs from the back, so an erase does not shift the positions
            // still to be visited.
            const std::string id = _teamMsgList[i].Id;
            _teamMsgList.erase(_teamMsgList.begin() + static_cast<std::ptrdiff_t>(i));
            _removeClaimMsg(id);
        }

        // Oldest first: listed ones replace the held copy, new ones go in among their class.
        for (size_t r = order.size(); r-- > 0;) {
            bool valid = false;
            // The raw list was filled along order, so index r means the same entry in both.
            Define::TeamMsg msg = _convertTeamMsg(&_teamRawMsgList[r], order[r], valid);
            if (!valid) continue;
            auto held = std::find_if(_teamMsgList.begin(), _teamMsgList.end(),
                                     [&](const Define::TeamMsg& m) { return m.Id == msg.Id; });
            if (held != _teamMsgList.end()) {
                // The player's own record outweighs a list that does not show the claim, such as a
                // reply made up before the claim arrived; otherwise the welfare would look
                // unclaimed again. Only the flag is carried over, the claim list is the backend's.
                if (IsWelfare(msg) && !msg.HasClaimed && _isMsgClaimed(msg.Id)) msg.HasClaimed = true;
                *held = std::move(msg);
                continue;
            }
            // Looks from the back for the nearest newer message of the same class and goes in
            // right behind it. With chats at 50, 30 and 10, a chat of 20 passes 10, stops at 30
            // (index 1) and goes in at 2. With none newer it goes to the front, and at equal times
            // it lands before the held one. The other class is stepped over.
            size_t at = 0;
            for (size_t i = _teamMsgList.size(); i-- > 0;) {
                const Define::TeamMsg& other = _teamMsgList[i];
                if (IsWelfare(other) == IsWelfare(msg) && other.SendTimeUnix > msg.SendTimeUnix) {
                    at = i + 1;
                    break;
                }
            }
            _teamMsgList.insert(_teamMsgList.begin() + static_cast<std::ptrdiff_t>(at), std::move(msg));
        }
    }
    if (requireSort) {
        // Sorted before the change hook below, so that it sees the final order. Saved here as
        // well, because without a list that hook and its save are not reached.
        onSortTeamMsg(_teamMsgList);
        _saveTeamMsgData();
    }
    if (msgs) _onTeamMsgChange();
}

// ---- Expiry ----

void QuillmarkBase::_removeExpiredMsg() {
    const std::int64_t now = DateTimeToServerTime(getUtcNow());
    const size_t before = _teamMsgList.size();
    // An end time equal to now counts as over: with now at 100, an end of 100 goes and 101 stays.
    // Other categories do not expire.
    std::erase_if(_teamMsgList, [now](const Define::TeamMsg& msg) { return IsWelfare(msg) && msg.WelfareEndTime <= now; });
    if (_teamMsgList.size() == before) return;
    _onTeamMsgChange();
    onRemoveExpiredMsg();
}

// ---- The cache file ----

void QuillmarkBase::_onTeamMsgChange() {
    // Code that edits the feed calls this after its last edit, so that the hook and the file both
    // get the finished list.
    onTeamMsgChange(_teamMsgList);
    _saveTeamMsgData();
}

void QuillmarkBase::_saveTeamMsgData() {
    engine::Json json = engine::Json::object();
    // Stored together with the messages it belongs to; an md5 read back without them could make
    // the next query report no update while the feed is empty.
    json["Md5"] = _teamMsgMd5;
    engine::Json& list = json["MsgList"] = engine::Json::array();
    for (const Define::TeamMsg& msg : _teamMsgList) list.push_back(engine::JsonWrite(msg));
    _writeFile(QuillmarkConfig::TeamMsgCacheFile, engine::JsonDump(json));
}

std::vector<Define::TeamMsg> QuillmarkBase::_loadTeamMsgData(std::string& md5) {
    // Cleared first, so that each early return hands back an empty feed with an empty md5.
    md5.clear();
    std::string error;
    std::optional<Define::TeamMsgList> data = _readCacheRecord<Define::TeamMsgList>(QuillmarkConfig::TeamMsgCacheFile, error);
    if (!error.empty()) {
        log(LogType::Error,
            FormatComposite("加载社团消息缓存出错，msg:{0}\n{1}", error, _fileName2Path(QuillmarkConfig::TeamMsgCacheFile)));
        return {};
    }
    // Neither data nor an error: there is nothing to restore, and nothing is logged.
    if (!data) return {};
    // Worked out again from SendTimeUnix, which therefore decides the time shown after a restart.
    for (Define::TeamMsg& msg : data->MsgList) msg.SendTime = ServerTimeToDateTime(msg.SendTimeUnix);
    md5 = std::move(data->Md5);
    return std::move(data->MsgList);
}

// ---- The claim record ----

void QuillmarkBase::_loadMsgClaimList() {
    // The optional tells "not read yet" from "read and empty", so the store is read once even if
    // no claim is recorded.
    if (_msgClaimedList) return;
    _msgClaimedList.emplace();
    // The record belongs to the preferences store it was read from.
    detail::RememberSingletonReset([] { _msgClaimedList.reset(); });
    const std::string text = LocalStore::GetRawString(QuillmarkConfig::TeamMsgClaimRecordKey);
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, find gives npos and min turns it into the text's end.
        // "12-34" yields "12" from 0 to 2, then "34" from 3 to 5, and start 6 ends the loop. Empty
        // pieces are skipped.
        const size_t end = std::min(text.find(kClaimSeparator, start), text.size());
        if (end > start) _msgClaimedList->push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool QuillmarkBase::_isMsgClaimed(const std::string& id) {
    // Makes sure the optional is filled before it is dereferenced; _claimMsg and _removeClaimMsg
    // rely on this by calling _isMsgClaimed first.
    _loadMsgClaimList();
    return Holds(*_msgClaimedList, id);
}

void QuillmarkBase::_claimMsg(const std::string& id) {
    if (_isMsgClaimed(id)) return;
    _msgClaimedList->push_back(id);
    _saveMsgClaimList();
}

void QuillmarkBase::_removeClaimMsg(const std::string& id) {
    // The merge calls this for each message it drops, so an id without a claim must not cost a
    // write.
    if (!_isMsgClaimed(id)) return;
    std::erase(*_msgClaimedList, id);
    _saveMsgClaimList();
}

void QuillmarkBase::_saveMsgClaimList() {
    _loadMsgClaimList();
    std::string text;
    for (const std::string& id : *_msgClaimedList) {
        if (!text.empty()) text += kClaimSeparator;
        text += id;
    }
    LocalStore::SetRawString(QuillmarkConfig::TeamMsgClaimRecordKey, text);
}

}  // namespace game
