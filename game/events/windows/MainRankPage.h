// MainRankPage: the rank tab of the main window (tab 1, template UI_MAIN_RANK_RECT). Two tabs
// choose players or teams, three buttons the world list, the region list or the hall of fame of
// the current cycle; the list below scrolls, and the player's own row (or team) stays on the
// list's bottom edge while it lies below the view. The top bar counts down to the cycle's end.
//
// The page keeps no leaderboard of its own: it reads the backend adapter's last result of each
// kind, asks it for a new one at most once a minute per kind, and rebuilds when the adapter
// announces new data (OnCycleRankDataResponse). The list is virtual: every row has a pooled
// entry, and only entries in view own a node; nodes wait hidden in a queue per kind.
//
// A drag on the list scrolls it when it first moves vertically and swipes the main window when it
// first moves sideways. Two hints offer to jump to either end while the player scrolls.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/events/windows/MainRankPodiums.h"
#include "game/events/windows/MainRankRows.h"
#include "game/events/windows/MainRankViewRefs.h"
#include "game/events/windows/RankScope.h"
#include "game/services/QuillmarkDefine.h"
#include "game/ui/widgets/DragDirection.h"
#include "game/ui/windows/IMainPage.h"

namespace game {

// One row of the list, bound to a node only while it lies in view.
template <class Data, class Node>
struct RankListEntry {
    Data data{};
    engine::Vector2 position;
    engine::WeakRef<Node> node;
    void Dispose() {
        data = Data{};
        position = engine::Vector2::Zero();
        node.Reset();
    }
};

// A row of the current cycle: its place, the list's limit and whether it is the player's own.
template <class Data, class Node>
struct RankRowEntry : RankListEntry<Data, Node> {
    int rank = 0;
    int rankMax = 0;
    bool isSelf = false;
    void Dispose() {
        RankListEntry<Data, Node>::Dispose();
        rank = rankMax = 0;
        isSelf = false;
    }
};

struct PlayerRowEntry : RankRowEntry<QuillmarkDefine::CyclePlayerRankFiled, MainCycleRankNode> {
    void Bind();
};

struct TeamRowEntry : RankRowEntry<QuillmarkDefine::CycleTeamRankFiled, MainCycleTeamRankNode> {
    void Bind();
};

struct PlayerPodiumEntry
    : RankListEntry<QuillmarkDefine::CycleMasterData<QuillmarkDefine::CyclePlayerRankFiled>, MainCycleRankMasterNode> {
    void Bind();
};

struct TeamPodiumEntry
    : RankListEntry<QuillmarkDefine::CycleMasterData<QuillmarkDefine::CycleTeamRankFiled>, MainCycleRankTeamMasterNode> {
    void Bind();
};

class MainRankPage : public MainRankPageViewRefs, public IMainPage {
public:
    static constexpr float TopMargin = 15;
    static constexpr float BottomMargin = 15;
    static constexpr float RowGap = 10;
    static constexpr float EmptyHeight = 20;
    static constexpr double QueryInterval = 60;
    static constexpr float HintThreshold = 10;
    static constexpr float HintIdleSeconds = 3;
    static constexpr float JumpSeconds = 0.4f;
    static constexpr const char* TabSelectMaterial = "font_en SDF - rank - tab - select";
    static constexpr const char* TabNormalMaterial = "font_en SDF - rank - tab - normal";

    enum class Kind { Player = 0, Team = 1 };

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
    void Refresh() override {}
    void OnDestroy() override;

    // What the page shows and has measured (tests and the benchmark read these).
    bool IsPlayerTab() const { return playerTab_; }
    RankScope GetScope() const { return scope_; }
    float RowHeight() const { return rowHeight_; }
    float PodiumHeight() const { return podiumHeight_; }
    float ViewportHeight() const { return viewportHeight_; }
    const std::vector<std::shared_ptr<PlayerRowEntry>>& PlayerRows() const { return playerRows_; }
    const std::vector<std::shared_ptr<TeamRowEntry>>& TeamRows() const { return teamRows_; }
    const std::vector<std::shared_ptr<PlayerPodiumEntry>>& PlayerPodiums() const { return playerPodiums_; }
    const std::vector<std::shared_ptr<TeamPodiumEntry>>& TeamPodiums() const { return teamPodiums_; }
    const std::vector<MainRankingTabNode*>& ScopeNodes() const { return scopeNodes_; }
    // Nodes of all four kinds made so far.
    int NodesMade() const { return nodesMade_; }

private:
    void Listen(bool on);
    void MeasureViewport();
    void AttachDragListener(engine::GameObject* node, std::function<void()> click);
    void OnBeginDrag(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnEndDrag(engine::PointerEventData& e);

    void OnPlayerTabClick();
    void OnTeamTabClick();
    void ApplySelection();
    void RefreshTabs();
    void RequestQuery();
    void OnCycleRankData();
    void RefreshLoginPrompt();
    void OnLoginClick();

    void RebuildList(bool resetScroll);
    void ReleaseAllRows();
    // Entries for the list's rows, laid out from the top; the own row becomes the pinned one.
    template <class Entry, class Row>
    void FillRows(std::vector<std::shared_ptr<Entry>>& entries, const std::vector<Row>& list, int myIndex, int rankMax,
                  bool resetScroll, Entry*& pinned, float& pinnedY);
    template <class Entry, class Data>
    void FillPodiums(std::vector<std::shared_ptr<Entry>>& entries, const std::vector<Data>& list, bool resetScroll);
    void OnScrollChanged();
    void LayoutAll();
    void LayoutPlayerRows();
    void LayoutTeamRows();
    void LayoutPlayerPodiums();
    void LayoutTeamPodiums();
    void SetContentHeight(std::size_t n, float pitch);
    // Shows the empty list's text while the list shown holds no row and nothing is being asked for.
    void RefreshEmptyMark();
    float ScrollY() const;
    float ContentHeight() const;
    void OnRowClick(const std::string& teamId, engine::RectTransform* target);

    void UpdateScrollHints();
    void SetTopHint(bool on);
    void SetBottomHint(bool on);
    void OnTopHintClick();
    void OnBottomHintClick();
    engine::Coroutine ScrollToEndTask(bool top);
    void RefreshCountdown();
    engine::Coroutine AskNameTask();

    template <class Entry, class Node, class MakeNode>
    void LayoutList(std::vector<std::shared_ptr<Entry>>& entries, std::deque<engine::WeakRef<Node>>& queue, float height,
                    Entry* pinned, float pinnedY, MakeNode make);

    bool playerTab_ = true;
    // The list shown holds no row.
    bool listEmpty_ = false;
    RankScope scope_ = RankScope::Global;
    std::map<Kind, double> nextQueryTime_;

    std::vector<std::shared_ptr<PlayerRowEntry>> playerRows_;
    std::vector<std::shared_ptr<TeamRowEntry>> teamRows_;
    std::vector<std::shared_ptr<PlayerPodiumEntry>> playerPodiums_;
    std::vector<std::shared_ptr<TeamPodiumEntry>> teamPodiums_;
    std::deque<engine::WeakRef<MainCycleRankNode>> playerQueue_;
    std::deque<engine::WeakRef<MainCycleTeamRankNode>> teamQueue_;
    std::deque<engine::WeakRef<MainCycleRankMasterNode>> playerPodiumQueue_;
    std::deque<engine::WeakRef<MainCycleRankTeamMasterNode>> teamPodiumQueue_;
    int nodesMade_ = 0;

    float rowHeight_ = 0;
    float podiumHeight_ = 0;
    float viewportWidth_ = 0;
    float viewportHeight_ = 0;
    float pinFloor_ = 0;
    PlayerRowEntry* pinnedPlayer_ = nullptr;
    float pinnedPlayerY_ = 0;
    TeamRowEntry* pinnedTeam_ = nullptr;
    float pinnedTeamY_ = 0;

    bool topHintShown_ = false;
    bool bottomHintShown_ = false;
    bool scrolledThisFrame_ = false;
    float idleTime_ = 0;
    double lastCountdownTime_ = -1;

    DragDirection direction_;

    GetZel getZel_;
    DragAction onBeginDrag_, onDrag_, onEndDrag_;
    engine::WeakRef<engine::Canvas> canvas_;
    engine::Vector2 pageSize_;
    std::vector<MainRankingTabNode*> scopeNodes_;
    bool listening_ = false;
    int scrollListener_ = 0;
};

}  // namespace game
