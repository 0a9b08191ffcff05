// BackendSession: what the boot asks of the backend adapter (login with the stored user id, the
// cloud saves of the player and of the event groups, the refresh of the player's team data). The
// boot never waits for any of them; until the adapter installs itself every call does nothing,
// so a login "completes" at once without a backend.
#pragma once

#include <memory>
#include <utility>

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
};

}  // namespace game
