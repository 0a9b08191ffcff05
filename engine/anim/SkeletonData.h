// Skeleton data: each skeleton's animations with their durations and named events, and the
// sprite parts the renderer draws and the animations move (engine/anim/SkeletonPose.h). A data
// file lists any number of skeletons; the JSON keys are the field names:
//
//   {"Skeletons": [{"Name": "chest", "Animations": [
//       {"Name": "open", "Duration": 1.2, "Loop": false, "Events": [{"Name": "sparkle", "Time": 0.4}]},
//       {"Name": "idle", "Duration": 2.0, "Loop": true}],
//     "Parts": [{"Name": "box", "Sprite": "UI_ICON_CHEST", "Rect": [0, 0, 1, 1]},
//               {"Name": "shine", "Sprite": "UI_ICON_SPARKLE", "Rect": [0.6, 0.6, 0.4, 0.4], "Shows": ["open"]}]}]}
//
// `Loop` is the default looping of an animator state; skeleton animations choose it per call. A
// part's `Rect` is [x, y, width, height] in fractions of the node's rect from its bottom left (the
// whole rect when left out); the parts are drawn in order, the first at the back.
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

struct SkeletonPartData {
    std::string Name;
    std::string Sprite;
    std::vector<float> Rect;          // x, y, width, height; empty: the whole rect
    std::string Motion;               // empty: as the animation moves; "still" or a kind of SkeletonPose.h
    std::vector<std::string> Shows;   // empty: drawn in every animation
};
TRAYFALL_JSON_RECORD(SkeletonPartData, Name, Sprite, Rect, Motion, Shows)

struct SkeletonData {
    std::string Name;
    std::vector<SkeletonAnimationData> Animations;
    std::vector<SkeletonPartData> Parts;

    // The first animation with this name, or null.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const {
        for (const auto& a : Animations)
            if (a.Name == name) return &a;
        return nullptr;
    }
};
TRAYFALL_JSON_RECORD(SkeletonData, Name, Animations, Parts)

struct SkeletonDataFile {
    std::vector<SkeletonData> Skeletons;
};
TRAYFALL_JSON_RECORD(SkeletonDataFile, Skeletons)

}  // namespace engine
