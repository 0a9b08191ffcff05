/*
 * Turns the stored stage number into a chain of up to six stage nodes and animates a claim on it.
 * BuildChain puts the shown nodes into a pool, takes nodes out again and gives each its stage,
 * state and click action. A free click or a completed purchase leads to PlayClaimed, which
 * collects the tweens in one sequence; RunClaim then blocks input, waits for that sequence and
 * calls BuildChain again. During a scrolling claim the leaving and the entering node belong to
 * neither nodes_ nor pool_. Widgets are held by weak references, so each use checks first that the
 * widget still exists.
 */
#include "game/events/windows/EndlessTreasure2WindowView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/EndlessTreasureParts.h"
#include "game/events/windows/EndlessTreasureSale.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

using endless::SetAlpha;
using endless::SetScale;
using endless::SetShown;

void EndlessTreasure2NodeAward::SetAward(const PropConfig& award) {
    // The award is kept because InsertAwardFlyTweens reads it back through Award() to fill the
    // flying copy.
    award_ = award;
    if (engine::Image* image = GetEntityImg()) {
        image->SetSprite(GameUtil::GetPropSprite(award.Type, false));
        image->SetNativeSize();
    }
    LocalizationMgr::SetText(GetCountTmpu(), endless::CountText(award));
}

void EndlessTreasure2Node::OnDestroy() {
    cells_.clear();
    ClearWidgets(payBtn_, payTmpu_, freeTmpu_, completeGo_, awardsRect_, lockGo_, unlockBgImg_);
}

// Lays n cells out in centred rows, 10 apart: two per row for four cells, otherwise up to three.
// Four or five cells shrink to 0.6, other counts to 0.8. With n = 5 and 100 x 100 cells, w and h
// are 60: the first row stands at x = -70, 0, 70 and y = 35, the second holds two cells at x =
// -35, 35 and y = -35.
EndlessTreasure2Node::Place EndlessTreasure2Node::GridPlace(int i, int n, engine::Vector2 size) {
    // Without this check n = 0 would make b zero and the row count below would divide by it.
    if (n <= 0 || i < 0 || i >= n) return {};
    const int b = n == 4 ? 2 : std::min(n, 3);
    const int r = (n + b - 1) / b;
    const float d = n == 4 || n == 5 ? 0.6f : 0.8f;
    const int q = i / b;
    // The last row may be short; its own cell count m centres it apart from the full rows.
    const int m = std::min(n - b * q, b);
    const float w = d * size.x, h = d * size.y;
    const float x = w / 2 + (w + 10) * static_cast<float>(i % b) - (w * static_cast<float>(m) + static_cast<float>(m - 1) * 10) / 2;
    const float y = (h * static_cast<float>(r) + static_cast<float>(r - 1) * 10) / 2 - (h + 10) * static_cast<float>(q) - h / 2;
    return {{x, y}, d};
}

EndlessTreasure2NodeAward* EndlessTreasure2Node::Cell(int i) const {
    return i >= 0 && i < CellCount() ? cells_[static_cast<std::size_t>(i)].Get() : nullptr;
}

std::vector<engine::WeakRef<EndlessTreasure2NodeAward>> EndlessTreasure2Node::ActiveCells() const {
    std::vector<engine::WeakRef<EndlessTreasure2NodeAward>> active;
    // SetStage leaves surplus cells inactive in cells_, so the flying awards must be picked by
    // active state, not by the size of the list.
    for (const auto& cell : cells_)
        if (EndlessTreasure2NodeAward* shown = cell.Get(); shown && shown->gameObject()->ActiveSelf()) active.push_back(cell);
    return active;
}

// Fills the node for a stage and can run again on a reused node. An unknown stage gives no awards
// and the free label. Lock, tick and button belong to RefreshState, which callers run afterwards.
void EndlessTreasure2Node::SetStage(int stage) {
    stage_ = stage;
    const EndlessTreasureStage* row = EndlessTreasureMgr::GetInstance().GetStage(stage);
    const std::vector<PropConfig> none;
    const std::vector<PropConfig>& awards = row ? row->Awards : none;
    engine::RectTransform* parent = GetAwardsRect();
    // Cells are added but not removed, so a reused node with enough cells creates none.
    while (parent && cells_.size() < awards.size()) {
        auto* cell = WidgetFactory::Make<EndlessTreasure2NodeAward>(PrefabName::UI_ENDLESS_TREASURE2_NODE_AWARD, parent);
        // A failed creation must leave the loop, since the list would not grow and the condition
        // would stay true.
        if (!cell) break;
        cells_.emplace_back(cell);
    }
    const int n = static_cast<int>(awards.size());
    for (int i = 0; i < CellCount(); ++i) {
        EndlessTreasure2NodeAward* cell = Cell(i);
        if (!cell) continue;
        cell->gameObject()->SetActive(i < n);
        if (i >= n) continue;
        cell->SetAward(awards[static_cast<std::size_t>(i)]);
        auto* rect = engine::RectTransform::Of(cell->transform());
        const Place place = GridPlace(i, n, rect->SizeDelta());
        rect->SetAnchoredPosition(place.Position);
        SetScale(rect, place.Scale);
    }
    const PayProduct product = row ? row->Product : PayProduct::None;
    SetShown(GetPayTmpu(), product != PayProduct::None);
    SetShown(GetFreeTmpu(), product == PayProduct::None);
    if (product != PayProduct::None) LocalizationMgr::SetText(GetPayTmpu(), CommodityInfoMgr::GetInstance().GetPriceText(product));
    LocalizationMgr::SetLocalizedText(GetFreeTmpu(), "EndlessFree");
}

// Compares the node's stage with the stored one: lower is complete, equal is current, higher is
// locked. With stored = 3, stage 2 shows the complete mark, stage 3 the button, and stage 4 the
// button together with the lock.
void EndlessTreasure2Node::RefreshState(int stored, int stage) {
    SetShown(GetLockGo(), stored < stage);
    SetAlpha(GetUnlockBgImg(), stored < stage ? 0.0f : 1.0f);
    SetShown(GetCompleteGo(), stage < stored);
    SetShown(GetPayBtn(), stage >= stored);
    // PlayClaim and PlayUnlock leave the button and the lock shrunken; a reused node would keep
    // those scales without this reset.
    SetScale(GetLockGo(), 1);
    SetScale(GetCompleteGo(), 1);
    SetScale(GetPayBtn(), 1);
}

// The button shrinks for 0.1 s and is then swapped for the complete mark, whose bounce has been
// running since t while it was still hidden. The bounce lasts 0.4 s but t advances by 0.3, so the
// caller's next step overlaps its end.
void EndlessTreasure2Node::PlayClaim(const engine::SequencePtr& sequence, float& t) {
    namespace T = engine::Tweens;
    using engine::Ease;
    engine::RectTransform* complete = GetCompleteGo();
    engine::RectTransform* pay = GetPayBtn();
    SetScale(complete, 0.4f);
    if (pay) {
        sequence->Insert(t, T::Scale(pay, {0.4f, 0.4f, 1}, 0.1f)->SetEase(Ease::OutSine));
        engine::WeakRef<engine::RectTransform> weakPay = pay, weakComplete = complete;
        sequence->InsertCallback(t + 0.1f, [weakPay, weakComplete] {
            if (engine::RectTransform* p = weakPay.Get()) p->gameObject()->SetActive(false);
            if (engine::RectTransform* c = weakComplete.Get()) c->gameObject()->SetActive(true);
        });
    }
    if (complete) sequence->Insert(t, T::Scale(complete, {1, 1, 1}, 0.4f)->SetEase(Ease::OutBounce));
    t += 0.3f;
}

void EndlessTreasure2Node::PlayUnlock(const engine::SequencePtr& sequence, float t) {
    namespace T = engine::Tweens;
    engine::RectTransform* lock = GetLockGo();
    if (!lock) return;
    sequence->Insert(t, T::Scale(lock, {0.4f, 0.4f, 1}, 0.2f)->SetEase(engine::Ease::InBack));
    engine::WeakRef<engine::RectTransform> weakLock = lock;
    // The lock is scaled to zero but stays active; the rebuild's RefreshState sets the final
    // visibility.
    sequence->InsertCallback(t + 0.2f, [weakLock] { SetScale(weakLock.Get(), 0); });
}

// The window.

void EndlessTreasure2WindowView::OnInit() {
    // The base call binds the widgets, so it has to come before the getters below.
    EndlessTreasure2ViewRefs::OnInit();
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::EndlessTreasure2);
        };
    engine::RectTransform* parent = GetAwardsRect();
    // One position more than the chain shows: the seventh is where the entering node starts. A
    // missing rect is stored as null to keep the index equal to p - 1.
    for (int p = 1; p <= ChainLength + 1; ++p) {
        engine::Transform* rect = parent ? parent->Find("node" + std::to_string(p) + "_pos_rect") : nullptr;
        positions_.emplace_back(rect ? engine::RectTransform::Of(rect) : nullptr);
    }
}

void EndlessTreasure2WindowView::OnDestroy() {
    // Kill stops the tweens for good, while OnClose uses Complete to bring a running claim to its
    // end.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    nodes_.clear();
    pool_.clear();
    positions_.clear();
    EndlessTreasure2ViewRefs::OnDestroy();
}

// Positions count from 1. One out of range or without a rect gives the origin.
engine::Vector2 EndlessTreasure2WindowView::PositionOf(int p) {
    engine::RectTransform* rect = p >= 1 && p <= static_cast<int>(positions_.size()) ? positions_[static_cast<std::size_t>(p - 1)].Get() : nullptr;
    return rect ? rect->AnchoredPosition() : engine::Vector2{0, 0};
}

void EndlessTreasure2WindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "EndlessTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "EndlessDesc");
    // Pooled nodes are included so that they do not come back with a label in the old language.
    for (const auto& list : {&nodes_, &pool_})
        for (const auto& node : *list)
            if (EndlessTreasure2Node* shown = node.Get()) LocalizationMgr::SetLocalizedText(shown->GetFreeTmpu(), "EndlessFree");
}

void EndlessTreasure2WindowView::OnOpen() {
    endless::HideBanner();
    BuildChain();
    countdown_.Start(GetTimeLeftTmpu());
}

void EndlessTreasure2WindowView::OnClose() {
    if (sequence_) sequence_->Complete();
    sequence_.reset();
    endless::RestoreBanner();
}

void EndlessTreasure2WindowView::OnUpdate() { countdown_.Tick(GetTimeLeftTmpu()); }

engine::Coroutine EndlessTreasure2WindowView::PlayOpenAnim() { return GameUtil::PlayWindowOpenAnim(GetMainRect()); }
engine::Coroutine EndlessTreasure2WindowView::PlayCloseAnim() { return GameUtil::PlayWindowCloseAnim(GetMainRect()); }

EndlessTreasure2Node* EndlessTreasure2WindowView::TakeNode() {
    // Pool entries whose widget has died are dropped on the way to a usable one.
    while (!pool_.empty()) {
        EndlessTreasure2Node* node = pool_.back().Get();
        pool_.pop_back();
        if (node) {
            node->gameObject()->SetActive(true);
            return node;
        }
    }
    engine::RectTransform* parent = GetAwardsRect();
    auto* node = parent ? WidgetFactory::Make<EndlessTreasure2Node>(PrefabName::UI_ENDLESS_TREASURE2_NODE, parent) : nullptr;
    if (!node) return nullptr;
    // The listener is attached once, at creation, and calls whatever OnPay holds at the click.
    // Reuse therefore needs just a new OnPay, and a pooled node with an empty one ignores clicks.
    if (engine::RectTransform* pay = node->GetPayBtn())
        if (ZEventListener* listener = ZEventListener::Get(pay->gameObject()))
            listener->OnClick = [weak = engine::WeakRef<EndlessTreasure2Node>(node)] {
                if (EndlessTreasure2Node* clicked = weak.Get(); clicked && clicked->OnPay) clicked->OnPay();
            };
    LocalizationMgr::SetLocalizedText(node->GetFreeTmpu(), "EndlessFree");
    return node;
}

void EndlessTreasure2WindowView::ReturnNode(EndlessTreasure2Node* node) {
    if (!node) return;
    node->gameObject()->SetActive(false);
    // A claimed node arrives here scaled to zero by PlayClaimed.
    SetScale(node->transform(), 1);
    node->OnPay = nullptr;
    pool_.emplace_back(node);
}

void EndlessTreasure2WindowView::BuildChain() {
    for (const auto& node : nodes_) ReturnNode(node.Get());
    nodes_.clear();
    const int n = EndlessTreasureMgr::GetInstance().GetStageCount();
    const int s = LocalStore::GetInt(PrefKey::EndlessTreasureStage);
    // A stored stage equal to n is valid and means that all are claimed; the last stages then show
    // as complete.
    if (s < 0 || s > n) return;
    // Fewer than six stages start at the first.
    const int start = std::max(0, s < n - ChainLength ? s : n - ChainLength);
    // The start stops six short of the end. With n = 10, stored 2 shows stages 2 to 7, while
    // stored 7 still shows 4 to 9, the first three of them complete.
    for (int i = 0; i < ChainLength; ++i) {
        const int k = start + i;
        if (k >= n) continue;
        EndlessTreasure2Node* node = TakeNode();
        if (!node) continue;
        auto* rect = engine::RectTransform::Of(node->transform());
        rect->SetAnchoredPosition(PositionOf(i + 1));
        SetScale(rect, 1);
        node->SetStage(k);
        node->RefreshState(s, k);
        // Both numbers are fixed at build time, so the action stays right only until the stored
        // stage changes; the rebuild after a claim renews it.
        node->OnPay = [this, k, s] { OnNodeClicked(k, s); };
        nodes_.emplace_back(node);
    }
}

EndlessTreasure2Node* EndlessTreasure2WindowView::NodeOf(int stage) const {
    for (const auto& node : nodes_)
        if (EndlessTreasure2Node* shown = node.Get(); shown && shown->Stage() == stage) return shown;
    return nullptr;
}

void EndlessTreasure2WindowView::OnNodeClicked(int stage, int builtStage) {
    GameUtil::PlayClickFeedback();
    // The complete nodes hide their button, so this notice answers a click on a stage that is
    // still locked.
    if (stage != builtStage) {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice("EnergyGiftWrongStage", true);
        return;
    }
    // A priced stage just starts the purchase here. Its animation begins later, through
    // ClaimCurrentStage.
    if (EndlessTreasureSale::ProductOf(stage) != PayProduct::None) return EndlessTreasureSale::Buy(stage);
    if (EndlessTreasureSale::ClaimFree(stage)) PlayClaimed(stage);
}

void EndlessTreasure2WindowView::ClaimCurrentStage(PayProduct product) {
    // Only the product of the current stage claims it.
    const int stage = EndlessTreasureSale::ClaimPurchase(product);
    // A negative result means that no stage was claimed, and the chain stays as it is.
    if (stage >= 0) PlayClaimed(stage);
}

void EndlessTreasure2WindowView::DispatchFly(const engine::SequencePtr& sequence, EndlessTreasure2Node* node, float t) {
    if (!node) return;
    // The values follow the parameter order of InsertAwardFlyTweens: sequence, cells, start time
    // and the 0.05 s step between cells.
    ZEventSystem::Dispatch(ZEventType::OnEndlessTreasure2ShowClaimAward,
                           {engine::Value::Payload(std::make_shared<const engine::SequencePtr>(sequence)),
                            engine::Value::Payload(std::make_shared<const Cells>(node->ActiveCells())), t, 0.05f});
}

// Runs after stage k has been granted. With n = 10, claiming stage 3 still scrolls and brings in
// stage 9; claiming stage 4 does not, because stages 4 to 9 already fill the chain.
void EndlessTreasure2WindowView::PlayClaimed(int k) {
    namespace T = engine::Tweens;
    using engine::Ease;
    const int n = EndlessTreasureMgr::GetInstance().GetStageCount();
    const int s = k + 1;  // stored with the grant
    // An earlier claim is brought to its end before its sequence is replaced.
    if (sequence_) sequence_->Complete();
    engine::SequencePtr sequence = T::CreateSequence();
    sequence_ = sequence;
    if (k + ChainLength >= n || nodes_.empty()) {
        // The last six stages are on screen: only the awards fly.
        DispatchFly(sequence, NodeOf(k), 0);
        Pool<CoroutineRunner>::Get()->Run(RunClaim(sequence, {}), false);
        return;
    }
    float t = 0;
    EndlessTreasure2Node* first = nodes_.front().Get();
    // From here index i in nodes_ is the node's new place. The first node is not pooled yet, so
    // TakeNode cannot hand out the widget that is still animating.
    nodes_.erase(nodes_.begin());
    EndlessTreasure2Node* entering = TakeNode();
    if (entering) {
        entering->gameObject()->SetActive(false);
        auto* rect = engine::RectTransform::Of(entering->transform());
        rect->SetAnchoredPosition(PositionOf(ChainLength + 1));
        SetScale(rect, 0);
        // This is k + 6, which the check above keeps below n.
        entering->SetStage(s + 5);
        entering->RefreshState(s, s + 5);
    }
    if (first) {
        DispatchFly(sequence, first, t);
        first->PlayClaim(sequence, t);
        sequence->Insert(t, T::Scale(first->transform(), {0, 0, 1}, 0.2f)->SetEase(Ease::OutQuad));
        engine::WeakRef<EndlessTreasure2WindowView> self = this;
        engine::WeakRef<EndlessTreasure2Node> weakFirst = first;
        // Pooling waits until the node has shrunk away, since ReturnNode hides it and restores its
        // scale.
        sequence->InsertCallback(t + 0.2f, [self, weakFirst] {
            if (EndlessTreasure2WindowView* view = self.Get()) view->ReturnNode(weakFirst.Get());
        });
    }
    t += 0.05f;
    // The moves start 0.2 s apart and last 0.6 s each, so they overlap. If the first node was
    // animated, t is 0.35 here and five nodes start at 0.35, 0.55, 0.75, 0.95 and 1.15.
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        EndlessTreasure2Node* node = nodes_[static_cast<std::size_t>(i)].Get();
        if (!node) continue;
        sequence->Insert(t, T::AnchorPos(engine::RectTransform::Of(node->transform()), PositionOf(i + 1), 0.6f)
                                ->SetEase(Ease::OutQuad));
        if (i == 0) {
            if (engine::Image* bg = node->GetUnlockBgImg()) sequence->Insert(t, T::Fade(bg, 1.0f, 0.6f)->SetEase(Ease::Linear));
            node->PlayUnlock(sequence, t + 0.6f);
        }
        t += 0.2f;
    }
    // Takes back the last step, so the entering node starts together with the last moving one.
    t -= 0.2f;
    std::vector<engine::WeakRef<EndlessTreasure2Node>> after;
    if (entering) {
        engine::WeakRef<EndlessTreasure2Node> weak = entering;
        sequence->InsertCallback(t, [weak] {
            if (EndlessTreasure2Node* e = weak.Get()) e->gameObject()->SetActive(true);
        });
        auto* rect = engine::RectTransform::Of(entering->transform());
        sequence->Insert(t, T::AnchorPos(rect, PositionOf(ChainLength), 0.6f)->SetEase(Ease::Linear));
        sequence->Insert(t, T::Scale(rect, {1, 1, 1}, 0.6f)->SetEase(Ease::OutQuad));
        after.push_back(weak);
    }
    Pool<CoroutineRunner>::Get()->Run(RunClaim(sequence, std::move(after)), false);
}

engine::Coroutine EndlessTreasure2WindowView::RunClaim(engine::SequencePtr sequence,
                                                       std::vector<engine::WeakRef<EndlessTreasure2Node>> after) {
    // The coroutine can outlive the window, so after the wait it works through weak references
    // instead of this.
    engine::WeakRef<EndlessTreasure2WindowView> self = this;
    engine::WeakRef<UIRoot> root = UIRoot::GetInstance();
    if (UIRoot* blocker = root.Get()) blocker->BlockInput();
    co_await sequence->AwaitCompletion();
    // Input is released before the check on the window, otherwise a destroyed window would leave
    // it blocked.
    if (UIRoot* blocker = root.Get()) blocker->UnblockInput();
    EndlessTreasure2WindowView* view = self.Get();
    if (!view) co_return;
    // The entering node has to join nodes_ first, because BuildChain returns just the nodes listed
    // there to the pool.
    for (auto& node : after) view->nodes_.push_back(node);
    // A newer claim may have put its own sequence here, which must stay.
    if (view->sequence_ == sequence) view->sequence_.reset();
    view->BuildChain();
}

// Adds a flying copy of each visible cell to the claim's sequence, so RunClaim waits for the
// flights too. A copy grows for 0.3 s, rises 200 over the next 0.7 s and fades from 0.8 to 1.1 s.
// With a step of 0.05 the third cell starts 0.1 s after the first. The copies hang under the show
// rect and so do not shrink with the claimed node.
void EndlessTreasure2WindowView::InsertAwardFlyTweens(const engine::Value& sequenceValue, const engine::Value& cellsValue,
                                                      float start, float step) {
    namespace T = engine::Tweens;
    using engine::Ease;
    const engine::SequencePtr* sequence = engine::Args{sequenceValue}.GetPayload<engine::SequencePtr>(0);
    const Cells* cells = engine::Args{cellsValue}.GetPayload<Cells>(0);
    engine::RectTransform* parent = GetShowAwardsRect();
    if (!sequence || !*sequence || !cells || !parent) return;
    for (std::size_t i = 0; i < cells->size(); ++i) {
        EndlessTreasure2NodeAward* cell = (*cells)[i].Get();
        if (!cell || !cell->gameObject()->ActiveInHierarchy()) continue;
        auto* copy = WidgetFactory::Make<EndlessTreasure2NodeAward>(PrefabName::UI_ENDLESS_TREASURE2_NODE_AWARD, parent);
        if (!copy) continue;
        copy->SetAward(cell->Award());
        const engine::Vector3 screen = GameUtil::WorldToScreenPos(GetCanvas(), cell->transform());
        // The cell and the copy have different parents, so the position goes through screen space
        // into the show rect, then 100 up.
        const engine::Vector2 at = parent->ScreenPointToLocal({screen.x, screen.y}) + engine::Vector2{0, 100};
        auto* rect = engine::RectTransform::Of(copy->transform());
        rect->SetAnchoredPosition(at);
        SetScale(rect, 0);
        auto* group = copy->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
        group->SetAlpha(1);
        // GridPlace gave the cell this scale; the copy grows to the same value.
        const float scale = cell->transform()->LocalScale().x;
        const float t = start + static_cast<float>(i) * step;
        (*sequence)->Insert(t, T::Scale(rect, {scale, scale, 1}, 0.3f)->SetEase(Ease::OutBounce));
        (*sequence)->Insert(t + 0.3f, T::AnchorPos(rect, at + engine::Vector2{0, 200}, 0.7f)->SetEase(Ease::Linear));
        auto fade = T::Fade(group, 0.0f, 0.3f);
        engine::WeakRef<engine::GameObject> weakCopy = copy->gameObject();
        // Nothing else keeps track of the copy, so the end of its fade destroys it.
        fade->OnComplete([weakCopy] {
            if (engine::GameObject* gone = weakCopy.Get()) engine::Object::Destroy(gone);
        });
        (*sequence)->Insert(t + 0.8f, fade);
    }
}

}  // namespace game
