// Accounts, saves, the launch request, mail and the clock.
#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/crypto/Md5.h"
#include "server/Backend.h"

namespace server {
namespace {

// Answers the requests about one account: creating it, logging in, saving its record, the launch
// reply and its mail. Handlers take their fields from the body in the order they were sent, so a
// read whose result is dropped still has to keep its place. After the reads come the checks, then
// the database changes and the reply. A save splits in two: plain members go into the account's
// record, while the counters named here are taken out and added through CreditIncrements. The
// player boards pick an account up once a save or an override has set its saved flag.
const char* const kCounters[] = {"BattleCnt", "TeamTreasureCnt", "CRScore"};
constexpr size_t kMaxRecordMembers = 256;
// A whole record of the game is about 1 KB; every board and member row carries it.
constexpr size_t kMaxRecordBytes = 16 * 1024;
// The game's own limit for a name a player types.
constexpr size_t kMaxNameCodePoints = 11;

// Counts the bytes that start a UTF-8 character and skips continuation bytes, which have the form
// 10xxxxxx. "é" is the bytes C3 A9: C3 counts, A9 does not, so the result is 1. It does not check
// that the text is valid UTF-8.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

// What every save and override must leave: a record small enough to hand out in every row, and a
// name as the game lets a player choose it.
void CheckRecord(const engine::Json& record) {
    // A record without a name passes, so a first save may leave it out.
    if (auto name = record.find("Name"); name != record.end()) {
        if (!name->is_string()) throw RequestError(kBadValue, "the name is not a text");
        const std::string& text = name->get_ref<const std::string&>();
        if (CodePoints(text) > kMaxNameCodePoints) throw RequestError(kBadValue, "the name is too long");
        if (!IsPlainText(text)) throw RequestError(kBadValue, "the name holds control or direction characters");
    }
    // Counts top-level members alone; what is nested inside them is held down by the byte limit on
    // the serialized text below.
    if (record.size() > kMaxRecordMembers) throw RequestError(kTooLarge, "the record has too many members");
    if (engine::JsonDump(record).size() > kMaxRecordBytes) throw RequestError(kTooLarge, "the record is too large");
}

// A save's mark beside its "userData": the sending device's own token and its number for this
// save, the same when the save is sent again. Optional; without it counters always add up.
struct SaveMark {
    // Together with the user id these two values identify one save in counter_saves.
    std::string Device;
    std::int64_t Seq = 0;
};
constexpr size_t kMaxDeviceToken = 64;
// Marks kept per account and device, the newest: enough for every resend still in flight.
constexpr std::int64_t kKeptMarks = 256;

// The "userData" object of a save body, and its mark when it carries one.
engine::Json SaveMembers(const std::string& data, std::optional<SaveMark>* mark = nullptr) {
    // Returns a copy of the inner object, since the parsed document ends with this call. A caller
    // that passes no mark has "saveId" ignored, even a malformed one.
    engine::JsonParseResult parsed = engine::JsonParse(data);
    if (!parsed.Ok() || !parsed.Value.is_object()) throw RequestError(kBadValue, "the data is not a JSON object");
    auto it = parsed.Value.find("userData");
    if (it == parsed.Value.end() || !it->is_object()) throw RequestError(kBadValue, "the data has no userData object");
    auto saveId = parsed.Value.find("saveId");
    if (mark && saveId != parsed.Value.end()) {
        // When "saveId" is not an object both iterators become its end, so the test below refuses
        // it before anything is dereferenced.
        auto device = saveId->is_object() ? saveId->find("device") : saveId->end();
        auto seq = saveId->is_object() ? saveId->find("seq") : saveId->end();
        // The end checks must stay ahead of the reads they protect. A number written as 1.0 is
        // refused because it is not an integer, and one above the signed 64-bit range turns
        // negative in the conversion and fails the test for a positive value.
        if (device == saveId->end() || !device->is_string() || device->get_ref<const std::string&>().empty() ||
            device->get_ref<const std::string&>().size() > kMaxDeviceToken || seq == saveId->end() ||
            !seq->is_number_integer() || seq->get<std::int64_t>() <= 0)
            throw RequestError(kBadValue, "the save's mark is not a device token and a positive number");
        *mark = SaveMark{device->get<std::string>(), seq->get<std::int64_t>()};
    }
    return *it;
}

}  // namespace

// Makes a new account on each call; nothing in the request is matched with an existing one. The
// MD5 of the id is stored beside it because the board rows show players by that value and not by
// their id.
void Backend::UserRegister(Body& body, Answer& answer) {
    std::string country = body.Str();
    body.I32();  // platform
    body.I32();  // channel
    body.Str();  // version
    body.Str();  // user category
    body.Str();  // origin
    body.Str();  // campaign
    std::string id = NewId();
    db_.Run("INSERT INTO accounts(user_id, md5, country, created) VALUES(?,?,?,?)", id, engine::Md5Hex(id), country,
            Now());
    WriteUserInfo(answer, RequireAccount(id));
}

// Logs in by an outside uid and creates the account on first sight. The uid counts together with
// its category, so the same uid under two categories leads to two accounts unless UserBind has
// joined them.
void Backend::UserUidLogin(Body& body, Answer& answer) {
    std::string country = body.Str();
    body.I32();
    body.I32();
    body.Str();
    std::string uid = body.Str();
    body.Str();
    body.Str();
    body.Str();
    std::string category = body.Str();
    // Without this test all requests with an empty uid and the same category would share one
    // account.
    if (uid.empty()) throw RequestError(kBadValue, "no uid");
    std::string id;
    if (auto known = db_.Text("SELECT user_id FROM uids WHERE uid = ? AND category = ?", uid, category)) {
        id = *known;
        // The stored country decides which regional boards the account appears on and sees, so it
        // follows the latest login.
        db_.Run("UPDATE accounts SET country = ? WHERE user_id = ?", country, id);
    } else {
        id = NewId();
        db_.Run("INSERT INTO accounts(user_id, md5, country, created) VALUES(?,?,?,?)", id, engine::Md5Hex(id),
                country, Now());
        // This row is what lets the next login with the same uid and category find the account
        // instead of making another.
        db_.Run("INSERT INTO uids(uid, category, user_id) VALUES(?,?,?)", uid, category, id);
    }
    WriteUserInfo(answer, RequireAccount(id));
}

void Backend::UserLogin(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.Str();
    body.I32();
    WriteUserInfo(answer, RequireAccount(userId));
}

// Merges a partial save into the stored record. With {"Name":"A","Level":3} stored, a save of
// {"Level":4,"BattleCnt":2} leaves {"Name":"A","Level":4} and credits 2 battles. The input is
// checked on the local copy in full before the first write, so a refused save changes nothing.
void Backend::UserSaveData(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string data = body.Str();
    body.I32();
    Account account = RequireAccount(userId);
    std::optional<SaveMark> mark;
    engine::Json members = SaveMembers(data, &mark);
    // The slots follow the order of kCounters and are handed to CreditIncrements by position, so
    // reordering that list would credit the wrong counter.
    std::int64_t increments[3] = {0, 0, 0};
    for (auto it = members.begin(); it != members.end(); ++it) {
        // The key is a std::string, so the comparison is by text and not by pointer.
        auto counter = std::find(std::begin(kCounters), std::end(kCounters), it.key());
        if (counter != std::end(kCounters)) {
            // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 do not.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000000)
                throw RequestError(kBadValue, it.key() + " is not a count");
            increments[counter - std::begin(kCounters)] += it->get<std::int64_t>();
            continue;
        }
        // Replaces the whole member, nested objects included. A null is stored as null and does
        // not remove the member.
        account.Record[it.key()] = it.value();
    }
    // Runs on the merged record, because a small save can still push a nearly full record over the
    // limits.
    CheckRecord(account.Record);
    StoreRecord(account);
    // The player boards select on this flag, so an account that has not saved yet stays off them.
    db_.Run("UPDATE accounts SET saved = 1 WHERE user_id = ?", userId);
    // A marked save whose mark was seen already is a resend of one that was applied (its reply
    // was lost): its counters were added then.
    bool resent = false;
    // The insert is the test itself: it adds a row for a new mark and none for a known one. Only
    // the counters need this guard, since setting a member to the same value twice changes
    // nothing, while adding a count twice does.
    if (mark) {
        resent = db_.Run("INSERT OR IGNORE INTO counter_saves(user_id, device, seq) VALUES(?,?,?)", userId, mark->Device,
                         mark->Seq) == 0;
        // Keeps the table small. Save number 300 deletes the marks up to 44 and leaves 45 to 300
        // for this device; other devices of the account keep theirs.
        db_.Run("DELETE FROM counter_saves WHERE user_id = ? AND device = ? AND seq <= ?", userId, mark->Device,
                mark->Seq - kKeptMarks);
    }
    if (!resent) CreditIncrements(account, increments[0], increments[1], increments[2]);
    answer.Top().WriteNil();
}

// Replaces the record instead of merging, so members missing from the request are gone afterwards.
// Counters in the data are dropped, neither stored nor credited, which leaves the counted totals
// out of the sender's reach here.
void Backend::UserOverrideData(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string data = body.Str();
    body.I32();
    Account account = RequireAccount(userId);
    account.Record = SaveMembers(data);
    for (const char* counter : kCounters) account.Record.erase(counter);
    CheckRecord(account.Record);
    StoreRecord(account);
    db_.Run("UPDATE accounts SET saved = 1 WHERE user_id = ?", userId);
    // Starts a new answer with another status, so this has to come before anything is written to
    // it. The reply is built from the account in memory, which already holds the new record.
    answer = Answer(kSaved);
    WriteUserInfo(answer, account);
}

void Backend::QueryUserData(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.I32();
    WriteUserInfo(answer, RequireAccount(userId));
}

// Ties a further uid to an existing account, so that UserUidLogin finds it later. The category
// comes before the uid here, the other way round from that login.
void Backend::UserBind(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string category = body.Str();
    std::string uid = body.Str();
    body.Str();
    body.I32();
    body.I32();
    Account account = RequireAccount(userId);
    if (uid.empty() || category.empty()) throw RequestError(kBadValue, "no uid or category");
    auto bound = db_.Text("SELECT user_id FROM uids WHERE uid = ? AND category = ?", uid, category);
    // A uid already bound to the same user falls through to the normal reply without a second row,
    // so the request can be repeated.
    if (bound && *bound != userId) throw RequestError(kNotAllowed, "the uid belongs to another user");
    if (!bound) db_.Run("INSERT INTO uids(uid, category, user_id) VALUES(?,?,?)", uid, category, userId);
    answer = Answer(kSaved);
    WriteUserInfo(answer, account);
}

void Backend::DeleteUser(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.I32();
    Account account = RequireAccount(userId);
    // The team is left first, while the account and its rows still exist.
    if (auto member = MemberOf(userId)) RemoveMember(*member, false, nullptr);
    // Deleting the group_members rows also frees the player's places in event groups, which
    // JoinGroup fills by counting those rows.
    for (const char* sql : {"DELETE FROM uids WHERE user_id = ?", "DELETE FROM mails WHERE user_id = ?",
                            "DELETE FROM group_members WHERE user_id = ?", "DELETE FROM helps WHERE user_id = ?",
                            "DELETE FROM archives WHERE user_id = ?", "DELETE FROM counter_saves WHERE user_id = ?",
                            "DELETE FROM accounts WHERE user_id = ?"})
        db_.Run(sql, userId);
    // Scores are kept by subject, which is a user id for kind 1 and a team id for kind 2, so this
    // table does not fit the loop above.
    db_.Run("DELETE FROM cycle_scores WHERE kind = 1 AND subject = ?", userId);
    answer.Top().WriteNil();
}

// Answers several sections in one map, in the order the client listed them. Sections and boards
// are checked before the map is begun, so an unknown number is refused without a half-written
// reply.
void Backend::Launch(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.Str();  // language
    body.I32();
    body.I32();
    std::vector<std::int32_t> keys = body.I32List();
    std::vector<std::int32_t> categories;
    // The two further fields are read only when sections were asked for; with an empty list the
    // body is taken to end here.
    if (!keys.empty()) {
        categories = body.I32List();
        body.Pairs();  // digests of the configuration already held: nothing is offered
    }
    Account account = RequireAccount(userId);
    for (std::int32_t key : keys)
        if (key < 1 || key > 8) throw RequestError(kBadValue, "unknown launch section " + std::to_string(key));
    for (std::int32_t category : categories)
        if (category < 1 || category > 5) throw RequestError(kBadValue, "unknown board " + std::to_string(category));

    auto& w = answer.Top();
    // The count covers repeated keys too: a section listed twice is written twice.
    w.WriteMapHeader(static_cast<std::uint32_t>(keys.size()));
    for (std::int32_t key : keys) {
        w.WriteFixedInt32(key);
        switch (key) {
            case 1: w.WriteFixedInt64(Now()); break;
            case 2: WriteTopBlock(w, account, categories); break;
            case 3: WriteMailbox(w, userId); break;
            case 4: {
                struct Strategy {
                    // The rows are filled by position, and Infos, the last column of the query,
                    // comes second here. Reordering these members means reordering the push_back
                    // as well.
                    std::string Id, Infos;
                    std::int64_t Cycle, Created, Start, End;
                };
                std::vector<Strategy> strategies;
                for (Stmt s = db_.Query(
                         "SELECT id, cycle_index, created, base_start, base_end, infos FROM strategies ORDER BY id");
                     s.Step();)
                    strategies.push_back({s.Text(0), s.Text(5), s.Int(1), s.Int(2), s.Int(3), s.Int(4)});
                w.WriteArrayHeader(static_cast<std::uint32_t>(strategies.size()));
                for (const Strategy& st : strategies) {
                    w.WriteArrayHeader(7);
                    w.WriteString(st.Id);
                    w.WriteFixedInt32(static_cast<std::int32_t>(st.Cycle));
                    // Milliseconds left, held at 0 once the end has passed. An end of 0 also gives
                    // 0, so the client tells the two apart by the end written below.
                    w.WriteFixedInt64(st.End > 0 ? std::max<std::int64_t>(0, st.End - Now()) : 0);
                    w.WriteFixedInt64(st.Created);
                    w.WriteFixedInt64(st.Start);
                    w.WriteFixedInt64(st.End);
                    // Unreadable infos give an empty list and entries that are not text are left
                    // out. They are filtered before writing because the array header needs the
                    // final count.
                    engine::JsonParseResult infos = engine::JsonParse(st.Infos);
                    std::vector<std::string> texts;
                    if (infos.Ok() && infos.Value.is_array())
                        for (const auto& info : infos.Value)
                            if (info.is_string()) texts.push_back(info.get<std::string>());
                    w.WriteArrayHeader(static_cast<std::uint32_t>(texts.size()));
                    for (const auto& t : texts) w.WriteString(t);
                }
                break;
            }
            case 5:
                w.WriteArrayHeader(2);
                w.WriteString(account.UserId);
                w.WriteString(SavedData(account));
                break;
            case 6: {
                auto member = MemberOf(userId);
                w.WriteArrayHeader(1);
                // A player without a team gets an empty id, so the array has one element either
                // way.
                w.WriteString(member ? member->TeamId : std::string());
                break;
            }
            // Sections 7 and 8 end up here, as the check above lets no other number through.
            default:  // configuration values and senior groups are not offered: empty sections
                w.WriteArrayHeader(0);
                break;
        }
    }
}

// The mail updates in this class select by mail id alone, so this check has to run before them.
void Backend::RequireOwnMail(const std::string& userId, const std::string& mailId) {
    auto owner = db_.Text("SELECT user_id FROM mails WHERE id = ?", mailId);
    if (!owner) throw RequestError(kUnknownId, "unknown mail");
    if (*owner != userId) throw RequestError(kNotAllowed, "another user's mail");
}

void Backend::ReadUserEmail(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string mailId = body.Str();
    RequireAccount(userId);
    RequireOwnMail(userId, mailId);
    // Moves a mail from 0 to 2 and touches no other status, so reading a completed mail does not
    // bring it back into the mailbox.
    db_.Run("UPDATE mails SET status = 2 WHERE id = ? AND status = 0", mailId);
    answer.Top().WriteNil();
}

void Backend::CompleteUserEmail(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string mailId = body.Str();
    std::string data = body.Str();
    RequireAccount(userId);
    RequireOwnMail(userId, mailId);
    // The first completion wins: repeating the request matches no row, keeps the data stored then
    // and still gets the normal reply.
    db_.Run("UPDATE mails SET status = 1, data = ? WHERE id = ? AND status <> 1", data, mailId);
    answer.Top().WriteNil();
}

void Backend::MultiCompleteUserEmail(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::vector<std::string> ids = body.StrList();
    std::string data = body.Str();
    RequireAccount(userId);
    if (ids.empty()) throw RequestError(kBadValue, "no mail ids");
    // Ownership is checked for each id just before its update. An id listed twice does no harm,
    // because its second update matches no row.
    for (const auto& id : ids) {
        RequireOwnMail(userId, id);
        db_.Run("UPDATE mails SET status = 1, data = ? WHERE id = ? AND status <> 1", data, id);
    }
    answer.Top().WriteNil();
}

void Backend::QueryUserEmail(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.Str();
    RequireAccount(userId);
    WriteMailbox(answer.Top(), userId);
}

// Serves both the mail query and section 3 of the launch reply, so a change of format reaches
// both. Completed mails, status 1, are left out; the rest go oldest first, with the id settling
// equal times.
void Backend::WriteMailbox(engine::MsgPackWriter& w, const std::string& userId) {
    struct Mail {
        std::string Id, Content;
        std::int64_t Category, Status, Created;
    };
    // Rows are collected before writing because the array header needs their number.
    std::vector<Mail> mails;
    for (Stmt s = db_.Query("SELECT id, category, content, status, created FROM mails "
                            "WHERE user_id = ? AND status <> 1 ORDER BY created, id",
                            userId);
         s.Step();)
        mails.push_back({s.Text(0), s.Text(2), s.Int(1), s.Int(3), s.Int(4)});
    w.WriteArrayHeader(static_cast<std::uint32_t>(mails.size()));
    for (const Mail& m : mails) {
        w.WriteArrayHeader(5);
        w.WriteString(m.Id);
        w.WriteFixedInt32(static_cast<std::int32_t>(m.Category));
        w.WriteString(m.Content);
        w.WriteFixedInt32(static_cast<std::int32_t>(m.Status));
        w.WriteFixedInt64(m.Created);
    }
}

void Backend::QueryServerTime(Body&, Answer& answer) { answer.Top().WriteFixedInt64(Now()); }

}  // namespace server
