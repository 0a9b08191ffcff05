/*
 * Reads the leaderboard replies straight into the fields of their records, in wire order. A read
 * that fails midway therefore leaves the parts already stored, and the reader's error state is
 * what tells a whole record from a partial one. The loops check that state on each pass, so a
 * large count in a broken reply does not keep them running.
 */
#include "game/backend/sdk/response/BoardResponses.h"

namespace Quillmark::response {

void Res_TopInfo::Deserialize(config::SdkReader& r) {
    r.Begin("Res_TopInfo");
    if (!r.ReadHead(code)) return;
    ReadTopBlock(r, refreshSecond, topInfoDictionary, teamTopInfoDictionary);
    // The time follows the whole leaderboard block on the wire, so it can be read only after
    // ReadTopBlock has consumed every category.
    curServerTime = r.ReadInt64();
}

void Res_QueryCycleTopInfo::Deserialize(config::SdkReader& r) {
    r.Begin("Res_QueryCycleTopInfo");
    if (!r.ReadHead(code)) return;
    entry::CycleTopInfo& info = cycleTopInfo;
    r.ReadArrayHeader();
    info.category = r.ReadInt32();
    info.endTime = r.ReadInt64();
    std::uint32_t boards = r.ReadArrayHeader();
    for (std::uint32_t b = 0; b < boards && r.Ok(); ++b) {
        r.ReadArrayHeader();
        // The comparison is exact, so "Global" counts as regional.
        bool global = r.ReadText() == Text("global");
        std::vector<Text>& rows = global ? info.globalCycleTopList : info.regionCycleTopList;
        std::vector<Text> more = reading::Texts(r);
        // Rows are appended because several scopes can share the regional board: "eu" with rows A,
        // B and then "us" with row C give A, B, C, while the own entry left at the end is that of
        // "us".
        rows.insert(rows.end(), more.begin(), more.end());
        entry::MyCycleTopInfo own;
        own.index = r.ReadInt32();
        own.data = r.ReadText();
        (global ? info.globalMyCycleTopInfo : info.regionMyCycleTopInfo) = std::move(own);
    }
    std::uint32_t masters = r.ReadArrayHeader();
    for (std::uint32_t m = 0; m < masters && r.Ok(); ++m) {
        entry::CycleTopMasterInfo master;
        r.ReadArrayHeader();
        master.cycleCategory = r.ReadInt32();
        master.cycleYear = r.ReadInt32();
        master.cycleIndex = r.ReadInt32();
        master.masterList = reading::Texts(r);
        info.masterCycleTopList.push_back(std::move(master));
    }
}

void Res_FameInfo::Deserialize(config::SdkReader& r) {
    r.Begin("Res_FameInfo");
    if (!r.ReadHead(code)) return;
    std::uint32_t periods = r.ReadMapHeader();
    for (std::uint32_t p = 0; p < periods && r.Ok(); ++p) {
        entry::FameInfo period;
        period.index = r.ReadInt32();
        std::uint32_t members = r.ReadArrayHeader();
        for (std::uint32_t m = 0; m < members && r.Ok(); ++m) {
            entry::FameMemberInfo member;
            std::uint32_t pairs = r.ReadMapHeader();
            for (std::uint32_t k = 0; k < pairs && r.Ok(); ++k) {
                // Both fields are overwritten on each pass, so a map of two pairs yields one
                // member holding the second pair. An empty map still adds a member, with its
                // fields at their defaults.
                member.md5UserId = r.ReadText();
                member.data = r.ReadText();
            }
            period.fameMemberInfoList.push_back(std::move(member));
        }
        fameInfosList.push_back(std::move(period));
    }
}

}  // namespace Quillmark::response
