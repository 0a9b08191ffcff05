// WidgetServices: what the common widgets ask of folders built after them (the backend's mail
// cache and default portraits, the shop's gold-portrait privilege, the click feedback). The
// defaults reach the backend session's mail count, the default portraits, the shop's privilege and
// the game's own click feedback. Tests install a subclass with the values they need.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/core/ServiceSlot.h"

namespace game {

class WidgetServices {
public:
    virtual ~WidgetServices() = default;

    static WidgetServices& GetInstance() { return ServiceSlot<WidgetServices>::Get(); }
    // Null puts the neutral answers back.
    static void Install(std::unique_ptr<WidgetServices> services) {
        ServiceSlot<WidgetServices>::Install(std::move(services));
    }

    // Cached mails of the kind TeamGiveLife.
    virtual int GetTeamGiveLifeMailCount();
    virtual bool IsGoldPortraitActive();
    // The default portrait sprite of an index (the pool clamps the index); empty for none.
    virtual std::string GetHeadIconSprite(int index);
    // The sound and vibration of a tap on a button (GameUtil::PlayClickFeedback).
    virtual void PlayClickFeedback();
};

}  // namespace game
