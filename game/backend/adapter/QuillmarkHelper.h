// QuillmarkHelper: the backend adapter's team data and mail counts as the level play and the home
// screen use them. Until the backend folder installs the real helper, no team data or mail is
// held and a refresh does nothing.
#pragma once

#include <memory>
#include <utility>

#include "game/backend/adapter/DataField.h"
#include "game/backend/adapter/QuillmarkDefine.h"
#include "game/data/ServiceSlot.h"

namespace game {

class QuillmarkHelper {
public:
    virtual ~QuillmarkHelper() = default;

    static QuillmarkHelper& GetInstance() { return ServiceSlot<QuillmarkHelper>::Get(); }
    static void Install(std::unique_ptr<QuillmarkHelper> helper) { ServiceSlot<QuillmarkHelper>::Install(std::move(helper)); }

    // Whether the player's team data has been received (null before the first query).
    virtual bool HasUserTeamData() { return false; }
    // Asks the backend for the player's team data; `force` skips the adapter's own throttle.
    virtual void RefreshUserTeamData(bool /*force*/) {}
    // Fire-and-forget saves of the player's cloud record and of the member record in an event
    // group (by group index); a failure is the adapter's to log and retry.
    virtual void SaveRecordFields(const game::SaveFields& /*fields*/) {}
    virtual void SaveGroupFields(int /*group*/, const game::SaveFields& /*fields*/) {}
    // The mails of the kind waiting in the mailbox.
    virtual int GetEmailCount(EmailType /*type*/) { return 0; }
};

}  // namespace game
