/*
 * Resolves what the table records hold indirectly: texts through the localization table, nodes and
 * missions by name, visibility by build level. The text getters share one helper, which hands the
 * record's key and its own text to SceneTextTable, so no record stores a translation.
 */
#include "game/scenebuild/core/SceneTableRecords.h"

#include "game/scenebuild/core/FirstNamed.h"
#include "game/scenebuild/core/SceneTextTable.h"

namespace game {

namespace {

std::string Localized(const std::string& key, const std::string& fallback) {
    return SceneTextTable::GetInstance().Localize(key, fallback);
}

}  // namespace

bool SceneNodeConfig::IsVisibleAtLevel(int level) const {
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. Levels
    // past the list count as hidden: with {true, false}, level 0 is shown, 1 and 2 are not.
    return level >= 0 && static_cast<std::size_t>(level) < VisibleByLevel.size() &&
           VisibleByLevel[static_cast<std::size_t>(level)];
}

const SceneNodeConfig* SceneConfig::GetNode(std::string_view nodeName) const {
    return FirstNamed(Nodes, nodeName, &SceneNodeConfig::NodeName);
}

std::string SceneConfig::GetName() const { return Localized(NameKey, NameText); }
std::string SceneConfig::GetDescription() const { return Localized(DescKey, DescText); }
std::string SceneConfig::GetDoneDescription() const { return Localized(DoneDescKey, DoneDescText); }

std::string MissionConfig::GetText() const { return Localized(TextKey, Text); }

const MissionConfig* SceneMissionList::GetMission(std::string_view missionName) const {
    return FirstNamed(Missions, missionName, &MissionConfig::Name);
}

std::string TalkConfig::GetActorName() const { return Localized(ActorKey, ActorText); }
std::string TalkConfig::GetLineText() const { return Localized(LineKey, LineText); }

const std::string& LanguageEntry::GetText() const {
    // Static because a reference is returned; a local string would dangle.
    static const std::string none;
    const int language = SceneTextTable::GetLanguage();
    return language >= 0 && language < LanguageCount ? Texts[static_cast<std::size_t>(language)] : none;
}

}  // namespace game
