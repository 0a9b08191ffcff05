// CommonShowCoin: the coin burst. Up to 12 coins spring up one after another where the coins came
// from and fly along curves into the coin counter of a top bar; each arriving coin adds its share
// to the counter with a sound and a shake, and when the burst ends OnAddProp [Coin, stored count]
// brings every open bar to the stored total. The caller grants the coins before the burst starts.
// Coin i lands at 0.1 i + 0.9 s; a burst lasts 2 s whatever the count. Coin and text nodes are
// pooled under the burst's root. Several bursts may overlap.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/ShowCoinNode.h"
#include "game/ui/widgets/ShowCoinTextNode.h"
#include "game/ui/widgets/TopWidget.h"

namespace game {

class CommonShowCoin : public UINodeRefs {
public:
    static constexpr int MaxCoins = 12;
    static constexpr float CoinGap = 0.1f;     // between two coins' appearances
    static constexpr float FlySeconds = 0.8f;
    static constexpr float BurstSeconds = 2.0f;

    // With sortOffset > 0 the burst draws on a canvas of its own, sortOffset above the host's.
    void Init(TopWidget* bar, engine::Canvas* canvas, int sortOffset);
    void SetAnchoredPos(engine::Vector2 position);
    // screenPos in screen pixels; block holds one input block for the burst's length.
    void ShowCoins(engine::Vector3 screenPos, int count, bool block);
    bool IsPlaying() const { return !runningBursts_.empty(); }
    // Ends every burst at once, completing it.
    void StopAll();

    // The coins each flying coin carries: min(count, 12) shares adding up to count, the larger
    // ones first; none for count <= 0.
    static std::vector<int> CoinShares(int count);
    // Coin i of a burst on the sequence: placed near start (the horizontal offset plus a jitter of
    // -10..9, -20..19), unseen; it appears at 0.1 i s, then flies 0.8 s along a curve to end and
    // calls `landed`. Points are local to the coin's parent.
    static void InsertCoinFlight(engine::Sequence& burst, ShowCoinNode* node, int i, engine::Vector2 start, float offset,
                                 engine::Vector2 end, std::function<void()> landed);

    ShowCoinNode* GetCoinNode();
    void ReleaseCoinNode(ShowCoinNode* node);
    ShowCoinTextNode* GetCountTextNode();
    void ReleaseCountTextNode(ShowCoinTextNode* node);

    void OnDestroy() override;

private:
    template <class T>
    T* TakeNode(std::deque<engine::WeakRef<T>>& pool, PrefabName name);
    template <class T>
    void ReleaseNode(std::deque<engine::WeakRef<T>>& pool, T* node);

    std::deque<engine::WeakRef<ShowCoinNode>> coinPool_;
    std::deque<engine::WeakRef<ShowCoinTextNode>> textPool_;
    std::vector<float> xOffsets_;
    engine::WeakRef<TopWidget> topBar_;
    engine::WeakRef<engine::Canvas> hostCanvas_;
    engine::WeakRef<engine::Canvas> ownCanvas_;
    struct Running {
        engine::SequencePtr Burst;
        bool Block = false;
    };
    std::vector<Running> runningBursts_;
};

}  // namespace game
