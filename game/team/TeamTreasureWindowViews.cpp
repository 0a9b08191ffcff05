/*
 * Runs the team treasure event's two windows: a popup that leads to playing or to joining a team,
 * and a rank window with the team's progress, stage boxes and member list. The rank window draws
 * from held_, its own copy of the backend's record, so a refresh can animate from the old score to
 * the new one. Opening shows that copy at once, then a detached routine checks time and team, asks
 * for a newer record, settles the event and rebuilds the rows. Claims and refreshes both settle
 * through FinishIfSettled. The entries in entries_ point into held_, so they must be rebuilt after
 * held_ is replaced and before they are read again.
 */
#include "game/team/TeamTreasureWindowViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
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
#include "game/data/PlayerData.h"
#include "game/meta/TeamEventWeek.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/services/QuillmarkData.h"
#include "game/services/SDKInterface.h"
#include "game/team/TeamNotice.h"
#include "game/team/TeamWindowFlow.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }
TeamTreasureMgr& Treasure() { return TeamTreasureMgr::GetInstance(); }
double Now() { return engine::Time::TimeSinceStart(); }

// A null node is skipped, so a view lacking an optional node still gets through its set-up.
// Assigning OnClick replaces an earlier handler instead of adding a second one.
void BindClick(engine::Component* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node->gameObject())) listener->OnClick = std::move(action);
}

void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

void Notice(const char* key) { ShowTeamNotice(nullptr, key); }

// The countdown of the running event, or the end notice once it is over.
void ShowTime(engine::RichText* label) {
    TeamTreasureMgr& treasure = Treasure();
    if (!treasure.IsActive() || treasure.IsEnded()) LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc");
    else treasure.ShowRemainingTime(label);
}

void Place(engine::RectTransform* rect, engine::Vector2 at) {
    if (rect) rect->SetAnchoredPosition(at);
}

float HeightOf(engine::RectTransform* rect) { return rect ? rect->Size().y : 0; }

// The list is moved into a shared constant payload, so the caller's copy is used up. Callers
// therefore credit the props to the player first and call this last.
void OpenAwards(std::vector<PropConfig> awards) {
    UIMgr::GetInstance().Open(UIId::Awards,
                              {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))});
}

// Gives null both when the prefab yields no object and when that object lacks a T, so callers need
// a single check.
template <class T>
T* MakeNode(PrefabName name, engine::Transform* parent) {
    engine::GameObject* go = WidgetFactory::Instantiate(name, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- Entry popup ----

void TeamTreasureWindowView::OnInit() {
    TeamTreasureViewRefs::OnInit();
    BindClick(GetBgCloseGo(), [this] { CloseAndOpenNext(); });
    BindClick(GetCloseBtn(), [this] { OnCloseClick(); });
    BindClick(GetPlayBtn(), [this] { OnPlayClick(); });
    BindClick(GetJoinBtn(), [this] { OnJoinClick(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void TeamTreasureWindowView::OnDestroy() {
    // QueryRoutine works on this object directly, so it has to be stopped before the object goes
    // away, even if OnClose has not run.
    StopQuery();
    TeamTreasureViewRefs::OnDestroy();
}

void TeamTreasureWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamTreasureTittle");
    LocalizationMgr::SetLocalizedText(GetPlayTmpu(), "TeamTreasurePlayBtn");
    LocalizationMgr::SetLocalizedText(GetJoinTmpu(), "TeamTreasureJoinBtn");
    LocalizationMgr::SetLocalizedText(GetPlayDescTmpu(), "TeamTreasureDesc");
    LocalizationMgr::SetLocalizedText(GetJoinDescTmpu(), "TeamTreasureNoTeamDesc");
}

// Must be called before OnOpen, which reads the mode. Mode None means the caller does not know
// whether the player has a team, and makes QueryRoutine find out.
void TeamTreasureWindowView::SetArgs(TeamTreasureEntryMode mode, UIId next) {
    mode_ = mode;
    next_ = next;
}

void TeamTreasureWindowView::OnOpen() {
    // With mode None this hides both buttons and both descriptions, and QueryRoutine shows the
    // right pair when it has its answer.
    ShowModeButtons();
    ShowTime(GetTimeLeftTmpu());
    lastTime_ = Now();
    StartQuery();
}

void TeamTreasureWindowView::OnClose() { StopQuery(); }

void TeamTreasureWindowView::OnUpdate() {
    if (Now() - lastTime_ < 1) return;
    ShowTime(GetTimeLeftTmpu());
    lastTime_ = Now();
}

engine::Coroutine TeamTreasureWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine TeamTreasureWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void TeamTreasureWindowView::ShowModeButtons() {
    const bool play = mode_ == TeamTreasureEntryMode::Play;
    const bool join = mode_ == TeamTreasureEntryMode::Join;
    ShowNode(GetPlayBtn(), play);
    ShowNode(GetPlayDescTmpu(), play);
    ShowNode(GetJoinBtn(), join);
    ShowNode(GetJoinDescTmpu(), join);
}

void TeamTreasureWindowView::StartQuery() {
    StopQuery();
    // Kept before it starts: a routine that ends in its first step forgets it itself.
    queryRunner_ = Pool<CoroutineRunner>::Get();
    queryRunner_->Run(QueryRoutine(), false);
}

void TeamTreasureWindowView::StopQuery() {
    // The runner is moved out of the field before it is stopped, so the field is already empty
    // while Stop runs.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(queryRunner_)) runner->Stop();
    queryRunner_.reset();
    // A stopped routine does not reach its own line that hides the sync sign, so it is hidden
    // here.
    ShowNode(GetSyncGo(), false);
}

engine::Coroutine TeamTreasureWindowView::QueryRoutine() {
    ShowNode(GetSyncGo(), true);
    bool failed = false;
    if (mode_ == TeamTreasureEntryMode::None) {
        // Without a local team id the answer is Join and no request is sent. With one, the backend
        // is asked, as the team may have changed in the meantime.
        if (Adapter().TeamId().empty()) {
            mode_ = TeamTreasureEntryMode::Join;
        } else {
            // Set to 0, meaning no answer yet, before the request starts. Setting it afterwards
            // could wipe out an answer that came during the request and leave the loop below
            // waiting. An answer of 1 is a success, and other values count as a failure.
            queryState_ = 0;
            co_await Adapter().QueryUserTeamData(false);
            // The answer's event may come before or after the task ends.
            while (queryState_ == 0) co_await engine::NextFrame();
            // The team id is read again, because the query may have changed it: a player who had a
            // team id before the request can end up with Join here.
            if (queryState_ == 1) mode_ = Adapter().TeamId().empty() ? TeamTreasureEntryMode::Join : TeamTreasureEntryMode::Play;
            else failed = true;
        }
    }
    ShowNode(GetSyncGo(), false);
    ShowModeButtons();
    // The task is over before the popup closes, so closing does not stop it from inside.
    queryRunner_.reset();
    if (failed) {
        Notice(TextKey("NoInternetPop"));
        CloseAndOpenNext();
    }
}

void TeamTreasureWindowView::OnPlayClick() {
    GameUtil::PlayClickFeedback();
    // Runs on a runner of its own. The query runner is stopped by OnClose, which would cut the
    // routine off between closing this popup and opening the next window.
    Pool<CoroutineRunner>::Get()->Run(GameFlowUtil::CloseThenOpenLevelStart(UIId::TeamTreasure), false);
}

void TeamTreasureWindowView::OnJoinClick() {
    GameUtil::PlayClickFeedback();
    Pool<CoroutineRunner>::Get()->Run(JoinTeamRoutine(UIId::TeamTreasure), false);
}

void TeamTreasureWindowView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    CloseAndOpenNext();
}

void TeamTreasureWindowView::CloseAndOpenNext() {
    Pool<CoroutineRunner>::Get()->Run(CloseThenOpenRoutine(UIId::TeamTreasure, next_, engine::Args{}), false);
}

// ---- Member rows ----

void TeamTreasureRankRow::SetMember(int rank, const std::string& name, int portraitId, bool gold, PropConfig award,
                                    int count, bool self) {
    // Rows are reused, so everything is reset before the new values go in. This also sets Height
    // and Position back to zero, so the caller has to set the height after this call, as
    // LayoutRows does.
    Dispose();
    Kind = TeamBattleRankRowKind::Member;
    Rank = rank;
    Name = name;
    PortraitId = portraitId;
    Gold = gold;
    Award = award;
    Count = count;
    Self = self;
}

void TeamTreasureRankRow::SetSeparator(int style, const std::string& key) {
    Dispose();
    Kind = TeamBattleRankRowKind::Seperate;
    SepStyle = style;
    SepKey = key;
}

// Only the pointer to the cell is dropped here. The cell is not given back to its pool, so that
// has to be done by whoever holds the rows.
void TeamTreasureRankRow::Dispose() {
    Kind = TeamBattleRankRowKind::Member;
    Rank = 0;
    Name.clear();
    Award = {PropType::None, 0};
    Count = 0;
    Self = false;
    Position = engine::Vector2::Zero();
    Height = 0;
    PortraitId = 0;
    Gold = false;
    SepStyle = 0;
    SepKey.clear();
    Cell = nullptr;
}

// Both kinds are compared before the cast, since the casts are unchecked and rely on MakeCell
// making exactly these classes for these kinds. A row without a cell, or with one of another kind,
// is left alone.
void TeamTreasureRankRow::ApplyToCell() {
    if (!Cell) return;
    if (Kind == TeamBattleRankRowKind::Seperate && Cell->GetKind() == TeamBattleRankRowKind::Seperate)
        static_cast<TeamBattleRankSeparateNode*>(Cell)->SetData(SepStyle, SepKey);
    else if (Kind == TeamBattleRankRowKind::Member && Cell->GetKind() == TeamBattleRankRowKind::Member)
        static_cast<TeamTreasureRankNode*>(Cell)->SetData(Rank, PortraitId, Name, Gold, Count, Award, Self);
}

// ---- Rank window: set-up ----

void TeamTreasureRankWindowView::OnInit() {
    TeamTreasureRankViewRefs::OnInit();
    selfRect_ = engine::RectTransform::Of(transform());
    // The width of the valid bar is measured once and used for the boxes of both bars in
    // PlaceBoxes.
    if (engine::RectTransform* bar = GetValidRect()) barWidth_ = bar->Size().x;
    // Must come before the measuring below, because list_ gets its cells through the MakeCell
    // callback bound here.
    list_.Bind(GetRankSr(), GetRankContentRect(), [this](TeamBattleRankRowKind kind) { return MakeCell(kind); });
    // The row heights are the templates' own: one cell of each kind is made and waits in its pool.
    auto measure = [this](TeamBattleRankRowKind kind) {
        ITeamTreasureRankCell* cell = list_.GetCell(kind);
        if (!cell) return 0.0f;
        const float height = cell->GetRect()->Size().y;
        list_.ReleaseCell(cell);
        return height;
    };
    memberHeight_ = measure(TeamBattleRankRowKind::Member);
    separatorHeight_ = measure(TeamBattleRankRowKind::Seperate);
    badge_ = CommonTeamBadge::Create(GetLogoRect());
    if (CommonTeamBadge* badge = badge_.Get()) engine::RectTransform::Of(badge->transform())->SetAnchoredPosition({0, 0});
    for (int i = 0; i < TeamTreasureMgr::BoxCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (auto* box = MakeNode<TeamTreasureBox>(PrefabName::UI_TEAM_TREASURE_BOX, GetValidRect())) {
            // Tiers count from 1, while box indexes count from 0 in the click handlers, the claim
            // state and the stage awards. The third box is index 2 and tier 3.
            box->Init(i + 1, true);
            BindClick(box->GetValidGo(), [this, i] { OnBoxTap(i); });
            BindClick(box->GetClaimBtn(), [this, i] { OnBoxClaim(i); });
            validBoxes_[slot] = box;
        }
        // The boxes of the display bar get no click handlers. A tap on that bar itself only brings
        // up the notice bound further down.
        if (auto* box = MakeNode<TeamTreasureBox>(PrefabName::UI_TEAM_TREASURE_BOX, GetInvalidRect())) {
            box->Init(i + 1, false);
            displayBoxes_[slot] = box;
        }
    }
    BindClick(GetCloseBtn(), [this] { OnCloseClick(); });
    BindClick(GetInfoBtn(), [this] { OnInfoClick(); });
    BindClick(GetInvalidLollipopPro(), [] { Notice(TextKey("TeamTreasureNotParticipate")); });
}

void TeamTreasureRankWindowView::OnDestroy() {
    StopProgressTween();
    // Covers a window that is destroyed without having been closed. The listener's callback uses
    // this object, so it must not stay on the scroll view.
    if (listening_)
        if (engine::ScrollRect* scroll = GetRankSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
    listening_ = false;
    list_.Clear();
    entries_.clear();
    TeamTreasureRankViewRefs::OnDestroy();
}

// Gives null without a content node and for the Team kind, which this list does not use, so users
// of the cells have to expect null.
ITeamTreasureRankCell* TeamTreasureRankWindowView::MakeCell(TeamBattleRankRowKind kind) {
    engine::RectTransform* content = GetRankContentRect();
    if (!content) return nullptr;
    switch (kind) {
        case TeamBattleRankRowKind::Member: {
            auto* cell = MakeNode<TeamTreasureRankNode>(PrefabName::UI_TEAM_TREASURE_RANK_NODE, content);
            if (cell) cell->Init();
            return cell;
        }
        case TeamBattleRankRowKind::Seperate: {
            auto* cell = MakeNode<TeamBattleRankSeparateNode>(PrefabName::UI_TEAM_BATTLE_RANK_SEPERATE_NODE, content);
            if (cell) cell->BindRoot();
            return cell;
        }
        case TeamBattleRankRowKind::Team: break;
    }
    return nullptr;
}

void TeamTreasureRankWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamTreasureTittle");
    LocalizationMgr::SetLocalizedText(GetAllCompleteTmpu(), "TeamTreasureClearStage");
    for (int i = 0; i < TeamTreasureMgr::BoxCount; ++i) {
        if (TeamTreasureBox* box = ValidBox(i)) box->RefreshTexts();
        if (TeamTreasureBox* box = DisplayBox(i)) box->RefreshTexts();
    }
}

// Stacks the sections downwards from the top edge, so their y positions are negative. With a
// window height of 1000, y = 200, a team section of 300 and an inset of 40, the sync panel starts
// at -200 and is 840 high, and the rank panel starts at -500 and is 540 high. Both reach past the
// window's bottom edge by the inset.
void TeamTreasureRankWindowView::Layout() {
    engine::RectTransform* self = selfRect_.Get();
    if (!self) return;
    const float w = self->Size().x;
    const float h = self->Size().y;
    Place(GetTopRect(), {0, 0});
    const float y = HeightOf(GetTopRect()) + SectionGap;
    inset_ = GetBottomSafeOffset();
    if (engine::RectTransform* sync = GetSyncRect()) {
        sync->SetAnchoredPosition({0, -y});
        sync->SetSizeDelta({w, h - y + inset_});
    }
    Place(GetTeamRect(), {0, -y});
    const float s = HeightOf(GetTeamRect());
    if (engine::RectTransform* rank = GetRankRect()) {
        rank->SetAnchoredPosition({0, -(y + s)});
        rank->SetSizeDelta({rank->SizeDelta().x, h - (y + s) + inset_});
    }
    // Comes after the rank panel has been resized and uses the row height measured in OnInit. With
    // a row of 100, a list height of 540 and an inset of 40, the first value is 100 - 540 + 40 =
    // -400.
    list_.SetInset(memberHeight_ - list_.ListHeight() + inset_, inset_);
}

// ---- Rank window: opening and closing ----

void TeamTreasureRankWindowView::OnOpen() {
    // The listening_ flag keeps a second OnOpen without a close between from adding the listener
    // twice. OnClose and OnDestroy clear it again.
    if (engine::ScrollRect* scroll = GetRankSr(); scroll && !listening_) {
        scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2) { list_.OnScroll(); });
        listening_ = true;
    }
    // Emptied first, so a record from the last opening is not shown when the adapter has none now.
    // It has to be filled before RefreshRoutine starts, as the routine decides from it whether to
    // show the sync panel or the old content.
    held_.reset();
    if (const Define::TeamTreasureInfo* info = Adapter().GetTreasureInfo()) held_ = *info;
    Layout();
    RefreshTeamSection();
    RefreshTime();
    // Not kept: once started it runs to its end, also past a close.
    Pool<CoroutineRunner>::Get()->Run(RefreshRoutine(this), false);
    SDKInterface::GetInstance().HideBanner();
}

void TeamTreasureRankWindowView::OnClose() {
    list_.ForgetOwnRow();
    if (listening_)
        if (engine::ScrollRect* scroll = GetRankSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
    listening_ = false;
    StopProgressTween();
    // The banner was hidden in OnOpen and comes back only if the game flow says one should be
    // showing.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    // RefreshRoutine may still be running after the close, and it waits for this animation before
    // its last steps.
    list_.CompleteShowAnim();
}

void TeamTreasureRankWindowView::OnUpdate() {
    if (Now() - lastTime_ <= 1) return;
    RefreshTime();
}

void TeamTreasureRankWindowView::RefreshTime() {
    ShowTime(GetTimeLeftTmpu());
    lastTime_ = Now();
}

void TeamTreasureRankWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::TeamTreasureRank); }

void TeamTreasureRankWindowView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void TeamTreasureRankWindowView::OnInfoClick() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
    UIMgr::GetInstance().Open(UIId::TeamTreasure, {TeamTreasureEntryMode::Play, UIId::TeamTreasureRank});
}

// ---- Rank window: the team section ----

void TeamTreasureRankWindowView::RefreshTeamSection() {
    // Without a record nothing is drawn. RefreshRoutine calls this again once the first record has
    // arrived.
    if (!held_) return;
    const Define::UserTeamData* flags = Adapter().GetUserTeamData();
    // The display bar replaces the valid one only when both hold: the player changed team during
    // the treasure and has already claimed from it. A change of team without a claim keeps the
    // valid bar.
    const bool invalid = flags && flags->isTreasureChangeTeam && PlayerData::HasClaimedTeamTreasure();
    ShowTeamProgress(Adapter().TeamName(), Adapter().TeamLogo(), held_->Score, held_->Level, invalid);
    BuildMemberRows();
}

void TeamTreasureRankWindowView::ShowTeamProgress(const std::string& name, const std::string& badge, int score, int level,
                                                  bool invalid) {
    if (engine::RichText* label = GetTeamNameTmpu()) label->SetText(TeamTexts::ShownName(name));
    if (CommonTeamBadge* widget = badge_.Get()) widget->SetBadge(badge);
    ShowNode(GetValidRect(), !invalid);
    ShowNode(GetInvalidRect(), invalid);
    const std::vector<int> targets = Treasure().GetStageTargets(level);
    // The last target is the full length of the bar. With targets 50, 100 and 200 and a score of
    // 80 the label reads 80/200. Without targets 1 stands in, so that the fill has no zero as its
    // full length.
    const int last = targets.empty() ? 1 : targets.back();
    if (engine::RichText* label = GetLollipopProTmpu()) label->SetText(std::to_string(score) + "/" + std::to_string(last));
    ShowFill(static_cast<float>(score), last);
    PlaceBoxes(targets);
    RefreshBoxStates(score, targets);
}

// Both bars are filled, whichever is visible, so switching between them needs no second update.
void TeamTreasureRankWindowView::ShowFill(float value, int last) {
    const float fill = ProgressFill(value, last);
    if (engine::Image* bar = GetLollipopPro()) bar->SetFillAmount(fill);
    if (engine::Image* bar = GetInvalidLollipopPro()) bar->SetFillAmount(fill);
}

void TeamTreasureRankWindowView::PlaceBoxes(const std::vector<int>& targets) {
    // A configuration with fewer stages shows fewer boxes.
    for (int i = 0; i < TeamTreasureMgr::BoxCount; ++i) {
        const bool shown = static_cast<std::size_t>(i) < targets.size();
        ShowNode(ValidBox(i), shown);
        ShowNode(DisplayBox(i), shown);
    }
    if (targets.empty()) return;
    const float last = static_cast<float>(targets.back());
    const std::size_t count = std::min<std::size_t>(targets.size(), TeamTreasureMgr::BoxCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Turns a target into an offset from the bar's middle. With a bar 600 wide and targets up
        // to 200, target 50 gives (0.25 - 0.5) * 600 = -150 and the last one gives 300, each then
        // moved left by BoxShift.
        const float x = (static_cast<float>(targets[i]) / last - 0.5f) * barWidth_ - BoxShift;
        for (TeamTreasureBox* box : {validBoxes_[i].Get(), displayBoxes_[i].Get()}) {
            if (!box) continue;
            box->GetRect()->SetAnchoredPosition({x, 0});
            box->SetTarget(targets[i]);
        }
    }
}

// The score is a parameter and not read from held_, because AnimateProgress passes the count it is
// showing at that moment. The checks go from strongest to weakest: all claimed, this one claimed,
// target reached. With targets 50, 100 and 200, a score of 80 and no claims, the first box is
// Claim and the others are Normal.
void TeamTreasureRankWindowView::RefreshBoxStates(int score, const std::vector<int>& targets) {
    const bool all = Treasure().AllStagesClaimed(false);
    ShowNode(GetAllCompleteTmpu(), all);
    const std::size_t count = std::min<std::size_t>(targets.size(), TeamTreasureMgr::BoxCount);
    for (std::size_t i = 0; i < count; ++i) {
        TeamTreasureBoxState state = TeamTreasureBoxState::Normal;
        if (all) state = TeamTreasureBoxState::AllComplete;
        else if (PlayerData::GetTeamTreasureClaimState(static_cast<int>(i)) >= 1) state = TeamTreasureBoxState::Complete;
        else if (score >= targets[i]) state = TeamTreasureBoxState::Claim;
        if (TeamTreasureBox* box = validBoxes_[i].Get()) box->SetState(state);
        if (TeamTreasureBox* box = displayBoxes_[i].Get()) box->SetState(state);
    }
}

void TeamTreasureRankWindowView::AnimateProgress(const std::vector<int>& targets, int from, int to) {
    // A score that has not risen has nothing to play, and a tween already running is then left as
    // it is.
    if (from >= to) return;
    StopProgressTween();
    const int last = targets.empty() ? 1 : targets.back();
    // Held by shared pointers because the tween's callbacks use them long after this function has
    // returned. prev keeps the value of the previous step for the comparison of whole counts.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto prev = std::make_shared<float>(static_cast<float>(from));
    engine::WeakRef<TeamTreasureRankWindowView> self(this);
    auto tween = engine::Tweens::To([value] { return *value; },
                                    [self, value, prev, targets, last](float v) {
                                        *value = v;
                                        TeamTreasureRankWindowView* view = self.Get();
                                        if (!view) return;
                                        view->ShowFill(v, last);
                                        // The label is rewritten only when the whole count
                                        // changes. A step from 19.6 to 21.2 gives before = 19 and
                                        // whole = 21, so a target of 20 is found even though no
                                        // step stopped on it.
                                        const int whole = static_cast<int>(std::floor(v));
                                        const int before = static_cast<int>(std::floor(*prev));
                                        if (whole != before) {
                                            if (engine::RichText* label = view->GetLollipopProTmpu())
                                                label->SetText(std::to_string(whole) + "/" + std::to_string(last));
                                            // Box states change only where the count passes a target.
                                            if (std::any_of(targets.begin(), targets.end(),
                                                            [&](int t) { return before < t && t <= whole; }))
                                                view->RefreshBoxStates(whole, targets);
                                        }
                                        *prev = v;
                                    },
                                    static_cast<float>(to), ProgressSeconds);
    tween->SetEase(engine::Ease::Linear);
    tween->OnComplete([self] {
        if (TeamTreasureRankWindowView* view = self.Get()) view->progressTween_.reset();
    });
    progressTween_ = tween;
}

void TeamTreasureRankWindowView::StopProgressTween() {
    // Taken out of the field before the kill, so progressTween_ no longer refers to the tween
    // while Kill runs.
    if (engine::TweenPtr tween = std::move(progressTween_)) tween->Kill(false);
    progressTween_.reset();
}

// ---- Rank window: refresh and settling ----

engine::Coroutine TeamTreasureRankWindowView::RefreshRoutine(engine::WeakRef<TeamTreasureRankWindowView> self) {
    // The routine can outlive the window, so it holds a weak reference and fetches the view again
    // after a wait before using it. Code added after another co_await has to do the same.
    TeamTreasureRankWindowView* view = self.Get();
    if (!view) co_return;
    ++view->refreshes_;
    // Lowers the count whichever way the routine ends, including the early co_return lines,
    // because the destructor runs when the coroutine's frame is torn down.
    struct Running {
        engine::WeakRef<TeamTreasureRankWindowView> self;
        ~Running() {
            if (TeamTreasureRankWindowView* v = self.Get()) --v->refreshes_;
        }
    } running{self};

    const bool hadRecord = view->held_.has_value();
    // -1 marks that there was no record at the start, which later skips the progress animation. A
    // score of 0 is a real starting point.
    const int fromScore = hadRecord ? view->held_->Score : -1;
    ShowNode(view->GetSyncRect(), !hadRecord);
    ShowNode(view->GetTeamRect(), hadRecord);
    ShowNode(view->GetRankRect(), hadRecord);
    if (hadRecord) co_await view->list_.PlayShowAnim();

    TeamTreasureJoinStatus status = TeamTreasureJoinStatus::Unknown;
    // Shared with the callback, which then has a valid place to write to whenever it is called. If
    // it has not reported true when the wait ends, the status stays Unknown and the player gets
    // the no-internet notice.
    auto inTime = std::make_shared<bool>(false);
    // A named callback: a lambda made inside the awaited expression does not live through the
    // wait with every compiler.
    std::function<void(bool)> stored = [inTime](bool ok) { *inTime = ok; };
    co_await Adapter().ValidateTime(false, std::move(stored));
    if (*inTime) {
        co_await Adapter().RefreshUserTeamData(false);
        status = Treasure().GetJoinStatus(false);
    }
    if (!(view = self.Get())) co_return;

    bool refresh = false;
    if (status == TeamTreasureJoinStatus::OK) {
        // Without a record the backend is asked at once. With one, requests are spaced by
        // RefreshInterval, so quick reopening shows the record already held.
        refresh = !hadRecord || Now() >= view->nextRefresh_;
    } else if (status == TeamTreasureJoinStatus::NotOpen && hadRecord) {
        // An event that is no longer open is still refreshed if there is a record, since the code
        // below may have to settle it. Without a record the window gives a notice and closes.
        refresh = Now() >= view->nextRefresh_;
    } else {
        if (status == TeamTreasureJoinStatus::NoTeam) {
            Notice(TextKey("TeamTreasureNoTeamDesc"));
            // Out of the team after the end: nothing is left to claim, and the event ends.
            if (Treasure().IsEnded()) Treasure().EndTeamTreasure();
        } else if (status == TeamTreasureJoinStatus::NotOpen) Notice(TextKey("TeamTreasureNotOpenDesc"));
        else Notice(TextKey("NoInternetPop"));
        view->CloseWindow();
    }
    if (refresh) {
        // Set before the wait, so a reopening that already has a record does not send another
        // request while this one is under way.
        view->nextRefresh_ = Now() + RefreshInterval;
        co_await Adapter().RefreshTeamTreasure(false);
        if (!(view = self.Get())) co_return;
        // A first record is shown right away. If an older one is on screen, held_ is left alone
        // until the row animation has ended, so that the bar can run from the old score to the new
        // one.
        if (!hadRecord) {
            if (const Define::TeamTreasureInfo* info = Adapter().GetTreasureInfo()) view->held_ = *info;
            view->RefreshTeamSection();
        }
        // An ended event settles on the backend's answer only: without one it stays as it is.
        const TeamEventAnswer answer = TeamEventAnswerOf(Adapter().LastTeamTreasureCode());
        // Stays empty unless the event is settled here. An ended event that the backend no longer
        // knows is closed without any award, while a running one may settle even without an
        // answer, because its stage claims are kept locally.
        std::optional<std::vector<PropConfig>> awards;
        if (answer == TeamEventAnswer::NoEvent && Treasure().IsEnded())
            Treasure().EndTeamTreasure();
        else if (answer == TeamEventAnswer::Answered || !Treasure().IsEnded())
            awards = FinishIfSettled(std::nullopt);
        if (awards && !awards->empty()) {
            // Credited before the window opens, because OpenAwards takes the list away.
            for (const PropConfig& award : *awards) PlayerData::AddPropConfig(award, RewardReason::None);
            OpenAwards(std::move(*awards));
        }
    }

    ShowNode(view->GetRankRect(), true);
    ShowNode(view->GetTeamRect(), true);
    ShowNode(view->GetSyncRect(), false);
    while ((view = self.Get()) && view->list_.IsAnimating()) co_await engine::NextFrame();
    if (!view) co_return;
    if (fromScore >= 0) {
        // The member list goes with the old record, so the pointers in entries_ are stale from
        // here until BuildMemberRows fills them again at the end of the routine.
        view->held_.reset();
        if (const Define::TeamTreasureInfo* info = Adapter().GetTreasureInfo()) view->held_ = *info;
        if (view->held_ && view->held_->Score > 0)
            view->AnimateProgress(Treasure().GetStageTargets(view->held_->Level), fromScore, view->held_->Score);
    }
    view->BuildMemberRows();
}

// Touches no window, so RefreshRoutine can call it without a view. An event that is not settled
// hands the awards back unchanged, and an empty optional thus tells the caller that nothing
// happened. A settled one returns a list, possibly an empty one.
std::optional<std::vector<PropConfig>> TeamTreasureRankWindowView::FinishIfSettled(
    std::optional<std::vector<PropConfig>> awards) {
    TeamTreasureMgr& treasure = Treasure();
    if (!treasure.IsActive()) return awards;
    // After the end it is enough that nothing claimable is left, so stages that were never reached
    // do not hold it up. While the event runs, every stage must have been claimed.
    const bool settled = treasure.IsEnded() ? !treasure.HasClaimableStage() : treasure.AllStagesClaimed(false);
    if (!settled) return awards;
    treasure.EndTeamTreasure();
    std::vector<PropConfig> list = awards ? std::move(*awards) : std::vector<PropConfig>{};
    // Asked with 0, which is not a row's place, since the rows count from 1.
    const PropConfig rank = treasure.GetRankAward(0);
    if (rank.Type != PropType::None) {
        list.push_back(rank);
        // The rank award can be of the same prop type as a stage award already in the list.
        GameUtil::MergeSameProps(list);
    }
    return list;
}

void TeamTreasureRankWindowView::OnBoxClaim(int box) {
    if (!held_) return;
    TeamTreasureMgr& treasure = Treasure();
    // Checked before the claim is recorded, so a member who has added nothing gets the notice and
    // the box keeps its state.
    if (treasure.GetOwnContribution(&*held_) < 1) {
        Notice(TextKey("TeamBattleNoContribution"));
        return;
    }
    // The local record decides what the player sees; the backend is told after it.
    PlayerData::SetTeamTreasureClaimState(box, 1);
    // Drawn after the claim state is written, so this box turns to Complete, or all of them to
    // AllComplete if it was the last one.
    RefreshBoxStates(held_->Score, treasure.GetStageTargets(held_->Level));
    Pool<CoroutineRunner>::Get()->Run(Adapter().CompleteTeamTreasure(Adapter().TeamTreasureId(), false), false);
    // The levels gained since the stored starting level: with a current level of 120 and a start
    // of 100 it is 20.
    const int passed = LocalStore::GetInt(PrefKey::CurLevel) - LocalStore::GetInt(PrefKey::TeamTreasureStartLv);
    const int teamLevel = held_->Level;
    SDKInterface::GetInstance().TrackTA("claim_team_treasure", [&](TaProperties& p) {
        p.emplace_back("pass_level_count", passed);
        p.emplace_back("team_level", teamLevel);
        p.emplace_back("claim_level", box + 1);
    });
    std::optional<std::vector<PropConfig>> awards = treasure.GetStageAwards(box, teamLevel);
    if (!awards) return;
    // Relies on the claim state written above. With the last box claimed, AllStagesClaimed is now
    // true, so the rank award joins the stage awards and the player sees them in one window.
    awards = FinishIfSettled(std::move(awards));
    for (const PropConfig& award : *awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::TeamTreasure);
    OpenAwards(std::move(*awards));
}

void TeamTreasureRankWindowView::OnBoxTap(int box) {
    if (!held_) return;
    TeamTreasureBox* widget = ValidBox(box);
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = widget ? widget->GetRect() : nullptr;
    param.Dir = BubbleDir::Up;
    // A box without configured awards gives an empty list, so the bubble still opens.
    param.Awards = Treasure().GetStageAwards(box, held_->Level).value_or(std::vector<PropConfig>{});
    param.TextWidth = 0;
    param.Offset = {0, 50};
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

// ---- Member list ----

void TeamTreasureRankWindowView::BuildMemberRows() {
    entries_.clear();
    if (held_) {
        const std::string& me = Adapter().UserIdMD5();
        const std::vector<Define::TeamTreasureMemberData>& members = held_->TeamMemberList;
        // Two more than the members, one for each possible separator, so inserting them does not
        // make the vector grow again.
        entries_.reserve(members.size() + 2);
        for (std::size_t i = 0; i < members.size(); ++i) {
            ShowDataWrapper entry;
            entry.Type = TeamBattleRankRowKind::Member;
            // The rank is simply the place in the backend's list. It is set before the separators
            // go in, so they do not shift it: with item counts 5, 3, 0 and 0 the separator lands
            // between ranks 2 and 3, and the next member is still 3.
            entry.Rank = static_cast<int>(i) + 1;
            // Points into held_ and copies nothing, so the entry is valid only as long as that
            // record stays in place.
            entry.MemberInfo = &members[i];
            // An empty own id matches nobody. Otherwise a member whose id is empty too would be
            // marked as the player.
            entry.Self = !me.empty() && me == members[i].userIdMd5;
            entries_.push_back(entry);
        }
        // Separators before the first member without items and before the first barred one.
        InsertSeparatorBefore(
            entries_, [](const Define::TeamTreasureMemberData& m) { return !m.userData || m.userData->TeamTreasureCnt == 0; },
            1, TextKey("TeamBattleNoContribution"));
        InsertSeparatorBefore(entries_, [](const Define::TeamTreasureMemberData& m) { return m.isBan; }, 2,
                              TextKey("TeamTreasureNotParticipate"));
    }
    LayoutRows();
}

void TeamTreasureRankWindowView::LayoutRows() {
    // With no entries this lays out zero rows, which is how the list is emptied when there is no
    // record.
    list_.BeginLayout(entries_.size());
    // Read once, so all rows judge their gold portrait against the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ShowDataWrapper& entry = entries_[i];
        TeamTreasureRankRow& row = list_.At(i);
        if (entry.Type == TeamBattleRankRowKind::Seperate) {
            row.SetSeparator(entry.SepStyle, entry.SepKey);
            row.Height = separatorHeight_;
        } else {
            const Define::TeamTreasureMemberData& member = *entry.MemberInfo;
            if (!member.userData) {
                // A member the backend sent without data: no items, no name, no gold portrait.
                GameLog::LogWarningFormat("团队宝藏成员没有数据：{0}", member.userIdMd5);
                row.SetMember(entry.Rank, std::string(), 0, false, {PropType::None, 0}, 0, entry.Self);
            } else {
                const QuillmarkData& data = *member.userData;
                const bool gold = now < QuillmarkData::Str2Dt(data.GoldPortrait);
                PropConfig award{PropType::None, 0};
                // A member without items or one who is barred keeps a rank but shows no award.
                if (data.TeamTreasureCnt >= 1 && !member.isBan) award = Treasure().GetRankAward(entry.Rank);
                row.SetMember(entry.Rank, data.Name, data.PortraitId, gold, award, data.TeamTreasureCnt, entry.Self);
            }
            row.Height = memberHeight_;
        }
        // Placed only after the height is set, since SetMember and SetSeparator reset it to zero.
        list_.Place(i, entry.Self);
    }
    list_.EndLayout();
}

// The registered names leave out the word Window that the class names have, so a lookup by name
// has to use these strings.
void RegisterTeamTreasureViews() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TeamTreasureWindowView>("TeamTreasureView");
    registry.Register<TeamTreasureRankWindowView>("TeamTreasureRankView");
    RegisterTeamTreasureRankNodes();
}

}  // namespace game
