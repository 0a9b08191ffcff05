// Response records of the account, launch and save actions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/AccountEntries.h"
#include "game/backend/sdk/response/EntryReaders.h"

namespace Quillmark::response {

// code, then the user record only for the record's success code.
struct UserInfoResponse : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<entry::ServerUserInfo> serverUserInfo;

protected:
    void Read(config::SdkReader& reader, std::string_view className, std::int32_t successCode);
};

struct Res_UserRegister : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserRegister", 200); }
};
struct Res_UserUidLogin : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserUidLogin", 200); }
};
struct Res_UserLogin : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserLogin", 200); }
};
struct Res_QueryUserData : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_QueryUserData", 200); }
};
// The save, override and bind replies carry the user only with the code 100.
struct Res_UserSaveData : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserSaveData", 100); }
};
struct Res_UserOverrideData : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserOverrideData", 100); }
};
struct Res_UserUidBind : UserInfoResponse {
    void Deserialize(config::SdkReader& reader) override { Read(reader, "Res_UserUidBind", 100); }
};

struct Res_UserDelete : config::ICustomDeserialize {
    std::int32_t code = 0;
    void Deserialize(config::SdkReader& reader) override;
};

// On 200 a map of sections by key: 1 server time, 2 leaderboards, 3 mailbox, 4 strategies, 5 user,
// 6 team, 7 configuration values, 8 senior groups; an unknown key's value is skipped whole. A
// section read twice replaces what the first set, except that a list section counting 0 keeps
// the earlier list. Lists the reply does not fill stay absent.
struct Res_Launch : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::int64_t serverTime = 0;
    std::optional<std::vector<entry::UserEmail>> userEmailsList;
    std::optional<PlayerBoards> topInfoDictionary;
    std::optional<TeamBoards> teamTopInfoDictionary;
    std::optional<std::vector<entry::UserStrategy>> userStrategyList;
    std::int32_t refreshSecond = 0;
    std::optional<entry::ServerUserInfo> serverUserInfo;
    Text userTeamId;
    std::optional<std::vector<entry::ConfigInfo>> configInfoList;
    std::optional<std::vector<entry::SeniorGroupInfo>> seniorGroupInfoList;

    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
