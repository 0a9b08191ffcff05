/*
 * Starts the server program on a database file and talks to it over HTTP as two players. A session
 * logs in, saves a name and a level and returns the id from the login reply; a last query with the
 * first player's id must then show both on one board. Bodies are MessagePack passed through
 * Scramble, and replies go through the same call before they are read.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Md5.h"
#include "tests/server/ServerTestKit.h"

namespace {

using namespace servertest;

TEST(ProgramTest, ServesTwoClientsSharingOneBoard) {
    testkit::TempDir dir;
    Program program(dir / "shared.db");
    ASSERT_GT(program.Port(), 0);

    auto session = [&](const std::string& uid, const std::string& name, int level) {
        httplib::Client client("127.0.0.1", program.Port());
        auto post = [&](const char* action, const std::vector<V>& body) {
            auto res = client.Post((std::string("/quillmarkServer/") + action).c_str(), Scramble(Encode(body)),
                                   "application/x-msgpack");
            EXPECT_TRUE(res);
            return res ? Scramble(res->body) : std::string();
        };
        std::string reply = post("v1/userUidLogin", {S("DE"), I(2), I(1), S("1"), S(uid), S(""), S(""), S(""), S("deviceId")});
        engine::MsgPackReader login(reply);
        login.ReadArrayHeader();
        EXPECT_EQ(login.ReadInt<int>(), 200);
        login.ReadArrayHeader();
        std::string id = login.ReadString();
        engine::Json save = {{"userData", {{"Name", name}, {"CurLevel", level}}}};
        post("v2/userSaveData", {S(id), S(engine::JsonDump(save)), I(2)});
        return id;
    };
    std::string first = session("machine-1", "One", 3);
    std::string second = session("machine-2", "Two", 9);
    EXPECT_NE(first, second);

    httplib::Client client("127.0.0.1", program.Port());
    auto res = client.Post("/quillmarkServer/v4/queryTopInfo", Scramble(Encode({S(first), I(2), A({I(1)})})),
                           "application/x-msgpack");
    ASSERT_TRUE(res);
    std::string bytes = Scramble(res->body);
    engine::MsgPackReader r(bytes);
    r.ReadArrayHeader();
    EXPECT_EQ(r.ReadInt<int>(), 200);
    r.ReadInt<int>();
    r.ReadMapHeader();
    r.ReadInt<int>();
    // Two rows are expected, the higher level first: the second player saved level 9 against 3, so
    // the top row opens with the MD5 of the second id, not the id itself.
    ASSERT_EQ(r.ReadArrayHeader(), 2u);
    r.ReadArrayHeader();
    EXPECT_EQ(r.ReadString(), engine::Md5Hex(second));
}

}  // namespace
