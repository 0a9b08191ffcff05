/*
 * Checks the wire contract of the backend's actions. A table gives for each request a sound body,
 * the code to expect and the shape of the reply's payload. The main test builds a new database and
 * world per row, sends broken forms of the body, compares the backend's checksum, and only then
 * sends the sound body, which may change the data. The other tests cover unknown actions and ids,
 * a huge list count and players acting on what belongs to others, and they too require an
 * unchanged checksum.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/server/World.h"

namespace {

using namespace servertest;

struct Row {
    const char* Action;
    std::function<std::vector<V>(const World&)> Body;
    std::int32_t Code;
    // The payload's shape in the notation of Layout::Matches: letters are single values in order,
    // brackets an array, a star a list of what follows it, and a percent sign a map with the kinds
    // of its key and value. So "i%i*[ssss]i" is an integer, a map from integers to lists of
    // four-string rows, and one more integer.
    const char* Layout;
};

// An action may have more than one row: queryTopInfo gives rows of four strings for categories 1
// and 2, but rows ending in three integers for 4 and 5. A code other than 200 does not always mean
// an empty reply: the two rows with 100 still carry data, while those with 2009 carry "n". Rows
// that create or join a team act as D, who has none.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"v1/userRegister", [](auto&) { return std::vector<V>{S("DE"), I(2), I(1), S("1.0"), S("A"), S(""), S("")}; }, 200, "[ss]"},
        {"v1/userUidLogin", [](auto&) { return std::vector<V>{S("DE"), I(2), I(1), S("1.0"), S("dev-x"), S("A"), S(""), S(""), S("deviceId")}; }, 200, "[ss]"},
        {"v2/userLogin", [](auto& w) { return std::vector<V>{S(w.A), S("1.0"), I(2)}; }, 200, "[ss]"},
        {"v2/userSaveData", [](auto& w) { return std::vector<V>{S(w.A), S(R"({"userData":{"Coin":5}})"), I(2)}; }, 200, "n"},
        {"v1/userOverrideData", [](auto& w) { return std::vector<V>{S(w.A), S(R"({"userData":{"Coin":5}})"), I(2)}; }, 100, "[ss]"},
        {"v2/queryUserData", [](auto& w) { return std::vector<V>{S(w.A), I(2)}; }, 200, "[ss]"},
        {"v1/userBind", [](auto& w) { return std::vector<V>{S(w.A), S("facebook"), S("fb-1"), S("1.0"), I(2), I(1)}; }, 100, "[ss]"},
        {"v2/deleteUser", [](auto& w) { return std::vector<V>{S(w.C), I(2)}; }, 200, "n"},
        {"v7/launch", [](auto& w) { return std::vector<V>{S(w.A), S("en"), I(2), I(1), A({I(1)}), A({}), A({})}; }, 200, "%ii"},
        {"v1/readUserEmail", [](auto& w) { return std::vector<V>{S(w.A), S(w.Mail)}; }, 200, "n"},
        {"v1/completeUserEmail", [](auto& w) { return std::vector<V>{S(w.A), S(w.Mail), S("{}")}; }, 200, "n"},
        {"v1/multiCompleteUserEmail", [](auto& w) { return std::vector<V>{S(w.A), A({S(w.Mail)}), S("{}")}; }, 200, "n"},
        {"v2/queryUserEmail", [](auto& w) { return std::vector<V>{S(w.A), S("en")}; }, 200, "*[sisii]"},
        {"v1/queryServerTime", [](auto&) { return std::vector<V>{}; }, 200, "i"},
        {"v4/queryTopInfo", [](auto& w) { return std::vector<V>{S(w.A), I(2), A({I(1), I(2)})}; }, 200, "i%i*[ssss]i"},
        {"v4/queryTopInfo", [](auto& w) { return std::vector<V>{S(w.A), I(2), A({I(4), I(5)})}; }, 200, "i%i*[sssiii]i"},
        {"v1/queryCycleTopInfo", [](auto& w) { return std::vector<V>{S(w.A), I(1)}; }, 200, "[ii*[s*sis]*[iii*s]]"},
        {"v1/queryFameInfo", [](auto&) { return std::vector<V>{I(2)}; }, 200, "%i*%ss"},
        {"v3/joinGroup", [](auto& w) { return std::vector<V>{I(2), S(w.B), L(1000), L(2000), S("{}"), I(1), I(0)}; }, 200, "s%ssi"},
        {"v3/queryGroup", [](auto& w) { return std::vector<V>{I(2), S(w.Group), I(1)}; }, 200, "s%ssi"},
        {"v2/saveDataToGroup", [](auto& w) { return std::vector<V>{I(2), S(w.A), S(w.Group), S(R"({"x":1})"), I(1)}; }, 200, "n"},
        {"v1/createTeam", [](auto& w) { return std::vector<V>{S(w.D), S("logo"), S("Dragons"), S("d"), I(1), I(0), S("")}; }, 200, "ssssiiiisi%ss"},
        {"v1/editTeam", [](auto& w) { return std::vector<V>{S(w.A), S("logo2"), S("d2"), I(1), I(5)}; }, 200, "n"},
        {"v2/joinTeam", [](auto& w) { return std::vector<V>{S(w.D), S(w.T)}; }, 200, "ssssiiiisi%ss"},
        {"v1/leaveTeam", [](auto& w) { return std::vector<V>{S(w.B)}; }, 200, "n"},
        {"v1/kickTeamMember", [](auto& w) { return std::vector<V>{S(w.A), S(w.Md5(w.B))}; }, 200, "n"},
        {"v2/queryTeam", [](auto& w) { return std::vector<V>{S(w.D)}; }, 200, "*[sssii]"},
        {"v3/queryTeamInfo", [](auto& w) { return std::vector<V>{I(2), S(w.T)}; }, 200, "ssssiiiisi%ss*s"},
        {"v2/searchTeam", [](auto&) { return std::vector<V>{I(2), S("tig")}; }, 200, "*[sssii]"},
        {"v3/queryTeamMsg", [](auto& w) { return std::vector<V>{S(w.A), S("")}; }, 200, "isb*[sisssi]"},
        {"v2/chatInTeam", [](auto& w) { return std::vector<V>{S(w.A), S("hi"), S("{}")}; }, 200, "is*[sisssi]"},
        {"v3/applyHelpInTeam", [](auto& w) { return std::vector<V>{S(w.A), I(3), S("{}")}; }, 200, "is*[sisssi]"},
        {"v1/givingLifeInTeam", [](auto& w) { return std::vector<V>{S(w.A), S(w.Help)}; }, 200, "n"},
        {"v1/addTeamAdmin", [](auto& w) { return std::vector<V>{S(w.A), S(w.Md5(w.B))}; }, 200, "*s"},
        {"v1/removeTeamAdmin", [](auto& w) { return std::vector<V>{S(w.A), S(w.Md5(w.B))}; }, 200, "*s"},
        {"v1/sendTeamWelfareMsg", [](auto& w) { return std::vector<V>{S(w.A), S("s1"), S("{}")}; }, 200, "is*[sisssi]"},
        {"v1/receiveWelfareTeamMsg", [](auto& w) { return std::vector<V>{S(w.A), S(w.Welfare)}; }, 200, "is*[sisssi]"},
        {"v1/queryTeamBattleInfo", [](auto& w) { return std::vector<V>{S(w.A)}; }, 200, "sii*s*[sbs]"},
        {"v1/queryHistoryTeamBattleInfo", [](auto& w) { return std::vector<V>{S(w.Battle), S(w.A)}; }, 200, "sii*s*[sbs]"},
        {"v1/queryTeamTreasureInfo", [](auto& w) { return std::vector<V>{S(w.A)}; }, 200, "*[sbs]siiii"},
        {"v1/queryHistoryTeamTreasureInfo", [](auto& w) { return std::vector<V>{S(w.Treasure), S(w.A)}; }, 200, "*[sbs]siiii"},
        {"v1/completeTeamTreasure", [](auto& w) { return std::vector<V>{S(w.A), S(w.Treasure)}; }, 200, "n"},
        {"v1/queryUserTeamData", [](auto& w) { return std::vector<V>{S(w.A)}; }, 200, "[bbbbb]"},
        {"v3/queryGroupByCode", [](auto& w) { return std::vector<V>{I(2), S(w.A), L(1), L(2), I(1), I(0)}; }, 2009, "n"},
        {"v1/joinSeniorGroup", [](auto& w) { return std::vector<V>{I(2), S(w.A), S("{}"), I(1)}; }, 2009, "n"},
        {"v1/querySeniorGroup", [](auto& w) { return std::vector<V>{I(2), S(w.A), S("g"), I(1)}; }, 2009, "n"},
        {"v1/saveDataSeniorGroup", [](auto& w) { return std::vector<V>{I(2), S(w.A), S("g"), S("{}"), I(1)}; }, 2009, "n"},
        {"v1/completeAwardSeniorGroup", [](auto& w) { return std::vector<V>{I(2), S(w.A), S("g"), I(1)}; }, 2009, "n"},
        {"v1/queryVersionUpdateInfo", [](auto& w) { return std::vector<V>{I(2), I(1), S("1.0"), S(w.A), S("en")}; }, 2009, "n"},
        {"v1/queryConfigInfo", [](auto& w) { return std::vector<V>{I(2), I(1), S("1.0"), S(w.A), S("en"), A({A({I(1), S("m")})})}; }, 2009, "n"},
        {"v1/weChatQuerySession", [](auto&) { return std::vector<V>{S("code")}; }, 2009, "n"},
        {"v1/createTransaction", [](auto& w) { return std::vector<V>{S(w.A), S("p1"), I(1)}; }, 2009, "n"},
        {"v1/queryTransaction", [](auto& w) { return std::vector<V>{S(w.A), S("t1")}; }, 2009, "n"},
        {"v1/queryMultiTransaction", [](auto& w) { return std::vector<V>{S(w.A), A({S("t1")})}; }, 2009, "n"},
    };
    return rows;
}

// The body with one value of another kind in place of its last one.
std::string WrongKind(std::vector<V> values) {
    // A body without values, as queryServerTime has, offers no last one to change, so a lone
    // integer becomes the whole body.
    if (values.empty()) return Encode({I(7)}, false);
    V& last = values.back();
    // A string turns into an integer, and anything else, lists included, into a string, so the
    // kind differs whatever the row ends with.
    last = last.Kind == 's' ? I(7) : S("x");
    return Encode(values);
}

// Spoils the first string among the top-level values and leaves the others as they were. The list
// is taken by value, so the caller's copy stays sound.
std::string BadUtf8(std::vector<V> values) {
    for (V& v : values)
        if (v.Kind == 's') {
            // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
            v.S = "ok\xff\xfe";
            return Encode(values);
        }
    // Reached when no top-level value is a string, as with queryFameInfo. A bad string then goes
    // in front: 0xC3 opens a two-byte sequence that 0x28 cannot complete.
    return Encode({S("Marrow\xc3\x28")}, false) + Encode(values, false);
}

class ProtocolTest : public ::testing::Test {
protected:
    testkit::TempDir dir_;
};

TEST_F(ProtocolTest, EveryActionAnswersItsLayoutAndRefusesBrokenBodiesWithoutChange) {
    int index = 0;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.Action);
        // A database file of its own for each row keeps what one request does, such as deleting
        // player C, from reaching the next.
        Harness h(dir_ / ("case" + std::to_string(index++) + ".db"));
        World world = BuildWorld(h);
        std::vector<V> values = row.Body(world);
        std::string sound = Encode(values);

        // Taken after BuildWorld, which writes data itself, so that only the broken requests could
        // make the sums differ.
        std::string before = h.Backend().Checksum();
        // The last body is 70000 bytes of text behind a complete request, so it also has a value
        // left over. That it must answer kTooLarge and not kMalformed means the size is judged
        // ahead of the content.
        const std::pair<const char*, std::pair<std::string, std::int32_t>> broken[] = {
            {"truncated", {sound.substr(0, sound.size() - 1), server::kMalformed}},
            {"wrong kind", {WrongKind(values), server::kMalformed}},
            {"left over", {sound + Encode({I(1)}, false), server::kMalformed}},
            {"bad UTF-8", {BadUtf8(values), server::kBadValue}},
            {"over 64 KiB", {sound + Encode({S(std::string(70000, 'x'))}, false), server::kTooLarge}},
        };
        for (const auto& [name, body] : broken) {
            SCOPED_TRACE(name);
            Reply reply = h.PostRaw(row.Action, body.first);
            // A refusal is not an HTTP error here: the status stays 200 and the reason is the code
            // inside the reply.
            EXPECT_EQ(reply.Status, 200);
            EXPECT_EQ(reply.Code, body.second);
            EXPECT_TRUE(Layout::Matches(reply.Payload, "n"));
        }
        EXPECT_EQ(h.Backend().Checksum(), before);

        Reply reply = h.PostRaw(row.Action, sound);
        EXPECT_EQ(reply.Code, row.Code);
        std::string why;
        EXPECT_TRUE(Layout::Matches(reply.Payload, row.Layout, &why)) << why;
    }
}

TEST_F(ProtocolTest, UnknownActionsVersionsAndHugeCountsAreRefused) {
    Harness h(dir_ / "backend.db");
    World world = BuildWorld(h);
    std::string before = h.Backend().Checksum();
    // The body is one that v2/userLogin accepts, so only the action can be at fault: a version
    // that does not exist, a version the action does not have, an unknown name, or a path that
    // goes on too long.
    for (const char* action : {"v9/userLogin", "v1/userLogin", "v2/noSuchAction", "v2/userLogin/extra"}) {
        Reply reply = h.Post(action, {S(world.A), S("1.0"), I(2)});
        EXPECT_EQ(reply.Code, server::kUnknownAction) << action;
    }
    // A list that claims 2^32-1 entries is refused before anything is allocated for it.
    std::string huge = Encode({S(world.A), I(2)}) + std::string("\xdd\xff\xff\xff\xff\xd2\x00\x00\x00\x01", 10);
    // In MessagePack 0xDD opens an array with a 32-bit count. One integer follows it, so the count
    // cannot be met. The explicit length of 10 keeps the zero bytes that would otherwise end the
    // literal.
    EXPECT_EQ(h.PostRaw("v4/queryTopInfo", huge).Code, server::kMalformed);
    EXPECT_EQ(h.PostRaw("v2/userLogin", "").Code, server::kMalformed);
    EXPECT_EQ(h.Post("v2/userLogin", {S("no-such-user"), S("1.0"), I(2)}).Code, server::kUnknownId);
    EXPECT_EQ(h.Backend().Checksum(), before);

    auto res = h.client->Get("/quillmarkServer/v2/userLogin");
    ASSERT_TRUE(res);
    // The action exists for POST, yet a GET gets a plain HTTP 404, unlike the refusals above,
    // which carry a code.
    EXPECT_EQ(res->status, 404);
}

TEST_F(ProtocolTest, ActingOnAnotherPlayersDataIsNotAllowed) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    struct Case {
        const char* Name;
        const char* Action;
        std::vector<V> Body;
    };
    // The bodies are well formed and the ids in them exist, so kNotAllowed can only come from who
    // is asking: B is a plain member of A's team, and C is in another team and outside the group.
    const Case cases[] = {
        {"complete another's mail", "v1/completeUserEmail", {S(w.B), S(w.Mail), S("{}")}},
        {"read another's mail", "v1/readUserEmail", {S(w.B), S(w.Mail)}},
        {"save into a group not joined", "v2/saveDataToGroup", {I(2), S(w.C), S(w.Group), S("{}"), I(1)}},
        {"kick as a plain member", "v1/kickTeamMember", {S(w.B), S(w.Md5(w.A))}},
        {"edit as a plain member", "v1/editTeam", {S(w.B), S("x"), S("x"), I(2), I(0)}},
        {"appoint an admin as a plain member", "v1/addTeamAdmin", {S(w.B), S(w.Md5(w.A))}},
        {"claim another team's welfare", "v1/receiveWelfareTeamMsg", {S(w.C), S(w.Welfare)}},
        {"help in another team", "v1/givingLifeInTeam", {S(w.C), S(w.Help)}},
        {"claim another team's treasure", "v1/completeTeamTreasure", {S(w.C), S(w.Treasure)}},
        {"read another team's treasure", "v1/queryHistoryTeamTreasureInfo", {S(w.Treasure), S(w.C)}},
    };
    // No case may change anything, so one world and one checksum serve the whole table.
    std::string before = h.Backend().Checksum();
    for (const Case& c : cases) EXPECT_EQ(h.Post(c.Action, c.Body).Code, server::kNotAllowed) << c.Name;
    EXPECT_EQ(h.Backend().Checksum(), before);
}

}  // namespace
