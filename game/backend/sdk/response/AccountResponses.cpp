/*
 * Turns the replies to account, save and launch actions into records by reading the wire values
 * strictly in order. Each reader names its record to the reader object first, then takes the code,
 * and goes on to a body only where the head allows it. The launch reply differs from the others in
 * being keyed by section, so its parts may come in any order.
 */
#include "game/backend/sdk/response/AccountResponses.h"

namespace Quillmark::response {

// The accepted code is a parameter because the actions differ: with 200 a login reply goes on to
// the user, while a save reply, which passes 100, stops at the head and leaves serverUserInfo
// untouched.
void UserInfoResponse::Read(config::SdkReader& r, std::string_view className, std::int32_t successCode) {
    r.Begin(className);
    if (!r.ReadHead(code, {successCode})) return;
    serverUserInfo = ReadServerUserInfo(r);
}

void Res_UserDelete::Deserialize(config::SdkReader& r) {
    r.Begin("Res_UserDelete");
    r.ReadCode(code);
}

void Res_Launch::Deserialize(config::SdkReader& r) {
    r.Begin("Res_Launch");
    if (!r.ReadHead(code)) return;
    std::uint32_t sections = r.ReadMapHeader();
    // The test of Ok ends the loop at the first failed read, so a broken reply is not walked for
    // the full announced count.
    for (std::uint32_t s = 0; s < sections && r.Ok(); ++s) {
        switch (r.ReadInt32()) {
            case 1: serverTime = r.ReadInt64(); break;
            case 2:
                // Fresh maps are needed because ReadTopBlock only adds or replaces single
                // categories. If one section brings categories 1 and 4 and a later one brings 2,
                // only 2 remains.
                topInfoDictionary.emplace();
                teamTopInfoDictionary.emplace();
                ReadTopBlock(r, refreshSecond, *topInfoDictionary, *teamTopInfoDictionary);
                break;
            case 3: ReadMailbox(r, userEmailsList); break;
            case 4:
                ReadEntries(r, userStrategyList, false, [](config::SdkReader& r) {
                    entry::UserStrategy s;
                    // The header's count is not used; fields are taken by position, so the order
                    // of these reads is the wire order.
                    r.ReadArrayHeader();
                    s.id = r.ReadText();
                    s.cycleIndex = r.ReadInt32();
                    s.remainingTime = r.ReadInt64();
                    s.createTime = r.ReadInt64();
                    s.baseStartTime = r.ReadInt64();
                    s.baseEndTime = r.ReadInt64();
                    s.strategyInfoList = reading::Texts(r);
                    return s;
                });
                break;
            case 5: serverUserInfo = ReadServerUserInfo(r); break;
            case 6:
                // The team id sits inside an array, whose header must be consumed before the text.
                r.ReadArrayHeader();
                userTeamId = r.ReadText();
                break;
            case 7:
                ReadEntries(r, configInfoList, false, entry::ConfigInfo::Read);
                break;
            case 8:
                ReadEntries(r, seniorGroupInfoList, false, [](config::SdkReader& r) {
                    entry::SeniorGroupInfo g;
                    r.ReadArrayHeader();
                    g.category = r.ReadInt32();
                    g.minVersion = r.ReadText();
                    g.code = r.ReadText();
                    g.status = r.ReadInt32();
                    g.validTimeInSecond = r.ReadInt32();
                    g.calculateTimeInSecond = r.ReadInt32();
                    return g;
                });
                break;
            // Without the skip, the next pass would read this section's value as a key.
            default: r.Skip(); break;
        }
    }
}

}  // namespace Quillmark::response
