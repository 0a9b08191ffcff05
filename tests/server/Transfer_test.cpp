// The backend's connections as a client that misbehaves uses them: bodies sent in chunks are held
// to the same limit as bodies with a length, idle, silent and slow connections hold no worker and
// are closed in the end, and a save sent again after its reply was lost counts once.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/World.h"

namespace {

using namespace servertest;
using namespace std::chrono_literals;

// A plain TCP connection to the backend.
class Raw {
public:
    explicit Raw(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Raw() {
        if (fd_ >= 0) close(fd_);
    }
    bool Connected() const { return connected_; }
    // False once the backend has closed its side (or reset the connection).
    bool Send(const std::string& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            ssize_t n = send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }
    // Whatever arrives until the backend closes the connection or `wait` passes without a byte.
    std::string Receive(std::chrono::milliseconds wait) {
        std::string got;
        char buffer[4096];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) break;
            ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByPeer_ = true;
                break;
            }
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }
    bool ClosedByPeer() const { return closedByPeer_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
};

std::string Chunk(const std::string& data) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

std::string Head(const std::string& action, const std::string& lengthOrChunked) {
    return "POST /quillmarkServer/" + action + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-msgpack\r\n" +
           lengthOrChunked + "\r\n";
}

class TransferTest : public ::testing::Test {
protected:
    testkit::TempDir dir_;
};

TEST_F(TransferTest, AChunkedBodyIsReadUpToTheSameLimitAsOneWithALength) {
    Harness h(dir_ / "backend.db");
    const std::string login = Scramble(Encode({S("DE"), I(2), I(1), S("1.0"), S("dev-chunked"), S("A"), S(""), S(""), S("deviceId")}));
    {
        // A sound chunked request is answered as any other.
        Raw raw(h.port);
        ASSERT_TRUE(raw.Connected());
        ASSERT_TRUE(raw.Send(Head("v1/userUidLogin", "Transfer-Encoding: chunked\r\n") + Chunk(login.substr(0, 10)) +
                             Chunk(login.substr(10)) + "0\r\n\r\n"));
        const std::string reply = raw.Receive(5000ms);
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
    }
    struct Case {
        const char* name;
        std::string head;
        bool chunked;
        const char* status;  // the answer's status line
    };
    const Case cases[] = {
        {"chunks past the body limit", Head("v2/userSaveData", "Transfer-Encoding: chunked\r\n"), true, "HTTP/1.1 200"},
        {"a length of 100 MB", Head("v2/userSaveData", "Content-Length: 104857600\r\n"), false, "HTTP/1.1 200"},
        {"archive chunks past the archive limit", Head("v1/uploadArchive", "Transfer-Encoding: chunked\r\n"), true,
         "HTTP/1.1 413"},
        {"an archive length of 100 MB", Head("v1/uploadArchive", "Content-Length: 104857600\r\n"), false, "HTTP/1.1 413"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raw raw(h.port);
        ASSERT_TRUE(raw.Connected());
        ASSERT_TRUE(raw.Send(c.head));
        // Up to 100 MB, until the backend stops reading.
        const std::string piece(64 * 1024, 'x');
        size_t sent = 0;
        std::string reply;
        while (sent < 100u * 1024 * 1024 && raw.Send(c.chunked ? Chunk(piece) : piece)) {
            sent += piece.size();
            // The answer comes as soon as the limit is passed; the connection closes after it.
            if (sent % (1024 * 1024) == 0 && !(reply = raw.Receive(0ms)).empty()) break;
        }
        EXPECT_LT(sent, 16u * 1024 * 1024) << "the backend kept reading";
        // Closed after the answer, at the latest when the unread rest has stopped coming for the
        // read time-out.
        reply += raw.Receive(8000ms);
        EXPECT_TRUE(raw.ClosedByPeer()) << "the connection stays open";
        ASSERT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 80);
        if (std::string(c.status) == "HTTP/1.1 200") {
            const size_t body = reply.find("\r\n\r\n");
            ASSERT_NE(body, std::string::npos);
            Reply parsed;
            std::string bytes = Scramble(reply.substr(body + 4));
            engine::MsgPackReader reader(bytes);
            reader.ReadArrayHeader();
            EXPECT_EQ(reader.ReadInt<std::int32_t>(), server::kTooLarge);
        }
    }
    // And the backend still answers everyone else.
    EXPECT_EQ(h.Login("dev-after").size(), 32u);
}

TEST_F(TransferTest, SilentAndSlowConnectionsAreClosedAndKeepNoOneWaiting) {
    Harness h(dir_ / "backend.db");
    // Many connections at once: half of them silent, half sending the first byte of a request
    // and nothing more.
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 120; ++i) {
        slow.push_back(std::make_unique<Raw>(h.port));
        ASSERT_TRUE(slow.back()->Connected());
        if (i % 2) slow.back()->Send("P");
    }
    std::this_thread::sleep_for(200ms);
    // A player's request meanwhile is answered.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(h.Login("dev-meanwhile").size(), 32u);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s) << "the player waited behind the slow connections";
    // The silent and slow ones are closed by the backend, not left open for good.
    int closed = 0;
    for (auto& raw : slow) {
        raw->Receive(12000ms);
        closed += raw->ClosedByPeer();
    }
    EXPECT_EQ(closed, 120);
}

// Reads one answer: its head, then as many body bytes as its length says.
std::string ReceiveAnswer(Raw& raw) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until && !raw.ClosedByPeer()) {
        got += raw.Receive(1ms);
        const size_t head = got.find("\r\n\r\n");
        if (head == std::string::npos) continue;
        const size_t at = got.find("Content-Length: ");
        const size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
        if (got.size() >= head + 4 + length) break;
    }
    return got;
}

TEST_F(TransferTest, IdleKeptAliveSilentAndHalfSentConnectionsHoldNoWorker) {
    Harness h(dir_ / "backend.db");
    // More connections than the workers of any pool: players who asked once and keep their
    // connection for the next request, connections that never send, and connections that sent
    // part of a head.
    const std::string login = Scramble(Encode({S("DE"), I(2), I(1), S("1.0"), S("dev-kept"), S("A"), S(""), S(""), S("deviceId")}));
    const std::string request = Head("v1/userUidLogin", "Content-Length: " + std::to_string(login.size()) + "\r\n") + login;
    std::vector<std::unique_ptr<Raw>> kept, silent, halfSent;
    for (int i = 0; i < 200; ++i) {
        kept.push_back(std::make_unique<Raw>(h.port));
        ASSERT_TRUE(kept.back()->Connected());
        ASSERT_TRUE(kept.back()->Send(request));
    }
    for (auto& raw : kept) ASSERT_EQ(ReceiveAnswer(*raw).rfind("HTTP/1.1 200", 0), 0u);
    for (int i = 0; i < 60; ++i) {
        silent.push_back(std::make_unique<Raw>(h.port));
        halfSent.push_back(std::make_unique<Raw>(h.port));
        ASSERT_TRUE(silent.back()->Connected());
        ASSERT_TRUE(halfSent.back()->Send("POST /quillmarkServer/v1/userUidLogin HTTP/1.1\r\nHost: 1"));
    }

    // Another player is answered while every one of them is still open.
    EXPECT_EQ(h.Login("dev-meanwhile").size(), 32u);
    int open = 0;
    for (auto* group : {&kept, &silent, &halfSent})
        for (auto& raw : *group) {
            raw->Receive(0ms);
            open += !raw->ClosedByPeer();
        }
    EXPECT_EQ(open, 320) << "the player was answered only once others had been closed";

    // A kept connection serves its next request.
    for (auto& raw : kept) ASSERT_TRUE(raw->Send(request));
    int answered = 0;
    for (auto& raw : kept) answered += ReceiveAnswer(*raw).rfind("HTTP/1.1 200", 0) == 0;
    EXPECT_EQ(answered, 200);
}

TEST_F(TransferTest, AMarkedSaveSentAgainCountsItsPointsOnce) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    auto save = [&](const std::string& user, const std::string& data) {
        return h.Post("v2/userSaveData", {S(user), S(data), I(2)}).Code;
    };
    struct Case {
        const char* name;
        std::string data;
        std::int32_t code;
        std::int64_t added;  // to the week's points
    };
    const Case cases[] = {
        {"a marked save", R"({"userData":{"CRScore":5},"saveId":{"device":"d1","seq":1}})", 200, 5},
        {"the same save again", R"({"userData":{"CRScore":5},"saveId":{"device":"d1","seq":1}})", 200, 0},
        {"the next mark", R"({"userData":{"CRScore":2},"saveId":{"device":"d1","seq":2}})", 200, 2},
        {"the same number from another device", R"({"userData":{"CRScore":3},"saveId":{"device":"d2","seq":1}})", 200, 3},
        {"a later mark", R"({"userData":{"CRScore":4},"saveId":{"device":"d1","seq":4}})", 200, 4},
        {"an earlier one arriving after it", R"({"userData":{"CRScore":6},"saveId":{"device":"d1","seq":3}})", 200, 6},
        {"a mark of zero", R"({"userData":{"CRScore":4},"saveId":{"device":"d2","seq":0}})", server::kBadValue, 0},
        {"a save without a mark, as before", R"({"userData":{"CRScore":1}})", 200, 1},
        {"a mark that is not a number", R"({"userData":{"CRScore":1},"saveId":{"device":"d1","seq":"x"}})", server::kBadValue, 0},
        {"a mark without a device", R"({"userData":{"CRScore":1},"saveId":{"seq":9}})", server::kBadValue, 0},
    };
    std::int64_t expected = h.Backend().CyclePoints(w.A);
    for (const Case& c : cases) {
        EXPECT_EQ(save(w.A, c.data), c.code) << c.name;
        expected += c.added;
        EXPECT_EQ(h.Backend().CyclePoints(w.A), expected) << c.name;
    }
}

}  // namespace
