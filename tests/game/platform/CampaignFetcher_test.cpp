// Install attribution against a local server on 127.0.0.1.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/LocalStore.h"
#include "game/platform/CampaignFetcher.h"
#include "game/platform/PlatformSettings.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// The server answers on its own thread while the fetch coroutine is stepped on the test thread.
// They share queries_ and replies_, which is why both are guarded by mutex_.
class CampaignFetcherTest : public PlatformTest {
protected:
    CampaignFetcherTest() {
        server_.Get("/get", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            queries_.push_back(req.get_param_value("app_token") + "|" + req.get_param_value("adjust_id"));
            // The query is stored first, so its count selects the reply. With two replies, request
            // 1 takes index 0, request 2 takes index 1 and request 3 takes min(3, 2) - 1 = 1
            // again. With no replies the body is empty, which also avoids indexing an empty
            // vector.
            std::string body = replies_.empty() ? "" : replies_[std::min(queries_.size(), replies_.size()) - 1];
            res.set_content(body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 500 times 10 ms, about five seconds, for the listening thread to come up
        // before any test sends a request.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(10ms);
        // The space and the ampersand make the id depend on URL encoding: sent raw, the ampersand
        // would end the parameter after "dev id".
        Record({"GetAdjustId"}, engine::Value("dev id&1"));
    }
    ~CampaignFetcherTest() override {
        // Stopping first makes the listening call return, otherwise the join would wait forever.
        // The join is needed because destroying a joinable std::thread terminates the program.
        server_.stop();
        thread_.join();
    }
    static std::string Reply(int code, const std::string& campaign, const std::string& network) {
        return "{\"code\":" + std::to_string(code) + ",\"message\":\"\",\"data\":{\"campaign_name\":\"" + campaign +
               "\",\"network_name\":\"" + network + "\"}}";
    }
    // Runs the fetch (without its start-up wait) to its end.
    void RunFetch(CampaignFetcher& fetcher) {
        engine::CoroutineHandle task = app.App().Coroutines().Start(nullptr, fetcher.Fetch());
        // Each step runs the coroutine a little, and the short sleep gives the server thread time
        // to answer. The limit of 500 steps turns a fetch that never ends into a failure instead
        // of a hang.
        for (int i = 0; i < 500 && task.IsRunning(); ++i) {
            app.Step();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_FALSE(task.IsRunning());
    }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    size_t QueryCount() {
        std::lock_guard lock(mutex_);
        return queries_.size();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> queries_;
    std::vector<std::string> replies_;  // by request; the last repeats
};

TEST_F(CampaignFetcherTest, RepliesAndRecords) {
    struct Case { std::vector<std::string> replies; int storedErrors; size_t requests; std::string campaign, channel; int errorsAfter; };
    // An empty campaign name falls back to the network name, and a reply with neither is retried
    // up to six requests. A success on the first request leaves the stored error count at 3, but a
    // success after a failed reply takes 5 to 0. With 17 stored, one more failure makes 18, stores
    // GiveUpFetching and stops.
    const Case cases[] = {
        {{Reply(200, "spring", "ads")}, 3, 1, "spring", "ads", 3},
        {{Reply(200, "", "organic")}, 0, 1, "organic", "organic", 0},
        {{Reply(200, "", "")}, 0, 6, "", "", 0},
        {{Reply(404, "x", "y"), Reply(200, "late", "net")}, 5, 2, "late", "net", 0},
        {{Reply(500, "", "")}, 17, 1, "GiveUpFetching", "", 18},
        {{"{\"code\":200}"}, 0, 6, "", "", 0},  // no data: counts as failed
        {{"not json"}, 0, 1, "", "", 0},        // an unreadable reply ends the fetch
    };
    for (const Case& c : cases) {
        {
            // The lock is held only in this block. Kept during RunFetch it would block the
            // server's handler, and QueryCount would lock the same mutex twice on one thread.
            std::lock_guard lock(mutex_);
            queries_.clear();
            replies_ = c.replies;
        }
        LocalStore::DeleteKey(PrefKey::SDKCampaignRecord);
        LocalStore::DeleteKey(PrefKey::SDKChannelRecord);
        LocalStore::SetInt(PrefKey::SDKCampaignErrorCnt, c.storedErrors);
        CampaignFetcher fetcher(app.App().MainThread(), Endpoint());
        RunFetch(fetcher);
        EXPECT_EQ(QueryCount(), c.requests) << c.replies.front();
        EXPECT_EQ(LocalStore::GetString(PrefKey::SDKCampaignRecord), c.campaign) << c.replies.front();
        EXPECT_EQ(LocalStore::GetString(PrefKey::SDKChannelRecord), c.channel) << c.replies.front();
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SDKCampaignErrorCnt), c.errorsAfter) << c.replies.front();
    }
    std::lock_guard lock(mutex_);
    // The queries are cleared for each case, so this is the request of the last one. The id
    // arriving whole shows that it was encoded on the way out.
    EXPECT_EQ(queries_.front(), PlatformSettings::GetInstance().AttributionAppToken() + "|dev id&1");
}

TEST_F(CampaignFetcherTest, LogsNeitherAddressNorBody) {
    replies_ = {Reply(200, "spring", "ads")};
    engine::LogCapture log;
    CampaignFetcher fetcher(app.App().MainThread(), Endpoint());
    RunFetch(fetcher);
    // Finding the status line proves that the fetch ran and was logged, so the absence checks
    // below are not met by an empty log.
    EXPECT_TRUE(log.Contains("[FetchCampaign] http status:200"));
    EXPECT_FALSE(log.Contains("127.0.0.1"));
    EXPECT_FALSE(log.Contains("\"code\""));
    EXPECT_FALSE(log.Contains(PlatformSettings::GetInstance().AttributionAppToken()));
}

TEST_F(CampaignFetcherTest, OffOrRefusedAddressesMakeNoRequest) {
    // The last address begins with the loopback digits but names another host, so the host must
    // match as a whole and not by its start.
    for (const char* endpoint : {"", "http://example.invalid", "http://127.0.0.1.example"}) {
        CampaignFetcher fetcher(app.App().MainThread(), endpoint);
        RunFetch(fetcher);
    }
    EXPECT_EQ(QueryCount(), 0u);
    // An https address may name an outside host, while plain http is accepted here for the local
    // machine, with or without a port.
    EXPECT_TRUE(CampaignFetcher::IsAllowedEndpoint("https://attribution.example"));
    EXPECT_TRUE(CampaignFetcher::IsAllowedEndpoint("http://localhost:8080"));
}

}  // namespace
}  // namespace game::testing
