/*
 * Reads the group replies, building the larger bodies in local values and moving them into the
 * record once the reader is still in order at the end. An optional part or award map is thus
 * either complete or left unfilled. The text-pair helper serves both real maps and arrays of
 * pairs, so both follow the same rule about missing texts.
 */
#include "game/backend/sdk/response/GroupResponses.h"

namespace Quillmark::response {

namespace {

// A key text and a value text into the map. Anything but two texts fails the reply.
void ReadTextPair(config::SdkReader& r, entry::TextMap& map) {
    Text key = r.ReadText();
    Text value = r.ReadText();
    // Tested before the texts so that a read that has already failed returns without raising a
    // second failure here.
    if (!r.Ok()) return;
    if (!key || !value) return r.Fail("a map pair that is not two texts");
    map.Put(std::move(*key), std::move(*value));
}

// {n, key text, value text ...}
void ReadTextMap(config::SdkReader& r, entry::TextMap& map) {
    std::uint32_t count = r.ReadMapHeader();
    for (std::uint32_t i = 0; i < count && r.Ok(); ++i) ReadTextPair(r, map);
}

entry::SeniorGroupAwardInfo ReadAward(config::SdkReader& r) {
    entry::SeniorGroupAwardInfo award;
    r.ReadArrayHeader();
    award.index = r.ReadInt32();
    award.awardItemId = r.ReadText();
    return award;
}

}  // namespace

void Res_GroupInfo::Deserialize(config::SdkReader& r) {
    r.Begin("Res_GroupInfo");
    if (!r.ReadHead(code)) return;
    groupId = r.ReadText();
    entry::TextMap members;
    ReadTextMap(r, members);
    level = r.ReadInt32();
    // The level is read before this test, so a failure there also keeps the members out. groupId
    // and level are written directly and may be set even when the dictionary is absent.
    if (r.Ok()) memberInfoDict = std::move(members);
}

void Res_GroupSaveData::Deserialize(config::SdkReader& r) {
    r.Begin("Res_GroupSaveData");
    r.ReadCode(code);
}

void Res_SeniorGroup::Deserialize(config::SdkReader& r) {
    r.Begin("Res_SeniorGroup");
    if (!r.ReadHead(code)) return;
    entry::SeniorGroup group;
    entry::SeniorGroupTop top;
    // Two headers in a row because the group is an array nested inside the body array; dropping
    // one would shift every later read.
    r.ReadArrayHeader();  // the body
    r.ReadArrayHeader();  // the group
    group.id = r.ReadText();
    group.code = r.ReadText();
    group.category = r.ReadInt32();
    group.level = r.ReadInt32();
    group.maxMemberCount = r.ReadInt32();
    group.validTimeInSecond = r.ReadInt32();
    group.calculateTimeInSecond = r.ReadInt32();
    ReadTextMap(r, group.memberInfoDict);
    ReadTextMap(r, group.completedMemberInfoDict);
    ReadTextMap(r, group.groupAwardDict);
    r.ReadArrayHeader();  // the ranking part
    ReadTextMap(r, top.topAwardDict);
    std::uint32_t entries = r.ReadArrayHeader();
    for (std::uint32_t i = 0; i < entries && r.Ok(); ++i) {
        // Here each member is an array of two texts, not a map pair, so its header is consumed
        // before the shared pair reader runs.
        r.ReadArrayHeader();
        ReadTextPair(r, top.memberInfoDict);
    }
    top.userTopIndex = r.ReadInt32();
    // Both parts are stored or neither is: a failure in the ranking part also discards a group
    // that was read completely.
    if (!r.Ok()) return;
    seniorGroup = std::move(group);
    seniorGroupTop = std::move(top);
}

void Res_SeniorGroupAward::Deserialize(config::SdkReader& r) {
    r.Begin("Res_SeniorGroupAward");
    // Cleared before the head is read, so a record used again does not keep old awards when the
    // new reply stops early.
    awardInfoDict.clear();
    if (!r.ReadHead(code)) return;
    // The wire carries no names for the awards; position alone decides, group first and top
    // second, so these two reads must keep their order.
    auto group = ReadAward(r);
    auto top = ReadAward(r);
    if (!r.Ok()) return;
    awardInfoDict["group"] = std::move(group);
    awardInfoDict["top"] = std::move(top);
}

}  // namespace Quillmark::response
