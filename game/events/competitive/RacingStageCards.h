// The racing window's row of stages: one card per stage (RacingStage, template UI_RACING_STAGE)
// naming the stage and the wins it needs, greyed unless it is the player's current stage, locked
// while it lies ahead and marked completed once passed; and under each card its first-place coin
// reward (RacingStageAward, template UI_RACING_STAGE_AWARD), marked claimed once passed.
//
// The racing window makes one of each per stage, calls Init with the stage index and RefreshTexts
// once, and RefreshState with the stored stage (RacingStage) each time it opens. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/CommonShakeLockSilverWidget.h"

namespace game {

// clang-format off
#define TRAYFALL_RACING_STAGE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(StageTmpu, engine::RichText, "stage_tmpu") \
    X(LevelTmpu, engine::RichText, "level_tmpu") \
    X(CompleteTmpu, engine::RichText, "complete_tmpu") \
    X(MaskImg, engine::Image, "mask_img") \
    X(ShakeLockPosRect, engine::RectTransform, "shake_lock_pos_rect")
// clang-format on

class RacingStageViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_STAGE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingStage : public engine::Cloneable<RacingStage, RacingStageViewRefs> {
public:
    // The look of one stage: the card's background and the font material of its texts.
    struct ShowData {
        std::string BgSprite;
        std::string Style;
    };
    // One per stage index, set by the template.
    std::vector<ShowData> ShowDatas;

    // A stage without a ShowDatas entry keeps the template's background and draws its texts plain.
    void Init(int stage);
    void RefreshTexts();
    // `current`: the player's stage.
    void RefreshState(int current);

    int GetStage() const { return stage_; }
    const std::string& GetStyle() const { return style_; }
    CommonShakeLockSilverWidget* GetLock() const { return lock_.Get(); }

private:
    int stage_ = 0;
    std::string style_;
    engine::WeakRef<CommonShakeLockSilverWidget> lock_;
};

// clang-format off
#define TRAYFALL_RACING_STAGE_AWARD_BINDINGS(X) \
    X(AwardTmpu, engine::RichText, "award_tmpu") \
    X(ClaimedGo, engine::GameObject, "claimed_go")
// clang-format on

class RacingStageAwardViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_STAGE_AWARD_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingStageAward : public engine::Cloneable<RacingStageAward, RacingStageAwardViewRefs> {
public:
    // The coins of the stage's first place (RacingMgr::GetStageRankAwards).
    void Init(int stage);
    void RefreshState(int current);

    int GetStage() const { return stage_; }

private:
    int stage_ = 0;
};

// The card and the reward, and the stage looks the card's template sets.
void RegisterRacingStageCards();

}  // namespace game
