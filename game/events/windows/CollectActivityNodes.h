// The widgets of the collect activity's track: a stage (CollectActivityNode, template
// UI_COLLECT_ACTIVITY_NODE) with its award, the stage number on the path (CollectActivityBigDot)
// and the path between stages (CollectActivitySmallDot).
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/PropType.h"
#include "game/events/windows/CollectActivityViewRefs.h"
#include "game/views/home/CollectActivityAward.h"

namespace game {

// Where a stage of the track stands against the current one.
enum class CollectStageState { Locked, Current, Finished };

CollectStageState CollectStageStateOf(int index, int currentStage);

// Makes the award widget from its template under `parent`, at (0, 0) and the scale; null when the
// parent or the template is missing.
CollectActivityAward* MakeCollectAward(engine::RectTransform* parent, float scale);

class CollectActivityNode : public CollectActivityNodeViewRefs {
public:
    void Init();
    // Lock mark when locked, the award unless finished, complete mark when finished.
    void SetData(const PropConfig& award, bool more, CollectStageState state);
    CollectActivityAward* GetAward() const { return award_.Get(); }
    void OnDestroy() override;

private:
    engine::WeakRef<CollectActivityAward> award_;
};

class CollectActivityBigDot : public CollectActivityBigDotViewRefs {
public:
    std::string LockSp;
    std::string UnlockSp;

    void Init();
    void SetState(CollectStageState state, int number);
    engine::Image* GetImage() const { return image_.Get(); }

private:
    engine::WeakRef<engine::Image> image_;
};

class CollectActivitySmallDot : public CollectActivitySmallDotViewRefs {
public:
    std::string LightSprite;
    std::string DarkSprite;

    void Init();
    void SetLit(bool lit);
    engine::Image* GetImage() const { return image_.Get(); }

private:
    engine::WeakRef<engine::Image> image_;
};

}  // namespace game
