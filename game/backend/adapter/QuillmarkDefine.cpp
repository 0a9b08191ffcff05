/*
 * Gives the adapter's enums readable names and carries mail records to and from JSON. The name
 * functions share one table lookup, and the two JSON functions must keep the same keys.
 */
#include "game/backend/adapter/QuillmarkDefine.h"

#include <array>
#include <string_view>

namespace game {

namespace {

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
    // The value is the index, so a table must follow its enum's numbering; 2 in a table of two
    // names comes out as "2".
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
    // If the key is missing or holds no object, the optional stays as it was, so mails without
    // such data read without an error.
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
    // A mail without this data gets a default one written under the key, so the key is not left
    // out.
    engine::JsonPut(json, "TeamGiveLifeData", record.TeamGiveLifeData.value_or(QuillmarkDefine::EmailTeamGiveLifeData{}));
}

}  // namespace game
