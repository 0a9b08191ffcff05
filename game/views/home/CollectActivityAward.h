// CollectActivityAward: the award of a collect-activity stage (template UI_COLLECT_ACTIVITY_AWARD)
// as the home tab's collect panel, the track's stages and headers and the claim window show it:
// the award's banner icon and its count in the kind's font material. The award draws on a canvas
// of its own sorted by its owner; its idle, trail and explode effects are made on first use and
// sort just under it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CollectActivityAwardViewRefs : public UINodeRefs {
public:
    using UINodeRefs::InitRoot;
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject())); }

    engine::Image* GetAwardImg() { return awardImg_.Get(GetRoot()); }
    engine::RichText* GetAwardCountTmpu() { return awardCountTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(awardImg_, awardCountTmpu_); }

private:
    UIWidget<engine::Image> awardImg_{"award_img"};
    UIWidget<engine::RichText> awardCountTmpu_{"award_count_tmpu"};
};

class CollectActivityAward : public CollectActivityAwardViewRefs {
public:
    static constexpr int CanvasOrderOffset = 2;
    static constexpr int EffectOrderOffset = 1;

    // The award's own rect becomes the root; the award takes its canvas (adding one when missing).
    void Init();
    // The canvas sorts on its own at the layer and order + 2, the effects at order + 1.
    void SetSorting(int sortingLayerId, int order);
    void SetCanvasEnabled(bool enabled);
    void SetAward(const PropConfig& award, bool more);
    const PropConfig& GetAward() const { return award_; }
    void ShowIdleEffect(bool show);
    void ShowTrailEffect(bool show);
    void ShowExplodeEffect(bool show);

    // The banner icon of an award kind (a coin award with the more-flag has its own), none for a
    // kind outside the table.
    static std::optional<SpriteName> IconOf(PropType kind, bool more);
    // The count as the award shows it: the coin amount, the time form of the unlimited kinds,
    // "x{n}" otherwise, wrapped in the kind's font material (plain text for a kind outside the table).
    static std::string CountTextOf(const PropConfig& award);

    engine::Canvas* GetCanvas() const { return canvas_.Get(); }
    engine::GameObject* GetIdleEffect() const { return idleEffect_.Get(); }
    engine::GameObject* GetTrailEffect() const { return trailEffect_.Get(); }
    engine::GameObject* GetExplodeEffect() const { return explodeEffect_.Get(); }

private:
    void ShowEffect(engine::WeakRef<engine::GameObject>& effect, PrefabName name, bool show);

    PropConfig award_;
    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<engine::GameObject> idleEffect_;
    engine::WeakRef<engine::GameObject> trailEffect_;
    engine::WeakRef<engine::GameObject> explodeEffect_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace game
