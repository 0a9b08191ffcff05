// IOfferScrollNode: an offer card paged by the horizontal scroller (season pass, gift packages,
// lives, remove-ads, weekend gift). A card hands the scroller's drag handlers to the pointer
// listeners of its own buttons, so that a drag that starts on a button still moves the pages. A
// card told of its own purchase grants its awards and then removes itself from its owner or moves
// itself to the end.
#pragma once

#include <functional>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdRewardReason.h"
#include "game/services/PayProduct.h"

namespace game {

class HorizonScrollWidget;

class IOfferScrollNode {
public:
    using DragHandler = std::function<void(engine::PointerEventData&)>;

    virtual ~IOfferScrollNode() = default;

    // The card's root.
    virtual engine::RectTransform* GetRect() = 0;
    virtual void OnRefreshTexts() = 0;
    virtual void Init(HorizonScrollWidget* owner, DragHandler onDragBegin, DragHandler onDrag, DragHandler onDragEnd) = 0;
    // The host window closes.
    virtual void OnClose() = 0;
    virtual void OnPaySuccess(PayProduct product) = 0;
    virtual void OnAdReward(AdRewardReason reason) = 0;
};

}  // namespace game
