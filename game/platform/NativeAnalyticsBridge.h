// NativeAnalyticsBridge: carries the analytics facade's named events and user properties, as
// JSON object texts, to the native analytics plugin ("TrackEvent", "UserSet", "UserSetOnce"),
// and mirrors user properties into the analytics service. Like the native bridge, it calls
// nothing off the phone.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "game/services/SDKInterface.h"

namespace game {

class NativeAnalyticsBridge {
public:
    NativeAnalyticsBridge() = delete;

    static inline bool Enabled = true;

    static void Call(std::string_view method, const engine::Args& args);
    // "TrackEvent" (name, the properties as one JSON object).
    static void TrackEvent(std::string_view name, const TaProperties& properties);
    // "UserSet" (JSON), then every pair as an analytics user property.
    static void UserSet(const TaProperties& properties);
    // "UserSetOnce" (JSON), then every pair as an analytics user property.
    static void UserSetOnce(const TaProperties& properties);

    // The properties as one JSON object: numbers, texts and booleans as themselves, enumeration
    // members as their numbers, anything else as its text.
    static std::string ToJson(const TaProperties& properties);
};

}  // namespace game
