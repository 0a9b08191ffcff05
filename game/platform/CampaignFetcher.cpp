/*
 * Asks a web endpoint which campaign and network the install came from and stores the answer in
 * the local store. After a start delay a coroutine sends one request at a time and waits for its
 * reply handler to fill a shared outcome, then stores it, tries again or stops. Server errors are
 * counted in the local store, so the count carries over between runs and can end the search with a
 * marker in place of a campaign. The coroutine uses the object's members after its waits, so the
 * fetcher must outlive it.
 */
#include "game/platform/CampaignFetcher.h"

#include <cstdio>

#include "engine/json/Json.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSettings.h"

namespace game {

namespace {

std::string UrlEncode(const std::string& text) {
    std::string out;
    // The unsigned type matters: a negative char would print as FFFFFFC3 and be cut short. As
    // written, a space becomes %20 and the two UTF-8 bytes of é become %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// One attempt's outcome as the fetch loop sees it.
struct Attempt {
    bool done = false;
    bool aborted = false;  // an unreadable reply ends the whole fetch
    std::string campaign;
    std::string network;
};

}  // namespace

CampaignFetcher::CampaignFetcher(std::shared_ptr<engine::MainThreadQueue> queue, std::string endpoint)
    : endpoint_(std::move(endpoint)), http_(std::make_unique<engine::HttpClient>(std::move(queue))) {}

bool CampaignFetcher::IsAllowedEndpoint(const std::string& endpoint) {
    // The scheme alone is 8 characters long, so something must follow it. The comparison is
    // case-sensitive.
    if (endpoint.starts_with("https://")) return endpoint.size() > 8;
    for (const char* loopback : {"http://127.0.0.1", "http://localhost"}) {
        std::string prefix = loopback;
        // The loopback name must end the text or be followed by a port or path: localhost with
        // :8080 passes, while a longer host name that merely begins with localhost does not.
        if (endpoint.starts_with(prefix) &&
            (endpoint.size() == prefix.size() || endpoint[prefix.size()] == ':' || endpoint[prefix.size()] == '/'))
            return true;
    }
    return false;
}

int CampaignFetcher::IncrementCampaignErrorCount() {
    int count = LocalStore::GetInt(PrefKey::SDKCampaignErrorCnt) + 1;
    LocalStore::SetInt(PrefKey::SDKCampaignErrorCnt, count);
    LocalStore::Save();
    return count;
}

void CampaignFetcher::ResetCampaignErrorCount() {
    LocalStore::SetInt(PrefKey::SDKCampaignErrorCnt, 0);
    LocalStore::Save();
}

// False means that nothing was sent and neither handler will run. After true, a reply leads to
// callback, or to onUnreadable if its body is not a JSON object.
bool CampaignFetcher::FetchCampaignAsync(const std::string& appToken, const std::string& attributionId,
                                         Callback callback, std::function<void()> onUnreadable) {
    if (endpoint_.empty()) return false;
    if (!IsAllowedEndpoint(endpoint_)) {
        GameLog::LogError("[FetchCampaign] refused: the address is neither https nor loopback");
        return false;
    }
    // Drops one trailing slash, since the path appended next begins with its own.
    std::string base = endpoint_.ends_with('/') ? endpoint_.substr(0, endpoint_.size() - 1) : endpoint_;
    std::string url = base + "/get?app_token=" + UrlEncode(appToken) + "&adjust_id=" + UrlEncode(attributionId);
    GameLog::Log("[FetchCampaign] start http request");
    http_->Send(engine::HttpRequest::Get(url), [callback, onUnreadable](const engine::HttpResult& result) {
        // Status 0 is a request without an HTTP answer; it is reported as 404, so Fetch treats it
        // like other failures and may try again.
        if (result.Status == 0) {
            GameLog::LogErrorFormat("Fetch campation info failed, msg:{0}", result.ErrorMessage);
            callback(404, {}, {});
            return;
        }
        GameLog::LogFormat("[FetchCampaign] http status:{0}", result.Status);
        // The code handed on comes from the reply's JSON, not from the HTTP status, and counts
        // only beside a "data" object. {"code":500,"data":{}} gives 500, while {"code":500} or an
        // empty body gives 404.
        int code = 404;
        std::string campaign, network;
        if (!result.Body.empty()) {
            engine::JsonParseResult parsed = engine::JsonParse(result.Body);
            if (!parsed.Ok() || !parsed.Value.is_object()) {
                GameLog::LogErrorFormat("[FetchCampaign] unreadable reply: {0}",
                                        parsed.Ok() ? "not an object" : parsed.Error);
                if (onUnreadable) onUnreadable();
                return;
            }
            auto data = parsed.Value.find("data");
            if (data != parsed.Value.end() && data->is_object()) {
                auto codeIt = parsed.Value.find("code");
                if (codeIt != parsed.Value.end() && codeIt->is_number_integer()) code = codeIt->get<int>();
                campaign = data->value("campaign_name", std::string());
                network = data->value("network_name", std::string());
            }
        }
        callback(code, campaign, network);
    });
    return true;
}

engine::Coroutine CampaignFetcher::StartCampaignFetch() {
    co_await engine::WaitForSeconds(StartDelaySeconds);
    co_await Fetch();
}

engine::Coroutine CampaignFetcher::Fetch() {
    GameLog::Log("[FetchCampaign] start");
    std::string id = NativeSdkBridge::GetAttributionId();
    // The id names the install at the attribution service: only a developer build logs it.
    GameLog::LogFormat("[FetchCampaign] adjustId {0}", IsDeveloperBuild || id.empty() ? id : std::string("(hidden)"));
    if (id.empty() || endpoint_.empty()) co_return;
    std::string token = PlatformSettings::GetInstance().AttributionAppToken();
    for (int attempts = 0; attempts < MaxAttempts; ++attempts) {
        // Owned jointly by this loop and the reply handlers, so a late reply still writes to a
        // live object if the coroutine is gone.
        auto attempt = std::make_shared<Attempt>();
        bool sent = FetchCampaignAsync(token, id, [attempt](int code, const std::string& campaign,
                                                            const std::string& network) {
            attempt->done = true;
            if (code == 200) {
                // With campaign "" and network "Organic", both records become "Organic". If both
                // are empty, the campaign stays empty and the loop tries again.
                attempt->campaign = campaign.empty() ? network : campaign;
                attempt->network = network;
                GameLog::LogFormat("[FetchCampaign] http return 200, campaign {0} network {1}", campaign, network);
            } else if (code == 500) {
                int errors = IncrementCampaignErrorCount();
                GameLog::LogFormat("[FetchCampaign] http return 500, acc times {0}", errors);
                // A count equal to the limit still allows another attempt; the next server error
                // sets the marker, which is then stored like a campaign, with an empty network.
                if (errors > GiveUpAfterServerErrors) attempt->campaign = GiveUpMarker;
            } else {
                // A code other than 200 or 500 breaks the run of server errors, so counting starts
                // over.
                ResetCampaignErrorCount();
                GameLog::LogFormat("[FetchCampaign] http return {0}, reset acc times", code);
            }
        }, [attempt] { attempt->aborted = true; });
        // Without a request no handler would set done or aborted, and the wait below would not
        // end.
        if (!sent) co_return;
        // The predicate outlives this iteration inside the routine's wait state: it holds no owner.
        const Attempt* watched = attempt.get();
        co_await engine::WaitUntil([watched] { return watched->done || watched->aborted; });
        // An unreadable reply stops the fetch with nothing stored and the error count unchanged.
        if (attempt->aborted) co_return;
        // An empty campaign starts the next attempt without a pause; once MaxAttempts are used up,
        // the routine ends and the records stay as they were.
        if (!attempt->campaign.empty()) {
            LocalStore::SetString(PrefKey::SDKCampaignRecord, attempt->campaign);
            LocalStore::SetString(PrefKey::SDKChannelRecord, attempt->network);
            LocalStore::Save();
            co_return;
        }
    }
}

}  // namespace game
