/*
 * Plays a node's skeletal animations as queues on one track and chains them by name. Init has to
 * run first: it stores the table and progress pointers and hooks the skeleton's completion
 * callback, and without a configuration the play methods return at once. A sequence puts its last
 * name in awaited_; when the callback sees that name end, it queues a random idle and awaits that
 * one in turn, so the idles keep themselves going. MakeSteps drops names the skeleton lacks and
 * supplies the durations that time both the queue and the sounds.
 */
#include "game/scenebuild/scene/SceneNodeView.h"

#include <algorithm>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/CorePrefs.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/ResRef.h"

namespace game {

namespace {
// Seconds an animation must last to be looped; a shorter one is played once.
constexpr float ShortestLoop = 0.01f;
}

void SceneNodeView::Init(const SceneNodeConfig* config, const NodeStatusInfo* status) {
    config_ = config;
    status_ = status;
    skeleton_ = gameObject()->GetComponent<engine::SkeletonAnimation>();
    awaited_.clear();
    engine::SkeletonAnimation* skeleton = skeleton_.Get();
    if (skeleton) skeleton->OnComplete([this](engine::TrackEntry& entry) { OnAnimationComplete(entry); });
    if (!config_) return;
    const int level = Level();
    // LevelAnims is indexed by the level itself, and a level outside it leaves nothing queued and
    // nothing awaited.
    if (level < 0 || level >= static_cast<int>(config_->LevelAnims.size())) return;
    awaited_ = config_->LevelAnims[level];
    float duration = 0;
    if (skeleton && FindAnimation(awaited_, duration))
        skeleton->AddAnimation(0, awaited_, duration >= ShortestLoop && config_->IdleAnims.empty(), 0);
}

void SceneNodeView::PlayLevelUpAnims() {
    if (!config_) return;
    // Level-up sequences are stored one below the level they lead to: level 3 plays
    // LevelUpAnims[2], while levels 0 and 1 both use index 0.
    const std::size_t group = static_cast<std::size_t>(std::max(Level() - 1, 0));
    static const std::vector<std::string> none;
    const std::vector<std::string>& names = group < config_->LevelUpAnims.size() ? config_->LevelUpAnims[group] : none;
    awaited_ = names.empty() ? std::string() : names.back();
    QueueSteps(MakeSteps(names, false), true);
}

void SceneNodeView::PlayCompleteAnims() {
    if (!config_) return;
    awaited_ = config_->CompleteAnims.empty() ? std::string() : config_->CompleteAnims.back();
    std::vector<NodeAnimStep> steps = MakeSteps(config_->CompleteAnims, true);
    QueueSteps(steps, false);
    // The queue is filled before this because the list is moved into the coroutine, which must own
    // it across its waits.
    if (!steps.empty()) StartCoroutine(PlayStepSounds(std::move(steps)));
}

void SceneNodeView::OnDestroy() {
    // The callback installed by Init captures this, so it must not outlive the view.
    if (engine::SkeletonAnimation* skeleton = skeleton_.Get()) skeleton->OnComplete({});
}

bool SceneNodeView::FindAnimation(std::string_view name, float& duration) const {
    const engine::SkeletonAnimation* skeleton = skeleton_.Get();
    // On failure duration keeps its old value, which is why callers start it at 0.
    if (!skeleton || name.empty()) return false;
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonDataRegistry::Instance().Find(skeleton->SkeletonName());
    const engine::SkeletonAnimationData* animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) return false;
    duration = animation->Duration;
    return true;
}

std::vector<NodeAnimStep> SceneNodeView::MakeSteps(const std::vector<std::string>& names, bool withSounds) const {
    std::vector<NodeAnimStep> steps;
    for (std::size_t i = 0; i < names.size(); ++i) {
        NodeAnimStep step{names[i], 0, AudioName::None};
        if (!FindAnimation(step.Name, step.Duration)) continue;
        // Sounds pair with the position in names, not in steps: if the second of three names is
        // missing, the third still gets Sounds[2].
        if (withSounds && i < config_->Sounds.size()) step.Sound = config_->Sounds[i];
        steps.push_back(std::move(step));
    }
    return steps;
}

bool SceneNodeView::LastStepLoops(const NodeAnimStep& step) const {
    // With idles configured the last step plays once and hands over to them; without any, it loops
    // to keep the node moving.
    return config_->IdleAnims.empty() && step.Duration >= ShortestLoop;
}

void SceneNodeView::QueueSteps(const std::vector<NodeAnimStep>& steps, bool replace) {
    engine::SkeletonAnimation* skeleton = skeleton_.Get();
    if (!skeleton) return;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool loop = i + 1 == steps.size() && LastStepLoops(steps[i]);
        // Each later step is delayed by the length of the one before it: steps of 0.5 and 1.2
        // seconds get delays of 0 and 0.5.
        if (i == 0 && replace) skeleton->SetAnimation(0, steps[i].Name, loop);
        else skeleton->AddAnimation(0, steps[i].Name, loop, i == 0 ? 0 : steps[i - 1].Duration);
    }
}

void SceneNodeView::OnAnimationComplete(engine::TrackEntry& entry) {
    if (awaited_.empty() || entry.AnimationName() != awaited_) return;
    // Cleared before the idle check, so a looping last animation without idles does not match
    // again on its next round.
    awaited_.clear();
    if (!config_ || config_->IdleAnims.empty()) return;
    const int pick = GameRandom::Range(0, static_cast<int>(config_->IdleAnims.size()));
    if constexpr (IsDeveloperBuild) GameLog::LogFormat("尝试播放待机时的循环动画 nR {0}", pick);
    awaited_ = config_->IdleAnims[pick];
    float duration = 0;
    if (FindAnimation(awaited_, duration))
        if (engine::SkeletonAnimation* skeleton = skeleton_.Get()) skeleton->AddAnimation(0, awaited_, false, 0);
}

engine::Coroutine SceneNodeView::PlayStepSounds(std::vector<NodeAnimStep> steps) {
    for (const NodeAnimStep& step : steps) {
        if (std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClip(step.Sound)) {
            // Each sounding step gets its own source, so a clip longer than its animation is not
            // cut off by the next.
            engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
            source->SetClip(std::move(clip));
            source->SetLoop(false);
            // As the ambient loops, the step sounds follow the effects switch.
            source->SetMute(CorePrefs::GetInt(CorePrefs::MuteSound) != 0);
            source->Play();
        }
        // Silent steps are waited out too, which keeps later sounds in time with their animations.
        co_await engine::WaitForSeconds(step.Duration);
    }
}

}  // namespace game
