// The web rank client against a small loopback stand-in of the web rank service and the picture
// service: the form fields in order, the stored ranking as the fallback of every failed pull, the
// syncing mark over the pull, the upload's expiry, and the picture by a safe id only.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "engine/device/Device.h"
#include "game/backend/adapter/CloudMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/platform/NativeSdkBridge.h"
#include "tests/game/ui/UiTestWindows.h"

namespace {

using game::CloudMgr;
using game::ZEventType;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Undoes form encoding: "+" becomes a space and "%" with two hex digits becomes one byte, so
// "a+b%2Fc" gives "a b/c". A "%" with fewer than two characters after it is copied as it is.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += text[i];
    }
    return out;
}

// The two form actions under "/quillmark/public/?s=..." and the picture path "/<id>/picture".
class WebRankStandIn {
public:
    // An action with no answer set gets these defaults: status 200, an empty body and no delay.
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    struct Seen {
        std::string action;  // the "s" of a post, the path of a get
        Fields fields;
    };

    WebRankStandIn() {
        server_.Post("/quillmark/public/", [this](const httplib::Request& req, httplib::Response& res) {
            // The body is split by hand because the library keeps parameters in a multimap, which
            // does not keep the order they were sent in, and the tests compare that order.
            Seen seen{req.get_param_value("s"), {}};
            std::size_t at = 0;
            // For "a=1&b=" the first turn takes positions 0 to 3 and the second 4 to 6, giving
            // ("a", "1") and ("b", ""); at is then 7, past the size of 6, and the loop ends. An
            // empty body gives no fields.
            while (at <= req.body.size() && !req.body.empty()) {
                const std::size_t end = std::min(req.body.find('&', at), req.body.size());
                const std::string pair = req.body.substr(at, end - at);
                const std::size_t eq = pair.find('=');
                // A pair without "=" becomes a name with an empty value. Splitting comes before
                // decoding, so an encoded "&" or "=" inside a value does not break the pair.
                seen.fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
                at = end + 1;
            }
            Reply(std::move(seen), res);
        });
        server_.Get(R"(/([^/]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            // The path and the type together form the key, so a test sets the answer under
            // "/missing/picture?type=normal".
            Reply({req.path + "?type=" + req.get_param_value("type"), {}}, res);
        });
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known at once. The constructor then
        // waits until the server runs, so that a test's first request finds it listening.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~WebRankStandIn() {
        // Stopping makes the listening call return, which join then waits for; a thread still
        // joinable when destroyed would end the program.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Set(const std::string& action, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[action] = std::move(answer);
    }
    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Reply(Seen seen, httplib::Response& res) {
        Answer answer;
        {
            // The answer is copied and the request noted under the lock, before the delay. A slow
            // reply therefore does not hold up Set or SeenRequests, and a request is already
            // listed when its reply reaches the client.
            std::lock_guard lock(mutex_);
            if (auto it = answers_.find(seen.action); it != answers_.end()) answer = it->second;
            seen_.push_back(std::move(seen));
        }
        if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
        res.status = answer.status;
        res.set_content(answer.body, "text/plain");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Seen> seen_;
};

constexpr const char* Pull = "Server_ActiveRankID.pullActiveRank";
constexpr const char* Upload = "Server_ActiveRankID.uploadUserInfo";

class CloudMgrTest : public uitest::UiSystemTest {
protected:
    CloudMgrTest() {
        game::LocalStore::Init(data);
        app.App().AddSystem<engine::Device>(app.DataDir());  // the device id the form carries
        root = MakeRoot();
        CloudMgr::SetAddresses(service.Url(), service.Url());
        game::ZEventSystem::Regist(ZEventType::OnRankDataResponse, this, game::ZeventHandler(this, [this](const engine::Args& args) {
            const auto* data = args.GetPayload<game::RankData>(0);
            // An empty optional stands for an event that came without a ranking. The ranking is
            // copied because the tests read it after the event is over.
            rankings.push_back(data ? std::optional<game::RankData>(*data) : std::nullopt);
        }));
        game::ZEventSystem::Regist(ZEventType::OnGetPortraitResponse, this, game::ZeventHandler(this, [this](const engine::Args& args) {
            const auto* response = args.GetPayload<engine::HttpResult>(1);
            portraits.emplace_back(args.GetString(0), response ? std::optional<std::string>(response->Body) : std::nullopt);
        }));
    }
    ~CloudMgrTest() override {
        game::ZEventSystem::UnRegist(ZEventType::OnRankDataResponse, this);
        game::ZEventSystem::UnRegist(ZEventType::OnGetPortraitResponse, this);
        CloudMgr::SetAddresses(TRAYFALL_WEB_RANK_URL, TRAYFALL_PICTURE_URL);
        game::LocalStore::Close();
    }

    // Steps frames (1/60 s of game time each) until `done` or ten seconds of real time.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is checked before the deadline, so one that already holds steps no frame.
        // The short sleep gives the server's threads real time to answer, while game time runs
        // ahead of it: 1/60 s a frame against a sleep of at least 200 microseconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool SyncingShown() const { return root->ui_syncing->ActiveSelf(); }
    // Pulls with the syncing mark: it shows while the pull runs and is gone when it is announced.
    void PullShowingTheMark() {
        // Waiting for more than the earlier count keeps old announcements from ending the wait.
        // The mark must be up straight after the request, with no frame stepped, and no block may
        // be left on the root at the end. A failed ASSERT leaves this helper but not the test that
        // called it.
        const std::size_t before = rankings.size();
        CloudMgr::GetInstance().RequestRankData(true);
        EXPECT_TRUE(SyncingShown());
        ASSERT_TRUE(StepUntil([&] { return rankings.size() > before; }));
        EXPECT_FALSE(SyncingShown());
        EXPECT_EQ(root->GetBlockCount(), 0);
    }

    engine::DataFolder data{app.DataDir()};
    WebRankStandIn service;
    game::UIRoot* root = nullptr;
    std::vector<std::optional<game::RankData>> rankings;
    std::vector<std::pair<std::string, std::optional<std::string>>> portraits;
};

TEST_F(CloudMgrTest, APullSendsTheFormAndEveryFailureFallsBackToTheStoredRanking) {
    const std::string device = game::NativeSdkBridge::GetUniqueId();
    ASSERT_FALSE(device.empty());
    // Nothing stored yet: an unreadable reply announces no ranking.
    service.Set(Pull, {200, "<html>busy</html>"});
    PullShowingTheMark();
    ASSERT_EQ(rankings.size(), 1u);
    EXPECT_FALSE(rankings[0].has_value());
    EXPECT_TRUE(logs.Count(engine::LogLevel::Error, "CloundMgr._coroutineRequestRankData analyze json failed") == 1);

    const std::string good = R"({"code":1,"data":{"list":[{"fbid":"x1","fbname":"Bo","score":9,"starcount":40},)"
                             R"({"fbid":")" + device + R"(","fbname":"guest","score":5,"starcount":12}],"rank":2}})";
    service.Set(Pull, {200, good});
    PullShowingTheMark();
    ASSERT_TRUE(rankings.back().has_value());
    EXPECT_EQ(rankings.back()->data.list.size(), 2u);
    EXPECT_EQ(rankings.back()->data.rank, 2);
    // This is the index of the guest row in the list, counted from 0, while rank is the 2 sent in
    // the reply.
    EXPECT_EQ(rankings.back()->data.GetMyRank(), 1) << "the guest row carries the device id";
    EXPECT_TRUE(rankings.back()->data.list[0].HasFbName());
    // The reply is stored as the exact text received; the cases below compare with it to see that
    // nothing replaced it.
    EXPECT_EQ(game::LocalStore::GetString(game::PrefKey::LocalRankData), good);

    const auto seen = service.SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].action, Pull);
    EXPECT_EQ(seen[1].fields, (Fields{{"fbid", ""}, {"devicesid", device}, {"ostype", "android"}, {"project", "6"},
                                      {"activeType", "star"}, {"rankId", "23020701"}}));

    // Each of these announces the stored ranking and leaves it as it was.
    struct Case {
        const char* what;
        WebRankStandIn::Answer answer;
    };
    // The cases reach the fallback in different ways: a code of 0, a body that is not JSON, a
    // status of 500 and a late reply. The late one is itself well formed; had it been taken, the
    // list would have 0 rows and not 2, and the stored text would no longer equal good.
    const Case cases[] = {
        {"an empty ranking", {200, R"({"code":0,"data":[]})"}},
        {"a garbage reply", {200, "\x01\x02 not json"}},
        {"a server error", {500, "oops"}},
        {"a reply after the timeout", {200, R"({"code":1,"data":{"list":[],"rank":0}})", std::chrono::milliseconds(1500)}},
    };
    for (const Case& c : cases) {
        service.Set(Pull, c.answer);
        PullShowingTheMark();
        ASSERT_TRUE(rankings.back().has_value()) << c.what;
        EXPECT_EQ(rankings.back()->data.list.size(), 2u) << c.what;
        EXPECT_EQ(game::LocalStore::GetString(game::PrefKey::LocalRankData), good) << c.what;
    }
    // The late reply, once it arrives, is never read.
    const std::size_t announced = rankings.size();
    // This is longer than the 1500 ms delay, so the reply has been sent by then; the ten frames
    // after it give a late announcement the chance to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    app.Step(10);
    EXPECT_EQ(rankings.size(), announced);
    EXPECT_EQ(game::LocalStore::GetString(game::PrefKey::LocalRankData), good);

    // A broken stored copy: no ranking, and the reason is logged.
    game::LocalStore::SetString(game::PrefKey::LocalRankData, "{broken");
    // The code of 0 forces the fallback, which now meets a text it cannot parse. The event still
    // comes, without a ranking, so a listener is not left waiting. The false below asks for a pull
    // without the syncing mark.
    service.Set(Pull, {200, R"({"code":0,"data":[]})"});
    CloudMgr::GetInstance().RequestRankData(false);
    ASSERT_TRUE(StepUntil([&] { return rankings.size() > announced; }));
    EXPECT_FALSE(rankings.back().has_value());
    EXPECT_TRUE(logs.Count(engine::LogLevel::Error, "CloundMgr._coroutineRequestRankData analyze tmp rank failed") == 1);
}

TEST_F(CloudMgrTest, AnUploadAddsNameExpiryAndProgressWithA24HourExpiry) {
    // The clock is set first so that the expiry can be compared as text: the expected 2026-03-16
    // 15:30:07 lies fifteen days later at the same time of day.
    app.Clock().SetLocalNow(engine::DateTime(2026, 3, 1, 15, 30, 7));
    CloudMgr::GetInstance().UploadUserInfo(37);
    ASSERT_TRUE(StepUntil([&] { return !service.SeenRequests().empty(); }));
    // Five more frames after the request arrives give a second request or an announcement time to
    // appear before both are ruled out.
    app.Step(5);
    const auto seen = service.SeenRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].action, Upload);
    EXPECT_EQ(seen[0].fields,
              (Fields{{"fbid", ""}, {"devicesid", game::NativeSdkBridge::GetUniqueId()}, {"ostype", "android"},
                      {"project", "6"}, {"activeType", "star"}, {"rankId", "23020701"}, {"FbName", ""},
                      {"expiry", "2026-03-16 15:30:07"}, {"progress", "37"}}));
    EXPECT_TRUE(rankings.empty()) << "an upload announces nothing";
}

TEST_F(CloudMgrTest, APictureIsFetchedBySafeIdsOnlyAndItsEventComesOnEveryPath) {
    service.Set("/ab_C-9/picture?type=normal", {200, "PNG"});
    service.Set("/missing/picture?type=normal", {404, "no"});
    // The first two ids lead to a request. The other three hold a path, a space or nothing and are
    // refused, yet they too must announce a result.
    for (const char* id : {"ab_C-9", "missing", "../admin", "a b", ""}) CloudMgr::GetInstance().RequestPortrait(id);
    ASSERT_TRUE(StepUntil([&] { return portraits.size() == 5; }));
    // Keyed by id because the events need not come in the order of the requests. Indexing an id
    // that is not in the map creates an empty optional, so it is the wait for five entries above
    // that shows the refused ids were announced as well.
    std::map<std::string, std::optional<std::string>> byId(portraits.begin(), portraits.end());
    EXPECT_EQ(byId["ab_C-9"], "PNG");
    for (const char* id : {"missing", "../admin", "a b", ""}) EXPECT_FALSE(byId[id].has_value()) << id;
    ASSERT_EQ(service.SeenRequests().size(), 2u) << "unsafe ids make no request";

    // Only this machine is reached over plain http.
    CloudMgr::SetAddresses("http://rank.example.org", "http://pics.example.org:8443");
    // For these hosts http is turned into https and a given port such as 8443 is kept, while the
    // fixture's loopback address stays on http.
    EXPECT_EQ(CloudMgr::PullUrl(), "https://rank.example.org/quillmark/public/?s=Server_ActiveRankID.pullActiveRank");
    EXPECT_EQ(CloudMgr::PortraitUrl("id1"), "https://pics.example.org:8443/id1/picture?type=normal");
    // An id with a slash gets no address at all, which leaves nothing to request.
    EXPECT_EQ(CloudMgr::PortraitUrl("id/1"), std::nullopt);
}

}  // namespace
