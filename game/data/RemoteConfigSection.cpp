/*
 * Parses section texts, looks up values by path and layers live texts over the current object.
 * Merge copies the tree, changes the copy and swaps it in, so the tree that views share is not
 * modified.
 */
#include "game/data/RemoteConfigSection.h"

#include <string>

#include "game/core/GameLog.h"

namespace game {

namespace {

// Recurses where both sides are objects: {"a":{"x":1,"y":2}} merged with {"a":{"y":3}} keeps x at
// 1 and sets y to 3.
void MergeInto(engine::Json& target, const engine::Json& source) {
    for (const auto& [key, value] : source.items()) {
        auto it = target.find(key);
        if (it == target.end()) {
            // A new key is taken even with a null value; null is skipped only where the key
            // already exists.
            target[key] = value;
        } else if (it->is_object() && value.is_object()) {
            MergeInto(*it, value);
        } else if (!value.is_null()) {
            *it = value;  // scalars, arrays (replaced whole) and values of another kind
        }
    }
}

}  // namespace

std::shared_ptr<const engine::Json> RemoteConfigSection::Parse(std::string_view text) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (parsed.Ok() && parsed.Value.is_object()) return std::make_shared<const engine::Json>(std::move(parsed.Value));
    const std::string message = parsed.Ok() ? "the text is not a JSON object" : parsed.Error;
    GameLog::LogErrorFormat("Json 解析失败，msg:{0} raw:\n{1}\n{2}", message, text,
                            "  at game::RemoteConfigSection (RemoteConfigSection.Parse)");
    return nullptr;
}

GlboalConfigData RemoteConfigSection::operator[](std::string_view key) const {
    if (!object_) return {};
    return GlboalConfigData(object_)[key];
}

GlboalConfigData RemoteConfigSection::GetValue(const std::vector<std::string_view>& path) const {
    if (path.empty()) return GlboalConfigData::Empty;
    GlboalConfigData value = (*this)[path.front()];
    // A missing step yields a view of none, and indexing that gives none again, so the loop needs
    // no early exit.
    for (std::size_t i = 1; i < path.size(); ++i) value = value[path[i]];
    return value;
}

void RemoteConfigSection::Merge(std::string_view text) {
    if (!object_ || text.empty()) return;
    std::shared_ptr<const engine::Json> live = Parse(text);
    if (!live) return;
    auto merged = std::make_shared<engine::Json>(*object_);
    MergeInto(*merged, *live);
    object_ = std::move(merged);
}

}  // namespace game
