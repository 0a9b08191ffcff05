// CloudMgr: the client of the web rank service, a small service apart from the game's backend,
// reached with URL-encoded form posts. It pulls the ranking of one active event (falling back to
// the stored copy of the last ranking it could read), uploads the player's progress in that event,
// and fetches a social-network profile picture by id. Results are announced on the event bus:
// OnRankDataResponse {RankData payload or null}, OnGetPortraitResponse {id, HttpResult payload or
// null}.
//
// Both service addresses are settings (TRAYFALL_WEB_RANK_URL, TRAYFALL_PICTURE_URL, or
// SetAddresses); they are reached over https, plain http only towards this machine.
//
// Each request runs as a frame task on a pooled runner; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/net/HttpTypes.h"
#include "game/backend/adapter/CloudRankData.h"
#include "game/core/Singleton.h"

#ifndef TRAYFALL_WEB_RANK_URL
#define TRAYFALL_WEB_RANK_URL "https://webrank.trayfall.example"
#endif
#ifndef TRAYFALL_PICTURE_URL
#define TRAYFALL_PICTURE_URL "https://graph.trayfall.example"
#endif

namespace game {

// The form of one web rank request: the player's ids and the project first, then what the
// setters add, in the order added.
class CloudRankForm {
public:
    CloudRankForm();
    CloudRankForm& SetActiveType(std::string_view type);
    CloudRankForm& SetRankId(int rankId);
    CloudRankForm& SetFbName();
    // The local time now plus 15 days, "yyyy-MM-dd HH:mm:ss" (24-hour clock).
    CloudRankForm& SetExpiry();
    CloudRankForm& SetProgress(int progress);

    const std::vector<engine::HttpFormField>& Fields() const { return fields_; }
    // "name=value&..." for a log line, the two ids shortened.
    std::string ForLog() const;

    // The ids the form carries: the social-network id and name (empty on this build: it offers no
    // social login) and the device id.
    static std::string FbId();
    static std::string FbName();
    static std::string DeviceId();

private:
    std::vector<engine::HttpFormField> fields_;
};

class CloudMgr : public Singleton<CloudMgr> {
public:
    static constexpr const char* ActiveType = "star";
    static constexpr int RankId = 23020701;
    static constexpr float PullTimeout = 5;
    static constexpr float PortraitTimeout = 5;

    // The web rank service and the picture service ("scheme://host[:port]"); tests point them at
    // a loopback handler.
    static void SetAddresses(std::string webRank, std::string picture);
    static std::string PullUrl();
    static std::string UploadUrl();
    // Nothing for an id that is not letters, digits, "_" and "-" only.
    static std::optional<std::string> PortraitUrl(std::string_view fbid);

    void RequestRankData(bool showWaiting);
    void UploadUserInfo(int progress);
    void RequestPortrait(std::string fbid);

    // The stored ranking read back; nothing when none is stored or it cannot be read.
    static std::optional<RankData> StoredRankData();

    // The transfers: `done` gets the reply text (empty when the transfer failed or timed out) or
    // the response (null then). A timeout of 0 or less means none; time is the game's.
    static engine::Coroutine _post(std::string url, CloudRankForm form, std::function<void(const std::string&)> done,
                                   float timeout);
    static engine::Coroutine _get(std::string url, std::function<void(const engine::HttpResult*)> done, float timeout);

private:
    static engine::Coroutine _coroutineRequestRankData(bool showWaiting);
    static engine::Coroutine _postUserInfo(int progress);
    static engine::Coroutine _getPortrait(std::string fbid);
    // The pull's reply handler: the ranking read, stored, or the stored copy instead.
    static std::optional<RankData> _readRankReply(const std::string& text);
};

}  // namespace game
