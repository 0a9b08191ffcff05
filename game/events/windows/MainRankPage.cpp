/*
 * Draws the home screen's leaderboard page, which shows either players or teams, and for each
 * either a ranked list or a list of podiums. A tab or scope click asks the backend adapter for
 * fresh data at a limited rate and at once rebuilds the list from what the adapter already holds;
 * the response event rebuilds it again without moving the scroll. A rebuild returns the old
 * entries and their nodes to pools, gives each entry its data and its position, and then lays the
 * list out. Layout gives nodes only to the entries inside the viewport and runs again on each
 * scroll change, so a long board needs few nodes. Init must run before the first rebuild, because
 * it measures the row and podium heights that the positions depend on.
 */
#include "game/events/windows/MainRankPage.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZeventHandler.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/RankRowData.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

using CycleRankType = QuillmarkDefine::CycleRankType;

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }

// Compares with the node's own state first, so repeated calls with the same value do not touch it.
// A null node is ignored.
void SetShown(engine::GameObject* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

// Takes the oldest queued node that still exists. The queue holds weak references, so nodes
// destroyed while they waited are dropped on the way; null means that the caller has to make a new
// one.
template <class Node>
Node* Take(std::deque<engine::WeakRef<Node>>& queue) {
    while (!queue.empty()) {
        Node* node = queue.front().Get();
        queue.pop_front();
        if (node) return node;
    }
    return nullptr;
}

// Hides the node and queues it for reuse. The search through the queue keeps a node from being
// queued twice, which would later hand the same node to two entries.
template <class Node>
void GiveBack(std::deque<engine::WeakRef<Node>>& queue, Node* node) {
    if (!node) return;
    node->gameObject()->SetActive(false);
    for (const auto& queued : queue)
        if (queued.Get() == node) return;
    queue.emplace_back(node);
}

// Puts the nodes back in their queue and the entries back in the object pool. Each node is read
// before its entry is released, since a released entry can be handed out again.
template <class Entry, class Node>
void ReleaseList(std::vector<std::shared_ptr<Entry>>& entries, std::deque<engine::WeakRef<Node>>& queue) {
    for (const auto& entry : entries) {
        GiveBack(queue, entry->node.Get());
        TypeObjectPool::Release(entry);
    }
    entries.clear();
}

// Appends n pooled entries. The fill methods index them in step with their data, so the list has
// to be empty beforehand; ReleaseAllRows sees to that.
template <class Entry>
void TakeEntries(std::vector<std::shared_ptr<Entry>>& entries, std::size_t n) {
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) entries.push_back(TypeObjectPool::Get<Entry>());
}

float HeightOf(engine::Component* node) {
    engine::RectTransform* rect = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    return rect ? rect->Size().y : 0;
}

}  // namespace

// ---- Entries ----

void PlayerRowEntry::Bind() {
    MainCycleRankNode* row = node.Get();
    if (!row) return;
    const std::string name = RankRowName(data.userData.Name, data.md5UserId);
    row->SetRow(rank, rankMax, data.userData.PortraitId, name, RankRowHasGoldFrame(data.userData), data.teamName,
                data.score, isSelf);
    row->RefreshTexts();
}

void TeamRowEntry::Bind() {
    MainCycleTeamRankNode* row = node.Get();
    if (!row) return;
    row->SetRow(rank, rankMax, data.name, data.logo, data.curMemberCount, data.maxMemberCount, data.teamScore, isSelf);
    row->RefreshTexts();
}

// Podiums carry no rank, maximum or self mark of their own here: the data alone fills the node,
// and the texts follow once it is set.
void PlayerPodiumEntry::Bind() {
    if (MainCycleRankMasterNode* podium = node.Get()) {
        podium->SetData(data);
        podium->OnRefreshTexts();
    }
}

void TeamPodiumEntry::Bind() {
    if (MainCycleRankTeamMasterNode* podium = node.Get()) {
        podium->SetData(data);
        podium->OnRefreshTexts();
    }
}

// ---- Page ----

void MainRankPage::Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) {
    InitRoot();
    // Zero lets the first query of both kinds through, as RequestQuery compares it with the time
    // since start.
    if (nextQueryTime_.empty()) nextQueryTime_ = {{Kind::Player, 0.0}, {Kind::Team, 0.0}};
    getZel_ = getListener ? std::move(getListener) : [](engine::GameObject* node) { return ZEventListener::Get(node); };
    onBeginDrag_ = std::move(onStartDrag);
    onDrag_ = std::move(onDrag);
    onEndDrag_ = std::move(onStopDrag);
    // The flags start from what the nodes really show. SetTopHint and SetBottomHint return early
    // when the flag already matches, so a wrong start value would leave a hint stuck until the
    // next change.
    if (engine::GameObject* top = GetRankTopControlGo()) topHintShown_ = top->ActiveSelf();
    if (engine::GameObject* bottom = GetRankBottomControlGo()) bottomHintShown_ = bottom->ActiveSelf();
    // The page is shown and hidden through this canvas, which leaves its game object active.
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();

    // The empty click leaves the drag area's own OnClick as it is; only the three drag handlers
    // are set.
    AttachDragListener(GetRankDragGo(), {});
    auto click = [this](engine::GameObject* node, std::function<void()> action) {
        if (ZEventListener* listener = node ? getZel_(node) : nullptr) listener->OnClick = std::move(action);
    };
    click(GetLoginBtn(), [this] { OnLoginClick(); });
    click(GetRankTopControlGo(), [this] { OnTopHintClick(); });
    click(GetRankBottomControlGo(), [this] { OnBottomHintClick(); });
    click(GetPlayerRankTabBtn(), [this] { OnPlayerTabClick(); });
    click(GetTeamRankTabBtn(), [this] { OnTeamTabClick(); });
    if (engine::GameObject* async = GetAsyncGo()) getZel_(async);

    // The first node of each kind comes with the page; its template's height sets the pitch.
    engine::RectTransform* content = GetRankingContentRect();
    if (auto* row = WidgetFactory::Make<MainCycleRankNode>(PrefabName::UI_MAIN_CYCLE_RANK_NODE, content)) {
        row->Init();
        // Team rows are placed with this height as well, and team podiums with the podium height
        // below, so the templates of both kinds have to match in height.
        rowHeight_ = HeightOf(row);
        ++nodesMade_;
        // The measured node is not wasted: it goes hidden into the queue and serves the first row
        // that comes into view.
        GiveBack(playerQueue_, row);
    }
    if (auto* podium = WidgetFactory::Make<MainCycleRankMasterNode>(PrefabName::UI_MAIN_CYCLE_RANK_MASTER_NODE, content)) {
        podium->Init();
        podiumHeight_ = HeightOf(podium);
        ++nodesMade_;
        GiveBack(playerPodiumQueue_, podium);
    }

    for (RankScope scope : {RankScope::Global, RankScope::Local, RankScope::Master}) {
        auto* node = WidgetFactory::Make<MainRankingTabNode>(PrefabName::UI_MAIN_RANKING_TAB_NODE, GetRankingTabRect());
        if (!node) continue;
        node->InitRoot();
        node->SetScope(scope);
        scopeNodes_.push_back(node);
        // The scope is captured by value, so each button keeps its own. A click on the selected
        // scope does nothing, and so asks for no query and keeps the scroll position.
        click(node->gameObject(), [this, scope] {
            if (scope_ == scope) return;
            GameUtil::PlayClickFeedback();
            scope_ = scope;
            ApplySelection();
        });
    }
}

// Gives a node the page's drag handling and, if one is passed, a click action. Rows get it as well
// as the drag area, so a drag that begins on a row still scrolls the list or reaches the owner of
// the page. Handlers are assigned, not added, so a reused row drops its former click target.
void MainRankPage::AttachDragListener(engine::GameObject* node, std::function<void()> click) {
    ZEventListener* listener = node ? getZel_(node) : nullptr;
    if (!listener) return;
    listener->OnStartDrag = [this](engine::PointerEventData& e) { OnBeginDrag(e); };
    listener->OnDraging = [this](engine::PointerEventData& e) { OnDrag(e); };
    listener->OnStopDrag = [this](engine::PointerEventData& e) { OnEndDrag(e); };
    if (click) listener->OnClick = std::move(click);
}

// The background takes the whole page size, while Relayout makes the root shorter by the banner's
// height.
void MainRankPage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    pageSize_ = pageSize;
    Relayout();
    if (engine::RectTransform* bg = GetRankBgRect()) {
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize.x);
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize.y);
    }
}

void MainRankPage::Relayout() {
    if (engine::RectTransform* root = GetSelfRect()) {
        root->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize_.x);
        root->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize_.y - MainWindowView::BannerHeight());
    }
    MeasureViewport();
}

// Reads the viewport size and derives pinFloor_, the lowest place for the player's own row while
// the scroll is at 0. With rows 100 high and a viewport of 800 it is -700, so the row's lower edge
// meets the viewport's. Without a scroll view the last size stays in use.
void MainRankPage::MeasureViewport() {
    if (engine::ScrollRect* scroll = GetRankingSr()) {
        const engine::Vector2 size = engine::RectTransform::Of(scroll->transform())->Size();
        viewportWidth_ = size.x;
        viewportHeight_ = size.y;
    }
    pinFloor_ = rowHeight_ - viewportHeight_;
}

void MainRankPage::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetRankTittleTmpu(), "MainRankTittle");
    LocalizationMgr::SetLocalizedText(GetLoginDescTmpu(), "RankFbLoginDesc");
    LocalizationMgr::SetLocalizedText(GetFbLoginTmpu(), "RankFbLoginBtn");
    LocalizationMgr::SetLocalizedText(GetRankTopControlTmpu(), "RankTopDesc");
    LocalizationMgr::SetLocalizedText(GetRankBottomControlTmpu(), "RankBottomDesc");
    LocalizationMgr::SetLocalizedText(GetRankingEmptyTmpu(), "RankListEmpty");
    for (MainRankingTabNode* node : scopeNodes_) node->Refresh();
    // Only entries in view have a node. The others get their texts from Bind when they scroll in.
    for (const auto& entry : playerRows_)
        if (MainCycleRankNode* row = entry->node.Get()) row->RefreshTexts();
    for (const auto& entry : teamRows_)
        if (MainCycleTeamRankNode* row = entry->node.Get()) row->RefreshTexts();
    RefreshTabs();
}

// Shows what the adapter already holds, from the top of the list; no query is sent here. Queries
// come from SetVisible, a change of selection or the name prompt.
void MainRankPage::OnOpen() {
    Listen(true);
    RefreshTabs();
    RebuildList(true);
}

// The entries stay in their lists, but the pins are dropped. The next OnOpen rebuilds everything,
// pins included.
void MainRankPage::OnClose() {
    pinnedPlayer_ = nullptr;
    pinnedTeam_ = nullptr;
    SetShown(GetAsyncGo(), false);
    Listen(false);
}

void MainRankPage::SetActive(bool on) {
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
}

void MainRankPage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = GetSelfRect()) root->SetAnchoredPosition(position);
}

void MainRankPage::SetVisible(bool visible) {
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    // Asks for data only on the change from hidden to shown, so repeated calls while visible send
    // nothing. Before the name prompt has come up the query is left to AskNameTask, which sends it
    // once the name window has closed.
    if (visible && !canvas->Enabled() && LocalStore::GetBool(PrefKey::HasInputName)) RequestQuery();
    canvas->SetEnabled(visible);
}

void MainRankPage::OnPageSelected() { Pool<CoroutineRunner>::Get()->Run(AskNameTask(), false); }

// Registers or removes the two bus events and the scroll listener together. The flag makes
// repeated calls harmless: OnClose followed by OnDestroy unregisters once, and opening twice does
// not add a second scroll listener.
void MainRankPage::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        ZEventSystem::Regist(ZEventType::OnCycleRankDataResponse, this,
                             ZeventHandler(this, [this](const engine::Args&) { OnCycleRankData(); }));
        ZEventSystem::Regist(ZEventType::OnFbStateChange, this,
                             ZeventHandler(this, [this](const engine::Args&) { RefreshLoginPrompt(); }));
        if (engine::ScrollRect* scroll = GetRankingSr())
            scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2) { OnScrollChanged(); });
    } else {
        ZEventSystem::UnRegist(ZEventType::OnCycleRankDataResponse, this);
        ZEventSystem::UnRegist(ZEventType::OnFbStateChange, this);
        if (engine::ScrollRect* scroll = GetRankingSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
        scrollListener_ = 0;
    }
}

void MainRankPage::OnDestroy() {
    // The bus does not notice destroyed owners; the entries forget their nodes.
    Listen(false);
    for (const auto& entry : playerRows_) TypeObjectPool::Release(entry);
    for (const auto& entry : teamRows_) TypeObjectPool::Release(entry);
    for (const auto& entry : playerPodiums_) TypeObjectPool::Release(entry);
    for (const auto& entry : teamPodiums_) TypeObjectPool::Release(entry);
    playerRows_.clear();
    teamRows_.clear();
    playerPodiums_.clear();
    teamPodiums_.clear();
    pinnedPlayer_ = nullptr;
    pinnedTeam_ = nullptr;
    scopeNodes_.clear();
    // The base comes last, because Listen(false) above still asks for the scroll view through the
    // page's bindings.
    MainRankPageViewRefs::OnDestroy();
}

// ---- Gestures ----

void MainRankPage::OnBeginDrag(engine::PointerEventData& e) {
    direction_.Begin(e.Position);
    if (engine::ScrollRect* scroll = GetRankingSr()) scroll->OnBeginDrag(e);
    if (onBeginDrag_) onBeginDrag_(e);
}

void MainRankPage::OnDrag(engine::PointerEventData& e) {
    switch (direction_.Resolve(e.Position)) {
        case DragDirection::Kind::Vertical:
            if (engine::ScrollRect* scroll = GetRankingSr()) scroll->OnDrag(e);
            scrolledThisFrame_ = true;
            UpdateScrollHints();
            break;
        case DragDirection::Kind::Horizontal:
            if (onDrag_) onDrag_(e);
            break;
        // Until the direction is settled neither side moves.
        case DragDirection::Kind::Undecided:
            break;
    }
}

void MainRankPage::OnEndDrag(engine::PointerEventData& e) {
    if (engine::ScrollRect* scroll = GetRankingSr()) scroll->OnEndDrag(e);
    if (onEndDrag_) onEndDrag_(e);
}

// ---- Tabs and queries ----

void MainRankPage::OnPlayerTabClick() {
    if (playerTab_) return;
    GameUtil::PlayClickFeedback();
    playerTab_ = true;
    ApplySelection();
}

void MainRankPage::OnTeamTabClick() {
    if (!playerTab_) return;
    GameUtil::PlayClickFeedback();
    playerTab_ = false;
    ApplySelection();
}

// Expects playerTab_ and scope_ to hold the new selection already. The list is rebuilt at once
// from held data, so the switch does not wait for the answer, and it starts at the top. The hints
// go because they belonged to the former list's scroll position.
void MainRankPage::ApplySelection() {
    RequestQuery();
    RefreshTabs();
    RebuildList(true);
    SetTopHint(false);
    SetBottomHint(false);
}

void MainRankPage::RefreshTabs() {
    for (MainRankingTabNode* node : scopeNodes_) node->SetSelectedScope(scope_);
    SetShown(GetPlayerRankTabSelectGo(), playerTab_);
    SetShown(GetTeamRankTabSelectGo(), !playerTab_);
    LocalizationMgr::SetText(GetPlayerRankTabTmpu(),
                             CommonExtensions::WrapFontMaterial(LocalizationMgr::GetText("MainRankPlayerTab"),
                                                                playerTab_ ? TabSelectMaterial : TabNormalMaterial));
    LocalizationMgr::SetText(GetTeamRankTabTmpu(),
                             CommonExtensions::WrapFontMaterial(LocalizationMgr::GetText("MainRankTeamTab"),
                                                                playerTab_ ? TabNormalMaterial : TabSelectMaterial));
}

// Sends a query for the selected kind unless one was tried within QueryInterval. Players and teams
// have separate limits, but the scopes of one kind share theirs: a change from Global to Local
// inside the interval just redraws held rows. The answer arrives later through OnCycleRankData.
void MainRankPage::RequestQuery() {
    const Kind kind = playerTab_ ? Kind::Player : Kind::Team;
    const double now = engine::Time::TimeSinceStart();
    if (now < nextQueryTime_[kind]) return;
    // Set before the login check, so an attempt without a login counts towards the interval too.
    nextQueryTime_[kind] = now + QueryInterval;
    QuillmarkHelper& adapter = Adapter();
    if (!adapter.HasLogin()) return;
    const CycleRankType type = playerTab_ ? CycleRankType::Player : CycleRankType::Team;
    Pool<CoroutineRunner>::Get()->Run(adapter.QueryCycleRank(type, false), false);
    // The waiting mark covers only a list that has nothing to show yet; rows already held stay
    // readable while the new ones come. (The adapter answers "empty" true while it holds rows.)
    SetShown(GetAsyncGo(), !adapter.IsCycleRankEmpty(type));
    RefreshEmptyMark();
}

void MainRankPage::OnCycleRankData() {
    // The waiting mark goes first, since RefreshEmptyMark keeps the "empty" text hidden while the
    // mark is up.
    SetShown(GetAsyncGo(), false);
    // Passing false keeps the scroll position, so rows that arrive while the player is reading do
    // not throw the list back to the top.
    if (Adapter().HasLogin()) RebuildList(false);
    RefreshEmptyMark();
}

void MainRankPage::RefreshEmptyMark() {
    // A list with no rows says so, unless the waiting mark covers it while rows are asked for.
    engine::GameObject* waiting = GetAsyncGo();
    if (engine::RichText* empty = GetRankingEmptyTmpu())
        SetShown(empty->gameObject(), listEmpty_ && !(waiting && waiting->ActiveSelf()));
}

void MainRankPage::RefreshLoginPrompt() {
    SDKInterface& sdk = SDKInterface::GetInstance();
    SetShown(GetLoginGo(), !sdk.IsFbLogined() && !sdk.IsAppleLogined());
}

void MainRankPage::OnLoginClick() {
    GameUtil::PlayClickFeedback();
    SDKInterface& sdk = SDKInterface::GetInstance();
    // The two values tell the window which logins are still missing, Facebook first and then
    // Apple.
    UIMgr::GetInstance().Open(UIId::Fb, {engine::Value(!sdk.IsFbLogined()), engine::Value(!sdk.IsAppleLogined())});
}

engine::Coroutine MainRankPage::AskNameTask() {
    if (LocalStore::GetBool(PrefKey::HasInputName)) co_return;
    // Stored before the window opens, so selecting the page again while it is up, or after a
    // restart, does not ask a second time. A player who has already changed the name is not asked
    // at all.
    LocalStore::SetBool(PrefKey::HasInputName, true);
    if (LocalStore::GetInt(PrefKey::ChangeNameCount) != 0) co_return;
    UIMgr::GetInstance().Open(UIId::ChangeName, {engine::Value(true)});
    co_await GameFlowUtil::WaitWindowClosed(UIId::ChangeName);
    RequestQuery();
}

// ---- The list ----

void MainRankPage::RebuildList(bool resetScroll) {
    // The view's size is read again: the window may have laid the page out since the last relayout.
    MeasureViewport();
    SetShown(GetRankDragGo(), true);
    if (engine::ScrollRect* scroll = GetRankingSr()) scroll->StopMovement();
    // Must come before the fill: it empties all four lists, so that only the selected one holds
    // entries afterwards and the layout of the others returns at once.
    ReleaseAllRows();
    const bool global = scope_ == RankScope::Global;
    QuillmarkHelper& adapter = Adapter();
    if (playerTab_ && scope_ == RankScope::Master) {
        FillPodiums(playerPodiums_, adapter.GetPlayerMasterData(), resetScroll);
        LayoutPlayerPodiums();
    } else if (playerTab_) {
        FillRows(playerRows_, adapter.GetCyclePlayerRank(global), adapter.GetCycleRankMeIndex(CycleRankType::Player, global),
                 adapter.GetCycleRankMax(CycleRankType::Player, global), resetScroll, pinnedPlayer_, pinnedPlayerY_);
        LayoutPlayerRows();
    } else if (scope_ == RankScope::Master) {
        FillPodiums(teamPodiums_, adapter.GetTeamMasterData(), resetScroll);
        LayoutTeamPodiums();
    } else {
        FillRows(teamRows_, adapter.GetCycleTeamRank(global), adapter.GetCycleRankMeIndex(CycleRankType::Team, global),
                 adapter.GetCycleRankMax(CycleRankType::Team, global), resetScroll, pinnedTeam_, pinnedTeamY_);
        LayoutTeamRows();
    }
}

// The pins are raw pointers into the entries, so they are cleared before the entries go back to
// the pool.
void MainRankPage::ReleaseAllRows() {
    pinnedPlayer_ = nullptr;
    pinnedTeam_ = nullptr;
    ReleaseList(playerRows_, playerQueue_);
    ReleaseList(teamRows_, teamQueue_);
    ReleaseList(playerPodiums_, playerPodiumQueue_);
    ReleaseList(teamPodiums_, teamPodiumQueue_);
}

// Sums n items, the n - 1 gaps between them and both margins. Three rows of 100 give 300 plus two
// RowGap plus the margins, which puts the content's end exactly BottomMargin below the last row.
// An empty list gets a fixed height instead, as the formula would subtract a gap.
void MainRankPage::SetContentHeight(std::size_t n, float pitch) {
    engine::RectTransform* content = GetRankingContentRect();
    if (!content) return;
    const float count = static_cast<float>(n);
    const float height = n == 0 ? EmptyHeight : (count - 1) * RowGap + pitch * count + TopMargin + BottomMargin;
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    listEmpty_ = n == 0;
    RefreshEmptyMark();
}

// Fills one entry per list item, with ranks from 1 and positions running down from the top margin
// as negative y. The entry at myIndex becomes the pinned one; an index outside the list, such as
// -1, pins nothing.
template <class Entry, class Row>
void MainRankPage::FillRows(std::vector<std::shared_ptr<Entry>>& entries, const std::vector<Row>& list, int myIndex,
                            int rankMax, bool resetScroll, Entry*& pinned, float& pinnedY) {
    TakeEntries(entries, list.size());
    if (resetScroll) GetRankingContentRect()->SetAnchoredPosition({0, 0});
    SetContentHeight(list.size(), rowHeight_);
    pinned = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry& entry = *entries[i];
        entry.rank = static_cast<int>(i) + 1;
        entry.rankMax = rankMax;
        entry.data = list[i];
        entry.position = {0, -((rowHeight_ + RowGap) * static_cast<float>(i) + TopMargin)};
        entry.isSelf = static_cast<int>(i) == myIndex;
        if (entry.isSelf) {
            pinned = &entry;
            // The row's home place is kept apart, because LayoutList overwrites entry.position
            // while the row is held at the viewport's edge.
            pinnedY = entry.position.y;
        }
    }
}

template <class Entry, class Data>
void MainRankPage::FillPodiums(std::vector<std::shared_ptr<Entry>>& entries, const std::vector<Data>& list,
                               bool resetScroll) {
    TakeEntries(entries, list.size());
    if (resetScroll) GetRankingContentRect()->SetAnchoredPosition({0, 0});
    SetContentHeight(list.size(), podiumHeight_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries[i]->data = list[i];
        entries[i]->position = {0, -((podiumHeight_ + RowGap) * static_cast<float>(i) + TopMargin)};
    }
}

float MainRankPage::ScrollY() const {
    // The cast is there just to reach the bound getter from a const method; nothing is changed
    // through it.
    auto* self = const_cast<MainRankPage*>(this);
    engine::RectTransform* content = self->GetRankingContentRect();
    return content ? content->AnchoredPosition().y : 0;
}

float MainRankPage::ContentHeight() const {
    auto* self = const_cast<MainRankPage*>(this);
    engine::RectTransform* content = self->GetRankingContentRect();
    return content ? content->Size().y : 0;
}

void MainRankPage::OnScrollChanged() { LayoutAll(); }

void MainRankPage::LayoutAll() {
    MeasureViewport();
    LayoutPlayerRows();
    LayoutTeamRows();
    LayoutPlayerPodiums();
    LayoutTeamPodiums();
}

// Attaches nodes to the entries that overlap the viewport and takes them from those that left it.
// An entry is bound only when it gets its node, so changed data needs a rebuild, not just a
// layout. Nodes come from the queue first and from `make` when it is empty. Nodes freed further
// down the list come too late for rows above them in the same pass, so scrolling up can make a few
// extra.
template <class Entry, class Node, class MakeNode>
void MainRankPage::LayoutList(std::vector<std::shared_ptr<Entry>>& entries, std::deque<engine::WeakRef<Node>>& queue,
                              float height, Entry* pinned, float pinnedY, MakeNode make) {
    if (entries.empty()) return;
    const float s = ScrollY();
    // Keeps the player's own row at the viewport's lower edge until its home place scrolls into
    // view. With a floor of -700 and a home of -2000, the row sits at -700 for scroll 0, at -1700
    // for scroll 1000, and at its home from scroll 1300 on. Past that it scrolls out at the top
    // like any other row.
    if (pinned) pinned->position = {0, std::max(pinnedY, pinFloor_ - s)};
    for (const auto& entry : entries) {
        const float y = entry->position.y;
        // s + y is the entry's top edge relative to the viewport's, negative below it. For height
        // 100 and y = -500, the entry is in view at scroll 550 (50 - 100 < 0) and gone at 600. In
        // a viewport of 800, one whose top edge lies exactly at -800 is not in view yet.
        const bool inView = s + y - height < 0 && s + y > -viewportHeight_;
        Node* node = entry->node.Get();
        if (inView) {
            if (!node) {
                node = Take(queue);
                if (node) {
                    node->gameObject()->SetActive(true);
                } else if ((node = make())) {
                    ++nodesMade_;
                }
                if (!node) continue;
                // Has to precede Bind, which writes to the node through the entry.
                entry->node = node;
                entry->Bind();
                // Decided at compile time: entry types whose data has no teamId get no click or
                // drag handlers here.
                if constexpr (requires { entry->data.teamId; }) {
                    // The click keeps its own copy of the id and a weak reference to the target,
                    // because the entry can return to the pool and the node can be destroyed
                    // before a click comes. For podium nodes the target stays null.
                    std::string teamId = entry->data.teamId;
                    engine::RectTransform* target = nullptr;
                    if constexpr (std::is_same_v<Node, MainCycleRankNode>)
                        target = node->GetPortraitRect();
                    else if constexpr (std::is_same_v<Node, MainCycleTeamRankNode>)
                        target = node->GetLogoRect();
                    AttachDragListener(node->gameObject(), [this, teamId = std::move(teamId), target = engine::WeakRef<engine::RectTransform>(target)] {
                        OnRowClick(teamId, target.Get());
                    });
                }
            }
            // Set on every pass, not just on attaching, because the pinned row's position changes
            // with the scroll.
            node->GetRoot()->SetAnchoredPosition(entry->position);
        } else if (node) {
            GiveBack(queue, node);
            entry->node.Reset();
        }
    }
    if (pinned)
        if (Node* node = pinned->node.Get()) node->transform()->SetAsLastSibling();
}

void MainRankPage::LayoutPlayerRows() {
    LayoutList(playerRows_, playerQueue_, rowHeight_, pinnedPlayer_, pinnedPlayerY_, [this]() -> MainCycleRankNode* {
        auto* row = WidgetFactory::Make<MainCycleRankNode>(PrefabName::UI_MAIN_CYCLE_RANK_NODE, GetRankingContentRect());
        if (row) row->Init();
        return row;
    });
}

void MainRankPage::LayoutTeamRows() {
    LayoutList(teamRows_, teamQueue_, rowHeight_, pinnedTeam_, pinnedTeamY_, [this]() -> MainCycleTeamRankNode* {
        auto* row =
            WidgetFactory::Make<MainCycleTeamRankNode>(PrefabName::UI_MAIN_CYCLE_TEAM_RANK_NODE, GetRankingContentRect());
        if (row) row->Init();
        return row;
    });
}

void MainRankPage::LayoutPlayerPodiums() {
    LayoutList(playerPodiums_, playerPodiumQueue_, podiumHeight_, static_cast<PlayerPodiumEntry*>(nullptr), 0,
               [this]() -> MainCycleRankMasterNode* {
                   auto* podium = WidgetFactory::Make<MainCycleRankMasterNode>(PrefabName::UI_MAIN_CYCLE_RANK_MASTER_NODE,
                                                                               GetRankingContentRect());
                   if (podium) podium->Init();
                   return podium;
               });
}

void MainRankPage::LayoutTeamPodiums() {
    LayoutList(teamPodiums_, teamPodiumQueue_, podiumHeight_, static_cast<TeamPodiumEntry*>(nullptr), 0,
               [this]() -> MainCycleRankTeamMasterNode* {
                   auto* podium = WidgetFactory::Make<MainCycleRankTeamMasterNode>(
                       PrefabName::UI_MAIN_CYCLE_RANK_TEAM_MASTER_NODE, GetRankingContentRect());
                   // Unlike the other nodes, a team podium is given the page's scroll view and
                   // canvas.
                   if (podium) podium->Init(GetRankingSr(), canvas_.Get());
                   return podium;
               });
}

void MainRankPage::OnRowClick(const std::string& teamId, engine::RectTransform* target) {
    MainCycleRankTeamMasterNode::OfferToViewTeam(teamId, target, canvas_.Get());
}

// ---- Jump hints ----

void MainRankPage::SetTopHint(bool on) {
    if (topHintShown_ == on) return;
    topHintShown_ = on;
    SetShown(GetRankTopControlGo(), on);
}

void MainRankPage::SetBottomHint(bool on) {
    if (bottomHintShown_ == on) return;
    bottomHintShown_ = on;
    SetShown(GetRankBottomControlGo(), on);
}

// Only switches hints on; idle time, a hint click or a new selection switches them off. With
// content of 3000 and a viewport of 800 the end lies at 2200, so the bottom hint needs a scroll of
// at most 2200 less HintThreshold. Content shorter than the viewport counts as ending at 0.
void MainRankPage::UpdateScrollHints() {
    MeasureViewport();
    const float s = ScrollY();
    if (s >= HintThreshold) SetTopHint(true);
    if (s <= std::max(0.0f, ContentHeight() - viewportHeight_) - HintThreshold) SetBottomHint(true);
}

void MainRankPage::OnTopHintClick() {
    SetTopHint(false);
    Pool<CoroutineRunner>::Get()->Run(ScrollToEndTask(true), false);
}

void MainRankPage::OnBottomHintClick() {
    SetBottomHint(false);
    Pool<CoroutineRunner>::Get()->Run(ScrollToEndTask(false), false);
}

engine::Coroutine MainRankPage::ScrollToEndTask(bool top) {
    // Lives in the coroutine's frame, so it lasts until the tween has completed.
    UIInputHold hold;
    const float target = top ? 0.0f : std::max(0.0f, ContentHeight() - viewportHeight_);
    const engine::WeakRef<MainRankPage> self(this);
    // Shared by the tween's getter and setter, which carry it on their own without reading the
    // page.
    auto value = std::make_shared<float>(ScrollY());
    auto tween = engine::Tweens::To([value] { return *value; },
                                    [self, value](float v) {
                                        *value = v;
                                        // The page can be destroyed while the tween runs; each
                                        // step then finds a null reference and does nothing.
                                        MainRankPage* page = self.Get();
                                        engine::RectTransform* content = page ? page->GetRankingContentRect() : nullptr;
                                        if (!content) return;
                                        content->SetAnchoredPosition({0, v});
                                        // The position is set directly on the content, so the rows
                                        // are laid out here at once, without relying on the scroll
                                        // view's event.
                                        page->LayoutAll();
                                    },
                                    target, JumpSeconds);
    tween->SetEase(engine::Ease::InOutSine);
    co_await tween->AwaitCompletion();
}

// ---- Per frame ----

void MainRankPage::OnUpdate() {
    // A vertical drag restarts the idle time. Once it reaches HintIdleSeconds the hints are hidden
    // a single time, and the count rests until the next drag.
    if (scrolledThisFrame_) {
        scrolledThisFrame_ = false;
        idleTime_ = 0;
    } else if (idleTime_ < HintIdleSeconds) {
        idleTime_ += engine::Time::DeltaTime();
        if (idleTime_ >= HintIdleSeconds) {
            SetTopHint(false);
            SetBottomHint(false);
        }
    }
    const double now = engine::Time::TimeSinceStart();
    // A negative value means that no countdown has been shown yet, so the first frame fills it at
    // once; after that it is refreshed about once a second.
    if (lastCountdownTime_ < 0 || now - lastCountdownTime_ >= 1) {
        lastCountdownTime_ = now;
        RefreshCountdown();
    }
}

void MainRankPage::RefreshCountdown() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Without an end time from the adapter, the cycle is taken to turn at 08:00 UTC on the first
    // of each month. The shift by eight hours counts the early hours of the first to the old
    // month: 1 March 07:00 becomes 28 February 23:00 in a common year, so the start is 1 February
    // 08:00, the next turn 1 March 08:00, and 3600 seconds remain.
    const engine::DateTime shifted = now.AddHours(-8);
    const engine::DateTime monthStart(shifted.Year(), shifted.Month(), 1, 8, 0, 0, engine::DateTimeKind::Utc);
    const engine::DateTime next = monthStart.AddMonths(1);
    double seconds = std::floor(static_cast<double>(next.Ticks() - now.Ticks()) / engine::TimeSpan::TicksPerSecond);
    // The adapter starts with the epoch (or year 1, from a cache) until a board arrives: no end yet.
    const std::optional<engine::DateTime> end = Adapter().GetCycleEndTime();
    if (end && end->Ticks() > engine::DateTime::UnixEpochTicks)
        seconds = std::floor(static_cast<double>(end->Ticks() - now.Ticks()) / engine::TimeSpan::TicksPerSecond);
    if (seconds <= 0)
        LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    else
        GameUtil::SetCountdownText(GetTimeLeftTmpu(), static_cast<float>(seconds));
}

}  // namespace game
