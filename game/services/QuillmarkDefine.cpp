/*
 * Supplies the enumeration names and the hand-written JSON forms of records that hold an optional
 * nested record. The EnumName overloads each hand a name table to NameOf. Battle and treasure
 * members share ReadMember and WriteMember, because both types spell the fields alike. Reading
 * overlays the record it is given: a nested value is replaced only when the JSON holds an object
 * for it.
 */
#include "game/services/QuillmarkDefine.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// The value itself is the index, so a table must list its names in numeric order from 0 without
// gaps. A value outside it, such as RankType 9, comes back as the text "9".
template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && value < static_cast<int>(N) ? std::string(names[value]) : std::to_string(value);
}

}  // namespace

std::string EnumName(QuillmarkDefine::LoginType type) {
    static constexpr std::array<std::string_view, 4> names = {"Device", "Facebook", "Apple", "UserId"};
    return NameOf(names, static_cast<int>(type));
}

std::string EnumName(QuillmarkDefine::RankType type) {
    static constexpr std::array<std::string_view, 4> names = {"Global", "Local", "Team", "TeamLocal"};
    return NameOf(names, static_cast<int>(type));
}

std::string EnumName(QuillmarkDefine::CycleRankType type) {
    static constexpr std::array<std::string_view, 2> names = {"Player", "Team"};
    return NameOf(names, static_cast<int>(type));
}

void FromJson(const engine::Json& json, QuillmarkDefine::EmailData& record) {
    record.Id = engine::JsonGet(json, "Id", std::move(record.Id));
    record.Type = engine::JsonGet(json, "Type", record.Type);
    record.Content = engine::JsonGet(json, "Content", std::move(record.Content));
    auto sender = json.find("TeamGiveLifeData");
    if (sender != json.end() && sender->is_object()) {
        QuillmarkDefine::EmailTeamGiveLifeData data;
        engine::JsonRead(*sender, data);
        record.TeamGiveLifeData = std::move(data);
    }
}

void ToJson(engine::Json& json, const QuillmarkDefine::EmailData& record) {
    engine::JsonPut(json, "Id", record.Id);
    engine::JsonPut(json, "Type", record.Type);
    engine::JsonPut(json, "Content", record.Content);
    // The default goes out as an object, so FromJson reads it back as a present value with an
    // empty nickname. After a cache round trip, presence alone does not prove that the mail had a
    // sender.
    engine::JsonPut(json, "TeamGiveLifeData", record.TeamGiveLifeData.value_or(QuillmarkDefine::EmailTeamGiveLifeData{}));
}

namespace {

template <class Member>
void ReadMember(const engine::Json& json, Member& record) {
    record.userIdMd5 = engine::JsonGet(json, "userIdMd5", std::move(record.userIdMd5));
    record.isBan = engine::JsonGet(json, "isBan", record.isBan);
    auto data = json.find("userData");
    if (data != json.end() && data->is_object()) {
        QuillmarkData user;
        engine::JsonRead(*data, user);
        record.userData = std::move(user);
    }
}

template <class Member>
void WriteMember(engine::Json& json, const Member& record) {
    engine::JsonPut(json, "userIdMd5", record.userIdMd5);
    // The key is written either way. A null fails the is_object test in ReadMember, so a member
    // without data still has none when read into a fresh record.
    if (record.userData)
        engine::JsonPut(json, "userData", *record.userData);
    else
        json["userData"] = nullptr;
    engine::JsonPut(json, "isBan", record.isBan);
}

}  // namespace

void FromJson(const engine::Json& json, QuillmarkDefine::TeamBattleMemberData& record) { ReadMember(json, record); }
void ToJson(engine::Json& json, const QuillmarkDefine::TeamBattleMemberData& record) { WriteMember(json, record); }
void FromJson(const engine::Json& json, QuillmarkDefine::TeamTreasureMemberData& record) { ReadMember(json, record); }
void ToJson(engine::Json& json, const QuillmarkDefine::TeamTreasureMemberData& record) { WriteMember(json, record); }

}  // namespace game
