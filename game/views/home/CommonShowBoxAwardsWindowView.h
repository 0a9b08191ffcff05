// CommonShowBoxAwardsWindowView: a box opens and the items just received spread out above it in
// rows (window CommonShowBoxAwards, view name "CommonShowBoxAwardsView"). A tap flies the coins
// to the home screen's coin counter and the other items to its play button, then the window
// closes. Whoever granted the items opens it with the list; the window grants nothing itself.
// Input waits while the items spread and while they fly.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/CommonShowBoxAwardsAward.h"
#include "game/ui/widgets/CommonShowBoxAwardsBox.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_COMMON_SHOW_BOX_AWARDS_VIEW_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(BoxPosRect, engine::RectTransform, "box_pos_rect") \
    X(AwardsPosRect, engine::RectTransform, "box_pos_rect/awards_pos_rect") \
    X(ClaimTmpu, engine::RichText, "claim_tmpu") \
    X(ClickGo, engine::GameObject, "click_go")
// clang-format on

namespace game {

class CommonShowBoxAwardsViewRefs : public CommonShowBoxAwardsView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COMMON_SHOW_BOX_AWARDS_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CommonShowBoxAwardsWindowView : public CommonShowBoxAwardsViewRefs {
public:
    static constexpr int RowSize = 4;
    // The rows are rings about the box: the last row at InnerRadius, each row before it RowGap
    // further out; neighbours in a row stand RowGap apart along the chord.
    static constexpr float RowGap = 170.0f;
    static constexpr float InnerRadius = 250.0f;
    static constexpr float BgAlpha = 210.0f / 255.0f;
    static constexpr float BgFadeTime = 0.2f;
    static constexpr float SpreadStart = 1.0f;
    static constexpr float SpreadStep = 0.05f;
    static constexpr float SpreadTime = 0.25f;
    static constexpr float SpreadScale = 1.5f;
    static constexpr float ClaimTextTime = 0.2f;
    static constexpr float BoxShrinkTime = 0.35f;
    static constexpr float FlyStep = 0.1f;
    static constexpr float CoinShrinkTime = 0.2f;
    static constexpr float FlyTime = 0.5f;

    // Where award i of n stands once spread (anchored in the awards rect) and its tilt in degrees.
    struct Placement {
        engine::Vector2 Position;
        float Rotation = 0;
    };
    static Placement PlaceAward(int i, int n);

    void OnInit() override;
    void OnDestroy() override;
    void SetAwards(const std::vector<PropConfig>& awards) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    const std::vector<PropConfig>& Awards() const { return awards_; }
    CommonShowBoxAwardsBox* GetBox() const { return box_.Get(); }
    // The award items made so far (never fewer than the most awards shown at once).
    int ItemCount() const { return static_cast<int>(items_.size()); }
    CommonShowBoxAwardsAward* Item(int i) const;
    // The tap on the click area: the items fly off and the window closes.
    void Claim();
    // Where the items other than coins fly to, in the awards rect: the home tab's play button,
    // or (0, 0) while the main window or its home tab is missing.
    engine::Vector2 FlyTarget() const;

private:
    engine::Coroutine ClaimRoutine(engine::SequencePtr sequence);
    engine::SequencePtr BuildAppearSequence();
    engine::SequencePtr BuildClaimSequence();

    std::vector<PropConfig> awards_;
    engine::WeakRef<CommonShowBoxAwardsBox> box_;
    std::vector<engine::WeakRef<CommonShowBoxAwardsAward>> items_;
    engine::WeakRef<engine::RectTransform> claimRect_;
    engine::SequencePtr appear_;
    engine::SequencePtr claim_;
};

}  // namespace game
