// LavaStoneNode: one stone of the lava run's map. It knows where the portraits stand on it (the
// first twelve children of `stand_pos`) and where eliminated portraits fall (the first three of
// `drop_pos`), shows itself standing or sunk, and puts the sink into the caller's sequence: the
// stone shakes, then slides down below its mask's edge into the lava while its shadow fades.
//
// Children: `mask` (the stone's clip), `mask/stone`, the optional image `stone_shadow` and the
// optional `mask/hide_pos` (where the stone rests when sunk, relative to the mask; (0, 0) when
// missing). A stone stays sunk after its sink until Reset.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UINodeRefs.h"

namespace game {

class LavaStoneNode : public UINodeRefs {
public:
    static constexpr int StandPosCount = 12;
    static constexpr int DropPosCount = 3;
    static constexpr float ShakeOffset = 2;
    static constexpr float ShakeLegSeconds = 0.1f;
    static constexpr int ShakeLegs = 12;
    static constexpr float SlideSeconds = 0.1f;
    static constexpr float SinkSeconds = 3.86f;

    void Init();
    // Standing: the shadow drawn, mask and stone in place.
    void Reset();
    // Sunk: no shadow, the mask in place, the stone at the hide point.
    void SetSunk();
    void ShowShadow();
    // The stone's offset from the stone's own place, whatever the mask's offset is.
    void SetStoneOffset(engine::Vector2 p);

    // World positions; an index outside the points gives one of them at random.
    engine::Vector3 GetStandPos(int i) const;
    engine::Vector3 GetDropPos(int i) const;
    int StandPointCount() const { return static_cast<int>(standPoints_.size()); }
    int DropPointCount() const { return static_cast<int>(dropPoints_.size()); }

    // Inserts the sink from time t; returns t + 3.86.
    float PlaySink(const engine::SequencePtr& seq, float t);

    engine::RectTransform* GetMask() const { return mask_.Get(); }
    engine::RectTransform* GetStone() const { return stone_.Get(); }
    engine::Image* GetShadow() const { return shadow_.Get(); }
    engine::Vector2 HidePoint() const { return hidePoint_; }

private:
    void SetShadowAlpha(float alpha);
    static engine::Vector3 PickPoint(const std::vector<engine::WeakRef<engine::Transform>>& points, int i,
                                     const engine::Transform* fallback);
    static std::vector<engine::WeakRef<engine::Transform>> FirstChildren(engine::Transform* parent, int count);

    engine::WeakRef<engine::RectTransform> mask_;
    engine::WeakRef<engine::RectTransform> stone_;
    engine::WeakRef<engine::Image> shadow_;
    engine::Vector2 hidePoint_;
    std::vector<engine::WeakRef<engine::Transform>> standPoints_;
    std::vector<engine::WeakRef<engine::Transform>> dropPoints_;
};

}  // namespace game
