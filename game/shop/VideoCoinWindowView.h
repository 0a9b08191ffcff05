// VideoCoinWindowView: coins for rewarded videos in five stages a day (window VideoCoin, view name
// "VideoCoinView"). Each finished "video_coin" video pays the current stage's coins, which burst
// from that stage's node into the window's own coin bar, and moves to the next stage; after the
// fifth the window closes once the burst has landed. The daily reset puts the stage back to 0.
#pragma once

#include <array>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/CommonShowCoin.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/widgets/VideoCoinNode.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_VIDEO_COIN_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(CloseBtn, engine::RectTransform, "top_rect/close_btn") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(Stage1Rect, engine::RectTransform, "main_rect/stages_rect/stage_1_rect") \
    X(Stage2Rect, engine::RectTransform, "main_rect/stages_rect/stage_2_rect") \
    X(Stage3Rect, engine::RectTransform, "main_rect/stages_rect/stage_3_rect") \
    X(Stage4Rect, engine::RectTransform, "main_rect/stages_rect/stage_4_rect") \
    X(Stage5Rect, engine::RectTransform, "main_rect/stages_rect/stage_5_rect") \
    X(SelectRect, engine::RectTransform, "main_rect/stages_rect/select_rect") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(AdBtn, engine::RectTransform, "main_rect/ad_btn") \
    X(AdTmpu, engine::RichText, "main_rect/ad_btn/ad_tmpu") \
    X(AwardTmpu, engine::RichText, "main_rect/ad_btn/award_tmpu")
// clang-format on

namespace game {

class VideoCoinViewRefs : public VideoCoinView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_VIDEO_COIN_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class VideoCoinWindowView : public VideoCoinViewRefs {
public:
    static constexpr int StageCount = 5;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnVideoAdOver(AdRewardReason reason) override;

    // The stages paid today, as stored (clamped to 0..5).
    static int StoredStage();
    int CurrentStage() const { return stage_; }
    VideoCoinNode* StageNode(int i) const { return nodes_[static_cast<size_t>(i)].Get(); }
    engine::RectTransform* Marker() const { return marker_.Get(); }
    TopWidget* TopBar() const { return topBar_.Get(); }

private:
    void Refresh();
    engine::Coroutine CloseAfterBurst();
    engine::WaitAwaiter UntilBurstLanded() const;

    int stage_ = 0;
    std::array<engine::WeakRef<VideoCoinNode>, StageCount> nodes_;
    engine::WeakRef<engine::RectTransform> marker_;
    engine::WeakRef<TopWidget> topBar_;
    engine::WeakRef<CommonShowCoin> showCoin_;
};

}  // namespace game
