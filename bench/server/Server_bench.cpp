// Requests per second of the local backend over loopback HTTP: a save, and a query of the four
// standing boards, with 1, 4 and 16 clients at once (one keep-alive connection each); and the
// answer times a player sees (p50, p99, max) when 200 players play at once, each on a keep-alive
// connection with pauses between requests.
#include <stdlib.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/json/Json.h"
#include "engine/msgpack/MsgPackWriter.h"
#include "server/LocalServer.h"

namespace {

// Measures a local server through real HTTP requests whose MsgPack bodies are XORed with one byte.
// A single Fixture, built on first use and kept until the process ends, holds the server, its
// temporary database folder and the user ids that the benchmarks send. The save and board
// benchmarks pass a body builder to Run, which posts it in a loop on one connection per benchmark
// thread. The 200-player benchmark starts its own threads and collects a time for every request.
// Saves stay in the shared server, so later benchmarks run over what earlier ones wrote.
constexpr std::uint8_t kScramble = 0x5b;

// XOR with a fixed byte is its own inverse, so the same operation restores the body. The string is
// built from iterators because the bytes may include zeros, which would end a C string early.
std::string Scramble(std::vector<std::uint8_t> bytes) {
    for (auto& b : bytes) b ^= kScramble;
    return std::string(bytes.begin(), bytes.end());
}

// One server for the whole run, with a board of 200 players in 20 teams.
struct Fixture {
    std::string dir;
    std::unique_ptr<server::LocalServer> local;
    std::vector<std::string> users;

    Fixture() {
        dir = (std::filesystem::temp_directory_path() / "trayfall-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) return;
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{dir + "/backend.db"});
        local->Start();
        for (int i = 0; i < 200; ++i) {
            server::UserSeed seed;
            seed.Country = i % 2 ? "DE" : "FR";
            // The remainders spread the players over differing values: levels 0 to 96 and round
            // counts 0 to 6. Player 100 gets level 3 and count 2.
            seed.Record = {{"Name", "player " + std::to_string(i)}, {"CurLevel", i % 97}, {"RoundCompCnt", i % 7}};
            users.push_back(local->Backend().AddUser(seed));
        }
        httplib::Client client("127.0.0.1", local->Port());
        for (int t = 0; t < 20; ++t) {
            engine::MsgPackWriter w;
            w.WriteString("Marrowfield");
            // Players 0, 10, 20 up to 190 each create a team, so the loop needs at least 191
            // seeded users.
            w.WriteString(users[t * 10]);
            w.WriteString("logo");
            w.WriteString("team " + std::to_string(t));
            w.WriteString("");
            w.WriteFixedInt32(1);
            w.WriteFixedInt32(0);
            w.WriteString("");
            client.Post("/quillmarkServer/v1/createTeam", Scramble(w.Take()), "application/x-msgpack");
        }
    }
    ~Fixture() {
        // The server goes first, so that its database is no longer in use when the folder is
        // deleted. The error_code overload keeps a failed removal from throwing out of a
        // destructor.
        local.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Fixture& Shared() {
    // Initialization of a local static is thread-safe: when several benchmark threads arrive at
    // once, one builds the fixture and the others wait. The benchmarks call this before their
    // timed loops, so the setup is not measured.
    static Fixture fixture;
    return fixture;
}

void Run(benchmark::State& state, const std::string& path, const std::function<std::string(int)>& body) {
    Fixture& fixture = Shared();
    if (!fixture.local) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    // Each benchmark thread runs this function itself, so each has its own client and connection.
    httplib::Client client("127.0.0.1", fixture.local->Port());
    client.set_keep_alive(true);
    // Turns off Nagle's algorithm, which could hold back small writes and add waiting to the
    // measured time.
    client.set_tcp_nodelay(true);
    int round = 0;
    for (auto _ : state) {
        // The body is built inside the timed loop, so its encoding counts toward the request's
        // time.
        auto res = client.Post(path.c_str(), body(round++), "application/x-msgpack");
        if (!res || res->status != 200) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Save(benchmark::State& state) {
    // The thread index picks the user, so with up to 16 threads no two save to the same player.
    const std::string& user = Shared().users[static_cast<size_t>(state.thread_index()) % Shared().users.size()];
    Run(state, "/quillmarkServer/v2/userSaveData", [&](int round) {
        engine::MsgPackWriter w;
        w.WriteString("Marrowfield");
        w.WriteString(user);
        // The round number changes the saved values each time; the level cycles through 50 to 89,
        // so round 40 is back at 50. The record travels as JSON text inside one MsgPack string.
        w.WriteString(engine::JsonDump({{"userData", {{"Coin", round}, {"CurLevel", 50 + round % 40}, {"CRScore", 1}}}}));
        w.WriteFixedInt32(2);
        return Scramble(w.Take());
    });
}

void BM_FourBoards(benchmark::State& state) {
    const std::string& user = Shared().users[static_cast<size_t>(state.thread_index()) % Shared().users.size()];
    Run(state, "/quillmarkServer/v4/queryTopInfo", [&](int) {
        engine::MsgPackWriter w;
        w.WriteString("Marrowfield");
        w.WriteString(user);
        w.WriteFixedInt32(2);
        // The header promises four elements, so it must change together with the category list
        // below.
        w.WriteArrayHeader(4);
        for (int category : {1, 2, 4, 5}) w.WriteFixedInt32(category);
        return Scramble(w.Take());
    });
}

// Writes the same fields in the same order as the body in BM_Save; a change to the request has to
// be made in both.
std::string SaveBody(const std::string& user, int round) {
    engine::MsgPackWriter w;
    w.WriteString("Marrowfield");
    w.WriteString(user);
    w.WriteString(engine::JsonDump({{"userData", {{"Coin", round}, {"CurLevel", 50 + round % 40}, {"CRScore", 1}}}}));
    w.WriteFixedInt32(2);
    return Scramble(w.Take());
}

std::string BoardsBody(const std::string& user) {
    engine::MsgPackWriter w;
    w.WriteString("Marrowfield");
    w.WriteString(user);
    w.WriteFixedInt32(2);
    w.WriteArrayHeader(4);
    for (int category : {1, 2, 4, 5}) w.WriteFixedInt32(category);
    return Scramble(w.Take());
}

// One round: each of 200 players saves and asks for the boards, four times, with a short pause
// between requests as a player's game makes them; every answer's time is kept.
void BM_TwoHundredPlayers(benchmark::State& state) {
    Fixture& fixture = Shared();
    // The server is null when the temporary folder could not be made.
    if (!fixture.local) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    constexpr int kPlayers = 200, kRequests = 8;
    std::vector<double> times;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        // A round's players connect anew: a connection left idle between rounds is closed.
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (int i = 0; i < kPlayers; ++i) {
            clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", fixture.local->Port()));
            clients.back()->set_keep_alive(true);
            clients.back()->set_tcp_nodelay(true);
            clients.back()->set_read_timeout(30, 0);
        }
        // One list per player, sized before the threads start: each thread appends only to its
        // own, so no lock is needed, and the lists are read after the join.
        std::vector<std::vector<double>> perPlayer(kPlayers);
        std::vector<std::thread> players;
        for (int p = 0; p < kPlayers; ++p) {
            // p is captured by value because the loop goes on changing it. Everything else is
            // captured by reference and outlives the threads, which are joined within the same
            // iteration.
            players.emplace_back([&, p] {
                const std::string& user = fixture.users[static_cast<size_t>(p) % fixture.users.size()];
                for (int r = 0; r < kRequests; ++r) {
                    // Pauses run from 5 to 44 ms and depend only on player and request, so every
                    // round has the same pattern while the players stay out of step. Player 10
                    // before request 3 waits 5 + (70 + 39) % 40 = 34 ms.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5 + (p * 7 + r * 13) % 40));
                    const bool save = r % 2 == 0;
                    const auto start = std::chrono::steady_clock::now();
                    // The body is built after the clock starts, so its encoding is in the time, as
                    // is connecting on a player's first request.
                    auto res = clients[static_cast<size_t>(p)]->Post(
                        save ? "/quillmarkServer/v2/userSaveData" : "/quillmarkServer/v4/queryTopInfo",
                        save ? SaveBody(user, r) : BoardsBody(user), "application/x-msgpack");
                    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                    // A failed request is counted here and its time is still kept below, so one
                    // that times out raises the upper percentiles.
                    if (!res || res->status != 200) ++failures;
                    perPlayer[static_cast<size_t>(p)].push_back(took.count());
                }
            });
        }
        for (auto& t : players) t.join();
        for (const auto& list : perPlayer) times.insert(times.end(), list.begin(), list.end());
    }
    // The percentiles and times.back() need at least one element.
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    // Takes the element at rank q * size, without interpolating; the minimum keeps the index in
    // range when q is 1. With 4,800 times, p50 is index 2,400 of the sorted list.
    auto at = [&](double q) { return times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = times.back();
    state.counters["failed"] = failures.load();
    state.SetItemsProcessed(static_cast<std::int64_t>(times.size()));
}

BENCHMARK(BM_Save)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
// Three rounds of 200 players with 8 requests each give 4,800 times. A round's own duration
// includes the players' pauses, so the counters, not the time per iteration, tell how fast the
// answers were.
BENCHMARK(BM_TwoHundredPlayers)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
// Wall time is used because a client mostly waits for the server, and that wait would not show in
// its CPU time.
BENCHMARK(BM_FourBoards)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

}  // namespace
