/*
 * Each answer first depends on the build being a developer build and only then on stored data.
 * Plain switches and optional choices share one helper each, while the online-parameter text comes
 * from the player data and carries its own gate.
 */
#include "game/data/DevSwitches.h"

#include "game/core/DevBuild.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"

namespace game {

namespace {

// The build test comes first, so a release build never reaches the store.
bool Switch(PrefKey key) { return IsDeveloperBuild && LocalStore::GetBool(key); }

// HasKey tells a stored 0, which is returned as a choice of 0, from a key never set, which gives
// nullopt.
std::optional<int> Choice(PrefKey key) {
    if (!IsDeveloperBuild || !LocalStore::HasKey(key)) return std::nullopt;
    return LocalStore::GetInt(key);
}

}  // namespace

bool DevSwitches::ShowFps() { return Switch(PrefKey::ShowFpsState); }
bool DevSwitches::DisableSaveData() { return Switch(PrefKey::DisableSaveData); }
bool DevSwitches::DisableValidTime() { return Switch(PrefKey::DisableValidTime); }
bool DevSwitches::ShowLevelVariant() { return Switch(PrefKey::DebugShowVarient); }
bool DevSwitches::ShowSafeArea() { return Switch(PrefKey::ShowSafeArea); }
bool DevSwitches::UseServerLevel() { return Switch(PrefKey::UseServerLevel); }
bool DevSwitches::EnableLog() { return Switch(PrefKey::EnableLog); }
std::optional<int> DevSwitches::LevelVariant() { return Choice(PrefKey::DebugLevelVarient); }
std::optional<int> DevSwitches::ServerIndex() { return Choice(PrefKey::QuillmarkInitDataIndex); }

std::string DevSwitches::OnlineParamTest(std::string_view section) {
    if (!IsDeveloperBuild) return {};
    return PlayerData::GetOnlineParamTest(section);
}

}  // namespace game
