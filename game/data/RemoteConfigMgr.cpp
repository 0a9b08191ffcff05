#include "game/data/RemoteConfigMgr.h"

#include <optional>
#include <string>

#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"

namespace game {

void RemoteConfigMgr::SetSection(RemoteConfigKey key, std::string_view text, bool replace) {
    RemoteConfigSection section(RemoteConfigSection::Parse(text));
    auto it = sections_.find(key);
    if (it == sections_.end()) sections_.emplace(key, std::move(section));
    else if (replace) it->second = std::move(section);
}

const RemoteConfigSection* RemoteConfigMgr::GetSection(RemoteConfigKey key) const {
    auto it = sections_.find(key);
    return it == sections_.end() ? nullptr : &it->second;
}

GlboalConfigData RemoteConfigMgr::GetValue(RemoteConfigKey key, const std::vector<std::string_view>& path) const {
    const RemoteConfigSection* section = GetSection(key);
    return section ? section->GetValue(path) : GlboalConfigData::Empty;
}

void RemoteConfigMgr::MergeSection(RemoteConfigKey key, std::string_view text) {
    auto it = sections_.find(key);
    if (it != sections_.end()) it->second.Merge(text);
}

void RemoteConfigMgr::LoadDefault(RemoteConfigKey key) {
    const std::string_view name = EnumName(key);
    std::optional<std::string> bytes = LoadPlatformContentAsset("OnlineParam", name);
    if (!bytes) return;
    SetSection(key, ConfigCipher::DecryptToText(*bytes, name), false);
}

void RemoteConfigMgr::LoadDefaults() {
    for (RemoteConfigKey key : AllRemoteConfigKeys) LoadDefault(key);
}

}  // namespace game
