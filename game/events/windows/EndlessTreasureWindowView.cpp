/*
 * Shows three stage cards from a reward track and plays the claim of one. FillSlots lays the cards
 * out from the stored stage; a tap on a pay button either starts a purchase or sends a free-claim
 * event, and the two ClaimNode methods then ask EndlessTreasureSale for the claim. On success
 * Complete flies the awards up and runs AdvanceTask, which scrolls the list by one using a spare
 * fourth card, or keeps the cards in place near the end. The stored stage has already moved when
 * the animation starts, so the animation follows the claim and never decides it.
 */
#include "game/events/windows/EndlessTreasureWindowView.h"

#include <algorithm>
#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/EndlessTreasure2WindowView.h"
#include "game/events/windows/EndlessTreasureParts.h"
#include "game/events/windows/EndlessTreasureSale.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

using endless::SetAlpha;
using endless::SetScale;
using endless::SetShown;

// The award cell.

void EndlessTreasureAwardNode::SetAward(const PropConfig& award) {
    award_ = award;
    if (engine::Image* image = GetPropImg()) {
        image->SetSprite(GameUtil::GetPropSprite(award.Type, false));
        image->SetNativeSize();
    }
    engine::RichText* count = GetCountTmpu();
    if (!count) return;
    auto* rect = engine::RectTransform::Of(count->transform());
    // The label's own x is read once, before a coin award can move it to 0. Cells are reused for
    // other awards, so a later read could take that 0 for the original place.
    if (!countXRead_) {
        countX_ = rect->AnchoredPosition().x;
        countXRead_ = true;
    }
    const engine::Vector2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({award.Type == PropType::Coin ? 0.0f : countX_, at.y});
    count->SetText(endless::CountText(award));
}

// The stage card.

void EndlessTreasureStageNode::OnDestroy() {
    cells_.clear();
    ClearWidgets(payBtn_, priceTmpu_, freeTmpu_, lockGo_, bgImg_, hideBgImg_, checkRect_, awardsRect_);
}

void EndlessTreasureStageNode::Init() {
    if (engine::RectTransform* pay = GetPayBtn())
        if (ZEventListener* listener = ZEventListener::Get(pay->gameObject())) listener->OnClick = [this] { OnPayClicked(); };
    // The second background is needed just for the colour cross-fade in AdvanceTask, so it starts
    // invisible.
    SetAlpha(GetHideBgImg(), 0);
}

// Centres n cells of width w, with gaps of 25, around x = 0. For n = 3 and w = 100 the row is 350
// wide, and the cells stand at 50 - 175 = -125, then 0, then 125.
float EndlessTreasureStageNode::CellX(int i, int n, float w) {
    return w / 2 + (w + 25) * static_cast<float>(i) - (static_cast<float>(n - 1) * 25 + w * static_cast<float>(n)) / 2;
}

EndlessTreasureAwardNode* EndlessTreasureStageNode::Cell(int i) const {
    return i >= 0 && i < CellCount() ? cells_[static_cast<std::size_t>(i)].Get() : nullptr;
}

// Fills the card for a stage and can be called again on the same card. payVisible chooses between
// the pay button and the check mark; product None switches the button's text from a price to the
// free label.
void EndlessTreasureStageNode::SetStage(PayProduct product, int stage, int position, const std::vector<PropConfig>& awards,
                                        bool locked, bool payVisible) {
    product_ = product;
    stage_ = stage;
    locked_ = locked;
    if (engine::Image* bg = GetBgImg()) bg->SetColor(BgOf(position));
    engine::RectTransform* parent = GetAwardsRect();
    // Cells are added but not removed, so a card keeps the largest number it has needed and the
    // loop below hides the surplus. A failed creation must leave the loop, as the size would never
    // reach its goal.
    while (parent && cells_.size() < awards.size()) {
        auto* cell = WidgetFactory::Make<EndlessTreasureAwardNode>(PrefabName::UI_ENDLESS_TREASURE_AWARD_NODE, parent);
        if (!cell) break;
        cells_.emplace_back(cell);
    }
    const int n = static_cast<int>(awards.size());
    for (int i = 0; i < CellCount(); ++i) {
        EndlessTreasureAwardNode* cell = Cell(i);
        if (!cell) continue;
        cell->gameObject()->SetActive(i < n);
        if (i >= n) continue;
        cell->SetAward(awards[static_cast<std::size_t>(i)]);
        auto* rect = engine::RectTransform::Of(cell->transform());
        // A row wider than the awards' area (the five awards of the first pack) shrinks to fit it
        // rather than run over the card's edge and its buy button.
        const float w = rect->SizeDelta().x;
        const float row = w * static_cast<float>(n) + 25 * static_cast<float>(n - 1);
        const float area = parent ? parent->SizeDelta().x : row;
        // Position and scale take the same factor, which keeps the row centred. Five cells of 100
        // need 600; in an area of 480 the factor is 0.8, so the first cell moves from -250 to -200
        // and its left edge lands on -240, exactly the area's edge.
        const float fit = row > area && row > 0 ? area / row : 1.0f;
        rect->SetAnchoredPosition({CellX(i, n, w) * fit, 0});
        SetScale(rect, fit);
    }
    SetShown(GetPriceTmpu(), product != PayProduct::None);
    SetShown(GetFreeTmpu(), product == PayProduct::None);
    if (product != PayProduct::None) LocalizationMgr::SetText(GetPriceTmpu(), CommodityInfoMgr::GetInstance().GetPriceText(product));
    LocalizationMgr::SetLocalizedText(GetFreeTmpu(), "EndlessFree");
    if (engine::GameObject* lock = GetLockGo()) lock->SetActive(locked);
    // Both are switched by scale rather than by activity, because AdvanceTask tweens these scales
    // to turn the button into the check mark.
    SetScale(GetPayBtn(), payVisible ? 1.0f : 0.0f);
    SetScale(GetCheckRect(), payVisible ? 0.0f : 1.0f);
}

void EndlessTreasureStageNode::Unlock() {
    locked_ = false;
    if (engine::GameObject* lock = GetLockGo()) lock->SetActive(false);
}

void EndlessTreasureStageNode::OnPayClicked() {
    // A locked card still reacts to a tap, with a hint placed at its pay button, but reaches
    // neither the sale nor the free-claim event.
    if (locked_) {
        auto pop = std::make_shared<PopParam>();
        if (engine::RectTransform* pay = GetPayBtn()) pop->PosTrans = pay;
        pop->Content = TextKey("EndlessLockDesc");
        pop->Translate = true;
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
        return;
    }
    GameUtil::PlayClickFeedback();
    if (product_ != PayProduct::None) EndlessTreasureSale::Buy(stage_);
    else ZEventSystem::Dispatch(ZEventType::OnBuyFreeEndlessTreasure, {stage_});
}

// The window.

void EndlessTreasureWindowView::OnInit() {
    EndlessTreasureViewRefs::OnInit();
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::EndlessTreasure);
        };
    engine::RectTransform* parent = GetTreasuresRect();
    // Three cards are visible at a time; the fourth waits as the spare that enters at the bottom
    // during a scroll. If creation fails early there are fewer slots or no spare, and AdvanceTask
    // then uses its branch without scrolling.
    for (int i = 0; i < 4 && parent; ++i) {
        auto* card = WidgetFactory::Make<EndlessTreasureStageNode>(PrefabName::UI_ENDLESS_TREASURE_NODE, parent);
        if (!card) break;
        card->Init();
        // The layout in CardY and the slide-in distance follow the size of the created card, not
        // the default in the header.
        cardSize_ = engine::RectTransform::Of(card->transform())->SizeDelta();
        card->gameObject()->SetActive(false);
        StageSlot slot;
        slot.Card = card;
        slot.Position = i;
        if (i < 3) slots_.push_back(slot);
        else spare_ = slot;
    }
}

void EndlessTreasureWindowView::OnDestroy() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    slots_.clear();
    spare_ = {};
    flyPool_.clear();
    EndlessTreasureViewRefs::OnDestroy();
}

// Positions run downwards from the top of the list, by card centre. With a height of 230 and the
// gap of 13, positions 0, 1 and 2 give -115, -358 and -601; position 3, just below the list, gives
// -844 and is where a new card enters.
float EndlessTreasureWindowView::CardY(int j) const {
    return -(cardSize_.y + CardGap) * static_cast<float>(j) - cardSize_.y / 2;
}

void EndlessTreasureWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "EndlessTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "EndlessDesc");
    std::vector<StageSlot*> all;
    for (StageSlot& slot : slots_) all.push_back(&slot);
    // The spare is included so that its label is already in the new language when it comes back
    // into the list.
    all.push_back(&spare_);
    for (StageSlot* slot : all)
        if (EndlessTreasureStageNode* card = slot->Card.Get()) LocalizationMgr::SetLocalizedText(card->GetFreeTmpu(), "EndlessFree");
}

void EndlessTreasureWindowView::OnOpen() {
    FillSlots();
    countdown_.Start(GetTimeLeftTmpu());
    endless::HideBanner();
}

void EndlessTreasureWindowView::OnClose() {
    // AdvanceTask may be waiting on this sequence; after the wait it unblocks the input and takes
    // the removed card back as the spare. Finishing the sequence here brings that forward instead
    // of leaving it to run behind a closed window.
    if (sequence_) sequence_->Complete();
    sequence_.reset();
    endless::RestoreBanner();
}

void EndlessTreasureWindowView::OnUpdate() { countdown_.Tick(GetTimeLeftTmpu()); }

// Binds a slot to a stage, or empties and hides it when the stage is negative or has no row.
// Compared with the stored stage, an earlier one shows its check mark, the same one is open and a
// later one is locked: with 5 stored, stage 4 is checked, 5 can be claimed and 6 is locked.
void EndlessTreasureWindowView::SetSlot(StageSlot& slot, int stage, int stored) {
    EndlessTreasureStageNode* card = slot.Card.Get();
    slot.Row = stage >= 0 ? EndlessTreasureMgr::GetInstance().GetStage(stage) : nullptr;
    slot.Stage = slot.Row ? stage : -1;
    if (!card) return;
    card->gameObject()->SetActive(slot.Row != nullptr);
    if (slot.Row)
        card->SetStage(slot.Row->Product, stage, slot.Position, slot.Row->Awards, stored < stage, stage >= stored);
}

void EndlessTreasureWindowView::FillSlots() {
    const int n = EndlessTreasureMgr::GetInstance().GetStageCount();
    const int stored = LocalStore::GetInt(PrefKey::EndlessTreasureStage);
    const bool valid = stored >= 0 && stored < n;
    // Fewer than three stages start at the first and leave the missing cards hidden.
    const int start = std::max(0, std::min(stored, n - 3));
    for (int j = 0; j < static_cast<int>(slots_.size()); ++j) {
        StageSlot& slot = slots_[static_cast<std::size_t>(j)];
        slot.Position = j;
        if (EndlessTreasureStageNode* card = slot.Card.Get()) {
            auto* rect = engine::RectTransform::Of(card->transform());
            // An earlier scroll or opening may have left a card moved, scaled to 0 or partly
            // faded, so position, scale and both background alphas are reset before the stage is
            // set.
            rect->SetAnchoredPosition({0, CardY(j)});
            SetScale(rect, 1);
            SetAlpha(card->GetHideBgImg(), 0);
            SetAlpha(card->GetBgImg(), 1);
        }
        SetSlot(slot, valid ? start + j : -1, stored);
    }
    if (EndlessTreasureStageNode* card = spare_.Card.Get()) card->gameObject()->SetActive(false);
}

// Slides the filled cards in from the right, past their place and back. At a width of 640 a card
// goes from x = 288 to -64 in 0.25 s and to 0 in another 0.15 s; each position starts 0.03 s after
// the one above, so the third comes to rest at 0.46 s.
engine::Coroutine EndlessTreasureWindowView::PlayOpenAnim() {
    namespace T = engine::Tweens;
    using engine::Ease;
    engine::SequencePtr sequence = T::CreateSequence();
    const float w = cardSize_.x;
    for (int j = 0; j < static_cast<int>(slots_.size()); ++j) {
        EndlessTreasureStageNode* card = slots_[static_cast<std::size_t>(j)].Card.Get();
        if (!card || !slots_[static_cast<std::size_t>(j)].Row) continue;
        auto* rect = engine::RectTransform::Of(card->transform());
        const float y = CardY(j);
        rect->SetAnchoredPosition({0.45f * w, y});
        const float at = OpenStagger * static_cast<float>(j);
        sequence->Insert(at, T::AnchorPos(rect, {-0.1f * w, y}, 0.25f)->SetEase(Ease::OutQuad));
        sequence->Insert(at + 0.25f, T::AnchorPos(rect, {0, y}, 0.15f)->SetEase(Ease::InQuad));
    }
    co_await sequence->AwaitCompletion();
}

// The row test keeps emptied slots, whose stage is -1, from matching a call with -1.
EndlessTreasureStageNode* EndlessTreasureWindowView::CardOf(int stage) const {
    for (const StageSlot& slot : slots_)
        if (slot.Row && slot.Stage == stage) return slot.Card.Get();
    return nullptr;
}

void EndlessTreasureWindowView::ClaimNodeByStage(int stage) {
    // Only a card on screen is claimed, and only the current stage (the sale refuses others).
    for (int j = 0; j < static_cast<int>(slots_.size()); ++j) {
        const StageSlot& slot = slots_[static_cast<std::size_t>(j)];
        if (!slot.Row || slot.Stage != stage) continue;
        // A refused claim returns no awards, and then nothing is animated and the list stays as it
        // is.
        if (std::optional<std::vector<PropConfig>> awards = EndlessTreasureSale::ClaimFree(stage)) Complete(j, *awards, 0);
        return;
    }
}

// Unlike the free claim, the purchase is claimed before a card is looked for: the payment has been
// made, so the grant must not depend on what is on screen.
void EndlessTreasureWindowView::ClaimNodeByProduct(PayProduct product) {
    const int stage = EndlessTreasureSale::ClaimPurchase(product);
    if (stage < 0) return;
    const float price = CommodityInfoMgr::GetInstance().GetPrice(product);
    for (int j = 0; j < static_cast<int>(slots_.size()); ++j) {
        const StageSlot& slot = slots_[static_cast<std::size_t>(j)];
        if (slot.Row && slot.Stage == stage) return Complete(j, slot.Row->Awards, price);
    }
    // Claimed though not on screen (a card was hidden): the list shows the new stage.
    EndlessTreasureMgr::GetInstance().TrackCollect(stage + 1, price);
    ZEventSystem::Dispatch(ZEventType::OnRefreshEndlessTreasure, {});
    FillSlots();
}

// Tracks the claim, then starts the award flights and the list's advance. The price is 0 for a
// free stage, and the stage is reported counted from 1.
void EndlessTreasureWindowView::Complete(int slotIndex, const std::vector<PropConfig>& awards, float price) {
    const StageSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    // Copied out of the slot now, since AdvanceTask rearranges slots_ and the reference would then
    // no longer stand for the claimed card.
    const int stage = slot.Stage;
    EndlessTreasureMgr::GetInstance().TrackCollect(stage + 1, price);
    if (EndlessTreasureStageNode* card = slot.Card.Get())
        for (int i = 0; i < static_cast<int>(awards.size()); ++i)
            if (EndlessTreasureAwardNode* cell = card->Cell(i); cell && cell->gameObject()->ActiveSelf())
                FlyAward(awards[static_cast<std::size_t>(i)], i, cell->transform());
    Pool<CoroutineRunner>::Get()->Run(AdvanceTask(stage), false);
}

void EndlessTreasureWindowView::FlyAward(const PropConfig& award, int index, engine::Transform* from) {
    namespace T = engine::Tweens;
    using engine::Ease;
    engine::RectTransform* parent = GetShowAwardRect();
    if (!parent) return;
    EndlessTreasureAwardNode* cell = nullptr;
    // Pooled cells are held weakly and may have been destroyed, so dead entries are dropped until
    // a live one turns up or the pool is empty.
    while (!cell && !flyPool_.empty()) {
        cell = flyPool_.front().Get();
        flyPool_.pop_front();
    }
    if (!cell) cell = WidgetFactory::Make<EndlessTreasureAwardNode>(PrefabName::UI_ENDLESS_TREASURE_AWARD_NODE, parent);
    if (!cell) return;
    // The cell in the card and the flying copy have different parents, so the start point goes
    // through screen coordinates into the parent rect's own space.
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(GetCanvas(), from);
    const engine::Vector2 point = parent->ScreenPointToLocal({screen.x, screen.y});
    cell->SetAward(award);
    cell->gameObject()->SetActive(true);
    auto* rect = engine::RectTransform::Of(cell->transform());
    rect->SetAnchoredPosition(point + engine::Vector2{0, 100});
    SetScale(rect, 0);
    auto* group = cell->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // A reused cell was faded to 0 at the end of its last flight and would stay invisible without
    // this.
    group->SetAlpha(1);
    // Awards start 0.2 s apart. The first pops and settles at 0.75 scale by 0.52 s, rises by 100
    // units from 0.68 to 1.48 s and fades over the last 0.2 s of the rise; the third does the same
    // 0.4 s later. Scale 0 hides a cell until its turn.
    const float t0 = 0.2f * static_cast<float>(index);
    engine::SequencePtr fly = T::CreateSequence();
    fly->Insert(t0, T::Scale(rect, {1, 1, 1}, 0.13f)->SetEase(Ease::OutSine));
    fly->Insert(t0 + 0.13f, T::Scale(rect, {0.6f, 0.6f, 1}, 0.13f)->SetEase(Ease::InSine));
    fly->Insert(t0 + 0.26f, T::Scale(rect, {0.85f, 0.85f, 1}, 0.13f)->SetEase(Ease::OutSine));
    fly->Insert(t0 + 0.39f, T::Scale(rect, {0.75f, 0.75f, 1}, 0.13f)->SetEase(Ease::InSine));
    fly->Insert(t0 + 0.68f, T::AnchorPos(rect, point + engine::Vector2{0, 200}, 0.8f)->SetEase(Ease::OutSine));
    fly->Insert(t0 + 1.28f, T::Fade(group, 0.0f, 0.2f)->SetEase(Ease::Linear));
    // The flight may outlast the window or the cell, so the callback holds both weakly and returns
    // the cell to the pool only if the window still exists.
    engine::WeakRef<EndlessTreasureWindowView> self = this;
    engine::WeakRef<EndlessTreasureAwardNode> weakCell = cell;
    fly->AppendCallback([self, weakCell] {
        EndlessTreasureAwardNode* done = weakCell.Get();
        if (!done) return;
        done->gameObject()->SetActive(false);
        if (EndlessTreasureWindowView* view = self.Get()) view->flyPool_.emplace_back(done);
    });
}

// Moves the list on after stage `claimed` has been granted. It waits for the animation, so
// anything that belongs to the window is reached through a weak reference after the wait.
engine::Coroutine EndlessTreasureWindowView::AdvanceTask(int claimed) {
    namespace T = engine::Tweens;
    using engine::Ease;
    engine::WeakRef<EndlessTreasureWindowView> self = this;
    const int n = EndlessTreasureMgr::GetInstance().GetStageCount();
    const int s = claimed;  // the sale already stored s + 1 with the grant
    ZEventSystem::Dispatch(ZEventType::OnRefreshEndlessTreasure, {});
    // Scrolling needs a stage s + 3 to bring in. With 10 stages, claiming 6 still scrolls and
    // brings in 9; claiming 7 gives 8 > 7, so the cards stay. Missing cards lead to the same
    // branch.
    if (s + 1 > n - 3 || slots_.size() < 3 || !spare_.Card) {
        // The last three stages are on screen: the cards stay, the claimed one shows its check mark.
        for (int j = 0; j < static_cast<int>(slots_.size()); ++j) {
            StageSlot& slot = slots_[static_cast<std::size_t>(j)];
            slot.Position = j;
            EndlessTreasureStageNode* card = slot.Card.Get();
            if (!card || !slot.Row) continue;
            if (slot.Stage == s) card->SetStage(slot.Row->Product, s, j, slot.Row->Awards, false, false);
            if (slot.Stage == s + 1) card->SetStage(slot.Row->Product, s + 1, j, slot.Row->Awards, false, true);
        }
    } else {
        engine::WeakRef<UIRoot> root = UIRoot::GetInstance();
        // Blocked for the whole scroll, so no tap can start another claim while slots and cards
        // are changing places.
        if (UIRoot* blocker = root.Get()) blocker->BlockInput();
        // Copied before the erase, as the tweens below still animate this card and it becomes the
        // spare at the end.
        StageSlot first = slots_.front();
        slots_.erase(slots_.begin());
        slots_.push_back(spare_);
        StageSlot& entering = slots_.back();
        entering.Position = 2;
        if (EndlessTreasureStageNode* card = entering.Card.Get()) {
            auto* rect = engine::RectTransform::Of(card->transform());
            // The entering card starts below the list at scale 0, so the move and the growth below
            // bring it in from there.
            SetScale(rect, 0);
            rect->SetAnchoredPosition({0, CardY(3)});
            card->gameObject()->SetActive(true);
        }
        // Compared with s + 1, already stored, the entering stage is two ahead and therefore
        // locked.
        SetSlot(entering, s + 3, s + 1);
        if (EndlessTreasureStageNode* card = entering.Card.Get()) {
            if (entering.Row) card->SetStage(entering.Row->Product, s + 3, 2, entering.Row->Awards, true, true);
        }
        engine::SequencePtr sequence = T::CreateSequence();
        sequence_ = sequence;
        EndlessTreasureStageNode* gone = first.Card.Get();
        // The claimed card first swaps its button for the check mark, from 0 to 0.36 s, holds it
        // briefly and shrinks away from 0.56 s. The next card unlocks at 0.36 s, just as the check
        // mark is complete.
        if (gone) {
            if (engine::RectTransform* pay = gone->GetPayBtn())
                sequence->Insert(0, T::Scale(pay, {0, 0, 1}, 0.12f)->SetEase(Ease::InSine));
            if (engine::RectTransform* check = gone->GetCheckRect())
                sequence->Insert(0.12f, T::Scale(check, {1, 1, 1}, 0.24f)->SetEase(Ease::OutBack));
            sequence->Insert(0.56f, T::Scale(gone->transform(), {0, 0, 1}, 0.25f)->SetEase(Ease::InSine));
        }
        engine::WeakRef<EndlessTreasureStageNode> newFirst = slots_.front().Card;
        sequence->InsertCallback(0.36f, [newFirst] {
            if (EndlessTreasureStageNode* card = newFirst.Get()) card->Unlock();
        });
        if (EndlessTreasureStageNode* card = entering.Card.Get())
            sequence->Insert(0.66f, T::Scale(card->transform(), {1, 1, 1}, 0.25f)->SetEase(Ease::OutSine));
        for (int j = 0; j < 3; ++j) {
            StageSlot& slot = slots_[static_cast<std::size_t>(j)];
            slot.Position = j;
            EndlessTreasureStageNode* card = slot.Card.Get();
            if (!card) continue;
            engine::Image* bg = card->GetBgImg();
            engine::Image* hide = card->GetHideBgImg();
            if (bg && hide) {
                // The old colour moves to the overlay at full alpha before the background takes
                // the colour of its new position. The card therefore looks unchanged until 0.66 s,
                // when the two cross-fade as it moves up.
                hide->SetColor(bg->GetColor());
                bg->SetColor(card->BgOf(j));
                SetAlpha(hide, 1);
                SetAlpha(bg, 0);
                sequence->Insert(0.66f, T::Fade(hide, 0.0f, 0.3f)->SetEase(Ease::Linear));
                sequence->Insert(0.66f, T::Fade(bg, 1.0f, 0.3f)->SetEase(Ease::Linear));
            }
            sequence->Insert(0.66f, T::AnchorPos(engine::RectTransform::Of(card->transform()), {0, CardY(j)}, 0.3f)
                                        ->SetEase(Ease::InOutQuad));
        }
        co_await sequence->AwaitCompletion();
        // Done before the window is checked, so the input is released even if the window was
        // destroyed during the wait.
        if (UIRoot* blocker = root.Get()) blocker->UnblockInput();
        EndlessTreasureWindowView* view = self.Get();
        if (!view) co_return;
        // The removed card takes over as the spare only now, when its shrinking is over; until
        // then spare_ still names the card that has just entered.
        view->spare_ = first;
        if (EndlessTreasureStageNode* card = first.Card.Get()) card->gameObject()->SetActive(false);
        // OnClose may have cleared the member during the wait, or another advance may have
        // replaced it, so it is cleared only if it still holds this sequence.
        if (view->sequence_ == sequence) view->sequence_.reset();
    }
    // True once the last stage is claimed: with 10 stages, claiming 9 stores 10, and the home
    // screen is told that the track is finished.
    if (LocalStore::GetInt(PrefKey::EndlessTreasureStage) >= n) ZEventSystem::Dispatch(ZEventType::OnRefreshMain, {});
}

// Registers both window variants under the names by which the registry knows them, including the
// second one, whose class comes from another header.
void RegisterEndlessTreasureViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<EndlessTreasureWindowView>("EndlessTreasureView");
    registry.Register<EndlessTreasure2WindowView>("EndlessTreasure2View");
}

}  // namespace game
