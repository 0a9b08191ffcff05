/*
 * Packs a property list into one JSON text for the native plugin and, for the two user-property
 * methods, repeats each pair as text to the analytics service. Enabled stops only the native half;
 * the mirroring goes on without it.
 */
#include "game/platform/NativeAnalyticsBridge.h"

#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/platform/AnalyticsServiceMgr.h"
#include "game/platform/NativeSdkBridge.h"

namespace game {

namespace {

engine::Json ToJsonValue(const engine::Value& value) {
    return std::visit(
        [&](const auto& v) -> engine::Json {
            using T = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time for each type the value can hold, so
            // `v.value` is compiled only for EnumValue. A type not named here goes out as text.
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                          std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
                return engine::Json(v);
            else if constexpr (std::is_same_v<T, engine::EnumValue>) return engine::Json(v.value);
            else return engine::Json(ToText(value));
        },
        value.data);
}

void MirrorToAnalytics(const TaProperties& properties) {
    AnalyticsServiceMgr& analytics = AnalyticsServiceMgr::GetInstance();
    // Values lose their JSON type on this path: an int 7 is the number 7 in ToJson but the text
    // "7" here.
    for (const auto& [key, value] : properties) analytics.SetUserProperty(key, ToText(value));
}

}  // namespace

void NativeAnalyticsBridge::Call(std::string_view method, const engine::Args& args) {
    if (Enabled) NativeSdkBridge::Call(method, args);
}

std::string NativeAnalyticsBridge::ToJson(const TaProperties& properties) {
    // Starting from an explicit object makes an empty property list give "{}" instead of "null".
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : properties) object[key] = ToJsonValue(value);
    return engine::JsonDump(object);
}

void NativeAnalyticsBridge::TrackEvent(std::string_view name, const TaProperties& properties) {
    Call("TrackEvent", {engine::Value(std::string(name)), engine::Value(ToJson(properties))});
}

void NativeAnalyticsBridge::UserSet(const TaProperties& properties) {
    Call("UserSet", {engine::Value(ToJson(properties))});
    MirrorToAnalytics(properties);
}

void NativeAnalyticsBridge::UserSetOnce(const TaProperties& properties) {
    Call("UserSetOnce", {engine::Value(ToJson(properties))});
    MirrorToAnalytics(properties);
}

}  // namespace game
