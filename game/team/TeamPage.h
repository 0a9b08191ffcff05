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

#include <deque>
#include <map>
#include <utility>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/services/QuillmarkDefine.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamFeedRows.h"
#include "game/team/TeamPageViewRefs.h"
#include "game/team/TeamRows.h"
#include "game/team/TeamSelectors.h"
#include "game/ui/widgets/DragDirection.h"
#include "game/ui/windows/IMainPage.h"

namespace game {

class CoroutineRunner;

// One feed message as laid out: where its row stands in the content and how tall it is; only an
// entry in view holds a row.
struct FeedEntry {
    TeamMsg message;
    engine::Vector2 position;
    float height = 0;
    ITeamMsgCell* row = nullptr;
    bool gold = false;

    void ApplyToRow();
    void Dispose();
};

// One team of the join list: where its row stands in the content; only an entry in view holds a
// row.
struct TeamListEntry {
    Quillmark::entry::TeamBaseInfo team;
    engine::Vector2 position;
    TeamNode* row = nullptr;

    void ApplyToRow();
    void Dispose();
};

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

    // The create form.
    static constexpr int CreateTeamCost = 200;
    static constexpr int TeamNameMinChars = 3;
    static constexpr float CreateCaptionMaxWidth = 200;
    void OnCreateClick();
    void OnBadgeBrowseClick();
    void LayoutCreateButton();
    // A notice with the limit when the typed name reaches it.
    void OnNameLengthChanged(engine::InputField* field);
    // The backend's answers to a create: made; the player was in a team already (it is adopted);
    // the name is another team's.
    static constexpr int CreatedCode = 200;
    static constexpr int AlreadyInTeamCode = 1005;
    static constexpr int NameTakenCode = 2005;
    // The notice of a refused create by the answer's code (0: no answer came).
    static std::string_view CreateRefusalKey(int code);

    // The join list.
    static constexpr float ListEdge = 15;
    static constexpr float ListGap = 10;
    void OnSearchClick();
    void StartSearch(const std::string& name);
    void CancelSearch(bool clearInput);
    void ShowCancelSearchPanel(bool on);
    void LoadRecommendedTeams();
    void FillTeamList(bool isSearch, const std::vector<Quillmark::entry::TeamBaseInfo>* teams);
    void LayoutJoinList();
    void CullTeamRows();
    TeamNode* TakeTeamRow();
    void ReleaseTeamRow(TeamNode* row);
    void SetListLoading(bool on);
    ZEventListener* GetListRowListener(engine::GameObject* node);

    // The feed.
    static constexpr float FeedEdge = 15;
    static constexpr float FeedGap = 10;
    static constexpr float FeedBottomRoom = 117;
    static constexpr int GiftCoins = 2;
    void RefreshFeed(bool scrollToBottom);
    void LayoutFeed(const std::vector<TeamMsg>* messages, bool scrollToBottom);
    void CullFeedRows();
    void ScrollFeedToBottom();
    ITeamMsgCell* TakeFeedRow(TeamMsgCellKind kind);
    ITeamMsgCell* TakeFeedRowForMessage(TeamMsgType type, bool isMe);
    // The row kind of a message; none for the kinds the feed does not show.
    static std::optional<TeamMsgCellKind> FeedRowKind(TeamMsgType type, bool isMe);
    void ReleaseFeedRow(ITeamMsgCell* row);
    ZEventListener* GetFeedRowListener(engine::GameObject* node);
    void GiveTeamHelp(const std::string& msgId);
    void OnGiveTeamHelpOver(const std::string& msgId);
    void OnGiveTeamHelpResult(const std::string& msgId, bool success);
    void ShowHelpCoinAward(engine::Vector2 at);
    TeamShowCoinAward* TakeCoinAward();
    void ReleaseCoinAward(TeamShowCoinAward* award);
    void OnChatInputChanged(const std::string& text);
    void SendChat(const std::string& text);

    // What the page holds (tests read these).
    const std::vector<std::shared_ptr<FeedEntry>>& FeedEntries() const { return feedEntries_; }
    std::size_t CachedFeedHeights() const { return feedHeights_.size(); }
    float FeedContentHeight() const { return feedContentHeight_; }
    const std::vector<std::shared_ptr<TeamListEntry>>& TeamEntries() const { return teamEntries_; }
    engine::Vector2 TeamRowSize() const { return teamRowSize_; }
    bool IsSearching() const { return searching_; }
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
    engine::Coroutine CreateTeamTask();
    engine::Coroutine TeamListTask(std::string name);
    void StopListTask();
    ZEventListener* RowListener(engine::GameObject* node, engine::ScrollRect* list);
    void FilterInput(engine::InputField* field, const std::string& text, bool allowPunctuation);

    std::optional<engine::Vector2> HelpButtonAwardPoint(const std::string& msgId);

    GetZel listenerGetter_;
    std::vector<std::shared_ptr<FeedEntry>> feedEntries_;
    std::vector<ITeamMsgCell*> freeRows_;
    std::deque<engine::WeakRef<TeamShowCoinAward>> freeCoinAwards_;
    std::map<std::string, engine::Vector2> pendingAwards_;
    float feedContentHeight_ = 0;
    std::map<std::pair<std::string, int>, float> feedHeights_;
    std::vector<std::shared_ptr<TeamListEntry>> teamEntries_;
    std::deque<TeamNode*> freeTeamRows_;
    engine::Vector2 teamRowSize_;
    engine::Vector2 listViewSize_;
    std::shared_ptr<CoroutineRunner> listTask_;
    bool searching_ = false;
    std::size_t nameLength_ = 0;  // the create form's name, at its last change
    bool giftListening_ = false;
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
