// SceneNodeView: the skeletal animations of one animated node of the scene. At its build level it
// plays that level's animation; a raised level plays the level-up sequence, a finished scene the
// completion sequence with its sounds, and after the last animation of either the idle animations
// follow one another at random. Every animation plays on track 0, and only names the node's
// skeleton has are played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/define/ResourceNames.h"
#include "game/meta/SceneProgressRecords.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

// One animation of a sequence.
struct NodeAnimStep {
    std::string Name;
    float Duration = 0;
    AudioName Sound = AudioName::None;
};

class SceneNodeView : public engine::Behaviour {
public:
    // Both are kept for the life of the view (the table and progress managers own them).
    void Init(const SceneNodeConfig* config, const NodeStatusInfo* status);
    void PlayLevelUpAnims();
    void PlayCompleteAnims();

    // The animation whose end starts the idles; empty when none is awaited.
    const std::string& AwaitedName() const { return awaited_; }
    engine::SkeletonAnimation* Skeleton() const { return skeleton_.Get(); }

    void OnDestroy() override;

private:
    int Level() const { return status_ ? status_->level : 0; }
    // The duration of that animation of the node's skeleton; false when the skeleton lacks it.
    bool FindAnimation(std::string_view name, float& duration) const;
    std::vector<NodeAnimStep> MakeSteps(const std::vector<std::string>& names, bool withSounds) const;
    // Plays the steps one after the other; `replace` drops what plays for the first one.
    void QueueSteps(const std::vector<NodeAnimStep>& steps, bool replace);
    bool LastStepLoops(const NodeAnimStep& step) const;
    void OnAnimationComplete(engine::TrackEntry& entry);
    engine::Coroutine PlayStepSounds(std::vector<NodeAnimStep> steps);

    const SceneNodeConfig* config_ = nullptr;
    const NodeStatusInfo* status_ = nullptr;
    engine::WeakRef<engine::SkeletonAnimation> skeleton_;
    std::string awaited_;
};

}  // namespace game
