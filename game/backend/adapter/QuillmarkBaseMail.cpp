// The mail and server-time side of the adapter: the mail lists per type with the local Trash and
// their cache files, the mail query and completion, the server clock and the device-clock check.
//
// A completed mail waits in Trash, hidden, until an accepted query no longer lists it: a query
// that still lists it sends the completion again and keeps it hidden, so a give-life mail never
// comes back to be claimed twice while the backend has not taken its completion.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "game/backend/sdk/response/OperationStatus.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;
using Define = QuillmarkDefine;

// The types with a list and a cache file, in the order the caches are written.
constexpr std::array<EmailType, 7> MailTypes = {EmailType::Normal,        EmailType::LevelUp,   EmailType::OrderRecover,
                                                EmailType::FeedbackAward, EmailType::GameNotify, EmailType::TeamGiveLife,
                                                EmailType::Trash};

// A linear search by id. The mail query uses it to take each trashed mail once, even when a reply
// lists the same id twice.
bool IsListed(const std::vector<Define::EmailData>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Define::EmailData& mail) { return mail.Id == id; });
}

}  // namespace

// ---- Mail lists and their caches ----

std::vector<Define::EmailData>& QuillmarkBase::GetEmailListByType(EmailType type) { return _emailDict[type]; }

// Turns a backend row into a local mail. An unknown category gives nullopt, which the query skips,
// while a null pointer gives a default record. For a give-life mail the sender is read from the
// JSON content, and a mail whose content cannot be read is still returned, with TeamGiveLifeData
// left unset.
std::optional<Define::EmailData> QuillmarkBase::_convertEmailData(const Quillmark::entry::UserEmail* email) {
    Define::EmailData data;
    if (!email) return data;
    data.Id = email->id.value_or("");
    // Categories 1 to 5 are cast straight to EmailType, so those enum values have to stay equal to
    // the backend's numbers. Renumbering the enum would file mails under the wrong type.
    if (email->category >= 1 && email->category <= 5) {
        data.Type = static_cast<EmailType>(email->category);
        return data;
    }
    if (email->category == static_cast<int>(EmailType::TeamGiveLife)) {
        data.Type = EmailType::TeamGiveLife;
        const std::string content = email->content.value_or("");
        engine::JsonParseResult parsed = engine::JsonParse(content);
        if (parsed.Ok() && parsed.Value.is_object()) {
            Define::EmailTeamGiveLifeData sender;
            engine::JsonRead(parsed.Value, sender);
            data.TeamGiveLifeData = std::move(sender);
        } else {
            // Written whatever the log switch says: the mail still lists, without its sender.
            log(LogType::Error, FormatComposite("解析社团生命赠送信息失败，msg:{0}\n{1}",
                                                parsed.Ok() ? std::string("not a JSON object") : parsed.Error, content));
        }
        return data;
    }
    log(LogType::Log, FormatComposite("非法的邮件类型:{0}", email->category));
    return std::nullopt;
}

// A read error is logged and then treated like a missing file: the caller gets an empty list
// either way, so loading goes on with the next type.
std::vector<Define::EmailData> QuillmarkBase::_loadEmailData(int type) {
    const std::string name = _cacheName(QuillmarkConfig::EmailCacheFile, std::to_string(type));
    std::string error;
    std::optional<Define::EmailList> list = _readCacheRecord<Define::EmailList>(name, error);
    if (!error.empty()) _log(LogType::Error, "加载邮件榜缓存出错，type:{0} msg:{1}\n{2}", type, error, _fileName2Path(name));
    return list ? std::move(list->Emails) : std::vector<Define::EmailData>();
}

// An empty list is written too, so a list that has just been emptied replaces its old file. Only a
// null pointer leaves the file alone.
void QuillmarkBase::_saveEmailData(int type, const std::vector<Define::EmailData>* list) {
    if (!list) return;
    Define::EmailList record{*list};
    _writeFile(_cacheName(QuillmarkConfig::EmailCacheFile, std::to_string(type)),
               engine::JsonDump(engine::JsonWrite(record)));
}

// Writes every type because a mail moves between lists: its old list and Trash have to reach the
// disk together, or a reload could show a completed mail again.
void QuillmarkBase::_saveAllEmailData() {
    for (EmailType type : MailTypes) _saveEmailData(static_cast<int>(type), &GetEmailListByType(type));
}

// Trash is restored with the other lists, so a mail completed in an earlier session stays hidden
// and its completion can still be repeated by the next query.
void QuillmarkBase::_loadEmailCaches() {
    for (EmailType type : MailTypes) _emailDict[type] = _loadEmailData(static_cast<int>(type));
}

// ---- Query ----

engine::Coroutine QuillmarkBase::QueryEmail(bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryEmail()), showWait);
}

// Rebuilds the lists from an accepted reply. Without a user id, without a record or with a code
// other than 200, the lists and their files stay as they were and onQueryEmailOver receives false.
engine::Coroutine QuillmarkBase::_asyncQueryEmail() {
    _log(LogType::Log, "开始查询邮件");
    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::EmailQuery(UserId());
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code != Quillmark::Constants::code_200) {
                _onHttpErr("QuillmarkSdk.EmailQuery", reply->code);
            } else {
                success = true;
                // The reply replaces these lists in full, so they are emptied first. Trash is
                // spared because the loop below compares each incoming mail against it.
                for (EmailType type : MailTypes)
                    if (type != EmailType::Trash) GetEmailListByType(type).clear();
                std::vector<Define::EmailData>& trash = GetEmailListByType(EmailType::Trash);
                std::vector<Define::EmailData> stillListed;
                std::vector<std::string> completeAgain;
                // Stands in for an absent list, so an accepted reply without one is handled as an
                // empty list. Being a named object of the same type, it also lets the conditional
                // below bind by reference without copying the rows.
                static const std::vector<Quillmark::entry::UserEmail> none;
                // With A and B in Trash and a reply listing A, A and C, A is kept in Trash once
                // and queued once for completion, C goes to the list of its type, and B drops out
                // of Trash.
                for (const Quillmark::entry::UserEmail& email : reply->userEmailsList ? *reply->userEmailsList : none) {
                    std::optional<Define::EmailData> mail = _convertEmailData(&email);
                    if (!mail || mail->Type == EmailType::None) continue;
                    auto trashed = std::find_if(trash.begin(), trash.end(),
                                                [&](const Define::EmailData& t) { return t.Id == mail->Id; });
                    if (trashed != trash.end()) {
                        // The check keeps both vectors free of duplicates, so a repeated row does
                        // not send a second completion.
                        if (!IsListed(stillListed, mail->Id)) {
                            stillListed.push_back(*trashed);
                            completeAgain.push_back(mail->Id);
                        }
                        continue;
                    }
                    GetEmailListByType(mail->Type).push_back(std::move(*mail));
                }
                // What the backend no longer lists has been completed: it leaves Trash.
                trash = std::move(stillListed);
                // Saved only after Trash has been replaced, so the files hold the same split
                // between visible and hidden mails as memory.
                _saveAllEmailData();
                // Started as a task of its own and not awaited: the query reports its end without
                // waiting for these completions, and their outcome does not change its success
                // flag.
                if (!completeAgain.empty()) _startTask(_asyncCompleteAgain(std::move(completeAgain)));
            }
        }
    }
    onQueryEmailOver(success);
}

// Sends the completions one after another. The ids are taken by value so that the coroutine owns
// them after the query that started it has ended. Nothing is removed locally here, even on
// success: a mail leaves Trash when a later accepted query no longer lists it.
engine::Coroutine QuillmarkBase::_asyncCompleteAgain(std::vector<std::string> emailIds) {
    for (const std::string& id : emailIds) {
        auto task = QuillmarkSdk::EmailComplete(UserId(), id, "");
        co_await engine::WaitFor(task);
        const auto& reply = task->Record();
        // A refused completion is reported and the loop goes on with the next id. The mail is
        // still in Trash, so the next query that lists it tries again.
        if (reply && reply->code != Quillmark::Constants::code_200) _onHttpErr("QuillmarkSdk.EmailComplete", reply->code);
    }
}

// ---- Completion ----

engine::Coroutine QuillmarkBase::CompleteEmail(std::string emailId, std::string data, bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncCompleteEmail(std::move(emailId), std::move(data))), showWait);
}

// Works in two stages: the mail is hidden and saved at once and onCompleteEmailOver is called,
// then the backend is told and onCompleteEmailResult carries its answer. A failed request is not
// rolled back, as the mail waits in Trash for the next query to repeat it.
engine::Coroutine QuillmarkBase::_asyncCompleteEmail(std::string emailId, std::string data) {
    _log(LogType::Log, "完成邮件，Id:{0} data:{1}", emailId, data);
    // Fetching Trash before the loop also creates its entry if there was none, so the dictionary
    // gains no entry while it is being walked.
    std::vector<Define::EmailData>& trash = GetEmailListByType(EmailType::Trash);
    for (auto& [type, list] : _emailDict) {
        if (type == EmailType::Trash) continue;
        // Walks backwards so that an erase does not shift entries still to be checked. With
        // matches at indexes 1 and 3, index 3 goes first and index 1 keeps its place.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].Id != emailId) continue;
            trash.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            _log(LogType::Log, "删除本地邮件成功");
        }
    }
    // Saved before the first co_await, so if the game closes during the request, the next start
    // already finds the mail in Trash.
    _saveAllEmailData();
    onCompleteEmailOver();

    bool success = false;
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (hasId) {
        auto task = QuillmarkSdk::EmailComplete(UserId(), emailId, data);
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                success = true;
                _log(LogType::Log, "完成邮件成功");
            } else {
                _onHttpErr("QuillmarkSdk.EmailComplete", reply->code);
            }
        }
    }
    onCompleteEmailResult(success);
}

// ---- Server time ----

engine::Coroutine QuillmarkBase::QueryServerTime(bool showWait) {
    return _coroutineExcuteTask(_startTask(_asyncQueryServerTime()), showWait);
}

engine::Coroutine QuillmarkBase::_asyncQueryServerTime() {
    _log(LogType::Log, "查询服务器时间");
    auto task = QuillmarkSdk::QueryServerTime();
    co_await engine::WaitFor(task);
    const auto& reply = task->Record();
    if (!reply) co_return;
    if (reply->code != Quillmark::Constants::code_200) {
        // The clock of an earlier accepted reply stays: a failed query never looks like a time.
        _onHttpErr("QuillmarkSdk.QueryServerTime", reply->code);
        co_return;
    }
    // This value and the startup reading below form a pair: GetServerTime adds the time elapsed
    // since that reading, so one must not be changed without the other.
    _serverTime = ServerTimeToDateTime(reply->curServerTime);
    _timeSinceStartupWhenGetServerTime = engine::Time::RealtimeSinceStartup();
    _log(LogType::Log, "查询服务器时间成功, serverTime:{0}", *_serverTime);
}

// Gives nullopt until a server time query has been accepted. After that it needs no request: if
// the reply was stored at startup second 100 and it is now second 130, the result is the stored
// time plus 30 seconds. The device's calendar clock plays no part.
std::optional<engine::DateTime> QuillmarkBase::GetServerTime() const {
    if (!_serverTime) return std::nullopt;
    return _serverTime->AddSeconds(engine::Time::RealtimeSinceStartup() - _timeSinceStartupWhenGetServerTime);
}

engine::Coroutine QuillmarkBase::ValidateTime(bool showWait, std::function<void(bool)> callback) {
    return _coroutineExcuteTask(_startTask(_asyncValidTime(std::move(callback))), showWait);
}

// With the check switched off, the result is true and no request is sent. With it on, a missing or
// refused reply leaves the result false. The time fetched here is only compared and is not stored
// for GetServerTime.
engine::Coroutine QuillmarkBase::_asyncValidTime(std::function<void(bool)> callback) {
    bool valid = false;
    if (!enableTimeValid()) {
        valid = true;
    } else {
        auto task = QuillmarkSdk::QueryServerTime();
        co_await engine::WaitFor(task);
        if (const auto& reply = task->Record()) {
            if (reply->code == Quillmark::Constants::code_200) {
                const engine::DateTime server = ServerTimeToDateTime(reply->curServerTime);
                const engine::DateTime local = getUtcNow();
                const double allow = QuillmarkConfig::ValidTimeAllow;
                // The window includes its lower end and excludes its upper one. With an allowance
                // of 60 seconds, a local clock exactly 60 seconds behind passes and one exactly 60
                // seconds ahead does not.
                valid = local >= server.AddSeconds(-allow) && local < server.AddSeconds(allow);
                _log(LogType::Log, "验证时间，服务器:{0} 本地:{1} 成功:{2}", server, local, valid);
            } else {
                _onHttpErr("QuillmarkSdk.QueryServerTime", reply->code);
            }
        }
    }
    // Reached on every path, so a caller that gave a callback gets exactly one answer once the
    // coroutine runs to its end.
    if (callback) callback(valid);
}

}  // namespace game
