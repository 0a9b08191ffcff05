// The weekly endless treasure as a list of three stage cards (window EndlessTreasure, view name
// "EndlessTreasureView"): the current stage and the next two, each card with its awards in one
// centred row and a pay button (price, or free). A claim grants the stage (EndlessTreasureSale),
// flies its awards up and scrolls the list on by one card until the last three stages are shown.
#pragma once

#include <deque>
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
#include "game/events/windows/EndlessTreasureParts.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_ENDLESS_TREASURE_VIEW_BINDINGS(X) \
    X(TimeLeftTmpu, engine::RichText, "time_left/time_left_tmpu") \
    X(CloseBtn, engine::GameObject, "close_btn") \
    X(TittleTmpu, engine::RichText, "pic/tittle_tmpu") \
    X(DescTmpu, engine::RichText, "pic/desc_tmpu") \
    X(TreasuresRect, engine::RectTransform, "treasures_rect") \
    X(ShowAwardRect, engine::RectTransform, "show_award_rect")
// clang-format on

namespace game {

// An award cell (template UI_ENDLESS_TREASURE_AWARD_NODE): the item's icon at its natural size and
// its count, "x{n}" except for the timed kinds; for coins the count stands centred.
class EndlessTreasureAwardNode : public UINodeRefs {
public:
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_, countTmpu_); }

    void SetAward(const PropConfig& award);
    const PropConfig& Award() const { return award_; }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
    PropConfig award_;
    float countX_ = 0;
    bool countXRead_ = false;
};

// A stage card (template UI_ENDLESS_TREASURE_NODE).
class EndlessTreasureStageNode : public UINodeRefs {
public:
    // The backgrounds of the cards at positions 0, 1 and 2.
    engine::Color Bg1{0.93f, 0.55f, 0.25f, 1};
    engine::Color Bg2{0.35f, 0.55f, 0.92f, 1};
    engine::Color Bg3{0.52f, 0.42f, 0.86f, 1};

    engine::RectTransform* GetPayBtn() { return payBtn_.Get(GetRoot()); }
    engine::RichText* GetPriceTmpu() { return priceTmpu_.Get(GetRoot()); }
    engine::RichText* GetFreeTmpu() { return freeTmpu_.Get(GetRoot()); }
    engine::GameObject* GetLockGo() { return lockGo_.Get(GetRoot()); }
    engine::Image* GetBgImg() { return bgImg_.Get(GetRoot()); }
    engine::Image* GetHideBgImg() { return hideBgImg_.Get(GetRoot()); }
    engine::RectTransform* GetCheckRect() { return checkRect_.Get(GetRoot()); }
    engine::RectTransform* GetAwardsRect() { return awardsRect_.Get(GetRoot()); }
    void OnDestroy() override;

    void Init();
    void SetStage(PayProduct product, int stage, int position, const std::vector<PropConfig>& awards, bool locked,
                  bool payVisible);
    void Unlock();
    engine::Color BgOf(int position) const { return position == 0 ? Bg1 : position == 1 ? Bg2 : Bg3; }

    PayProduct Product() const { return product_; }
    int Stage() const { return stage_; }
    bool Locked() const { return locked_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    EndlessTreasureAwardNode* Cell(int i) const;
    // Where cell i of n stands in the awards rect.
    static float CellX(int i, int n, float cellWidth);

private:
    void OnPayClicked();

    UIWidget<engine::RectTransform> payBtn_{"pay_btn"};
    UIWidget<engine::RichText> priceTmpu_{"pay_btn/bg/price_tmpu"};
    UIWidget<engine::RichText> freeTmpu_{"pay_btn/bg/free_tmpu"};
    UIWidget<engine::GameObject> lockGo_{"pay_btn/bg/lock_go"};
    UIWidget<engine::Image> bgImg_{"bg_img"};
    UIWidget<engine::Image> hideBgImg_{"hide_bg_img"};
    UIWidget<engine::RectTransform> checkRect_{"check_rect"};
    UIWidget<engine::RectTransform> awardsRect_{"awards_rect"};
    PayProduct product_ = PayProduct::None;
    int stage_ = -1;
    bool locked_ = false;
    std::vector<engine::WeakRef<EndlessTreasureAwardNode>> cells_;
};

class EndlessTreasureViewRefs : public EndlessTreasureView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_ENDLESS_TREASURE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class EndlessTreasureWindowView : public EndlessTreasureViewRefs {
public:
    static constexpr float CardGap = 13.0f;
    static constexpr float OpenStagger = 0.03f;

    struct StageSlot {
        engine::WeakRef<EndlessTreasureStageNode> Card;
        const EndlessTreasureStage* Row = nullptr;
        int Stage = -1;
        int Position = 0;
    };

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    void ClaimNodeByStage(int stage) override;
    void ClaimNodeByProduct(PayProduct product) override;

    // The anchored y of the card at position j.
    float CardY(int j) const;
    const std::vector<StageSlot>& Slots() const { return slots_; }
    EndlessTreasureStageNode* CardOf(int stage) const;

private:
    void FillSlots();
    void SetSlot(StageSlot& slot, int stage, int stored);
    void Complete(int slot, const std::vector<PropConfig>& awards, float price);
    void FlyAward(const PropConfig& award, int index, engine::Transform* from);
    engine::Coroutine AdvanceTask(int claimed);

    std::vector<StageSlot> slots_;
    StageSlot spare_;
    engine::Vector2 cardSize_{640, 230};
    std::deque<engine::WeakRef<EndlessTreasureAwardNode>> flyPool_;
    endless::Countdown countdown_;
    engine::SequencePtr sequence_;
};

void RegisterEndlessTreasureViews();

}  // namespace game
