// MissionStatusManager: the player's progress through the scenes of the home renovation: which
// missions of each scene are complete, the current scene, its three flags (opening talk shown,
// completion prize claimed, completion shown in the scene list) and the build tickets won in levels
// and not yet handed over. The ticket balance itself is the BuildTicket count of the player data.
//
// Everything lives in the preferences store under keys of its own and is written out after every
// change. Load runs once at boot, after the mission table; it writes only the prize flag and the
// current scene, and only when the saved current scene is missing or unknown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/Singleton.h"
#include "game/meta/SceneProgressRecords.h"

namespace game {

class MissionStatusManager : public Singleton<MissionStatusManager> {
public:
    static constexpr std::string_view KeyMissionStatus = "_KeyMissionStatus_MissionStatusManager";
    static constexpr std::string_view KeyCurSceneName = "_KeyCurSceneName_MissionStatusManager";
    static constexpr std::string_view KeyTicketNum = "_KeyTicketNum_MissionStatusManager";
    static constexpr std::string_view KeyTalkBefore = "_KeyTalkBefore_MissionStatusManager";
    static constexpr std::string_view KeyHasGetPrize = "_KeyHasGetPrize_MissionStatusManager";
    static constexpr std::string_view KeyShowComplete = "_KeyShowComplete_MissionStatusManager";

    // Opens the awards window over a claimed scene prize; the boot installs the window manager's.
    using PrizeWindowOpener = std::function<void(std::shared_ptr<const std::vector<PropConfig>> rewards)>;
    static void SetPrizeWindowOpener(PrizeWindowOpener opener);

    // Boot: the saved progress merged onto one status per scene of the scene order.
    void Load();

    // One per scene of the scene order, missions in mission order.
    const std::vector<SceneMissionStatus>& StatusList() const { return statusList_; }
    // The first status of that scene, or null.
    const SceneMissionStatus* GetSceneStatus(std::string_view sceneName) const;
    bool IsSceneComplete(std::string_view sceneName) const;
    bool IsLastSceneComplete() const;
    // Marks the mission complete, recomputes its scene's completion and saves the whole list; an
    // unknown scene changes nothing but the list is still saved.
    void CompleteMission(std::string_view sceneName, std::string_view missionName);
    void SaveMissionStatus();
    // How many open missions of the current scene `tickets` pay for, cheapest first.
    int CountAffordableMissions(int tickets) const;

    // Tickets won in levels and not yet handed over; a won Normal or Round level adds one.
    int PendingTickets() const { return pendingTickets_; }
    void SetPendingTickets(int count);
    // Adds the pending tickets to the BuildTicket balance (analytics on, no OnAddProp event) and
    // zeroes them.
    void ClaimPendingTickets();

    const std::string& CurSceneName() const { return curSceneName_; }
    void SetCurSceneName(std::string_view name);
    int TalkBefore() const { return talkBefore_; }
    int GetTalkBefore() const { return talkBefore_; }
    void SetTalkBefore(int value);
    int HasGetPrize() const { return hasGetPrize_; }
    void SetHasGetPrize(int value);
    int ShowComplete() const { return showComplete_; }
    void SetShowComplete(int value);

    // The scene after the current one; empty on the last scene or an unknown current scene.
    std::string GetNextSceneName() const;
    // Moves on to the next scene with its flags cleared and sends "unlock_new_map"; nothing on the
    // last scene.
    void GoToNextScene();
    // Grants the scene's rewards, marks the prize claimed and opens the awards window. Nothing for
    // an unknown scene, or once the current scene's prize is claimed.
    void ClaimScenePrize(std::string_view sceneName);
#ifdef TRAYFALL_DEV
    // The scene list's developer jump: the scene becomes current and every saved mission and node
    // is forgotten; the new start shows from the next launch.
    void JumpToScene(std::string_view sceneName);
#endif

private:
    SceneMissionStatus* FindScene(std::string_view sceneName);
    void BuildDefaultStatus();
    void MergeSavedStatus();
    void EnsureCurrentScene();

    std::vector<SceneMissionStatus> statusList_;
    std::string curSceneName_;
    int pendingTickets_ = 0;
    int talkBefore_ = 0;
    int hasGetPrize_ = 0;
    int showComplete_ = 0;
};

}  // namespace game
