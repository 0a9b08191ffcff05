// The weekly endless treasure as a chain of six stage nodes on fixed positions (window
// EndlessTreasure2, view name "EndlessTreasure2View"): the current stage first. A claim grants
// the stage (EndlessTreasureSale), flies its awards up and moves the chain on by one position until
// its last six stages are reached; every claim ends in a rebuild from the stored stage.
#pragma once

#include <functional>
#include <memory>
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
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_ENDLESS_TREASURE2_VIEW_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/tittle/desc_tmpu") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/time_left/time_left_tmpu") \
    X(CloseBtn, engine::GameObject, "main_rect/close_btn") \
    X(AwardsRect, engine::RectTransform, "main_rect/awards_rect") \
    X(ShowAwardsRect, engine::RectTransform, "show_awards_rect")
// clang-format on

namespace game {

// An award cell of a node (template UI_ENDLESS_TREASURE2_NODE_AWARD).
class EndlessTreasure2NodeAward : public UINodeRefs {
public:
    engine::Image* GetEntityImg() { return entityImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(entityImg_, countTmpu_); }
    void SetAward(const PropConfig& award);
    const PropConfig& Award() const { return award_; }

private:
    UIWidget<engine::Image> entityImg_{"entity_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
    PropConfig award_;
};

// A stage node (template UI_ENDLESS_TREASURE2_NODE).
class EndlessTreasure2Node : public UINodeRefs {
public:
    engine::RectTransform* GetPayBtn() { return payBtn_.Get(GetRoot()); }
    engine::RichText* GetPayTmpu() { return payTmpu_.Get(GetRoot()); }
    engine::RichText* GetFreeTmpu() { return freeTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetCompleteGo() { return completeGo_.Get(GetRoot()); }
    engine::RectTransform* GetAwardsRect() { return awardsRect_.Get(GetRoot()); }
    engine::RectTransform* GetLockGo() { return lockGo_.Get(GetRoot()); }
    engine::Image* GetUnlockBgImg() { return unlockBgImg_.Get(GetRoot()); }
    void OnDestroy() override;

    // Where cell i of n stands in the awards rect, and the cells' scale.
    struct Place {
        engine::Vector2 Position;
        float Scale = 1;
    };
    static Place GridPlace(int i, int n, engine::Vector2 cellSize);

    void SetStage(int stage);
    void RefreshState(int stored, int stage);
    // The claim at time t of the sequence; t moves on by 0.3.
    void PlayClaim(const engine::SequencePtr& sequence, float& t);
    // The lock of the node that becomes current shrinks away after its move.
    void PlayUnlock(const engine::SequencePtr& sequence, float t);

    int Stage() const { return stage_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    EndlessTreasure2NodeAward* Cell(int i) const;
    std::vector<engine::WeakRef<EndlessTreasure2NodeAward>> ActiveCells() const;
    std::function<void()> OnPay;

private:
    UIWidget<engine::RectTransform> payBtn_{"pay_btn"};
    UIWidget<engine::RichText> payTmpu_{"pay_btn/pay_tmpu"};
    UIWidget<engine::RichText> freeTmpu_{"pay_btn/free_tmpu"};
    UIWidget<engine::RectTransform> completeGo_{"complete_go"};
    UIWidget<engine::RectTransform> awardsRect_{"awards_rect"};
    UIWidget<engine::RectTransform> lockGo_{"lock_go"};
    UIWidget<engine::Image> unlockBgImg_{"unlock_bg_img"};
    int stage_ = -1;
    std::vector<engine::WeakRef<EndlessTreasure2NodeAward>> cells_;
};

class EndlessTreasure2ViewRefs : public EndlessTreasure2View {
    TRAYFALL_UI_BINDINGS(TRAYFALL_ENDLESS_TREASURE2_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class EndlessTreasure2WindowView : public EndlessTreasure2ViewRefs {
public:
    static constexpr int ChainLength = 6;
    using Cells = std::vector<engine::WeakRef<EndlessTreasure2NodeAward>>;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void ClaimCurrentStage(PayProduct product) override;
    void InsertAwardFlyTweens(const engine::Value& sequence, const engine::Value& cells, float start, float step) override;

    // The chain's nodes, first = current.
    const std::vector<engine::WeakRef<EndlessTreasure2Node>>& Nodes() const { return nodes_; }
    EndlessTreasure2Node* NodeOf(int stage) const;
    // The anchored position of chain position p (1 to 7).
    engine::Vector2 PositionOf(int p);

private:
    void BuildChain();
    EndlessTreasure2Node* TakeNode();
    void ReturnNode(EndlessTreasure2Node* node);
    void OnNodeClicked(int stage, int builtStage);
    void PlayClaimed(int stage);
    engine::Coroutine RunClaim(engine::SequencePtr sequence, std::vector<engine::WeakRef<EndlessTreasure2Node>> after);
    void DispatchFly(const engine::SequencePtr& sequence, EndlessTreasure2Node* node, float t);

    std::vector<engine::WeakRef<EndlessTreasure2Node>> nodes_;
    std::vector<engine::WeakRef<EndlessTreasure2Node>> pool_;
    std::vector<engine::WeakRef<engine::RectTransform>> positions_;
    endless::Countdown countdown_;
    engine::SequencePtr sequence_;
};

}  // namespace game
