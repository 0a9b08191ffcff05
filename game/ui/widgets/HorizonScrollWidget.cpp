/*
 * Lays cards side by side, one page wide each, and turns pages by timer or by drag. currentPage_
 * is the shared state: every card position and the selected dot follow from it. Both Tick and the
 * end of a drag lead to ScrollTo, which changes the page first and then tweens the cards to their
 * new places. scrolling_ and dragging_ keep the two kinds of movement apart, and raycasts are off
 * while a scroll runs. Init must come before SetCards, since the layout needs the page width and
 * dot size.
 */
#include "game/ui/widgets/HorizonScrollWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {
double Now() { return engine::Time::TimeSinceStart(); }
}  // namespace

void HorizonScrollWidget::Init(engine::Canvas* canvas) {
    InitRoot();
    engine::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    pageWidth_ = canvasRect ? canvasRect->Size().x : 0;
    raycaster_ = CommonExtensions::GetOrAddComponent<engine::CanvasGroup>(gameObject());
    // A hidden dot is made once just to measure the dot size; a repeated Init keeps it.
    if (!dotTemplate_) {
        dotTemplate_ = WidgetFactory::Make<HorizonScrollSelectNode>(PrefabName::UI_HORIZON_SCROLL_SELECT_NODE, GetRoot());
        if (HorizonScrollSelectNode* dot = dotTemplate_.Get()) {
            dotSize_ = engine::RectTransform::Of(dot->transform())->Size();
            dot->gameObject()->SetActive(false);
        }
    }
    if (engine::RectTransform* row = GetSelectRect()) row->SetSizeDelta({pageWidth_, dotSize_.y});
}

// The objects of the cards held so far are destroyed first, so a card already in the widget must
// not be in the new list.
void HorizonScrollWidget::SetCards(const std::vector<IOfferScrollNode*>& cards) {
    currentPage_ = 0;
    nextAdvanceTime_ = Now() + AdvanceSeconds;
    for (IOfferScrollNode* card : cards_)
        if (engine::RectTransform* rect = card->GetRect()) engine::Object::Destroy(rect->gameObject());
    cards_.clear();
    for (IOfferScrollNode* card : cards) AddCard(card);
    // Height is measured here from the tallest card; RemoveCard and MoveCardToEnd leave it
    // unchanged, so the widget does not jump when a card goes.
    LayoutHeight();
    LayoutCards();
    RefreshDots();
}

int HorizonScrollWidget::IndexOf(const IOfferScrollNode* card) const {
    for (int i = static_cast<int>(cards_.size()) - 1; i >= 0; --i)
        if (cards_[static_cast<size_t>(i)] == card) return i;
    return -1;
}

void HorizonScrollWidget::AddCard(IOfferScrollNode* card) {
    // Null cards and cards already held are ignored, so each card has one index.
    if (!card || IndexOf(card) >= 0) return;
    cards_.push_back(card);
    auto begin = [this](engine::PointerEventData& e) { OnDragBegin(e); };
    auto drag = [this](engine::PointerEventData& e) { OnDrag(e); };
    auto end = [this](engine::PointerEventData& e) { OnDragEnd(e); };
    card->Init(this, begin, drag, end);
    engine::RectTransform* rect = card->GetRect();
    if (!rect) return;
    rect->SetParent(GetShowRect(), true);
    if (ZEventListener* listener = ZEventListener::Get(rect->gameObject(), false)) {
        listener->OnStartDrag = begin;
        listener->OnDraging = drag;
        listener->OnStopDrag = end;
    }
}

void HorizonScrollWidget::RemoveCard(IOfferScrollNode* card) {
    if (!card) return;
    const int index = IndexOf(card);
    if (index < 0) return;
    if (engine::RectTransform* rect = card->GetRect()) engine::Object::Destroy(rect->gameObject());
    cards_.erase(cards_.begin() + index);
    // Keep the card in view in view, and the page on a card when the last page went.
    if (index < currentPage_) --currentPage_;
    // With three cards on page 2, removing index 0 gives page 1, still the same card; removing
    // index 2 leaves page 2, clamped to 1. With no cards left the page is 0.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, GetCardCount() - 1));
    LayoutCards();
    RefreshDots();
    // Sent last, when the list, page and dots already agree.
    if (cards_.empty()) ZEventSystem::Dispatch(ZEventType::OnHorizonScrollEmpty, {this});
}

// The page index stays, so with A, B, C on page 0, moving A to the end brings B into view at once.
void HorizonScrollWidget::MoveCardToEnd(IOfferScrollNode* card) {
    const int index = IndexOf(card);
    if (index < 0) return;
    cards_.erase(cards_.begin() + index);
    cards_.push_back(card);
    LayoutCards();
    RefreshDots();
}

void HorizonScrollWidget::RefreshTexts() {
    ForEachCard([](IOfferScrollNode& card) { card.OnRefreshTexts(); });
}

void HorizonScrollWidget::OnPaySuccess(PayProduct product) {
    ForEachCard([product](IOfferScrollNode& card) { card.OnPaySuccess(product); });
}

void HorizonScrollWidget::OnAdReward(AdRewardReason reason) {
    ForEachCard([reason](IOfferScrollNode& card) { card.OnAdReward(reason); });
}

void HorizonScrollWidget::OnClose() {
    // Finishing the scroll first turns raycasts back on before the cards are told.
    KillScroll();
    ForEachCard([](IOfferScrollNode& card) { card.OnClose(); });
}

void HorizonScrollWidget::Tick() {
    const double now = Now();
    if (now < nextAdvanceTime_) return;
    ScrollStep(true);
    // The next turn is counted from now even when ScrollTo refused this one because of a drag or a
    // running scroll.
    nextAdvanceTime_ = now + AdvanceSeconds;
}

// On page 2 with a page width of 1000, card 0 lies at -2000, card 2 at 0 and card 3 at 1000.
engine::Vector2 HorizonScrollWidget::GetPagePos(int index) const {
    return {pageWidth_ * static_cast<float>(index - currentPage_), 0};
}

void HorizonScrollWidget::LayoutCards() { OffsetCards(0); }

void HorizonScrollWidget::OffsetCards(float dx) {
    for (int i = 0; i < GetCardCount(); ++i)
        if (engine::RectTransform* rect = cards_[static_cast<size_t>(i)]->GetRect())
            rect->SetAnchoredPosition(GetPagePos(i) + engine::Vector2(dx, 0));
}

void HorizonScrollWidget::LayoutHeight() {
    float height = 0;
    for (IOfferScrollNode* card : cards_)
        if (engine::RectTransform* rect = card->GetRect()) height = std::max(height, rect->Size().y);
    if (engine::RectTransform* show = GetShowRect()) {
        show->SetAnchoredPosition({0, 0});
        show->SetSizeDelta({pageWidth_, height});
    }
    if (engine::RectTransform* row = GetSelectRect()) row->SetAnchoredPosition({0, -height});
    if (engine::RectTransform* root = GetRoot()) root->SetSizeDelta({pageWidth_, height + dotSize_.y});
}

void HorizonScrollWidget::RefreshDots() {
    const int n = GetCardCount();
    engine::RectTransform* row = GetSelectRect();
    while (static_cast<int>(dots_.size()) < n && row) {
        auto* dot = WidgetFactory::Make<HorizonScrollSelectNode>(PrefabName::UI_HORIZON_SCROLL_SELECT_NODE, row);
        // Without this exit a dot that cannot be made would keep the loop running forever.
        if (!dot) break;
        dots_.push_back(dot);
    }
    const float w = dotSize_.x;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        HorizonScrollSelectNode* dot = dots_[static_cast<size_t>(i)].Get();
        if (!dot) continue;
        // Surplus dots are hidden, not destroyed, and serve again when the card count grows.
        dot->gameObject()->SetActive(i < n);
        // Centres the row on 0: three dots 20 wide lie at -20, 0 and 20.
        if (i < n)
            engine::RectTransform::Of(dot->transform())
                ->SetAnchoredPosition({w * static_cast<float>(i) + w / 2 - w * static_cast<float>(n) / 2, 0});
    }
    if (row) row->gameObject()->SetActive(n > 1);
    RefreshDotSelection();
}

void HorizonScrollWidget::RefreshDotSelection() {
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
        if (HorizonScrollSelectNode* dot = dots_[static_cast<size_t>(i)].Get()) dot->SetSelected(i == currentPage_);
}

// Wraps at both ends: forward from the last page goes to page 0, back from page 0 goes to the
// last.
void HorizonScrollWidget::ScrollStep(bool forward) {
    const int n = GetCardCount();
    if (n == 0) return;
    int target = currentPage_ + (forward ? 1 : -1);
    if (target < 0) target = n - 1;
    if (target >= n) target = 0;
    ScrollTo(target);
}

void HorizonScrollWidget::ScrollTo(int page) {
    if (scrolling_ || dragging_) return;
    // The page must change before the tweens are built, because GetPagePos measures from it.
    currentPage_ = page;
    RefreshDotSelection();
    KillScroll();
    scrolling_ = true;
    SetRaycast(false);
    // The completion callback holds the widget weakly, so it does nothing if the widget is gone by
    // then.
    engine::WeakRef<HorizonScrollWidget> self = this;
    pageTween_ = engine::Tweens::CreateSequence();
    for (int i = 0; i < GetCardCount(); ++i) {
        engine::RectTransform* rect = cards_[static_cast<size_t>(i)]->GetRect();
        if (!rect) continue;
        const engine::Vector2 to = GetPagePos(i);
        // Time follows the distance left, so a card already dragged halfway needs half the time of
        // a full page.
        const float seconds = std::abs(to.x - rect->AnchoredPosition().x) / ScrollSpeed;
        pageTween_->Insert(0, engine::Tweens::AnchorPos(rect, to, seconds)->SetEase(engine::Ease::InOutSine));
    }
    pageTween_->OnComplete([self] {
        if (HorizonScrollWidget* widget = self.Get()) widget->OnScrollDone();
    });
}

void HorizonScrollWidget::KillScroll() {
    if (!pageTween_) return;
    // The local copy keeps the sequence alive during Kill, since completing it runs OnScrollDone,
    // which resets pageTween_.
    auto running = pageTween_;
    running->Kill(true);
    // A sequence that could not complete (already dead) still ends the page change.
    if (scrolling_) OnScrollDone();
}

void HorizonScrollWidget::OnScrollDone() {
    scrolling_ = false;
    SetRaycast(true);
    pageTween_.reset();
}

void HorizonScrollWidget::SetRaycast(bool on) {
    if (engine::CanvasGroup* group = raycaster_.Get()) group->SetBlocksRaycasts(on);
}

void HorizonScrollWidget::OnDragBegin(engine::PointerEventData& e) {
    // A drag begun during a scroll is dropped whole: dragging_ stays false, so its later moves and
    // its end are ignored too.
    if (scrolling_) return;
    dragging_ = true;
    dragStartPos_ = e.Position;
    dragStartTime_ = Now();
}

void HorizonScrollWidget::OnDrag(engine::PointerEventData& e) {
    if (dragging_) OffsetCards(e.Position.x - dragStartPos_.x);
}

void HorizonScrollWidget::OnDragEnd(engine::PointerEventData& e) {
    if (!dragging_) return;
    // Must be cleared before ScrollTo, which refuses to run during a drag.
    dragging_ = false;
    const float dx = e.Position.x - dragStartPos_.x;
    // The floor of 0.01 s prevents division by zero and limits the speed of a very short drag.
    const double speed = dx / std::max(Now() - dragStartTime_, 0.01);
    int step = 0;
    // A fast flick turns the page however short it is; a slow drag must cover TurnFraction of the
    // page width. Moving left gives the next page.
    if (std::abs(speed) > FlickSpeed) step = speed < 0 ? 1 : -1;
    else if (std::abs(dx) > pageWidth_ * TurnFraction) step = dx < 0 ? 1 : -1;
    // Unlike the timer, a drag does not wrap: dragging right on page 0 clamps to 0. A step of 0
    // still scrolls, sliding the cards back into place.
    if (!cards_.empty()) ScrollTo(std::clamp(currentPage_ + step, 0, GetCardCount() - 1));
    nextAdvanceTime_ = Now() + AdvanceSeconds;
}

}  // namespace game
