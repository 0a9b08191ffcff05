// The entries that carry teams through the backend client: a team, a team in a list, a team
// message, the settings of a new or edited team, and the members and flags of the team events.
// Plain records, created empty (texts absent, numbers 0, flags false, collections absent); the
// response records fill them from replies and the adapter turns them into the game's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/backend/sdk/config/SdkConfig.h"

namespace Quillmark::entry {

// Text keys in the order first set; setting a key again replaces its value in place, so the map
// counts every key once.
class OrderedTextMap {
public:
    using Pair = std::pair<std::string, Text>;

    void Set(std::string key, Text value) {
        for (auto& pair : pairs_) {
            if (pair.first == key) {
                pair.second = std::move(value);
                return;
            }
        }
        pairs_.emplace_back(std::move(key), std::move(value));
    }
    // Null when the key is not in the map.
    const Text* Find(std::string_view key) const {
        for (const auto& pair : pairs_)
            if (pair.first == key) return &pair.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    std::vector<Pair>::const_iterator begin() const { return pairs_.begin(); }
    std::vector<Pair>::const_iterator end() const { return pairs_.end(); }

private:
    std::vector<Pair> pairs_;
};

// Members and admins are named by the MD5 form of their user id.
struct Team {
    Text id;
    Text logo;
    Text name;
    Text description;
    std::int32_t maxMemberCount = 0;
    std::int32_t minJoinLevel = 0;
    std::int32_t score = 0;
    std::int32_t weekHelps = 0;  // helps of the current week
    Text leaderId;
    std::int32_t status = 0;  // Constants::team_status_open or team_status_close
    std::optional<OrderedTextMap> memberDictionary;  // member -> the member's data (JSON text)
    std::optional<std::vector<Text>> adminList;
};

struct TeamBaseInfo {
    Text id;
    Text logo;
    Text name;
    std::int32_t maxMemberCount = 0;
    std::int32_t curMemberCount = 0;
};

struct TeamMsg {
    Text id;
    std::int32_t category = 0;  // Constants::team_msg_category_*, stored as read
    Text md5SenderId;
    Text senderNickname;
    Text content;  // JSON whose keys depend on the category
    std::int64_t createTime = 0;  // ms since 1970-01-01 UTC
};

// Written field by field into the create and edit requests, never read from a reply.
struct CreateTeamParams {
    Text logo;
    Text name;
    Text description;
    std::int32_t status = 0;
    std::int32_t minJoinLevel = 0;
    Text data;  // travels with the creation; the game sends the empty text
};

struct EditTeamParams {
    Text logo;
    Text description;
    std::int32_t minJoinLevel = 0;
    std::int32_t status = 0;
};

struct TeamBattleMemberInfo {
    Text md5UserId;
    Text userData;  // JSON of the adapter's save record
    bool isBan = false;
};

struct TeamTreasureMemberInfo {
    Text md5UserId;
    Text userData;
    bool isBan = false;
};

struct UserTeamData {
    bool isBattleOpen = false;
    bool isBattleLessMinMember = false;
    bool isBattleBan = false;
    bool isTreasureOpen = false;
    bool isTreasureChangeTeam = false;
};

}  // namespace Quillmark::entry
