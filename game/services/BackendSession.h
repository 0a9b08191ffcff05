// BackendSession: what the folders built before the backend adapter ask of it (the boot, the
// player data, the level end, the home screen): the login with the stored user id, the cloud
// saves, the event-group saves, the player's current team with its message feed and team-event
// flags, the members of an event group, and the cached mail counts. The adapter installs the real
// session; until then every call does nothing, so a login "completes" at once without a backend,
// there is no team, the feed is empty, no mail is cached and a query ends at once. Nobody waits
// for the saves.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/services/DataField.h"
#include "game/services/QuillmarkDefine.h"

namespace game {

class BackendSession {
public:
    virtual ~BackendSession() = default;

    static BackendSession& GetInstance() { return ServiceSlot<BackendSession>::Get(); }
    static void Install(std::unique_ptr<BackendSession> session) { ServiceSlot<BackendSession>::Install(std::move(session)); }

    // With the user id that the adapter keeps.
    virtual void Login(bool /*showWaiting*/) {}
    // A frame task that ends when the login the boot started has ended and a user id exists (a
    // device login when none is stored), or after `seconds`; a record the login brings back may
    // have restored the local progress by then.
    virtual engine::Coroutine WaitForLogin(double /*seconds*/) { co_return; }
    // The player's cloud-save fields, "CRScore" when positive and the running events' group data.
    virtual void SaveToBackend() {}
    // Asks for the player's team-event flags when the player is in a team.
    virtual void RefreshUserTeamData(bool /*showWaiting*/) {}
    // Fire and forget: the caller relies on nothing but the attempt. The adapter's completion
    // hook hears of a save with callback (it confirms the pending counters it carried).
    virtual void SaveData(const SaveFields& /*fields*/) {}
    virtual void SaveDataWithCallback(const SaveFields& /*fields*/) {}
    // The player's member record in the event group of the category.
    virtual void SaveGroupData(int /*category*/, const SaveFields& /*fields*/) {}
    // The player's current team as the adapter holds it; empty when none.
    virtual std::string TeamId() { return {}; }
    virtual std::string TeamName() { return {}; }
    // The team-event flags as last received; null before the first answer.
    virtual const QuillmarkDefine::UserTeamData* GetUserTeamData() { return nullptr; }
    // The cached mails of the type.
    virtual int GetEmailCount(EmailType /*type*/) { return 0; }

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

    // The mailbox and leaving the team. Until the adapter installs itself the mailbox is empty
    // and completing a mail or leaving the team ends at once.

    // The cached mails of the kind, in the adapter's order (an empty list when none is cached).
    virtual const std::vector<QuillmarkDefine::EmailData>& GetEmailListByType(EmailType /*type*/) {
        static const std::vector<QuillmarkDefine::EmailData> none;
        return none;
    }
    // Completes the mail: it leaves the cached list at once (before this returns), then the frame
    // task tells the server and ends when the answer is in; showWait shows the waiting indicator.
    virtual engine::Coroutine CompleteEmail(std::string /*emailId*/, std::string /*data*/, bool /*showWait*/) {
        co_return;
    }
    // A frame task that fetches the mailbox into the cached lists (and announces it as the
    // adapter does); it ends when the answer is in.
    virtual engine::Coroutine QueryEmail(bool /*showWait*/) { co_return; }
    // A frame task that asks the backend to take the player out of the team (on success the
    // stored team is forgotten) and raises OnLeaveTeamSuccess at its end, whatever the answer.
    virtual engine::Coroutine LeaveTeam(bool /*showWait*/) {
        ZEventSystem::Dispatch(ZEventType::OnLeaveTeamSuccess, {});
        co_return;
    }
};

}  // namespace game
