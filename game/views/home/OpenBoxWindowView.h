// OpenBoxWindowView: the reward box window (window OpenBox, view name "OpenBoxView"). A star or
// level box drops in; the open button rolls one pick from each of the box's weighted groups and
// grants the picks at once, before anything moves, then the box opens and the items fan out above
// it. The claim button closes the window; while a rewarded video is ready and none was watched in
// this opening, the retry button plays one and a second box drops in to be opened anew. Every
// step holds the input until its animation ends.
#pragma once

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/data/GameConst.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/IAwardSlot.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_OPEN_BOX_VIEW_BINDINGS(X) \
    X(ContentGroup, engine::CanvasGroup, "content_rect") \
    X(BgImg, engine::Image, "content_rect/bg_img") \
    X(BoxPosRect, engine::RectTransform, "content_rect/box_pos_rect") \
    X(AwardsRect, engine::RectTransform, "content_rect/awards_rect") \
    X(OpenBtn, engine::RectTransform, "content_rect/open_btn") \
    X(OpenTmpu, engine::RichText, "content_rect/open_btn/open_tmpu") \
    X(ClaimBtn, engine::RectTransform, "content_rect/claim_btn") \
    X(ClaimTmpu, engine::RichText, "content_rect/claim_btn/claim_tmpu") \
    X(RetryBtn, engine::RectTransform, "content_rect/retry_btn") \
    X(RetryTmpu, engine::RichText, "content_rect/retry_btn/retry_tmpu")
// clang-format on

namespace game {

class OpenBoxViewRefs : public OpenBoxView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_OPEN_BOX_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class OpenBoxWindowView : public OpenBoxViewRefs {
public:
    static constexpr float BgAlpha = 210.0f / 255.0f;
    static constexpr float DropHeight = 800.0f;
    static constexpr float FanRadius = 350.0f;
    static constexpr float FanStepDegrees = 40.0f;
    static constexpr float FanStart = 0.25f;
    static constexpr float FanStep = 0.05f;
    static constexpr float FanTime = 0.25f;
    static constexpr float TileScale = 1.5f;
    static constexpr float ButtonY = -395.0f;
    static constexpr float ButtonApart = 160.0f;
    static constexpr float FadeTime = 0.1f;
    static constexpr const char* OpenAnimation = "open";
    static constexpr const char* IdleAnimation = "idle";

    // Where tile i of n ends, relative to the fan's origin.
    static engine::Vector2 FanOffset(int i, int n);
    // The box's award groups and its template.
    static const std::vector<AwardGroup>& GroupsOf(OpenBoxKind kind);
    static PrefabName TemplateOf(OpenBoxKind kind);

    void OnInit() override;
    void OnDestroy() override;
    void SetParam(OpenBoxKind kind) override { kind_ = kind; }
    void OnVideoAdOver(AdRewardReason reason) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    OpenBoxKind Kind() const { return kind_; }
    bool Retried() const { return retried_; }
    const std::vector<PropConfig>& Rolled() const { return rolled_; }
    engine::GameObject* Box() const { return box_.Get(); }
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    IAwardSlot* Tile(int i) const;

private:
    void OnOpenClicked();
    void OnClaimClicked();
    void OnRetryClicked();
    engine::SequencePtr BuildAppearSequence();
    engine::SequencePtr BuildOpenSequence();
    engine::Coroutine RetryRoutine();
    engine::Coroutine CloseRoutine();
    engine::SequencePtr FadeOut();
    void ClearBox();
    // The input waits from a step's start to its end, and at once again when the window closes.
    void Hold();
    void Release();
    void RunHeld(engine::SequencePtr sequence);
    engine::Coroutine ReleaseAfter(engine::SequencePtr sequence);
    void KillSequences();

    OpenBoxKind kind_ = OpenBoxKind::Star;
    bool retried_ = false;
    std::vector<PropConfig> rolled_;
    engine::WeakRef<engine::GameObject> box_;
    std::vector<IAwardSlot*> tiles_;
    engine::SequencePtr sequence_;
    bool holding_ = false;
};

}  // namespace game
