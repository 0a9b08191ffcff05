/*
 * Keeps the list of playing tweens, advances them once per update and applies kill and complete
 * requests to groups of them. Tweens enter through Register or Add and leave the list in Compact,
 * at the end of OnUpdate, or at shutdown. Until then killed and nested tweens can still sit in it,
 * so the walks and queries test both flags. Setters and callbacks run during these walks and may
 * add or kill tweens, which decides how the loops are written.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem::TweenSystem() : generator_(std::random_device{}()) {}

TweenSystem::~TweenSystem() { OnShutdown(); }

TweenSystem* TweenSystem::Current() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (auto* system = app->GetSystem<TweenSystem>()) return system;
    return app->AddSystem<TweenSystem>();
}

void TweenSystem::Register(const TweenPtr& tween) {
    if (!tween) return;
    if (TweenSystem* system = Current()) {
        system->Add(tween);
        return;
    }
    Log::Error("Tweens: no application is running, so the tween is killed unplayed");
    // Also makes a CompletionOperation() complete, so a routine awaiting this tween does not hang.
    tween->KillInternal();
}

void TweenSystem::Add(const TweenPtr& tween) {
    // Add a tween once: the list is not searched for duplicates, and a second entry would advance
    // it twice per frame.
    if (tween && !tween->killed_ && !tween->nested_) tweens_.push_back(tween);
}

void TweenSystem::OnUpdate() {
    const int frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens added during the walk are past `count` and wait for the next frame anyway.
    const std::size_t count = tweens_.size();
    // Walks by index because a callback may add a tween and make the vector reallocate. The raw
    // pointer stays valid, as the list still owns the tween.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed_ || t->nested_ || !t->playing_ || t->createdFrame_ >= frame) continue;
        const double delta = t->ignoreTimeScale_ ? unscaled : scaled;
        // At time scale 0, scaled tweens stop here, without OnUpdate callbacks, while those on
        // unscaled time go on.
        if (delta <= 0) continue;
        try {
            t->Update(delta);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween update failed: ") + e.what() + "; the tween is killed");
            t->KillInternal();
        } catch (...) {
            Log::Error("Tween update failed: unknown exception; the tween is killed");
            t->KillInternal();
        }
    }
    Compact();
}

// Closes the gaps in place and keeps creation order, which the group operations rely on: from A, B
// (killed), C, the write index w moves C to slot 1 and the list shrinks to 2. Nested tweens leave
// the list with their callbacks intact.
void TweenSystem::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < tweens_.size(); ++r) {
        TweenPtr& t = tweens_[r];
        if (t->killed_) {
            // Done here rather than at the kill, which may come from inside the very setter or
            // callback that this destroys.
            t->ReleaseResources();
            continue;
        }
        if (t->nested_) continue;
        if (w != r) tweens_[w] = std::move(t);
        ++w;
    }
    tweens_.resize(w);
}

void TweenSystem::OnShutdown() {
    // Moved out first, so a tween added while these are killed does not change the vector being
    // walked.
    auto all = std::move(tweens_);
    tweens_.clear();
    for (auto& t : all) t->KillInternal();
    for (auto& t : all) t->ReleaseResources();
}

template <class Match, class Act>
int TweenSystem::ForEachMatching(Match&& match, Act&& act) {
    // Acting runs callbacks that may create or kill tweens, so pick first, then act.
    std::vector<TweenPtr> picked;
    for (const TweenPtr& t : tweens_)
        if (!t->killed_ && !t->nested_ && match(*t)) picked.push_back(t);
    int acted = 0;
    for (const TweenPtr& t : picked) {
        // An earlier tween's callback may have killed this one; it is then neither acted on nor
        // counted. One that throws is still counted.
        if (t->killed_) continue;
        try {
            act(*t);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween operation failed: ") + e.what() + "; the tween is killed");
            t->KillInternal();
        }
        ++acted;
    }
    return acted;
}

int TweenSystem::Kill(const TweenId& id, bool complete) {
    return ForEachMatching([&](const Tween& t) { return t.id_.Matches(id); }, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachMatching([&](const Tween& t) { return t.hasTarget_ && t.target_.Get() == target; },
                           [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachMatching([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const TweenId& id) {
    // Endless tweens are left out because Complete() does nothing on them and they would be
    // counted as completed.
    return ForEachMatching([&](const Tween& t) { return t.id_.Matches(id) && t.loops_ >= 0; },
                           [](Tween& t) { t.Complete(); });
}

int TweenSystem::CompleteTarget(const Object* target) {
    if (!target) return 0;
    return ForEachMatching([&](const Tween& t) { return t.hasTarget_ && t.target_.Get() == target && t.loops_ >= 0; },
                           [](Tween& t) { t.Complete(); });
}

int TweenSystem::CompleteAndKillAllExcept(const std::vector<TweenId>& keep) {
    return ForEachMatching(
        [&](const Tween& t) {
            return std::none_of(keep.begin(), keep.end(), [&](const TweenId& id) { return t.id_.Matches(id); });
        },
        [](Tween& t) { t.Kill(true); });
}

bool TweenSystem::IsTweening(const TweenId& id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const TweenPtr& t) { return !t->killed_ && !t->nested_ && t->id_.Matches(id); });
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
        return !t->killed_ && !t->nested_ && t->hasTarget_ && t->target_.Get() == target;
    });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->killed_ && !t->nested_; }));
}

// Repeats the same series of numbers for the same seed, but has no effect on RandomRange while a
// random source is set.
void TweenSystem::SetRandomSeed(uint32_t seed) { generator_.seed(seed); }

void TweenSystem::SetRandomSource(RandomSource source) { randomSource_ = std::move(source); }

float TweenSystem::RandomRange(float min, float max) {
    if (randomSource_) return randomSource_(min, max);
    // Own mapping rather than a standard distribution, whose output differs between libraries.
    const double unit = static_cast<double>(generator_() - std::mt19937::min()) /
                        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    // unit runs from 0 to 1 with both ends included: for the range -2 to 2, a unit of 0.25 gives
    // -1.
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
