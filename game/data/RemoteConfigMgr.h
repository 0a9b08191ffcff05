// RemoteConfigMgr: the online-configuration sections by RemoteConfigKey. The boot loads each
// section's shipped default ("OnlineParam/android/<name>" first, then "OnlineParam/<name>",
// decrypted with the section name); live values from the remote-configuration service are merged
// into them at every game-state change. A section exists only once its default was loaded, so a
// section without a default never takes live values and every read of it gives the fallbacks.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/RemoteConfigData.h"
#include "game/data/RemoteConfigSection.h"
#include "game/services/RemoteConfigKey.h"

namespace game {

class RemoteConfigMgr : public Singleton<RemoteConfigMgr> {
public:
    // A section from the text (one without an object when it does not parse). An existing section
    // is replaced only when `replace` is set.
    void SetSection(RemoteConfigKey key, std::string_view text, bool replace);
    // Null when the section was never set.
    const RemoteConfigSection* GetSection(RemoteConfigKey key) const;
    // Empty when the section was never set; otherwise the value at the path.
    GlboalConfigData GetValue(RemoteConfigKey key, const std::vector<std::string_view>& path) const;
    // Merges a live text into the section; nothing when the section was never set.
    void MergeSection(RemoteConfigKey key, std::string_view text);

    // Sets the section from its shipped default; nothing when no default asset exists.
    void LoadDefault(RemoteConfigKey key);
    // LoadDefault for every key in enumeration order.
    void LoadDefaults();

private:
    std::map<RemoteConfigKey, RemoteConfigSection> sections_;
};

}  // namespace game
