// LevelCrownProgress: the crown section of the level start and fail windows: the crown badge,
// the progress bar (crown level over 5) and its count text, and the animation from the crown
// level shown last to the real one: the bar counts while the badge shrinks away, the badge takes
// the new level, then grows back.
//
// The badge is the common crown badge widget made under its parent: the crown sprite by level (the
// fifth from 5 on) and a grey, unlit crown at 0.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/define/ResourceNames.h"
#include "game/ui/widgets/CommonCrownLvWidget.h"

namespace game {

class LevelCrownProgress {
public:
    static constexpr int MaxLevel = 5;
    static constexpr float StepSeconds = 0.5f;

    // Builds the badge under `badgeParent` at (0, 0) and keeps the bar and its text.
    void Init(engine::Transform* badgeParent, engine::Image* fill, engine::RichText* count, bool allowLight);
    // Bar = level / 5 (full from 5 on), text "{level}/5", badge set to badgeLevel.
    void Show(int level, int badgeLevel);
    // Any running animation is completed first. With forgetOnEnd the animation is dropped when it
    // completes; otherwise it is kept until Kill.
    void Play(int from, int to, bool forgetOnEnd);
    void Kill(bool complete);
    bool HasSequence() const { return sequence_ != nullptr; }

    // The common badge's level setter.
    void SetCrownLv(int level);
    engine::Transform* BadgeRoot() const { return badge_.Get(); }
    // What the badge shows: the crown's sprite (empty without a badge) and whether it is lit.
    std::string CrownSprite() const;
    bool IsLit() const;

private:
    void SetCount(int level);

    struct TweenState {
        float Current = 0;
        float Previous = 0;
        int Target = 0;
        bool CountingUp = true;
    };

    engine::WeakRef<engine::Transform> badge_;
    engine::WeakRef<CommonCrownLvWidget> widget_;
    engine::WeakRef<engine::Image> fill_;
    engine::WeakRef<engine::RichText> count_;
    TweenState state_;
    engine::SequencePtr sequence_;
};

}  // namespace game
