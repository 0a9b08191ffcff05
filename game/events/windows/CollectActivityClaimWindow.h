// The collect activity's claim window (CollectActivityClaim): a stage's award flies in from the
// home entry and is claimed by a tap on the claim label, after which it flies to the home's play
// button (a coin award simply closes); several awards pop in as tiles and close together on one
// tap; or the next stage's award is shown and flown to the home entry. The collect manager has
// already granted every award when its stage finished, so the window only shows them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/events/windows/CollectActivityViewRefs.h"
#include "game/ui/windows/AwardShowMode.h"
#include "game/views/home/CollectActivityAward.h"

namespace game {

class CollectActivityClaimWindowView : public CollectActivityClaimViewRefs {
public:
    static constexpr float StartScale = 0.5f;
    static constexpr float TitleScale = 1.44f;
    static constexpr float DimAlpha = 0.75f;
    static constexpr float MultiDimAlpha = 210.0f / 255.0f;
    static constexpr float TileScale = 0.7f;
    static constexpr int TileGapMs = 100;
    static constexpr float PushDistance = 80;
    static constexpr float LandScale = 0.3f;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void SetParam(int showMode, const PropConfig& award, bool flag, engine::Vector2 start,
                  const std::vector<std::pair<PropConfig, bool>>& awards) override;
    void OnOpen() override;
    void OnClose() override;

    // The tap on the claim label.
    void Claim();

    AwardShowMode Mode() const { return mode_; }
    engine::Vector2 StartPoint() const { return start_; }
    engine::Vector2 TargetPoint() const { return target_; }
    CollectActivityAward* GetBigAward() const { return award_.Get(); }
    const std::vector<engine::WeakRef<CollectActivityAward>>& Tiles() const { return tiles_; }

private:
    // A world position through the UI camera into the main panel; the origin without a camera.
    engine::Vector2 ToPanel(engine::Vector3 world) const;
    engine::Vector2 HomePlayPoint() const;
    void Reset();
    CollectActivityAward* MakeAward(engine::RectTransform* parent);
    void PlaySingleIntro();
    engine::Coroutine PlayMultiIntro();
    void PlayShowFlight();
    engine::Coroutine CloseCoinClaim();
    void FlyToPlayButton();

    AwardShowMode mode_ = AwardShowMode::SingleShow;
    PropConfig single_;
    bool singleMore_ = false;
    std::vector<std::pair<PropConfig, bool>> awards_;
    engine::Vector3 startWorld_{};
    engine::Vector2 start_{};
    engine::Vector2 target_{};
    engine::WeakRef<CollectActivityAward> award_;
    std::vector<engine::WeakRef<CollectActivityAward>> tiles_;
};

}  // namespace game
