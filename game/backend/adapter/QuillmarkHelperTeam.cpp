// QuillmarkHelper, team side: the parameters sent with chat, help and welfare messages, the events
// and analytics of the team results, the orders of the feed and of the team-event lists, and the
// refreshes the team screens run.
#include <algorithm>
#include <memory>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/DictionaryPool.h"
#include "game/core/PropType.h"
#include "game/core/TextCompare.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

constexpr int kAlreadyInTeam = 1005;  // a create's answer: the player's team follows

// This form sends an empty argument list, the next one exactly one value. An event with two
// values, such as OnGiveTeamHelpResult, goes to ZEventSystem directly.
void Dispatch(ZEventType type) { ZEventSystem::Dispatch(type, {}); }
void Dispatch(ZEventType type, engine::Value arg) { ZEventSystem::Dispatch(type, {std::move(arg)}); }

void SetJoinedTeamProperty(bool joined) {
    SDKInterface::GetInstance().SetTa([joined](TaProperties& p) { p.emplace_back("is_join_team", engine::Value(joined)); });
}

// The callback captures the pointer, not the text. The callers pass string literals, which live as
// long as the program; a pointer into a temporary string could dangle if the callback ran later.
void TrackTeamMessage(const char* type) {
    SDKInterface::GetInstance().TrackTA("team_message", [type](TaProperties& p) {
        p.emplace_back("message_type", engine::Value(std::string(type)));
        p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
    });
}

// For functions that must hand back a task even when there is nothing to do.
engine::Coroutine Finished() { co_return; }

// Points descending, a banned member counting as -1; ties by member digest.
template <class Member>
void SortMembers(std::vector<Member>& rows, int QuillmarkData::*points) {
    // The member pointer picks the counter, so the battle and the treasure lists share one rule. A
    // member without userData counts 0 and so still stands above a banned one: 12 points, no data,
    // banned with 900 gives 12, 0, -1.
    auto score = [points](const Member& m) { return m.isBan ? -1 : (m.userData ? (*m.userData).*points : 0); };
    std::sort(rows.begin(), rows.end(), [&](const Member& a, const Member& b) {
        const int sa = score(a), sb = score(b);
        if (sa != sb) return sa > sb;
        return TextCompare::Compare(a.userIdMd5, b.userIdMd5) < 0;
    });
}

}  // namespace

// ---- Parameters ----

QuillmarkMsgParam QuillmarkHelper::getTeamChatParam() {
    QuillmarkMsgParam param;
    param.PortraitId = LocalStore::GetInt(PrefKey::PortraitId);
    // The end itself is sent, converted from the stored local-store date to server time, not
    // whether it has passed. The help and welfare parameters start from this one, so a change here
    // reaches all three.
    param.GoldEndTIme = DateTimeToServerTime(LocalStore::GetDateTime(PrefKey::GoldProtraitPrivilegeEndTime));
    return param;
}

QuillmarkMsgParam QuillmarkHelper::getTeamHelpParam() {
    QuillmarkMsgParam param = getTeamChatParam();
    param.IsGoldHelp = GoldPortraitPrivilege::GetInstance().IsActive();
    return param;
}

QuillmarkMsgParam QuillmarkHelper::getTeamWelfareParam(const std::string& welfareId) {
    QuillmarkMsgParam param = getTeamChatParam();
    param.WelfareId = welfareId;
    return param;
}

// ---- Refreshes ----

engine::Coroutine QuillmarkHelper::RefreshUserTeamData(bool showWait) {
    // There is no co_await here, so this is a plain function that returns a task: the team is
    // checked at the call, not when the task is first resumed.
    if (TeamId().empty()) return Finished();
    return QueryUserTeamData(showWait);
}

engine::Coroutine QuillmarkHelper::RefreshTeamBattle(bool showWait) {
    const std::string id = TeamBattleId();
    return id.empty() ? QueryTeamBattle(showWait) : QueryHistoryTeamBattle(id, showWait);
}

engine::Coroutine QuillmarkHelper::RefreshTeamTreasure(bool showWait) {
    // OnCreateOrJoinTeam empties this id, so after a create or join the next refresh asks for the
    // running event and not for one remembered from a former team.
    const std::string id = TeamTreasureId();
    return id.empty() ? QueryTeamTreasure(showWait) : QueryHistoryTeamTreasure(id, showWait);
}

// onLoseTeam does not clear this flag, so it stays true for a player who is now without a team.
// Use TeamId to learn of a present team.
bool QuillmarkHelper::HasJoinedTeam() { return LocalStore::GetBool(PrefKey::HasJoinedTeam); }

// ---- Team results ----

void QuillmarkHelper::onJoinTeamFull() {
    auto pop = std::make_shared<PopParam>();
    // The content is a text key and not finished text, which is why Translate is set with it.
    pop->Content = TextKey("JoinTeamFull");
    pop->Translate = true;
    Dispatch(ZEventType::OnMainPop, engine::Value::Payload<PopParam>(pop));
}

void QuillmarkHelper::onCreateTeamOver(bool success) {
    if (!success) return;
    // The code for a player already in a team arrives with success true, so success alone does not
    // prove a creation. Without this test such an answer would raise OnTeamCreateSuccess and be
    // tracked as a created team.
    if (LastCreateTeamCode() != kAlreadyInTeam) {
        OnCreateOrJoinTeam(true);
        return;
    }
    // The player was in a team already: that team is shown, nothing was created.
    LocalStore::SetBool(PrefKey::HasJoinedTeam, true);
    // Unlike OnCreateOrJoinTeam, this path keeps the remembered treasure event id and sends no
    // create_team record.
    Dispatch(ZEventType::OnTeamStateChange);
    Dispatch(ZEventType::OnJoinTeamSuccess);
    SetJoinedTeamProperty(true);
}

void QuillmarkHelper::onJoinTeamOver(bool success) {
    if (success) OnCreateOrJoinTeam(false);
}

void QuillmarkHelper::OnCreateOrJoinTeam(bool created) {
    // Stored before the events go out, so a listener that asks HasJoinedTeam while handling them
    // already gets true.
    LocalStore::SetBool(PrefKey::HasJoinedTeam, true);
    // Its frame task is dropped: the list comes without the waiting indicator.
    if (!created) QueryTeam(false);
    Dispatch(ZEventType::OnTeamStateChange);
    // Raised for a creation as well as a join. A listener that must tell them apart needs
    // OnTeamCreateSuccess, which follows for a creation only.
    Dispatch(ZEventType::OnJoinTeamSuccess);
    if (created) Dispatch(ZEventType::OnTeamCreateSuccess);
    SetTeamTreasureId("");  // a new team starts without a treasure event
    SetJoinedTeamProperty(true);
    // Joins are tracked under this name too; is_create tells the two apart.
    SDKInterface::GetInstance().TrackTA("create_team", [created](TaProperties& p) {
        p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
        p.emplace_back("is_create", engine::Value(created));
        p.emplace_back("activity_day", engine::Value(LocalStore::GetInt(PrefKey::ActiveDays)));
        p.emplace_back("playgame_count", engine::Value(LocalStore::GetInt(PrefKey::OpenTimes)));
        p.emplace_back("gold_count", engine::Value(PlayerData::GetPropCount(PropType::Coin)));
    });
}

void QuillmarkHelper::onEditTeamOver(bool success) {
    if (success) Dispatch(ZEventType::OnTeamEditSuccess);
}

void QuillmarkHelper::onLoseTeam() {
    Dispatch(ZEventType::OnTeamStateChange);
    // The analytics property follows the present state, true on joining and false here, while the
    // stored HasJoinedTeam flag is left alone.
    SetJoinedTeamProperty(false);
}

void QuillmarkHelper::onQueryTeamInfoOver(bool success) { Dispatch(ZEventType::OnQueryTeamInfoResult, engine::Value(success)); }

void QuillmarkHelper::onSearchTeamOver(bool success) {
    // An empty list means "nothing found" only after a successful search, so a failed one raises
    // no event here.
    if (success && GetTeamList().empty()) Dispatch(ZEventType::OnSearchTeamEmpty);
}

void QuillmarkHelper::onLeaveTeamOver(bool) { Dispatch(ZEventType::OnLeaveTeamSuccess); }

void QuillmarkHelper::onQueryTeamMsgOver(bool success, bool update) {
    // The hint needs both a successful query and changed messages. The list refresh below goes out
    // in every case, so a screen waiting for the answer hears of a failure as well.
    if (success && update) Dispatch(ZEventType::OnRefreshTeamHint);
    Dispatch(ZEventType::OnRefreshTeamMsg, engine::Value(true));
}

void QuillmarkHelper::onTeamChatOver() {
    // This hook is given no result, so nothing is tracked here; onTeamChatResult counts the
    // message once it is known to have succeeded. The two also differ in the refresh event, which
    // carries true here and no argument there.
    Dispatch(ZEventType::OnRefreshTeamMsg, engine::Value(true));
    Dispatch(ZEventType::OnRefreshTeamHint);
}

void QuillmarkHelper::onTeamChatResult(bool success) {
    if (!success) return;
    Dispatch(ZEventType::OnRefreshTeamMsg);
    Dispatch(ZEventType::OnRefreshTeamHint);
    TrackTeamMessage("text");
}

void QuillmarkHelper::onRequestTeamHelpOver() {
    Dispatch(ZEventType::OnRefreshTeamMsg, engine::Value(true));
    Dispatch(ZEventType::OnRefreshTeamHint);
}

void QuillmarkHelper::onRequestTeamHelpResult(bool success) {
    if (!success) return;
    Dispatch(ZEventType::OnRefreshTeamMsg);
    Dispatch(ZEventType::OnRefreshTeamHint);
    // Tracked after the success check, so a refused request is not counted.
    TrackTeamMessage("life");
}

void QuillmarkHelper::onGiveTeamHelpOver(const std::string& msgId) {
    // The message id goes along so that a listener can find the one message concerned instead of
    // reloading the whole feed.
    Dispatch(ZEventType::OnGiveTeamHelpOver, engine::Value(msgId));
    Dispatch(ZEventType::OnRefreshTeamHint);
}

void QuillmarkHelper::onGiveTeamHelpResult(bool success, const std::string& msgId) {
    // Only the tracking depends on success. The event below is raised for a failure too, with the
    // result as its second value.
    if (success) TrackTeamMessage("help");
    // The gift's coins are booked only once the backend took it (the team tab listens).
    ZEventSystem::Dispatch(ZEventType::OnGiveTeamHelpResult, {engine::Value(msgId), engine::Value(success)});
}

void QuillmarkHelper::onSendWelfareOver() { Dispatch(ZEventType::OnRefreshTeamMsg, engine::Value(true)); }

// The result is ignored: the feed is refreshed after a failed send as well.
void QuillmarkHelper::onSendWelfareResult(bool) { Dispatch(ZEventType::OnRefreshTeamMsg); }

void QuillmarkHelper::onClaimWelfareOver(const std::string& msgId) {
    Dispatch(ZEventType::OnClaimTeamWelfareOver, engine::Value(msgId));
    Dispatch(ZEventType::OnRefreshTeamHint);
}

void QuillmarkHelper::onQueryTeamBattleResult(bool success) {
    Dispatch(ZEventType::OnQueryTeamBattleResponse, engine::Value(success));
}

void QuillmarkHelper::onQueryHistoryTeamBattleResult(bool success) {
    // The same event as for the running battle. RefreshTeamBattle asks for one or the other, and
    // its listeners need not know which was queried.
    Dispatch(ZEventType::OnQueryTeamBattleResponse, engine::Value(success));
}

void QuillmarkHelper::onQueryUserTeamDataResult(bool success) {
    Dispatch(ZEventType::OnQueryUserTeamDataResult, engine::Value(success));
}

void QuillmarkHelper::onRemoveExpiredMsg() { Dispatch(ZEventType::OnRefreshTeamMsg); }

// ---- The feed ----

void QuillmarkHelper::onTeamMsgChange(std::vector<Define::TeamMsg>& messages) {
    // Each sender's latest known gold-portrait end shows on all of that sender's messages.
    auto latest = DictionaryPool<std::string, std::int64_t>::Get();
    // Two passes are needed because a sender's latest end may sit in a later message. Ends of 100,
    // 300 and 200 from one sender leave 300 in the map, and the second pass writes 300 to all
    // three.
    for (const Define::TeamMsg& msg : messages) {
        auto [it, added] = latest->try_emplace(msg.SenderIdMd5, msg.MsgParam.GoldEndTIme);
        if (!added && it->second < msg.MsgParam.GoldEndTIme) it->second = msg.MsgParam.GoldEndTIme;
    }
    // The first pass entered every sender, so at() finds each of them.
    for (Define::TeamMsg& msg : messages) msg.MsgParam.GoldEndTIme = latest->at(msg.SenderIdMd5);
    // The map goes back to the pool here, so latest must not be used below this line, and an early
    // return added above would have to release it too.
    DictionaryPool<std::string, std::int64_t>::Release(latest);
}

void QuillmarkHelper::onSortTeamMsg(std::vector<Define::TeamMsg>& messages) {
    // The player's own welfare and a claimed one sort by time like any other message. With a chat
    // sent at 500, an own welfare at 400 and another member's unclaimed welfare at 200, the order
    // is 200, 500, 400. Once claimed, that welfare drops to its place by time at the next sort.
    auto waiting = [](const Define::TeamMsg& m) { return m.MsgType == TeamMsgType::Welfare && !m.IsMe && !m.HasClaimed; };
    std::sort(messages.begin(), messages.end(), [&](const Define::TeamMsg& a, const Define::TeamMsg& b) {
        if (waiting(a) != waiting(b)) return waiting(a);
        return a.SendTimeUnix > b.SendTimeUnix;
    });
}

// ---- Team-event orders ----

void QuillmarkHelper::reSortTeamBattleTeam(std::vector<Define::TeamBattleTeamData>& rows) {
    std::sort(rows.begin(), rows.end(), [](const Define::TeamBattleTeamData& a, const Define::TeamBattleTeamData& b) {
        // The id decides only between equal contributions, which keeps the comparison strict as
        // std::sort requires: 30 "t2", 45 "t9", 30 "t1" becomes t9, t1, t2.
        if (a.contribution != b.contribution) return a.contribution > b.contribution;
        return TextCompare::Compare(a.teamId, b.teamId) < 0;
    });
}

void QuillmarkHelper::reSortTeamBattleMember(std::vector<Define::TeamBattleMemberData>& rows) {
    SortMembers(rows, &QuillmarkData::BattleCnt);
}

void QuillmarkHelper::reSortTeamTreasureMember(std::vector<Define::TeamTreasureMemberData>& rows) {
    // The rule of the battle list on another counter: members with 5, a banned 8 and 0 end up as
    // 5, 0, banned.
    SortMembers(rows, &QuillmarkData::TeamTreasureCnt);
}

}  // namespace game
