// AdListener: the scene component on which the native layer delivers its answers, one text
// payload per callback, by callback name, on the main thread between frames. The first instance
// becomes the device stand-in's listener and survives scene loads; each callback name has at most
// one handler, set by the part of the game that owns that answer (this build's ad mediation
// handles the ad network's callbacks). A callback without a handler is logged and dropped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/core/SceneSingleton.h"

namespace game {

class AdListener : public SceneSingleton<AdListener> {
public:
    using Callback = std::function<void(const std::string& payload)>;

    static AdListener* Instance() { return GetInstance(); }

    void Awake() override;

    // Adds or replaces the handler of a callback name.
    void SetCallback(std::string method, Callback callback);
    bool HasCallback(std::string_view method) const;
    // Runs the handler of the callback name with the payload.
    void Receive(const std::string& method, const std::string& payload);

private:
    std::map<std::string, Callback, std::less<>> callbacks_;
};

}  // namespace game
