/*
 * Flies a number of coins from a screen point to the top bar's coin counter. Init must run first,
 * as it sets the root, the bar and the offsets that ShowCoins reads. ShowCoins splits the count
 * into shares, takes nodes from the pools and builds one sequence per call; each coin that lands
 * goes back to its pool and adds its share to the bar. Running bursts stay listed so that StopAll
 * can finish them early and OnDestroy can drop them.
 */
#include "game/ui/widgets/CommonShowCoin.h"

#include <algorithm>
#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

void CommonShowCoin::Init(TopWidget* bar, engine::Canvas* canvas, int sortOffset) {
    InitRoot(engine::RectTransform::Of(transform()));
    topBar_ = bar;
    hostCanvas_ = canvas;
    // With a positive offset the coins get a canvas of their own above the host: host order 100
    // and offset 5 give 105. The layer is copied too, because orders compare only within one
    // layer.
    if (sortOffset > 0 && canvas) {
        auto* own = CommonExtensions::GetOrAddComponent<engine::Canvas>(gameObject());
        own->SetOverrideSorting(true);
        own->SetSortingLayerName(canvas->SortingLayerName());
        own->SetSortingOrder(canvas->SortingOrder() + sortOffset);
        ownCanvas_ = own;
    }
    // The offsets run 0, 0, -10, 10, -20, 20 and so on, one per possible coin. They are filled
    // once, so a second Init adds none.
    if (xOffsets_.empty())
        for (int i = 0; i < MaxCoins; ++i) xOffsets_.push_back((i % 2 == 0 ? -10.0f : 10.0f) * static_cast<float>(i / 2));
}

void CommonShowCoin::SetAnchoredPos(engine::Vector2 position) {
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition(position);
}

std::vector<int> CommonShowCoin::CoinShares(int count) {
    std::vector<int> shares;
    const int n = std::min(count, MaxCoins);
    // The remainder goes to the first coins, one each, so the shares add up to count. If MaxCoins
    // were 10, a count of 23 would give three shares of 3 and seven of 2, and a count of 4 four
    // shares of 1.
    for (int i = 0; i < n; ++i) shares.push_back(count / MaxCoins + (i < count % MaxCoins ? 1 : 0));
    return shares;
}

void CommonShowCoin::ShowCoins(engine::Vector3 screenPos, int count, bool block) {
    if (count <= 0) return;
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COLLECT_COIN, SoundMgr::DefaultGuard, 1.0f);
    TopWidget* bar = topBar_.Get();
    engine::RectTransform* target = bar ? bar->GetCoinRect() : nullptr;
    engine::RectTransform* root = GetRoot();
    // Checked before input is blocked, so leaving here owes no unblock.
    if (!target || !root) return;
    // One block per burst, paid back once: by OnComplete, or by OnDestroy when the burst is
    // dropped.
    if (block)
        if (UIRoot* ui = UIRoot::GetInstance()) ui->BlockInput();

    // Interface world space is screen pixels, so the coin rect's world position is its screen point.
    const engine::Vector2 start = root->ScreenPointToLocal({screenPos.x, screenPos.y});
    const engine::Vector3 targetWorld = target->Position();
    const engine::Vector2 end = root->ScreenPointToLocal({targetWorld.x, targetWorld.y});

    engine::WeakRef<CommonShowCoin> self = this;
    engine::WeakRef<TopWidget> weakBar = bar;
    auto burst = engine::Tweens::CreateSequence();
    if (ShowCoinTextNode* text = GetCountTextNode()) {
        auto* rect = engine::RectTransform::Of(text->transform());
        rect->SetAnchoredPosition(start);
        rect->SetLocalScale({0, 0, 0});
        burst->Insert(0, engine::Tweens::AnchorPosY(rect, 100.0f, BurstSeconds)->SetEase(engine::Ease::OutSine));
        engine::WeakRef<ShowCoinTextNode> weakText = text;
        burst->InsertCallback(BurstSeconds, [self, weakText] {
            if (CommonShowCoin* owner = self.Get()) owner->ReleaseCountTextNode(weakText.Get());
        });
    }

    // Shuffled in place, so coins spread differently in each burst and no two share a slot. There
    // are at most MaxCoins shares, which keeps the index below within the list.
    GameUtil::Shuffle(xOffsets_);
    const std::vector<int> shares = CoinShares(count);
    for (int i = 0; i < static_cast<int>(shares.size()); ++i) {
        ShowCoinNode* node = GetCoinNode();
        if (!node) break;
        const int share = shares[static_cast<size_t>(i)];
        engine::WeakRef<ShowCoinNode> weakNode = node;
        // Runs when this coin lands. The references are weak because the bar, the node or this
        // object may be gone by then.
        InsertCoinFlight(*burst, node, i, start, xOffsets_[static_cast<size_t>(i)], end, [self, weakNode, weakBar, share] {
            if (CommonShowCoin* owner = self.Get()) owner->ReleaseCoinNode(weakNode.Get());
            if (TopWidget* b = weakBar.Get()) {
                b->AnimateCountBy(PropType::Coin, share);
                b->ShakeCounter(PropType::Coin);
            }
        });
    }

    runningBursts_.push_back({burst, block});
    // The callback is stored in the sequence itself; a shared pointer there would make the
    // sequence keep itself alive.
    std::weak_ptr<engine::Sequence> weakBurst = burst;
    burst->OnComplete([self, weakBurst, block] {
        if (CommonShowCoin* owner = self.Get()) {
            auto& running = owner->runningBursts_;
            running.erase(std::remove_if(running.begin(), running.end(),
                                         [&](const Running& r) { return r.Burst == weakBurst.lock(); }),
                          running.end());
        }
        // Carries the count PlayerData holds at the end of the burst, not the sum of the shares
        // shown.
        ZEventSystem::Dispatch(ZEventType::OnAddProp, {PropType::Coin, PlayerData::GetPropCount(PropType::Coin)});
        if (block)
            if (UIRoot* ui = UIRoot::GetInstance()) ui->UnblockInput();
    });
}

void CommonShowCoin::InsertCoinFlight(engine::Sequence& burst, ShowCoinNode* node, int i, engine::Vector2 start,
                                      float offset, engine::Vector2 end, std::function<void()> landed) {
    const engine::Vector2 p0(start.x + offset + static_cast<float>(GameRandom::Range(-10, 10)),
                             start.y + static_cast<float>(GameRandom::Range(-20, 20)));
    // The control point lies 35% of the way across and 200 below the start, so the coin dips
    // before it heads for the bar. From (0, 0) to an end x of 400 it is (140, -200).
    const engine::Vector2 control(p0.x + (end.x - p0.x) * 0.35f, start.y - 200);
    auto* rect = engine::RectTransform::Of(node->transform());
    engine::Image* image = node->GetCoinImg();
    rect->SetAnchoredPosition(p0);
    CommonExtensions::SetAlphaClamped(image, 0.0f);
    rect->SetLocalScale({0, 0, 0});

    // Coin i appears after i gaps, fades in and grows for one gap, then leaves: coin 2 appears at
    // two gaps and flies from the third.
    const float appear = CoinGap * static_cast<float>(i);
    engine::WeakRef<ShowCoinNode> weakNode = node;
    burst.InsertCallback(appear, [weakNode] {
        if (ShowCoinNode* n = weakNode.Get()) n->gameObject()->SetActive(true);
    });
    if (image) burst.Insert(appear, engine::Tweens::Fade(image, 1.0f, CoinGap)->SetEase(engine::Ease::Linear));
    burst.Insert(appear, engine::Tweens::Scale(rect, {1, 1, 1}, CoinGap)->SetEase(engine::Ease::Linear));

    // Shared by the tween's getter, setter and update callback, which all outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    auto fly = engine::Tweens::To([progress] { return *progress; }, [progress](float p) { *progress = p; }, 1.0f,
                                  FlySeconds);
    fly->SetEase(engine::Ease::InCubic);
    engine::WeakRef<engine::RectTransform> weakRect = rect;
    fly->OnUpdate([weakRect, progress, p0, control, end] {
        if (engine::RectTransform* r = weakRect.Get())
            r->SetAnchoredPosition(GameUtil::QuadraticBezier(*progress, p0, control, end));
    });
    fly->OnComplete(std::move(landed));
    burst.Insert(appear + CoinGap, fly);
}

void CommonShowCoin::StopAll() {
    // Loops over a copy, because completing a burst runs its OnComplete, which erases from
    // runningBursts_.
    const std::vector<Running> running = runningBursts_;
    for (const Running& r : running) r.Burst->Kill(true);
    runningBursts_.clear();
}

void CommonShowCoin::OnDestroy() {
    // Gone with its host: the bursts stop without touching the bar, but give their blocks back.
    const std::vector<Running> running = std::move(runningBursts_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    runningBursts_.clear();
    for (const Running& r : running) {
        // Killed without completing, so OnComplete does not run and its unblock has to be made
        // here.
        r.Burst->Kill(false);
        if (r.Block)
            if (UIRoot* ui = UIRoot::GetInstance()) ui->UnblockInput();
    }
    UINodeRefs::OnDestroy();
}

template <class T>
T* CommonShowCoin::TakeNode(std::deque<engine::WeakRef<T>>& pool, PrefabName name) {
    // Takes the node that has been idle longest and drops entries whose node was destroyed; a new
    // one is made only when no live node is left.
    while (!pool.empty()) {
        T* node = pool.front().Get();
        pool.pop_front();
        if (!node) continue;
        node->gameObject()->SetActive(true);
        return node;
    }
    return WidgetFactory::Make<T>(name, GetRoot());
}

template <class T>
void CommonShowCoin::ReleaseNode(std::deque<engine::WeakRef<T>>& pool, T* node) {
    if (!node) return;
    // A second release of the same node is ignored; listed twice, it could be handed to two coins
    // at once.
    for (const auto& idle : pool)
        if (idle.Get() == node) return;
    node->gameObject()->SetActive(false);
    pool.emplace_back(node);
}

ShowCoinNode* CommonShowCoin::GetCoinNode() { return TakeNode(coinPool_, PrefabName::UI_SHOW_COIN_NODE); }
void CommonShowCoin::ReleaseCoinNode(ShowCoinNode* node) { ReleaseNode(coinPool_, node); }
ShowCoinTextNode* CommonShowCoin::GetCountTextNode() { return TakeNode(textPool_, PrefabName::UI_SHOW_COIN_TXT_NODE); }
void CommonShowCoin::ReleaseCountTextNode(ShowCoinTextNode* node) { ReleaseNode(textPool_, node); }

}  // namespace game
