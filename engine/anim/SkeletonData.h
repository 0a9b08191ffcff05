// Skeleton data: each skeleton's animations with their durations and named events. The
// renderer draws skeletons as placeholders, so nothing else is needed. A data file lists any
// number of skeletons; the JSON keys are the field names:
//
//   {"Skeletons": [{"Name": "chest", "Animations": [
//       {"Name": "open", "Duration": 1.2, "Loop": false, "Events": [{"Name": "sparkle", "Time": 0.4}]},
//       {"Name": "idle", "Duration": 2.0, "Loop": true}]}]}
//
// `Loop` is the default looping of an animator state; skeleton animations choose it per call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

struct SkeletonEventData {
    std::string Name;
    float Time = 0;
};
TRAYFALL_JSON_RECORD(SkeletonEventData, Name, Time)

struct SkeletonAnimationData {
    std::string Name;
    float Duration = 0;
    bool Loop = false;
    std::vector<SkeletonEventData> Events;  // kept sorted by time
};
TRAYFALL_JSON_RECORD(SkeletonAnimationData, Name, Duration, Loop, Events)

struct SkeletonData {
    std::string Name;
    std::vector<SkeletonAnimationData> Animations;

    // The first animation with this name, or null.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const {
        for (const auto& a : Animations)
            if (a.Name == name) return &a;
        return nullptr;
    }
};
TRAYFALL_JSON_RECORD(SkeletonData, Name, Animations)

struct SkeletonDataFile {
    std::vector<SkeletonData> Skeletons;
};
TRAYFALL_JSON_RECORD(SkeletonDataFile, Skeletons)

}  // namespace engine
