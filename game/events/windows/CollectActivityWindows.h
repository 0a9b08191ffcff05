// The collect activity's track window (CollectActivity) and info window (CollectActivityInfo).
//
// The track shows every stage of the current activity bottom to top in a vertical scroll: a node
// per stage with its award (locked, current, finished), the stage numbers on the path and two
// small dots between stages, lit up to the current stage; the header shows the current stage's
// bar, award and the time left. The info window shows the current stage, its award, the
// description and a play button. Opened from the track, the info window returns to it when closed.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/events/windows/CollectActivityNodes.h"
#include "game/events/windows/CollectActivityViewRefs.h"

namespace game {

class CollectActivityWindowView : public CollectActivityViewRefs {
public:
    static constexpr float RowGap = 5;
    static constexpr float NodeTop = 2.5f;
    static constexpr float HeaderAwardScale = 0.5f;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void Refresh();
    void ScrollToCurrent();
    void OnInfoClicked();

    float RowPitch() const { return pitch_; }
    float DotGap() const { return gap_; }
    const std::vector<engine::WeakRef<CollectActivityNode>>& Nodes() const { return nodes_; }
    const std::vector<engine::WeakRef<CollectActivityBigDot>>& BigDots() const { return bigDots_; }
    const std::vector<engine::WeakRef<CollectActivitySmallDot>>& SmallDots() const { return smallDots_; }
    CollectActivityAward* GetHeaderAward() const { return headerAward_.Get(); }

private:
    void Close();

    engine::Vector2 nodeSize_{};
    engine::Vector2 bigDotSize_{};
    engine::Vector2 smallDotSize_{};
    float pitch_ = 0;
    float gap_ = 0;
    std::vector<engine::WeakRef<CollectActivityNode>> nodes_;
    std::vector<engine::WeakRef<CollectActivityBigDot>> bigDots_;
    std::vector<engine::WeakRef<CollectActivitySmallDot>> smallDots_;
    engine::WeakRef<CollectActivityAward> headerAward_;
    double lastCountdown_ = -1e9;
};

class CollectActivityInfoWindowView : public CollectActivityInfoViewRefs {
public:
    static constexpr float StageAwardScale = 0.5f;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    // Closes the window; with a return window, reopens that one once this one has closed.
    void CloseWindow();
    bool CloseToOpener() override {
        CloseWindow();
        return true;
    }
    CollectActivityAward* GetStageAward() const { return stageAward_.Get(); }

private:
    static engine::Coroutine ReturnTo(UIId back);

    engine::WeakRef<CollectActivityAward> stageAward_;
    double lastCountdown_ = -1e9;
};

// The time-left text of the running activity.
void ShowCollectTimeLeft(engine::RichText* label);
// The bar, its "{progress}/{target}" text and the award of the current stage; false (and nothing
// drawn) when the stored stage is outside the track.
bool ShowCollectStage(engine::Image* bar, engine::RichText* text, CollectActivityAward* award);

}  // namespace game
