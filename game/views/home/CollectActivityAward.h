// CollectActivityAward: the award of a collect-activity stage as the home tab's collect panel shows
// it (template UI_COLLECT_ACTIVITY_AWARD): the item's icon with its count, and a "more" mark on a
// stage that gives more than the one item.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CollectActivityAwardViewRefs : public UINodeRefs {
public:
    using UINodeRefs::InitRoot;
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject())); }

    engine::Image* GetAwardImg() { return awardImg_.Get(GetRoot()); }
    engine::RichText* GetAwardCountTmpu() { return awardCountTmpu_.Get(GetRoot()); }
    engine::GameObject* GetAwardMoreGo() { return awardMoreGo_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(awardImg_, awardCountTmpu_, awardMoreGo_); }

private:
    UIWidget<engine::Image> awardImg_{"award_img"};
    UIWidget<engine::RichText> awardCountTmpu_{"award_count_tmpu"};
    UIWidget<engine::GameObject> awardMoreGo_{"award_more_go"};
};

class CollectActivityAward : public CollectActivityAwardViewRefs {
public:
    void Init() { InitRoot(); }
    void SetAward(const PropConfig& award, bool more);
    const PropConfig& GetAward() const { return award_; }

private:
    PropConfig award_;
};

}  // namespace game
