// Talking to the local backend the way a client does, with bodies written by the engine's
// MessagePack writer (never the client library's records), and a checker of reply layouts.
#pragma once

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/msgpack/MsgPackReader.h"
#include "engine/msgpack/MsgPackWriter.h"
#include "server/LocalServer.h"
#include "tests/testkit/TempDir.h"

extern char** environ;

namespace servertest {

constexpr const char* kProject = "Marrowfield";
constexpr std::uint8_t kScramble = 0x5b;

// One value of a request body: a text, an int32, an int64 (both in their fixed widths, as the
// client writes them) or an array of values.
struct V {
    char Kind = 's';  // 's', 'i', 'l', 'a'
    std::string S;
    std::int64_t N = 0;
    std::vector<V> Items;
};
inline V S(std::string s) { return {'s', std::move(s), 0, {}}; }
inline V I(std::int64_t n) { return {'i', {}, n, {}}; }
inline V L(std::int64_t n) { return {'l', {}, n, {}}; }
inline V A(std::vector<V> items) { return {'a', {}, 0, std::move(items)}; }

inline void Write(engine::MsgPackWriter& w, const V& v) {
    switch (v.Kind) {
        case 's': w.WriteString(v.S); break;
        case 'i': w.WriteFixedInt32(static_cast<std::int32_t>(v.N)); break;
        case 'l': w.WriteFixedInt64(v.N); break;
        case 'a':
            w.WriteArrayHeader(static_cast<std::uint32_t>(v.Items.size()));
            for (const V& item : v.Items) Write(w, item);
            break;
    }
}

// The project id, then the values.
inline std::string Encode(const std::vector<V>& values, bool withProject = true) {
    engine::MsgPackWriter w;
    if (withProject) w.WriteString(kProject);
    for (const V& v : values) Write(w, v);
    auto bytes = w.Take();
    return std::string(bytes.begin(), bytes.end());
}

inline std::string Scramble(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kScramble);
    return bytes;
}

struct Reply {
    int Status = 0;
    std::int32_t Code = 0;
    std::string Payload;  // unscrambled, the values after the code
    bool Ok() const { return Status == 200; }
};

// Checks the values of a reply against a layout: s text, i integer, b bool, n nil,
// [XY..] an array of exactly those, *X an array of any count of X, %XY a map of X keys and Y values.
class Layout {
public:
    static bool Matches(const std::string& payload, const std::string& spec, std::string* why = nullptr) {
        engine::MsgPackReader reader(payload);
        size_t at = 0;
        while (at < spec.size())
            if (!One(reader, spec, at)) {
                if (why) *why = "at spec offset " + std::to_string(at) + ": " + reader.Error();
                return false;
            }
        if (reader.Remaining() != 0) {
            if (why) *why = std::to_string(reader.Remaining()) + " bytes left over";
            return false;
        }
        return true;
    }

private:
    static size_t End(const std::string& spec, size_t at) {  // one past the element at `at`
        char c = spec[at];
        if (c == '*') return End(spec, at + 1);
        if (c == '%') return End(spec, End(spec, at + 1));
        if (c != '[') return at + 1;
        size_t i = at + 1;
        while (spec[i] != ']') i = End(spec, i);
        return i + 1;
    }
    static bool One(engine::MsgPackReader& r, const std::string& spec, size_t& at) {
        char c = spec[at];
        switch (c) {
            case 's': ++at; if (r.PeekType() != engine::MsgPackType::String) return false; r.ReadString(); return r.Ok();
            case 'i': ++at; r.ReadInt<std::int64_t>(); return r.Ok();
            case 'b': ++at; r.ReadBool(); return r.Ok();
            case 'n': ++at; return r.ReadNil();
            case '*': {
                std::uint32_t n = r.ReadArrayHeader();
                if (!r.Ok()) return false;
                size_t element = at + 1, next = End(spec, element);
                for (std::uint32_t k = 0; k < n; ++k) {
                    size_t pos = element;
                    if (!One(r, spec, pos)) return false;
                }
                at = next;
                return true;
            }
            case '%': {
                std::uint32_t n = r.ReadMapHeader();
                if (!r.Ok()) return false;
                size_t key = at + 1, value = End(spec, key), next = End(spec, value);
                for (std::uint32_t k = 0; k < n; ++k) {
                    size_t pos = key;
                    if (!One(r, spec, pos)) return false;
                    pos = value;
                    if (!One(r, spec, pos)) return false;
                }
                at = next;
                return true;
            }
            case '[': {
                std::uint32_t n = r.ReadArrayHeader();
                if (!r.Ok()) return false;
                size_t i = at + 1;
                std::uint32_t count = 0;
                while (spec[i] != ']') {
                    if (!One(r, spec, i)) return false;
                    ++count;
                }
                at = i + 1;
                return count == n;
            }
        }
        return false;
    }
};

// A local backend on a free loopback port, with a fixed clock, and one keep-alive client.
class Harness {
public:
    // Wednesday 2025-01-08 12:00 UTC: inside the team treasure, between the battles.
    static constexpr std::int64_t kWednesdayNoon = 1736337600000;

    explicit Harness(const std::filesystem::path& database) {
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{database});
        port = local->Start();
        local->Backend().SetNow(kWednesdayNoon);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(30, 0);
        client->set_tcp_nodelay(true);
    }

    Reply PostRaw(const std::string& action, const std::string& body) {
        Reply reply;
        auto res = client->Post(("/quillmarkServer/" + action).c_str(), Scramble(body), "application/x-msgpack");
        if (!res) return reply;
        reply.Status = res->status;
        std::string bytes = Scramble(res->body);
        engine::MsgPackReader reader(bytes);
        reader.ReadArrayHeader();
        reply.Code = reader.ReadInt<std::int32_t>();
        reply.Payload = bytes.substr(reader.Position());
        return reply;
    }
    Reply Post(const std::string& action, const std::vector<V>& values) { return PostRaw(action, Encode(values)); }

    // A device login: the new or known user id.
    std::string Login(const std::string& uid, const std::string& country = "DE") {
        Reply r = Post("v1/userUidLogin", {S(country), I(2), I(1), S("1.0"), S(uid), S("A"), S(""), S(""), S("deviceId")});
        engine::MsgPackReader reader(r.Payload);
        reader.ReadArrayHeader();
        return reader.ReadString();
    }
    // Saves the members of a userData object.
    std::int32_t Save(const std::string& userId, const engine::Json& members) {
        engine::Json envelope = {{"userData", members}};
        return Post("v2/userSaveData", {S(userId), S(engine::JsonDump(envelope)), I(2)}).Code;
    }

    server::Backend& Backend() { return local->Backend(); }

    std::unique_ptr<server::LocalServer> local;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

// Reads a reply's values in order.
class Values {
public:
    explicit Values(const Reply& reply) : bytes_(reply.Payload), r_(bytes_) {}
    std::string Str() { return r_.ReadString(); }
    std::int64_t Int() { return r_.ReadInt<std::int64_t>(); }
    bool Bool() { return r_.ReadBool(); }
    std::uint32_t Array() { return r_.ReadArrayHeader(); }
    std::uint32_t Map() { return r_.ReadMapHeader(); }
    bool Nil() { return r_.ReadNil(); }
    void Skip() { r_.Skip(); }
    engine::Json Json() { return engine::JsonParse(r_.ReadString()).Value; }
    bool Ok() const { return r_.Ok(); }

private:
    std::string bytes_;
    engine::MsgPackReader r_;
};

#ifdef TRAYFALL_SERVER_PROGRAM
// A server program started as its own process (trayfall-server, TRAYFALL_SERVER_PROGRAM, unless
// another is given), on a port it picks and prints as "(port P)"; stopped with SIGTERM.
class Program {
public:
    explicit Program(const std::filesystem::path& db) : Program(TRAYFALL_SERVER_PROGRAM, {"--db", db.string()}) {}
    // The program with "--port 0" and then `args`.
    Program(const char* program, const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> words = {program, "--port", "0"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c;
        while (pid_ && line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) line += c;
        close(out[0]);
        std::smatch match;
        if (std::regex_search(line, match, std::regex(R"(\(port (\d+)\))"))) port_ = std::stoi(match[1]);
    }
    ~Program() { Stop(); }
    void Stop() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    int Port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};
#endif

}  // namespace servertest
