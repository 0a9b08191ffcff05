/*
 * Holds the player's mission progress as one list of scenes in table order and keeps it in step
 * with LocalStore. Load builds that list from the mission tables, lays the saved completion over
 * it and then settles which scene is current, so MissionDataManager has to be loaded first. After
 * that, changes go through methods that update the field and write the store in the same call.
 * Moving on to the next scene also resets the flags that belong to the scene being left.
 */
#include "game/meta/MissionStatusManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/json/Json.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/scenebuild/core/FirstNamed.h"
#include "game/scenebuild/core/JsonParseUtil.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/services/RewardReason.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// The opener lives in a function-local static, so it is constructed on first use and can be set at
// any point of startup. It is empty until SetPrizeWindowOpener runs, which is why ClaimScenePrize
// tests it before calling.
MissionStatusManager::PrizeWindowOpener& PrizeOpener() {
    static MissionStatusManager::PrizeWindowOpener opener;
    return opener;
}

// Saves straight away, so a method that calls several setters in a row saves once for each of
// them.
void StoreInt(std::string_view key, int value) {
    LocalStore::SetIntByName(key, value);
    LocalStore::Save();
}

}  // namespace

void MissionStatusManager::SetPrizeWindowOpener(PrizeWindowOpener opener) { PrizeOpener() = std::move(opener); }

void MissionStatusManager::Load() {
    talkBefore_ = LocalStore::GetIntByName(KeyTalkBefore);
    showComplete_ = LocalStore::GetIntByName(KeyShowComplete);
    pendingTickets_ = LocalStore::GetIntByName(KeyTicketNum);
    // The order matters from here on: the defaults give the merge its scenes to fill, and
    // EnsureCurrentScene needs both the merged completion and the stored scene name.
    BuildDefaultStatus();
    MergeSavedStatus();
    hasGetPrize_ = LocalStore::GetIntByName(KeyHasGetPrize);
    curSceneName_ = LocalStore::GetStringByName(KeyCurSceneName);
    EnsureCurrentScene();
}

// The tables decide which scenes and missions exist. Everything starts incomplete, in table order,
// and the other methods rely on that order for the next and the last scene.
void MissionStatusManager::BuildDefaultStatus() {
    statusList_.clear();
    const MissionDataManager& tables = MissionDataManager::GetInstance();
    for (const std::string& sceneName : tables.SceneNames()) {
        const SceneMissionList* missions = tables.GetSceneMissions(sceneName);
        if (!missions) continue;
        // This reference is good only until the next emplace_back, which may move the list's
        // elements, so the missions are added to the scene right away.
        SceneMissionStatus& scene = statusList_.emplace_back(sceneName);
        for (const MissionConfig& mission : missions->Missions) scene.mission_status_list.emplace_back(mission.Name);
    }
}

// The saved completion is copied as it was saved: a scene complete before a mission was added to
// the tables stays complete, and the new mission starts incomplete.
void MissionStatusManager::MergeSavedStatus() {
    const std::string text = LocalStore::GetStringByName(KeyMissionStatus);
    if (text.empty()) return;
    std::optional<std::vector<SceneMissionStatus>> saved = JsonParseUtil::TryDeserialize<std::vector<SceneMissionStatus>>(text);
    // Text that does not parse leaves the defaults standing, so every mission counts as
    // incomplete.
    if (!saved) return;
    // The loop runs over the table's scenes, not the saved ones: a saved scene or mission that has
    // left the tables is not carried over and disappears from the store at the next
    // SaveMissionStatus.
    for (SceneMissionStatus& scene : statusList_) {
        const SceneMissionStatus* found = FirstNamed(*saved, scene.scene_name, &SceneMissionStatus::scene_name);
        if (!found) continue;
        scene.scene_is_complete = found->scene_is_complete;
        for (MissionStatus& mission : scene.mission_status_list)
            if (const MissionStatus* old = found->GetMissionStatus(mission.mission_name))
                mission.is_complete = old->is_complete;
    }
}

// Keeps the stored scene while the list still has it. Otherwise, as on a first launch or after the
// scene was removed, it picks the first scene not yet complete, or the last one when all are
// complete; with no scenes at all the name becomes empty.
void MissionStatusManager::EnsureCurrentScene() {
    if (FindScene(curSceneName_)) return;
    // The prize flag spoke for the scene that is no longer there, so the newly chosen scene starts
    // with its prize unclaimed.
    SetHasGetPrize(0);
    std::string current;
    if (!statusList_.empty()) {
        auto open = std::find_if(statusList_.begin(), statusList_.end(),
                                 [](const SceneMissionStatus& s) { return s.scene_is_complete != 1; });
        // With completion values 1, 1, 0, 0 the third scene is chosen; with 1, 1, 1 the search
        // reaches the end and the last is taken.
        current = open != statusList_.end() ? open->scene_name : statusList_.back().scene_name;
    }
    SetCurSceneName(current);
}

SceneMissionStatus* MissionStatusManager::FindScene(std::string_view sceneName) {
    return FirstNamed(statusList_, sceneName, &SceneMissionStatus::scene_name);
}

const SceneMissionStatus* MissionStatusManager::GetSceneStatus(std::string_view sceneName) const {
    return FirstNamed(statusList_, sceneName, &SceneMissionStatus::scene_name);
}

bool MissionStatusManager::IsSceneComplete(std::string_view sceneName) const {
    const SceneMissionStatus* scene = GetSceneStatus(sceneName);
    return scene && scene->scene_is_complete == 1;
}

// An empty list has no last scene and gives false, which also keeps back() from being called on
// it.
bool MissionStatusManager::IsLastSceneComplete() const {
    return !statusList_.empty() && statusList_.back().scene_is_complete > 0;
}

void MissionStatusManager::CompleteMission(std::string_view sceneName, std::string_view missionName) {
    if (SceneMissionStatus* scene = FindScene(sceneName)) {
        if (MissionStatus* mission = scene->GetMissionStatus(missionName)) mission->is_complete = 1;
        // Has to follow the change above, because it recomputes the scene's flag from its
        // missions. It can also take the flag from 1 back to 0, when a scene restored as complete
        // holds a newer mission that is still open.
        scene->Check_All_Is_Complete();
    }
    SaveMissionStatus();
}

void MissionStatusManager::SaveMissionStatus() {
    LocalStore::SetStringByName(KeyMissionStatus, engine::JsonDump(engine::JsonWrite(statusList_)));
    LocalStore::Save();
}

// How many missions of the current scene the tickets can pay for together. Only missions open now
// are counted: incomplete, present in the tables and with every prerequisite complete. A mission
// that one of these purchases would unlock is not included.
int MissionStatusManager::CountAffordableMissions(int tickets) const {
    const SceneMissionStatus* scene = GetSceneStatus(curSceneName_);
    if (!scene) return 0;
    const SceneMissionList* missions = MissionDataManager::GetInstance().GetSceneMissions(curSceneName_);
    std::vector<int> costs;
    for (const MissionStatus& status : scene->mission_status_list) {
        if (status.is_complete != 0) continue;
        const MissionConfig* mission = missions ? missions->GetMission(status.mission_name) : nullptr;
        if (mission && scene->Check_Pre_Task(mission->PreMissions)) costs.push_back(mission->Cost);
    }
    // Paying the cheapest first gives the largest count. With 5 tickets and costs 3, 1, 2 the
    // order is 1, 2, 3: 5 - 1 = 4, 4 - 2 = 2, and 2 does not cover 3, so the result is 2.
    std::sort(costs.begin(), costs.end());
    int count = 0;
    for (int cost : costs) {
        // The costs after this one are at least as high, so none of them can fit either.
        if (tickets < cost) break;
        tickets -= cost;
        ++count;
    }
    return count;
}

void MissionStatusManager::SetPendingTickets(int count) {
    pendingTickets_ = count;
    StoreInt(KeyTicketNum, count);
}

// Turns the pending count into build tickets, then zeroes it in memory and in the store, so a
// second call adds 0.
void MissionStatusManager::ClaimPendingTickets() {
    PlayerData::AddProp(PropType::BuildTicket, pendingTickets_, RewardReason::VictoryAward, false, true);
    SetPendingTickets(0);
}

void MissionStatusManager::SetCurSceneName(std::string_view name) {
    curSceneName_ = std::string(name);
    LocalStore::SetStringByName(KeyCurSceneName, name);
    LocalStore::Save();
}

void MissionStatusManager::SetTalkBefore(int value) {
    talkBefore_ = value;
    StoreInt(KeyTalkBefore, value);
}

void MissionStatusManager::SetHasGetPrize(int value) {
    hasGetPrize_ = value;
    StoreInt(KeyHasGetPrize, value);
}

void MissionStatusManager::SetShowComplete(int value) {
    showComplete_ = value;
    StoreInt(KeyShowComplete, value);
}

// Empty when the current scene is the last one or is not in the list. Comparing i + 1 with the
// size, rather than i with size - 1, keeps an empty list from wrapping the unsigned subtraction.
std::string MissionStatusManager::GetNextSceneName() const {
    for (std::size_t i = 0; i + 1 < statusList_.size(); ++i)
        if (statusList_[i].scene_name == curSceneName_) return statusList_[i + 1].scene_name;
    return {};
}

void MissionStatusManager::GoToNextScene() {
    // Looked up before SetCurSceneName, since the search starts from the current name. On the last
    // scene nothing is changed and no event is sent.
    const std::string next = GetNextSceneName();
    if (next.empty()) return;
    SetCurSceneName(next);
    SetHasGetPrize(0);
    SetTalkBefore(0);
    SetShowComplete(0);
    SDKInterface::GetInstance().TrackTA("unlock_new_map", [&next](TaProperties& p) {
        p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
        p.emplace_back("current_stars", PlayerData::GetPropCount(PropType::BuildTicket));
        p.emplace_back("map_id", next);
    });
}

// Grants the scene's rewards and then shows them. There is one claimed flag, not one per scene;
// GoToNextScene clears it for the scene that follows.
void MissionStatusManager::ClaimScenePrize(std::string_view sceneName) {
    const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData(sceneName);
    // The flag guards against a second grant of the same prize (a repeated tap, a window opened again).
    if (!scene || hasGetPrize_ == 1) return;
    for (const PropConfig& reward : scene->Rewards) PlayerData::AddProp(reward.Type, reward.Count, RewardReason::SceneBuild);
    // Set before the window opens, so a claim made from inside the opener already finds the prize
    // taken. The window gets its own shared copy of the rewards and does not depend on the scene
    // configuration staying loaded.
    SetHasGetPrize(1);
    if (PrizeOpener()) PrizeOpener()(std::make_shared<const std::vector<PropConfig>>(scene->Rewards));
}

#ifdef TRAYFALL_DEV
// The name is not checked against the scene list here; EnsureCurrentScene replaces an unknown one
// at the next Load.
void MissionStatusManager::JumpToScene(std::string_view sceneName) {
    SetCurSceneName(sceneName);
    SetHasGetPrize(0);
    SetTalkBefore(0);
    SetShowComplete(0);
    LocalStore::SetStringByName(KeyMissionStatus, "");
    LocalStore::Save();
    SceneStatusManager::GetInstance().ClearSaved();
}
#endif

}  // namespace game
