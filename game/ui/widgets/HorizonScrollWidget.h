// HorizonScrollWidget: a row of offer cards shown one page at a time. The player swipes between
// pages (a flick turns one page whatever its length, a slow drag one page past a quarter page,
// anything less springs back; no wrap at the ends); the widget snaps to the page, advances by
// itself every 5 s (wrapping from the last page to the first), shows a row of page dots, passes
// purchase, ad and text events on to every card and dispatches OnHorizonScrollEmpty [widget] when
// its last card has gone.
//
// Cards may remove themselves or move to the end while they are told of something: the walk goes
// over a copy of the list and skips the cards already removed. After a removal the page in view
// stays on a card (the same card when it is still listed). Times are on the game clock.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/widgets/HorizonScrollSelectNode.h"
#include "game/ui/widgets/HorizonScrollWidgetViewRefs.h"
#include "game/ui/widgets/IOfferScrollNode.h"

namespace game {

class HorizonScrollWidget : public HorizonScrollWidgetViewRefs {
public:
    static constexpr float AdvanceSeconds = 5;
    static constexpr float FlickSpeed = 1000;    // pixels per second
    static constexpr float TurnFraction = 0.25f;  // of a page, for a slow drag
    static constexpr float ScrollSpeed = 1200;   // pixels per second

    void Init(engine::Canvas* canvas);
    // Page 0; destroys the current cards' objects first. Null entries are skipped.
    void SetCards(const std::vector<IOfferScrollNode*>& cards);
    // Null cards and cards already listed are ignored.
    void AddCard(IOfferScrollNode* card);
    void RemoveCard(IOfferScrollNode* card);
    // The card keeps its object; only its slot changes.
    void MoveCardToEnd(IOfferScrollNode* card);
    void RefreshTexts();
    void OnPaySuccess(PayProduct product);
    void OnAdReward(AdRewardReason reason);
    void OnClose();
    // The automatic advance; the host calls it from its per-frame hook.
    void Tick();

    // No card: nothing. Wraps at both ends.
    void ScrollStep(bool forward);
    // Ignored while a page change or a drag runs.
    void ScrollTo(int page);
    bool IsScrolling() const { return scrolling_; }
    engine::Vector2 GetPagePos(int index) const;

    void OnDragBegin(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnDragEnd(engine::PointerEventData& e);

    int GetCurrentPage() const { return currentPage_; }
    int GetCardCount() const { return static_cast<int>(cards_.size()); }
    const std::vector<IOfferScrollNode*>& GetCards() const { return cards_; }
    // The first `n` dots are the shown ones.
    const std::vector<engine::WeakRef<HorizonScrollSelectNode>>& GetDots() const { return dots_; }
    float GetPageWidth() const { return pageWidth_; }

private:
    int IndexOf(const IOfferScrollNode* card) const;
    void LayoutCards();
    void OffsetCards(float dx);
    void LayoutHeight();
    void RefreshDots();
    void RefreshDotSelection();
    void KillScroll();
    void OnScrollDone();
    void SetRaycast(bool on);
    // Copies the list and calls `f` on each card still listed when its turn comes.
    template <class F>
    void ForEachCard(F&& f) {
        const std::vector<IOfferScrollNode*> snapshot = cards_;
        for (IOfferScrollNode* card : snapshot)
            if (IndexOf(card) >= 0) f(*card);
    }

    std::vector<IOfferScrollNode*> cards_;
    std::vector<engine::WeakRef<HorizonScrollSelectNode>> dots_;
    engine::WeakRef<HorizonScrollSelectNode> dotTemplate_;
    engine::Vector2 dotSize_;
    engine::WeakRef<engine::CanvasGroup> raycaster_;
    float pageWidth_ = 0;
    int currentPage_ = 0;
    double nextAdvanceTime_ = 0;
    bool dragging_ = false;
    engine::Vector2 dragStartPos_;
    double dragStartTime_ = 0;
    bool scrolling_ = false;
    engine::SequencePtr pageTween_;
};

}  // namespace game
