// BackendSession: what the boot, the player data and the home screen ask of the backend adapter
// (login with the stored user id, the cloud saves, the player's current team and its message
// feed, the refresh of the player's team data, the members of an event group). Nobody waits for the saves; until the adapter
// installs itself every call does nothing, so a login "completes" at once without a backend,
// there is no team, the feed is empty and a query of it ends at once.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/backend/adapter/DataField.h"
#include "game/backend/adapter/QuillmarkDefine.h"
#include "game/data/ServiceSlot.h"

namespace game {

class BackendSession {
public:
    virtual ~BackendSession() = default;

    static BackendSession& GetInstance() { return ServiceSlot<BackendSession>::Get(); }
    static void Install(std::unique_ptr<BackendSession> session) { ServiceSlot<BackendSession>::Install(std::move(session)); }

    // With the user id that the adapter keeps.
    virtual void Login(bool /*showWaiting*/) {}
    // The player's cloud-save fields, "CRScore" when positive and the running events' group data.
    virtual void SaveToBackend() {}
    virtual void RefreshUserTeamData(bool /*showWaiting*/) {}
    // Fire and forget: the caller relies on nothing but the attempt.
    virtual void SaveData(const std::vector<IntDataField>& /*fields*/) {}
    // The player's current team as the adapter holds it; empty when none.
    virtual std::string TeamId() { return {}; }
    virtual std::string TeamName() { return {}; }

    // The team feed as last received (the adapter's own list).
    virtual const std::vector<TeamMsg>& GetTeamMsgList() {
        static const std::vector<TeamMsg> none;
        return none;
    }
    // A frame task that asks the backend for the team feed and ends when the answer is in,
    // whatever it is; showWait shows the waiting indicator meanwhile.
    virtual engine::Coroutine QueryTeamMsg(bool /*requireSort*/, bool /*showWait*/) { co_return; }
    // A frame task that fetches the members and data of the player's event group of the category
    // (0 graduate rounds, 1 cup race, ...); it ends when the answer is in.
    virtual engine::Coroutine QueryGroupMember(int /*group*/) { co_return; }
};

}  // namespace game
