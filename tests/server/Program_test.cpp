#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "engine/crypto/Md5.h"
#include "tests/server/ServerTestKit.h"

extern char** environ;

namespace {

using namespace servertest;

// trayfall-server started as its own process, on a port it picks and prints.
class Program {
public:
    explicit Program(const std::filesystem::path& db) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string dbText = db.string();
        const char* argv[] = {TRAYFALL_SERVER_PROGRAM, "--port", "0", "--db", dbText.c_str(), nullptr};
        if (posix_spawn(&pid_, TRAYFALL_SERVER_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c;
        while (pid_ && line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) line += c;
        close(out[0]);
        std::smatch match;
        if (std::regex_search(line, match, std::regex(R"(\(port (\d+)\))"))) port_ = std::stoi(match[1]);
    }
    ~Program() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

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
    ASSERT_EQ(r.ReadArrayHeader(), 2u);
    r.ReadArrayHeader();
    EXPECT_EQ(r.ReadString(), engine::Md5Hex(second));
}

}  // namespace
