// CampaignFetcher: asks the install-attribution service which campaign and network brought this
// install and keeps the answer in the local store (SDKCampaignRecord, SDKChannelRecord). One run
// waits 35 s, then makes up to six GET requests; server errors are counted across launches, and
// the 18th in a row stores "GiveUpFetching" as the campaign.
//
// The service's address is a setting of the build; empty (the default) switches the fetch off.
// Requests go over HTTPS with certificate checks (plain HTTP only to this machine's loopback, for
// tests). The request address carries the app token and the device's attribution id, so only the
// reply's status is logged, never the address or the body.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace game {

class CampaignFetcher {
public:
    using Callback = std::function<void(int code, const std::string& campaign, const std::string& network)>;

    static constexpr float StartDelaySeconds = 35;
    static constexpr int MaxAttempts = 6;
    static constexpr int GiveUpAfterServerErrors = 17;
    static constexpr const char* GiveUpMarker = "GiveUpFetching";

    // `endpoint`: the service's base address ("https://host[:port]"); empty: off.
    CampaignFetcher(std::shared_ptr<engine::MainThreadQueue> queue, std::string endpoint);

    // Whether the address may be asked: https, or http to 127.0.0.1 / localhost.
    static bool IsAllowedEndpoint(const std::string& endpoint);

    // The whole fetch, as a frame task: the wait, then Fetch.
    engine::Coroutine StartCampaignFetch();
    // The fetch without the start-up wait.
    engine::Coroutine Fetch();
    // One HTTP attempt; the callback runs on the main thread, or, for a reply that is not JSON,
    // onUnreadable instead. False when the request could not be made (off, or a refused address).
    bool FetchCampaignAsync(const std::string& appToken, const std::string& attributionId, Callback callback,
                            std::function<void()> onUnreadable = {});

    static int IncrementCampaignErrorCount();
    static void ResetCampaignErrorCount();

private:
    std::string endpoint_;
    std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace game
