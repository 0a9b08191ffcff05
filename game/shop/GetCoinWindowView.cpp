/*
 * Plays a burst of coins from a screen point to a counter, then closes its own window. The hidden
 * coin nodes are made at set-up; SetParam checks the count and starts FlyTask, which pairs the
 * nodes with shuffled offsets and shares of the count and waits for the flight to end. Nodes,
 * target and bar are held weakly, as each may be destroyed while the coins fly.
 */
#include "game/shop/GetCoinWindowView.h"

#include <algorithm>
#include <optional>

#include "engine/tween/Tweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/CommonShowCoin.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Made outside the frame task: a capturing lambda in a co_await expression is not safe here.
engine::WaitAwaiter UntilEnded(const engine::SequencePtr& sequence) {
    // An inactive sequence ends the wait as well as a complete one, so a flight cut short cannot
    // keep the window open. The lambda keeps its own copy of the pointer, as it is polled after
    // this call has returned.
    return engine::WaitUntil([sequence] { return sequence->IsComplete() || !sequence->IsActive(); });
}

}  // namespace

void GetCoinWindowView::OnInit() {
    GetCoinViewRefs::OnInit();
    // Offsets alternate sides in steps of 10: i = 0 and 1 give 0, 2 gives -10, 3 gives 10, up to
    // -50 and 50 for 10 and 11. The emptiness test keeps a second OnInit from adding twelve more.
    if (offsets_.empty())
        for (int i = 0; i < MaxCoins; ++i) offsets_.push_back((i % 2 == 1 ? 10.0f : -10.0f) * static_cast<float>(i / 2));
    engine::RectTransform* area = GetCoinRect();
    if (!area) return;
    for (int i = 0; i < MaxCoins; ++i) {
        ShowCoinNode* coin = WidgetFactory::Make<ShowCoinNode>(PrefabName::UI_SHOW_COIN_NODE, area);
        if (!coin) break;
        coin->gameObject()->SetActive(false);
        coins_[static_cast<size_t>(i)] = coin;
    }
}

void GetCoinWindowView::OnDestroy() {
    coins_ = {};
    GetCoinViewRefs::OnDestroy();
}

void GetCoinWindowView::SetParam(engine::Vector3 start, int count, engine::RectTransform* target,
                                 engine::Component* topBar) {
    if (count <= 0) {
        // Nothing to fly: an empty window would stay on the screen for good.
        UIMgr::GetInstance().Close(UIId::GetCoin);
        return;
    }
    // A bar of another type casts to null: the coins still fly, but no counter is raised.
    Pool<CoroutineRunner>::Get()->Run(FlyTask(start, count, target, dynamic_cast<TopWidget*>(topBar)), false);
}

engine::Coroutine GetCoinWindowView::FlyTask(engine::Vector3 start, int count,
                                             engine::WeakRef<engine::RectTransform> target,
                                             engine::WeakRef<TopWidget> topBar) {
    // Released at the end, or when the task is stopped half-way.
    std::optional<UIInputHold> hold(std::in_place);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COLLECT_COIN, SoundMgr::DefaultGuard, 1.0f);
    const int n = std::min(count, MaxCoins);
    engine::RectTransform* area = GetCoinRect();
    engine::RectTransform* end = target.Get();
    if (end && area) {
        const engine::Vector2 from = area->ScreenPointToLocal({start.x, start.y});
        const engine::Vector3 endScreen = GameUtil::WorldToScreenPos(GetCanvas(), end);
        const engine::Vector2 to = area->ScreenPointToLocal({endScreen.x, endScreen.y});
        GameUtil::Shuffle(offsets_);
        // The loop below reads one share per flying coin, so at least n entries are needed: a
        // count of 5 flies 5 coins, a count of 100 flies 12.
        const std::vector<int> shares = CommonShowCoin::CoinShares(count);
        engine::SequencePtr sequence = engine::Tweens::CreateSequence();
        for (int i = 0; i < n; ++i) {
            ShowCoinNode* coin = coins_[static_cast<size_t>(i)].Get();
            if (!coin) continue;
            engine::WeakRef<ShowCoinNode> weakCoin = coin;
            const int share = shares[static_cast<size_t>(i)];
            CommonShowCoin::InsertCoinFlight(*sequence, coin, i, from, offsets_[static_cast<size_t>(i)], to,
                                             [weakCoin, topBar, share] {
                                                 if (ShowCoinNode* c = weakCoin.Get()) c->gameObject()->SetActive(false);
                                                 if (TopWidget* bar = topBar.Get()) {
                                                     bar->AnimateCountBy(PropType::Coin, share);
                                                     bar->ShakeCounter(PropType::Coin);
                                                 }
                                             });
        }
        co_await UntilEnded(sequence);
    }
    UIMgr::GetInstance().Close(UIId::GetCoin);
    // Sending the stored count also makes up for shares whose coin node was missing and so never
    // landed.
    ZEventSystem::Dispatch(ZEventType::OnAddProp, {PropType::Coin, PlayerData::GetPropCount(PropType::Coin)});
    hold.reset();
}

}  // namespace game
