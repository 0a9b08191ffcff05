// RemoteConfigSection: one online-configuration section, a JSON object (or none when its default
// did not parse). Live values are merged into it: nested objects merged key by key, arrays
// replaced whole, a null never overwrites. A merge builds a new tree, so views read earlier keep
// what they saw.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/data/RemoteConfigData.h"

namespace game {

class RemoteConfigSection {
public:
    RemoteConfigSection() = default;
    explicit RemoteConfigSection(std::shared_ptr<const engine::Json> object) : object_(std::move(object)) {}

    // The JSON object of a text that holds exactly one; logs "Json 解析失败，msg:{0} raw:\n{1}\n{2}"
    // and gives null otherwise (malformed, empty, or not an object).
    static std::shared_ptr<const engine::Json> Parse(std::string_view text);

    // The top-level property; none when the section has no object or lacks the key.
    GlboalConfigData operator[](std::string_view key) const;
    // Each key looked up in the previous result; an empty path gives Empty.
    GlboalConfigData GetValue(const std::vector<std::string_view>& path) const;
    // Nothing when the section has no object or the text is empty or does not parse.
    void Merge(std::string_view text);

    bool HasObject() const { return object_ != nullptr; }
    const std::shared_ptr<const engine::Json>& Object() const { return object_; }

private:
    std::shared_ptr<const engine::Json> object_;
};

}  // namespace game
