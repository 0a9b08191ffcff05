// TeamPage: the team tab of the main window (tab 3, template UI_MAIN_TEAM_RECT). Under a network
// gate (the no-network panel while the device reports no internet, checked once a second) it shows
// one of three panels: not open yet (below the team level), no team (join or create), or the
// player's own team (its header, the feed, the chat input and the life request with its four-hour
// cool-down). Every opening of the main window asks the backend for the feed; selecting the tab
// asks again only when the feed is at least ten seconds old.
//
// A drag over one of the page's lists scrolls the list when it first moves vertically and swipes
// the main window's pages when it first moves sideways (DragDirection).
#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamPageViewRefs.h"
#include "game/team/TeamSelectors.h"
#include "game/ui/widgets/DragDirection.h"
#include "game/views/home/IMainPage.h"

namespace game {

class CoroutineRunner;

class TeamPage : public TeamPageViewRefs, public IMainPage {
public:
    static constexpr double QueryInterval = 10;
    static constexpr double LifeRequestCooldown = 4 * 3600;
    static constexpr int LifeBoxLimit = 10;
    static constexpr int HelpLimit = 5;
    static constexpr int GoldHelpLimit = 8;
    static constexpr int TeamNameLimit = 11;
    static constexpr int TeamDescLimit = 30;
    static constexpr int ChatLimit = 150;

    void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) override;
    TopWidget* GetTopWidget() override { return nullptr; }
    void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void SetActive(bool on) override;
    void SetPosition(engine::Vector2 position) override;
    void SetVisible(bool visible) override;
    void OnPageSelected() override;
    void Relayout() override;
    void Refresh() override { RefreshStatePanels(); }
    void OnDestroy() override;

    void RefreshStatePanels();
    void RefreshNetworkPanels();
    void RefreshMyTeam();
    void RefreshLifeRequestButton();
    void RequestLife();
    void OnLifeRequestCooldownClick();
    void OnMyTeamInfoClick();
    void QueryMessages(bool requireSort, bool force);
    void RefreshNoTeamTabs();
    void PickRandomBadge();

    // What the page holds (tests read these).
    bool IsReachable() const { return reachable_; }
    bool IsCreateTabSelected() const { return createTabSelected_; }
    double NextQueryTime() const { return nextQueryTime_; }
    int DragMode() const { return static_cast<int>(drag_.Mode()); }
    engine::Vector2 FeedViewSize() const { return feedViewSize_; }
    CommonTeamBadge* GetMyTeamBadge() const { return myTeamBadge_.Get(); }
    CommonTeamBadge* GetCreateBadge() const { return createBadge_.Get(); }

private:
    void Listen(bool on);
    void AttachScrollDrag(engine::GameObject* node, engine::ScrollRect* scroll);
    void BeginScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll);
    void ResolveScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll);
    void EndScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll);
    void OnCreateTabClick();
    void OnJoinTabClick();
    engine::Coroutine QueryMessagesTask(bool requireSort, bool force);

    GetZel listenerGetter_;
    DragAction startDrag_, swipe_, stopDrag_;
    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<CommonTeamBadge> createBadge_;
    engine::WeakRef<CommonTeamBadge> myTeamBadge_;
    engine::WeakRef<TeamStatusSelector> statusSelector_;
    engine::WeakRef<TeamMinLevelSelector> minLevelSelector_;
    std::shared_ptr<CoroutineRunner> messageTask_;
    engine::Vector2 pageSize_;
    engine::Vector2 feedViewSize_;
    DragDirection drag_;
    bool reachable_ = true;
    bool createTabSelected_ = false;
    bool listening_ = false;
    double lifeCheckTime_ = 0;
    double netCheckTime_ = 0;
    double nextQueryTime_ = 0;
};

}  // namespace game
