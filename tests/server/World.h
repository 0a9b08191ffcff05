// A small populated backend: three players, two teams, a mail, a group, a help request and a
// welfare offer, built over the wire on a Sunday and then moved on to Wednesday noon.
#pragma once

#include "engine/crypto/Md5.h"
#include "tests/server/ServerTestKit.h"

namespace servertest {

struct World {
    std::string A, B, C, D;  // A leads team T with B; C leads team U; D is in no team
    std::string T, U, Mail, Group, Help, Welfare, Battle, Treasure;
    std::string Md5(const std::string& id) const { return engine::Md5Hex(id); }
};

// The id of the last message of a category in the player's team feed.
inline std::string MessageId(Harness& h, const std::string& userId, std::int32_t category) {
    Values v(h.Post("v3/queryTeamMsg", {S(userId), S("")}));
    v.Int();
    v.Str();
    v.Bool();
    std::string found;
    for (std::uint32_t i = 0, n = v.Array(); i < n; ++i) {
        v.Array();
        std::string id = v.Str();
        std::int64_t c = v.Int();
        v.Str();
        v.Str();
        v.Str();
        v.Int();
        if (c == category) found = id;
    }
    return found;
}

inline World BuildWorld(Harness& h) {
    constexpr std::int64_t sundayNoon = Harness::kWednesdayNoon - 3 * 86400000ll;
    h.Backend().SetNow(sundayNoon);
    World w;
    w.A = h.Login("dev-a", "DE");
    w.B = h.Login("dev-b", "DE");
    w.C = h.Login("dev-c", "FR");
    w.D = h.Login("dev-d", "DE");
    h.Save(w.A, {{"Name", "Ann"}, {"CurLevel", 30}});
    h.Save(w.B, {{"Name", "Bob"}, {"CurLevel", 20}});
    h.Save(w.C, {{"Name", "Cid"}, {"CurLevel", 10}});
    auto create = [&](const std::string& user, const std::string& name) {
        Reply r = h.Post("v1/createTeam", {S(user), S("logo"), S(name), S("about"), I(1), I(0), S("")});
        return Values(r).Str();
    };
    w.T = create(w.A, "Tigers");
    w.U = create(w.C, "Unicorns");
    h.Post("v2/joinTeam", {S(w.B), S(w.T)});
    w.Mail = h.Backend().AddMail(w.A, 1, R"({"text":"hello"})");
    w.Group = Values(h.Post("v3/joinGroup", {I(2), S(w.A), L(1000), L(2000), S("{}"), I(1), I(0)})).Str();
    h.Backend().AddStrategy({"s1", 0, 0, 0, 0, {R"({"_id":"w1"})"}});
    h.Post("v3/applyHelpInTeam", {S(w.B), I(2), S("{}")});
    w.Help = MessageId(h, w.A, 4);

    h.Backend().SetNow(Harness::kWednesdayNoon);
    h.Post("v1/sendTeamWelfareMsg", {S(w.B), S("s1"), S(R"({"WelfareId":"w1"})")});
    w.Welfare = MessageId(h, w.A, 8);
    w.Battle = Values(h.Post("v1/queryTeamBattleInfo", {S(w.A)})).Str();
    Values treasure(h.Post("v1/queryTeamTreasureInfo", {S(w.A)}));
    treasure.Skip();
    w.Treasure = treasure.Str();
    return w;
}

}  // namespace servertest
