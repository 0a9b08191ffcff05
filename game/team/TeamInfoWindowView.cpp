/*
 * Shows one team with its sorted member list and starts joining, leaving, editing and kicking.
 * Opening runs `QueryTask`, which waits until `queryResult_` leaves 0; on success `ShowTeamInfo`
 * turns the adapter's temporary team into `members_`, and `RebuildRows` maps these onto `rows_`.
 * Only rows inside the visible area hold a widget: scrolling moves widgets between `rows_` and the
 * `spare_` queue. The query belongs to the window and stops when it closes, whereas kick, reload
 * and join run on their own pooled runners and can outlast it.
 */
#include "game/team/TeamInfoWindowView.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/backend/adapter/JsonText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"
#include "game/team/TeamNotice.h"
#include "game/team/TeamSelectors.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }

// A new row widget under the list content, bound and set up.
TeamInfoNode* MakeRowWidget(engine::Transform* content) {
    engine::GameObject* go = WidgetFactory::Instantiate(PrefabName::UI_TEAM_INFO_NODE, content);
    TeamInfoNode* row = go ? go->GetComponent<TeamInfoNode>() : nullptr;
    if (row) row->Init();
    return row;
}

void BindClick(engine::Component* node, std::function<void()> action) {
    if (!node) return;
    // Assigning replaces an earlier handler, so binding the same node twice does not fire twice.
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

// The label as wide as its text, and the value 5 units to its right on the same line.
void LayoutInfoLine(engine::RichText* label, engine::RichText* value) {
    if (!label || !value) return;
    engine::RectTransform* l = engine::RectTransform::Of(label->transform());
    engine::RectTransform* v = engine::RectTransform::Of(value->transform());
    if (!l || !v) return;
    // The label is widened first so that its old width does not limit the measurement. With the
    // label's pivot at its left edge, x 20 and a preferred width of 130 put the value at 20 + 130
    // + 5 = 155.
    l->SetSizeDelta({1000, l->SizeDelta().y});
    l->SetSizeDelta({label->PreferredWidth(), l->SizeDelta().y});
    v->SetAnchoredPosition({l->AnchoredPosition().x + l->SizeDelta().x + 5, l->AnchoredPosition().y});
    v->SetSizeDelta({value->PreferredWidth(), v->SizeDelta().y});
}

}  // namespace

bool TeamInfoWindowView::CompareMembers(const TeamMemberData& a, const TeamMemberData& b) {
    // Higher level first, then more weekly helps, then the smaller id. At equal levels, 7 helps
    // come before 3. The id settles full ties, which keeps the order the same from one load to the
    // next.
    if (a.Data.CurLevel != b.Data.CurLevel) return a.Data.CurLevel > b.Data.CurLevel;
    if (a.Data.weeklyHelps != b.Data.weeklyHelps) return a.Data.weeklyHelps > b.Data.weeklyHelps;
    return a.UserIdMd5 < b.UserIdMd5;
}

// ---- Life of the window ----

void TeamInfoWindowView::OnInit() {
    // The base class binds the nodes that the getters below return, so it has to run first.
    TeamInfoViewRefs::OnInit();
    selfRect_ = engine::RectTransform::Of(transform());
    // The first row widget comes with the window; its template's root gives the row size.
    if (TeamInfoNode* row = TakeRowWidget()) {
        rowSize_ = engine::RectTransform::Of(row->transform())->SizeDelta();
        // Handed back at once: the widget waits hidden in `spare_` and becomes the first one a
        // visible row takes.
        GiveBackWidget(row);
    }
    badge_ = CommonTeamBadge::Create(GetBadgetPosRect());
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        Close();
    });
    // `OnJoinClick` plays the click feedback itself, so it is not played here as in the other
    // handlers.
    BindClick(GetJoinBtn(), [this] { OnJoinClick(); });
    BindClick(GetEditBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::TeamEdit, {});
    });
    BindClick(GetLeaveBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::LeaveTeamConfirm, {});
    });
}

void TeamInfoWindowView::OnDestroy() {
    // The query stops before the rows and bindings go, since `StopQuery` still reaches a bound
    // node and a running query would fill the rows again.
    StopQuery();
    for (const auto& row : rows_) TypeObjectPool::Release(row);
    rows_.clear();
    spare_.clear();
    badge_.Reset();
    TeamInfoViewRefs::OnDestroy();
}

void TeamInfoWindowView::OnOpen() {
    SDKInterface::GetInstance().HideBanner();
    // The returned handle is kept because `OnClose` needs it to remove this listener; otherwise
    // reopening would add a second one.
    if (engine::ScrollRect* scroll = GetTeamMembersSr())
        scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2) { OnScroll(); });
    if (engine::RectTransform* self = selfRect_.Get()) windowWidth_ = self->Size().x;
    // Clears the list of the previous opening, so that no old members are visible while the new
    // team loads.
    members_.clear();
    RebuildRows(false);
    if (engine::RectTransform* info = GetTeamBaseInfoRect()) {
        const engine::Vector2 at = info->AnchoredPosition();
        // The info panel waits one window width to the right until `SlideIn` brings it in.
        info->SetAnchoredPosition({at.x + windowWidth_, at.y});
    }
    if (GameUtil::IsNetworkReachable()) {
        QueryAndShow();
        return;
    }
    ShowNotice(TextKey("NoInternetPop"));
    Close();
}

void TeamInfoWindowView::OnClose() {
    // `OnOpen` hid the banner; it returns only if the game flow currently wants it shown.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    if (engine::ScrollRect* scroll = GetTeamMembersSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
    scrollListener_ = 0;
    StopQuery();
}

void TeamInfoWindowView::OnSetUISize() {
    // The member list reaches the screen's bottom edge: the lower corner keeps no safe inset.
    if (engine::RectTransform* self = selfRect_.Get()) self->SetOffsetMin(OriginOffsetMin);
    // The member area is derived from the window's own size, so it is computed again after the
    // change above.
    LayoutSections();
}

void TeamInfoWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamInfoTittle");
    LocalizationMgr::SetLocalizedText(GetMemebersDescTmpu(), "TeamMemberCountDesc");
    LocalizationMgr::SetLocalizedText(GetJoinTmpu(), "TeamInfoJoinBtn");
    LocalizationMgr::SetLocalizedText(GetLeaveTmpu(), "TeamInfoLeaveBtn");
    LocalizationMgr::SetLocalizedText(GetEditTmpu(), "TeamInfoEditBtn");
    // Besides setting the texts this places the values again, because a translated label can have
    // another width.
    RefreshInfoLines();
    for (const auto& row : rows_)
        if (TeamInfoNode* widget = row->widget.Get()) widget->RefreshTexts();
}

void TeamInfoWindowView::Close() { UIMgr::GetInstance().Close(UIId::TeamInfo); }

void TeamInfoWindowView::ShowNotice(const char* key, std::vector<std::string> args) {
    ShowTeamNotice(nullptr, key, std::move(args));
}

// ---- The query ----

void TeamInfoWindowView::QueryAndShow() {
    // Ends a query that is still running, so two of them cannot fill the same list.
    StopQuery();
    queryRunner_ = Pool<CoroutineRunner>::Get()->Run(QueryTask(), false);
}

void TeamInfoWindowView::StopQuery() {
    // The runner is moved out of the member before it is stopped, so code that runs during the
    // stop finds no query registered.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(queryRunner_)) runner->Stop();
    queryRunner_.reset();
    // A stopped task does not reach its own ending, so the loading sign and the flag are reset
    // here.
    ShowNode(GetAsyncGo(), false);
    loading_ = false;
}

engine::Coroutine TeamInfoWindowView::QueryTask() {
    ShowNode(GetAsyncGo(), true);
    if (engine::ScrollRect* scroll = GetTeamMembersSr()) scroll->StopMovement();
    // Blocks `OnScroll` until the slide-in is over. Binding visible rows puts their widgets at x
    // 0, which would disturb the animation.
    loading_ = true;
    // Reset before the request, so that the answer to an earlier query cannot end the wait below.
    // 1 means success and any other nonzero value failure.
    queryResult_ = 0;
    co_await Adapter().QueryTeamInfo(TeamId, false);
    while (queryResult_ == 0) co_await engine::NextFrame();
    ShowNode(GetAsyncGo(), false);
    if (queryResult_ == 1) {
        ShowTeamInfo();
        // The rows must exist before this step, because only rows that already hold a widget take
        // part in the animation.
        co_await SlideIn();
    } else {
        // The task is over before the window closes, so closing does not stop it from inside.
        loading_ = false;
        queryRunner_.reset();
        ShowNotice(TextKey("QueryTeamInfoFailed"));
        Close();
        co_return;
    }
    loading_ = false;
    queryRunner_.reset();
}

engine::Coroutine TeamInfoWindowView::SlideIn() {
    // The info panel goes first, followed by the visible rows from top to bottom.
    std::vector<engine::RectTransform*> targets;
    if (engine::RectTransform* info = GetTeamBaseInfoRect()) targets.push_back(info);
    for (const auto& row : rows_)
        if (TeamInfoNode* widget = row->widget.Get()) targets.push_back(engine::RectTransform::Of(widget->transform()));
    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    float start = 0;
    for (engine::RectTransform* target : targets) {
        const float y = target->AnchoredPosition().y;
        // Each target starts its own width to the right and moves to x 0. The starts are
        // `SlideStagger` apart, so the third target begins after two such steps; inserting at a
        // time lets the moves overlap.
        target->SetAnchoredPosition({target->Size().x, y});
        sequence->Insert(start, engine::Tweens::AnchorPos(target, {0, y}, SlideSeconds)->SetEase(engine::Ease::OutBack));
        start += SlideStagger;
    }
    co_await sequence->AwaitCompletion();
}

// ---- Filling ----

void TeamInfoWindowView::ShowTeamInfo() {
    // Rebuilds the whole view from the adapter's temporary team. It serves the first load as well
    // as reloads, so nothing here depends on what was shown before.
    members_.clear();
    bool mine = false;
    bool leader = false;
    const auto& team = Adapter().GetTempTeamData();
    if (!team) return;
    const std::string me = Adapter().UserIdMD5();
    const std::string leaderId = team->leaderId.value_or("");
    if (team->memberDictionary) {
        for (const auto& [id, json] : *team->memberDictionary) {
            TeamMemberData member;
            std::string error;
            const std::string text = json.value_or("");
            // A member whose data cannot be parsed is logged and left out, and the others are
            // still shown.
            if (!ReadJsonObjectText(text, member.Data, error)) {
                GameLog::LogErrorFormat("解析社团成员信息失败，{0}\n{1}", error, text);
                continue;
            }
            member.UserIdMd5 = id;
            member.IsMe = id == me;
            member.IsLeader = id == leaderId;
            if (member.IsMe) {
                mine = true;
                leader = leader || member.IsLeader;
            }
            members_.push_back(std::move(member));
        }
    }
    // Sorting must precede `RebuildRows`, which derives a member's rank from the position in this
    // list.
    std::sort(members_.begin(), members_.end(), CompareMembers);

    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(team->logo.value_or(""));
    if (engine::RichText* label = GetTeamNameTmpu()) label->SetText(TeamTexts::ShownName(team->name.value_or("")));
    // The description is player text, so markup in it is escaped and appears literally.
    if (engine::RichText* label = GetTeamDescTmpu())
        label->SetText(engine::EscapeRichText(team->description.value_or("")));
    if (engine::RichText* label = GetMemebersTmpu())
        label->SetText(std::to_string(members_.size()) + "/" + std::to_string(team->maxMemberCount));
    RefreshInfoLines();
    ShowNode(GetMyTeamFuncRect(), mine);
    // On the player's own team, the edit button is shown to the leader and hidden from other
    // members.
    if (mine) ShowNode(GetEditBtn(), leader);
    ShowNode(GetNotMyTeamFuncRect(), !mine);
    // The layout comes first because `RebuildRows` tests the rows against the area size computed
    // here.
    LayoutSections();
    RebuildRows(leader);
}

void TeamInfoWindowView::RefreshMyTeamInfo() {
    // Updates the description and the info lines in place, without rebuilding the member list.
    const auto& mine = Adapter().GetMyTeamData();
    if (engine::RichText* label = GetTeamDescTmpu())
        label->SetText(engine::EscapeRichText(mine ? mine->description.value_or("") : std::string()));
    RefreshInfoLines();
}

void TeamInfoWindowView::RefreshInfoLines() {
    LocalizationMgr::SetLocalizedText(GetTeamScoreDescTmpu(), "TeamScoreDesc");
    LocalizationMgr::SetLocalizedText(GetTeamMinLvDescTmpu(), "TeamMinLvDesc");
    LocalizationMgr::SetLocalizedText(GetTeamWeeklyHelpDescTmpu(), "TeamHelpDesc");
    LocalizationMgr::SetLocalizedText(GetTeamStatusDescTmpu(), "TeamStatusDesc");
    const auto& team = Adapter().GetTempTeamData();
    // Before a team has arrived the lines show zeros, which lets texts be refreshed at any time.
    const int score = team ? team->score : 0;
    const int minLevel = team ? team->minJoinLevel : 0;
    const int helps = team ? team->weekHelps : 0;
    // The stored status counts from 1 and the list of texts from 0: status 2 picks entry 1. No
    // team or status 0 gives -1, which is clamped to entry 0, and values that are too large end at
    // the last entry.
    const int status = std::clamp((team ? team->status : 0) - 1, 0, TeamStatusSelector::StatusCount - 1);
    if (engine::RichText* label = GetTeamScoreTmpu()) label->SetText(std::to_string(score));
    if (engine::RichText* label = GetTeamMinLvTmpu()) label->SetText(std::to_string(minLevel));
    if (engine::RichText* label = GetTeamWeeklyHelpTmpu()) label->SetText(std::to_string(helps));
    LocalizationMgr::SetLocalizedText(GetTeamStatusTmpu(), TeamStatusSelector::TeamTypes()[static_cast<std::size_t>(status)]);
    // Layout follows once the texts are set, because it measures them.
    LayoutInfoLine(GetTeamScoreDescTmpu(), GetTeamScoreTmpu());
    LayoutInfoLine(GetTeamMinLvDescTmpu(), GetTeamMinLvTmpu());
    LayoutInfoLine(GetTeamWeeklyHelpDescTmpu(), GetTeamWeeklyHelpTmpu());
    LayoutInfoLine(GetTeamStatusDescTmpu(), GetTeamStatusTmpu());
}

void TeamInfoWindowView::LayoutSections() {
    engine::RectTransform* info = GetTeamBaseInfoRect();
    engine::RectTransform* area = GetTeamMembersRect();
    engine::RectTransform* self = selfRect_.Get();
    if (!info || !area || !self) return;
    info->SetSizeDelta({info->SizeDelta().x, InfoHeight});
    // Places the member area directly below the info panel. The panel's x is left alone, since it
    // may still be waiting outside the window.
    area->SetAnchoredPosition({0, info->AnchoredPosition().y - InfoHeight});
    // The area's y is negative, so adding it leaves the height below the panel: a window height of
    // 1800 and a y of -550 give 1250.
    memberArea_ = {self->Size().x, self->Size().y + area->AnchoredPosition().y};
    area->SetSizeDelta(memberArea_);
}

// ---- Rows ----

void TeamInfoWindowView::RebuildRows(bool leaderView) {
    // Matches the number of row records to the members, reusing existing records, and then assigns
    // data and positions by index.
    const std::size_t n = members_.size();
    while (rows_.size() > n) {
        // The widget goes back before the record is released, while the record can still name it.
        GiveBackWidget(rows_.back()->widget.Get());
        TypeObjectPool::Release(rows_.back());
        rows_.pop_back();
    }
    while (rows_.size() < n) rows_.push_back(TypeObjectPool::Get<TeamMemberRow>());
    if (engine::RectTransform* content = GetTeamMembersContentRect()) {
        content->SetAnchoredPosition({0, 0});
        const float count = static_cast<float>(n);
        // Gaps lie between rows and padding at both ends. Three rows of height 120 with a gap of
        // 10 and a padding of 20 need 2 * 10 + 3 * 120 + 40 = 420.
        content->SetSizeDelta({content->SizeDelta().x,
                               (count - 1) * RowGap + rowSize_.y * count + ListPadding + ListPadding});
    }
    for (std::size_t k = 0; k < n; ++k) {
        TeamMemberRow& row = *rows_[k];
        row.member = members_[k];
        row.rank = static_cast<int>(k) + 1;
        row.leaderView = leaderView;
        // Positions run downwards from the top. With height 120, gap 10 and padding 20, the second
        // row lies at -(130 * 1 + 20) = -150.
        row.position = {0, -((rowSize_.y + RowGap) * static_cast<float>(k) + ListPadding)};
        // A row that keeps its widget is bound here, because `BindVisibleRows` binds only newly
        // taken widgets and would leave the old member's data on it.
        if (row.widget.Get()) BindRow(row);
    }
    BindVisibleRows();
}

void TeamInfoWindowView::OnScroll() {
    if (!loading_) BindVisibleRows();
}

void TeamInfoWindowView::BindVisibleRows() {
    engine::RectTransform* content = GetTeamMembersContentRect();
    // The content's y is the scroll offset; it grows as the list moves up.
    const float a = content ? content->AnchoredPosition().y : 0;
    for (const auto& entry : rows_) {
        TeamMemberRow& row = *entry;
        const float y = row.position.y;
        // Visible means that the bottom edge is below the area's top and the top edge above its
        // bottom. A row of height 120 at -150 shows at offset 0, but at offset 270 its bottom edge
        // reaches 270 - 150 - 120 = 0 and it counts as gone.
        const bool visible = a + y - rowSize_.y < 0 && a + y > -memberArea_.y;
        if (visible) {
            if (!row.widget.Get()) {
                row.widget = TakeRowWidget();
                BindRow(row);
            }
            if (TeamInfoNode* widget = row.widget.Get())
                engine::RectTransform::Of(widget->transform())->SetAnchoredPosition(row.position);
        } else if (TeamInfoNode* widget = row.widget.Get()) {
            // Rows are visited from the top, so when scrolling down a widget freed here can serve
            // a later row in the same pass.
            GiveBackWidget(widget);
            row.widget.Reset();
        }
    }
}

TeamInfoNode* TeamInfoWindowView::TakeRowWidget() {
    while (!spare_.empty()) {
        TeamInfoNode* widget = spare_.front().Get();
        spare_.pop_front();
        // A queued widget may have been destroyed meanwhile; such entries are dropped and the
        // search goes on.
        if (!widget) continue;
        widget->gameObject()->SetActive(true);
        return widget;
    }
    TeamInfoNode* widget = MakeRowWidget(GetTeamMembersContentRect());
    if (!widget) return nullptr;
    // The row has its own event listener, so drags that start on it are passed on to the list.
    // This is set up once, at creation, and reused widgets keep it.
    GameUtil::ForwardDragToScroll(ZEventListener::Get(widget->gameObject()), GetTeamMembersSr());
    return widget;
}

void TeamInfoWindowView::GiveBackWidget(TeamInfoNode* widget) {
    if (!widget) return;
    widget->gameObject()->SetActive(false);
    // A widget queued twice would later be handed to two rows, so one that is already waiting is
    // not added again.
    for (const auto& queued : spare_)
        if (queued.Get() == widget) return;
    spare_.emplace_back(widget);
}

void TeamInfoWindowView::BindRow(TeamMemberRow& row) {
    TeamInfoNode* widget = row.widget.Get();
    if (!widget) return;
    const QuillmarkData& data = row.member.Data;
    // The gold look lasts while the stored date is still in the future and ends at that moment.
    const bool gold = engine::DateTime::Now() < QuillmarkData::Str2Dt(data.GoldPortrait);
    widget->SetMember(row.rank, data.PortraitId, data.Name, gold, data.weeklyHelps, data.CurLevel, row.member.IsMe,
                      row.member.IsLeader);
    widget->RefreshTexts();
    ZEventListener* listener = ZEventListener::Get(widget->gameObject());
    if (!listener) return;
    if (row.leaderView && !row.member.IsMe) {
        // The handler keeps a weak reference and a copy of the id instead of the row record, which
        // may be given another member later.
        listener->OnClick = [this, at = engine::WeakRef<engine::RectTransform>(widget->GetPortraitPosRect()),
                             id = row.member.UserIdMd5] { ShowKickBubble(at.Get(), id); };
    } else {
        // A recycled widget can still carry the kick handler of its previous row, so it is cleared
        // explicitly.
        listener->OnClick = nullptr;
    }
}

// ---- Kick ----

void TeamInfoWindowView::ShowKickBubble(engine::RectTransform* at, const std::string& memberId) {
    // The portrait may be gone by the time of the click; without an anchor no bubble opens.
    if (!at) return;
    ShowFuncBubbleParam param;
    param.PosRect = at;
    param.Funcs.push_back(BubbleFuncParam{1, TextKey("TeamKickBtn"), [this, id = memberId] {
                                              Pool<CoroutineRunner>::Get()->Run(KickTask(this, id), false);
                                          }});
    // Which way the bubble faces depends on whether the portrait lies in the upper half of the
    // screen.
    param.Reverse = GameUtil::IsInUpperHalf(GetCanvas(), at);
    param.Offset = {0, 40};
    UIMgr::GetInstance().Open(UIId::ShowFuncBubble, {engine::Value::Payload<ShowFuncBubbleParam>(
                                                         std::make_shared<ShowFuncBubbleParam>(std::move(param)))});
}

engine::Coroutine TeamInfoWindowView::KickTask(engine::WeakRef<TeamInfoWindowView> self, std::string memberId) {
    // The parameters are taken by value because the coroutine outlives the call that started it.
    // The list is reloaded whatever came of the kick, so the view follows the adapter's data.
    co_await Adapter().KickTeamMember(std::move(memberId), true);
    co_await ReloadTask(self);
}

// ---- Reload ----

void TeamInfoWindowView::Reload() { Pool<CoroutineRunner>::Get()->Run(ReloadTask(this), false); }

engine::Coroutine TeamInfoWindowView::ReloadTask(engine::WeakRef<TeamInfoWindowView> self) {
    // The id is read before the wait, and the team is looked up again afterwards because the query
    // may have replaced or removed it.
    if (const auto& team = Adapter().GetTempTeamData()) co_await Adapter().QueryTeamInfo(team->id.value_or(""), true);
    // With no team left there is nothing to show. `Close` goes through the window manager and
    // needs no view, while redrawing happens only if the view still exists.
    if (!Adapter().GetTempTeamData())
        Close();
    else if (TeamInfoWindowView* view = self.Get())
        view->ShowTeamInfo();
}

// ---- Join ----

void TeamInfoWindowView::OnJoinClick() {
    GameUtil::PlayClickFeedback();
    // Until teams are unlocked, a click only tells the player which level opens them.
    if (!LocalStore::GetBool(PrefKey::UnlockTeam)) {
        const int level = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"team_open_lv"}).GetInt();
        ShowNotice(TextKey("TeamNotOpenNotice"), {std::to_string(level)});
        return;
    }
    // Not kept in `queryRunner_`: `JoinTask` closes this window partway and must continue after
    // `OnClose` has stopped the query.
    Pool<CoroutineRunner>::Get()->Run(JoinTask(), false);
}

engine::Coroutine TeamInfoWindowView::JoinTask() {
    // A local copy of the record is held across the waits below, so the task does not depend on
    // the adapter still having it.
    const QuillmarkBase::TeamRecord team = Adapter().GetTempTeamData();
    if (!team) co_return;
    // A minimum below 1 means no limit. With a minimum of 20, level 19 is refused and level 20
    // passes.
    if (team->minJoinLevel >= 1 && LocalStore::GetInt(PrefKey::CurLevel) < team->minJoinLevel) {
        ShowNotice(TextKey("JoinTeamLevelNotEnough"));
        co_return;
    }
    if (team->status == 2) {
        ShowNotice(TextKey("JoinTeamPrivate"));
        co_return;
    }
    const std::string myTeamId = Adapter().TeamId();
    // A player without a team joins directly, and the window closes once the request has ended.
    if (myTeamId.empty()) {
        co_await Adapter().JoinTeam(team->id.value_or(""), true);
        Close();
        co_return;
    }
    QuillmarkBase::TeamRecord mine = Adapter().GetMyTeamData();
    // The player's own team may not be loaded yet, so it is queried once; if it is still missing,
    // the task ends without opening anything.
    if (!mine) {
        co_await Adapter().QueryTeamInfo(myTeamId, true);
        mine = Adapter().GetMyTeamData();
        if (!mine) co_return;
    }
    if (mine->id == team->id) {
        GameLog::LogError("不能加入相同社团");
        co_return;
    }
    Close();
    // The confirmation opens after this window has fully closed. From here on the task uses only
    // its local records, passing the player's current team first and the new one second.
    co_await GameFlowUtil::WaitWindowClosed(UIId::TeamInfo);
    UIMgr::GetInstance().Open(UIId::ChangeTeamConfirm, {engine::Value::Payload<Quillmark::entry::Team>(mine),
                                                         engine::Value::Payload<Quillmark::entry::Team>(team)});
}

}  // namespace game
