/*
 * Turns skeleton data files into shared, read-only records that components find by name. Text goes
 * through parsing and a shape check to the single-skeleton Register, which cleans up the values
 * and stores them. Playback relies on that step for sorted events and durations that are not
 * negative.
 */
#include "engine/anim/SkeletonDataRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SkeletonDataRegistry& SkeletonDataRegistry::Instance() {
    static SkeletonDataRegistry instance;
    return instance;
}

int SkeletonDataRegistry::RegisterJson(std::string_view text, std::string_view source) {
    JsonParseResult parsed = JsonParse(text);
    if (!parsed.Ok()) {
        Log::Error("Skeleton data '" + std::string(source) + "' failed to parse: " + parsed.Error);
        return 0;
    }
    return Register(parsed.Value, source);
}

int SkeletonDataRegistry::Register(const Json& file, std::string_view source) {
    // The object test must come first, as the key look-ups only make sense on an object.
    if (!file.is_object() || !file.contains("Skeletons") || !file["Skeletons"].is_array()) {
        Log::Error("Skeleton data '" + std::string(source) + "' is not a data file: it needs a \"Skeletons\" list");
        return 0;
    }
    SkeletonDataFile data;
    JsonRead(file, data);
    int registered = 0;
    // Nameless skeletons are not counted, but a name used twice in a file counts twice while only
    // the last is kept.
    for (SkeletonData& skeleton : data.Skeletons)
        if (Register(std::move(skeleton))) ++registered;
    return registered;
}

bool SkeletonDataRegistry::Register(SkeletonData skeleton) {
    if (skeleton.Name.empty()) {
        Log::Error("Skeleton data: a skeleton without a name was left out");
        return false;
    }
    for (SkeletonAnimationData& animation : skeleton.Animations) {
        if (animation.Duration < 0) {
            Log::Warning("Skeleton data: '" + skeleton.Name + "/" + animation.Name + "' has a negative duration; it reads as 0");
            animation.Duration = 0;
        }
        // A stable sort, so events with equal times fire in the order of the file.
        std::stable_sort(animation.Events.begin(), animation.Events.end(),
                         [](const SkeletonEventData& a, const SkeletonEventData& b) { return a.Time < b.Time; });
    }
    // The name is copied first because the next line moves the skeleton away before the map key is
    // used.
    std::string name = skeleton.Name;
    skeletons_[name] = std::make_shared<const SkeletonData>(std::move(skeleton));
    return true;
}

// An unknown name gives null without a log entry; reporting it is left to the caller.
std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Find(std::string_view name) const {
    auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second;
}

}  // namespace engine
