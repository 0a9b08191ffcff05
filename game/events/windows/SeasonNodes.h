// The pieces of the season window's track: a stage node with its free and golden award tiles,
// the background strip behind each stage with its gap spacers, and the border round the stage in
// progress. Each is a scene component on a copy of its template, bound by path from its root.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/CommonShakeLockWidget.h"

namespace game {

class SeasonAwardTileViewRefs : public UINodeRefs {
public:
    engine::Image* GetIconImg() { return iconImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleUpRect() { return bubbleUp_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleDownRect() { return bubbleDown_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(iconImg_, countTmpu_, bubbleUp_, bubbleDown_); }

private:
    UIWidget<engine::Image> iconImg_{"icon_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
    UIWidget<engine::RectTransform> bubbleUp_{"bubble_up_rect"};
    UIWidget<engine::RectTransform> bubbleDown_{"bubble_down_rect"};
};

// One award's picture and count (template UI_SEASON_AWARD).
class SeasonAwardTile : public SeasonAwardTileViewRefs {
public:
    void ShowAward(const SeasonAward& award);
};

class SeasonGapViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetLeftRect() { return left_.Get(GetRoot()); }
    engine::RectTransform* GetRightRect() { return right_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(left_, right_); }

private:
    UIWidget<engine::RectTransform> left_{"left_rect"};
    UIWidget<engine::RectTransform> right_{"right_rect"};
};

// A spacer between two strips, its two halves each half the width (template UI_SEASON_GAP).
class SeasonGap : public SeasonGapViewRefs {};

class SeasonBgNodeViewRefs : public UINodeRefs {
public:
    engine::Image* GetHighlightImg() { return highlight_.Get(GetRoot()); }
    engine::RectTransform* GetTopRect() { return top_.Get(GetRoot()); }
    engine::RectTransform* GetBottomRect() { return bottom_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(highlight_, top_, bottom_); }

private:
    UIWidget<engine::Image> highlight_{"highlight_img"};
    UIWidget<engine::RectTransform> top_{"top_rect"};
    UIWidget<engine::RectTransform> bottom_{"bottom_rect"};
};

// The strip behind one stage (template UI_SEASON_BG_NODE); its highlight marks the stage in
// progress.
class SeasonBgNode : public SeasonBgNodeViewRefs {
public:
    // Makes the two gap spacers at the strip's top and bottom.
    void Setup();
    SeasonGap* TopGap() const { return top_.Get(); }
    SeasonGap* BottomGap() const { return bottom_.Get(); }
    void SetHighlightAlpha(float alpha);

private:
    engine::WeakRef<SeasonGap> top_;
    engine::WeakRef<SeasonGap> bottom_;
};

class SeasonBorderNodeViewRefs : public UINodeRefs {
public:
    engine::Image* GetUpImg() { return up_.Get(GetRoot()); }
    engine::Image* GetDownImg() { return down_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(up_, down_); }

private:
    UIWidget<engine::Image> up_{"up_img"};
    UIWidget<engine::Image> down_{"down_img"};
};

// The border drawn round the stage in progress (template UI_SEASON_BORDER_NODE): the fill of its
// two bars draws it.
class SeasonBorderNode : public SeasonBorderNodeViewRefs {
public:
    void SetFill(float fill);
};

class SeasonNodeViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetFreeTileRect() { return freeTile_.Get(GetRoot()); }
    engine::RectTransform* GetFreeClaimBtn() { return freeClaim_.Get(GetRoot()); }
    engine::RichText* GetFreeClaimTmpu() { return freeClaimTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetFreeClaimedImg() { return freeClaimed_.Get(GetRoot()); }
    engine::RectTransform* GetPayTileRect() { return payTile_.Get(GetRoot()); }
    engine::RectTransform* GetPayClaimBtn() { return payClaim_.Get(GetRoot()); }
    engine::RichText* GetPayClaimTmpu() { return payClaimTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetPayClaimedImg() { return payClaimed_.Get(GetRoot()); }
    engine::RectTransform* GetPayLockRect() { return payLock_.Get(GetRoot()); }
    engine::Image* GetProgressImg() { return progress_.Get(GetRoot()); }
    engine::Image* GetStageImg() { return stage_.Get(GetRoot()); }
    engine::RichText* GetStageTmpu() { return stageTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetStarImg() { return star_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleUpRect() { return bubbleUp_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleDownRect() { return bubbleDown_.Get(GetRoot()); }
    void OnDestroy() override {
        ClearWidgets(freeTile_, freeClaim_, freeClaimTmpu_, freeClaimed_, payTile_, payClaim_, payClaimTmpu_, payClaimed_,
                     payLock_, progress_, stage_, stageTmpu_, star_, bubbleUp_, bubbleDown_);
    }

private:
    UIWidget<engine::RectTransform> freeTile_{"free_rect/tile_rect"};
    UIWidget<engine::RectTransform> freeClaim_{"free_rect/claim_btn"};
    UIWidget<engine::RichText> freeClaimTmpu_{"free_rect/claim_btn/claim_tmpu"};
    UIWidget<engine::RectTransform> freeClaimed_{"free_rect/claimed_img"};
    UIWidget<engine::RectTransform> payTile_{"pay_rect/tile_rect"};
    UIWidget<engine::RectTransform> payClaim_{"pay_rect/claim_btn"};
    UIWidget<engine::RichText> payClaimTmpu_{"pay_rect/claim_btn/claim_tmpu"};
    UIWidget<engine::RectTransform> payClaimed_{"pay_rect/claimed_img"};
    UIWidget<engine::RectTransform> payLock_{"pay_rect/lock_rect"};
    UIWidget<engine::Image> progress_{"progress_img"};
    UIWidget<engine::Image> stage_{"stage_img"};
    UIWidget<engine::RichText> stageTmpu_{"stage_img/stage_tmpu"};
    UIWidget<engine::RectTransform> star_{"stage_img/star_img"};
    UIWidget<engine::RectTransform> bubbleUp_{"stage_img/bubble_up_rect"};
    UIWidget<engine::RectTransform> bubbleDown_{"stage_img/bubble_down_rect"};
};

// One stage of the track (template UI_SEASON_NODE): the free award left, the golden one right,
// the stage picture between them and the progress line to the next stage.
class SeasonNode : public SeasonNodeViewRefs {
public:
    // Set on the template.
    std::string LockStageBg;
    std::string UnlockStageBg;

    // What a tap on an award tile, a claim button or the stage picture does; free or golden.
    using AwardClick = std::function<void(SeasonNode&, SeasonAwardTile&, bool free)>;
    using StageClick = std::function<void(SeasonNode&)>;

    // Makes the two award tiles and the golden track's lock; drags on the node go to the scroll.
    void Init(engine::ScrollRect* scroll, AwardClick onAward, StageClick onStage);
    void Setup(int index, bool first, const SeasonStageConfig& config);
    // state: 1 reached, 0 in progress, -1 ahead.
    void Refresh(int state, bool freeClaimed, bool payClaimed, bool passBought);
    void SetUnlocked(bool unlocked);
    void SetProgressFill(float fill);

    int Index() const { return index_; }
    int State() const { return state_; }
    bool Unlocked() const { return unlocked_; }
    SeasonAwardTile* FreeAwardNode() const { return free_.Get(); }
    SeasonAwardTile* PayAwardNode() const { return pay_.Get(); }
    CommonShakeLockWidget* PayLock() const { return lock_.Get(); }

private:
    engine::WeakRef<SeasonAwardTile> free_;
    engine::WeakRef<SeasonAwardTile> pay_;
    engine::WeakRef<CommonShakeLockWidget> lock_;
    int index_ = 0;
    int state_ = -1;
    bool unlocked_ = false;
};

}  // namespace game
