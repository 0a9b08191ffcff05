// ReviveOfferCards: the offer cards that the revive windows page through in their offer strip,
// reached through a slot until the shop installs the real cards: the season-pass card and the
// cards of the banner gifts that are due. Until then no card is made, so the strip stays hidden.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "game/core/ServiceSlot.h"
#include "game/services/AdPlacement.h"
#include "game/ui/widgets/IOfferScrollNode.h"

namespace game {

class ReviveOfferCards {
public:
    virtual ~ReviveOfferCards() = default;

    static ReviveOfferCards& GetInstance() { return ServiceSlot<ReviveOfferCards>::Get(); }
    static void Install(std::unique_ptr<ReviveOfferCards> cards) { ServiceSlot<ReviveOfferCards>::Install(std::move(cards)); }

    // The season-pass card (template UI_BUY_PASS_SCROLL_NODE) under `parent`, in its sweep or its
    // time variant; null when none is made.
    virtual IOfferScrollNode* MakeSeasonPassCard(engine::Transform* /*parent*/, AdPlacement /*placement*/,
                                                 bool /*sweepMode*/) {
        return nullptr;
    }
    // The next due banner gift (it is marked popped) as a card (template
    // UI_GIFT_PACKAGE_SCROLL_NODE) under `parent`; null when no gift is due.
    virtual IOfferScrollNode* PopGiftCard(engine::Transform* /*parent*/, AdPlacement /*placement*/) { return nullptr; }
};

}  // namespace game
