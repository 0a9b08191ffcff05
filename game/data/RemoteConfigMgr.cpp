/*
 * Holds the sections in one map that defaults fill and live texts then change. LoadDefaults has to
 * run before MergeSection, which ignores a key that has no entry. Reads go through GetSection, so
 * they see the last accepted merge.
 */
#include "game/data/RemoteConfigMgr.h"

#include <optional>
#include <string>

#include "game/core/GameLog.h"
#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"

namespace game {

void RemoteConfigMgr::SetSection(RemoteConfigKey key, std::string_view text, bool replace) {
    RemoteConfigSection section(RemoteConfigSection::Parse(text));
    auto it = sections_.find(key);
    if (it == sections_.end()) sections_.emplace(key, std::move(section));
    else if (replace) it->second = std::move(section);
}

// The pointer leads into the map's own entry, whose address stays the same when other keys are
// added; a merge changes the section behind it.
const RemoteConfigSection* RemoteConfigMgr::GetSection(RemoteConfigKey key) const {
    auto it = sections_.find(key);
    return it == sections_.end() ? nullptr : &it->second;
}

GlboalConfigData RemoteConfigMgr::GetValue(RemoteConfigKey key, const std::vector<std::string_view>& path) const {
    const RemoteConfigSection* section = GetSection(key);
    return section ? section->GetValue(path) : GlboalConfigData::Empty;
}

namespace {

// The team treasure's boxes stand on "levels": a non-empty array whose every entry holds a
// non-empty "stages" array of numbers. Without them a running treasure would count every box as
// claimed and end.
bool HasTreasureStages(const engine::Json& section) {
    auto levels = section.find("levels");
    if (levels == section.end() || !levels->is_array() || levels->empty()) return false;
    for (const engine::Json& level : *levels) {
        if (!level.is_object()) return false;
        auto stages = level.find("stages");
        if (stages == level.end() || !stages->is_array() || stages->empty()) return false;
        for (const engine::Json& stage : *stages)
            if (!stage.is_number()) return false;
    }
    return true;
}

}  // namespace

void RemoteConfigMgr::MergeSection(RemoteConfigKey key, std::string_view text) {
    auto it = sections_.find(key);
    if (it == sections_.end()) return;
    // The copy shares the tree until Merge gives it a new one, so the stored section is untouched
    // if the result is refused.
    RemoteConfigSection merged = it->second;
    merged.Merge(text);
    // The merged result is checked, not the live text: a text without "levels" passes when the
    // values before it already have them.
    if (key == RemoteConfigKey::team_treasure && merged.Object() && !HasTreasureStages(*merged.Object())) {
        GameLog::LogErrorFormat("online parameter {0} without box stages refused, the values before it kept:\n{1}", EnumName(key), text);
        return;
    }
    it->second = std::move(merged);
}

void RemoteConfigMgr::LoadDefault(RemoteConfigKey key) {
    const std::string_view name = EnumName(key);
    std::optional<std::string> bytes = LoadPlatformContentAsset("OnlineParam", name);
    if (!bytes) return;
    // Without replacement, loading the defaults a second time keeps the live values merged so far.
    SetSection(key, ConfigCipher::DecryptToText(*bytes, name), false);
}

void RemoteConfigMgr::LoadDefaults() {
    for (RemoteConfigKey key : AllRemoteConfigKeys) LoadDefault(key);
}

}  // namespace game
