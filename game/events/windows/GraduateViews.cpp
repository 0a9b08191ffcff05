/*
 * Drives an invitation window, two ranking windows and the rows they list. The invitation runs a
 * coroutine that joins the group and closes the window if a cycle is active afterwards. Both
 * ranking windows lay out and open a shared list helper in OnOpen and close it in OnClose; its
 * rows are filled through SetRow, which hands the award to a nested cell. In the final window
 * answer_ steers the flow: ResultTask waits for the group's answer, and an arrival leads to
 * ShowResult, which sets the place that Finish needs to settle the cycle.
 */
#include "game/events/windows/GraduateViews.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/define/ResourceNames.h"
#include "game/events/windows/RankRowData.h"
#include "game/meta/GraduateMgr.h"
#include "game/services/SDKInterface.h"
#include "game/team/TeamNotice.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

GraduateMgr& Graduate() { return GraduateMgr::GetInstance(); }
double Now() { return engine::Time::TimeSinceStart(); }

// A null component is skipped, so callers can pass a getter's result unchecked.
void BindClick(engine::Component* c, std::function<void()> click) {
    if (c) levelwindow::BindClick(c->gameObject(), std::move(click));
}
// x is separate from the common y and z scale so that a caller can mirror a part, as
// ApplyCoverScale does with -s.
void SetScale(engine::Transform* t, float x, float s) {
    if (t) t->SetLocalScale({x, s, s});
}
void SetColor(engine::Text* label, int rgb) {
    if (label) label->SetColor(GameUtil::ColorFromRgb(rgb));
}
void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
void PlaceRect(engine::RectTransform* rect, engine::Vector2 at, engine::Vector2 size) {
    if (!rect) return;
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
}
// The component T of a new copy of the template; null when either is missing.
template <class T>
T* MakeFrom(PrefabName name, engine::Transform* parent) {
    engine::GameObject* go = WidgetFactory::Instantiate(name, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
// A missing component or rect counts as zero size, so a layout without a bottom bar gives that
// height to the list.
engine::Vector2 SizeOf(engine::Component* c) {
    engine::RectTransform* rect = c ? engine::RectTransform::Of(c->transform()) : nullptr;
    return rect ? rect->Size() : engine::Vector2{};
}

}  // namespace

// ---- GraduateRankAward ----

void GraduateRankAward::SetAward(const PropConfig& award, bool first) {
    // One panel shows at a time, and first place wins over the award's type: coins for place 1 go
    // to the prize panel. Without first, 500 coins show as "500" in the coin panel, and 3 of
    // another item as "x3" in the prop panel.
    const bool coin = award.Type == PropType::Coin;
    ShowNode(GetPrizeRect(), first);
    ShowNode(GetCoinRect(), !first && coin);
    ShowNode(GetPropRect(), !first && !coin);
    const std::string count = std::to_string(award.Count);
    if (first) SetText(GetPrizeTmpu(), count);
    else if (coin) SetText(GetCoinTmpu(), count);
    else {
        if (engine::Image* icon = GetAwardImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
        SetText(GetAwardCntTmpu(), "x" + count);
    }
}

// Covers the graphics of all three panels, hidden ones included, since a later SetAward may switch
// panels without this being called again.
void GraduateRankAward::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetAwardImg(), on);
    CommonExtensions::SetMaskable(GetAwardCntTmpu(), on);
    CommonExtensions::SetMaskable(GetCoinImg(), on);
    CommonExtensions::SetMaskable(GetCoinTmpu(), on);
    CommonExtensions::SetMaskable(GetPrizeImg(), on);
    CommonExtensions::SetMaskable(GetPrizeTmpu(), on);
}

// ---- GraduateRankNodeView ----

void GraduateRankNodeView::Init() {
    // The getters below read the bindings, so binding comes before the portrait and the award are
    // made.
    BindRoot();
    if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, GetPortraitRect())) {
        portrait->SetRaycastAndMask(false, false);
        engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        portrait->transform()->SetLocalScale({PortraitScale, PortraitScale, PortraitScale});
        portrait_ = portrait;
    }
    if (GraduateRankAward* award = MakeFrom<GraduateRankAward>(PrefabName::UI_GRADUATE_RANK_AWARD, GetAwardPosRect())) {
        // The cell is bound by hand right after it is made, because SetAward and SetMaskable go
        // through its getters.
        award->BindRoot();
        award_ = award;
    }
}

// Has to reach every graphic of the row, nested portrait and award included. One left out would
// keep its former clipping state while the rest of the row switches, so a new graphic needs a line
// here.
void GraduateRankNodeView::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetBgImg(), on);
    if (PortraitNode* portrait = GetPortrait()) portrait->SetMaskable(on);
    CommonExtensions::SetMaskable(GetRankTmpu(), on);
    CommonExtensions::SetMaskable(GetRankImg(), on);
    CommonExtensions::SetMaskable(GetNameTxt(), on);
    CommonExtensions::SetMaskable(GetGoldNameTxt(), on);
    if (GraduateRankAward* award = GetAward()) award->SetMaskable(on);
    CommonExtensions::SetMaskable(GetRoundRectImg(), on);
    CommonExtensions::SetMaskable(GetCrownIconImg(), on);
    CommonExtensions::SetMaskable(GetRoundTmpu(), on);
    CommonExtensions::SetMaskable(GetRankNormalImg(), on);
}

// A pooled row may still show another member, so each part is set for both outcomes, shown and
// hidden, instead of relying on the template's state.
void GraduateRankNodeView::SetRow(int place, int portraitId, const std::string& userId, const std::string& name,
                                  bool gold, int rounds, const PropConfig& award, bool isSelf) {
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(isSelf ? Sprites.SelfBg : Sprites.NormalBg);
    if (engine::Image* panel = GetRoundRectImg()) panel->SetSprite(isSelf ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    if (PortraitNode* portrait = GetPortrait()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(gold);
    }
    // An empty sprite name means the place has no medal. That one test picks between the medal and
    // the plain badge; the number is nested under the badge and hides with it.
    const std::string medal = Sprites.RankImg(place);
    if (engine::Image* rank = GetRankImg()) {
        if (!medal.empty()) rank->SetSprite(medal);
        ShowNode(rank, !medal.empty());
    }
    SetText(GetRankTmpu(), std::to_string(place));
    ShowNode(GetRankNormalImg(), medal.empty());

    SetColor(GetNameTxt(), isSelf ? SelfNameColor : OtherNameColor);
    SetText(GetNameTxt(), name);
    // The gold name is written through the outline effect instead of its label. Both names are
    // filled, and gold then picks the visible one.
    if (UIOutlineEffect* effect = GetGoldNameEffect()) effect->SetText(name);
    ShowNode(GetNameTxt(), !gold);
    ShowNode(GetGoldNameTxt(), gold);

    SetColor(GetRoundTmpu(), RoundsColor);
    SetText(GetRoundTmpu(), std::to_string(rounds));

    if (GraduateRankAward* cell = GetAward()) {
        cell->SetAward(award, place == 1);
        ShowNode(cell->gameObject(), award.Type != PropType::None);
    }
    // The holder goes by the count while the cell goes by the type: coins with a count of 0 leave
    // the cell active, yet nothing shows because its holder is hidden.
    ShowNode(GetAwardPosRect(), award.Count > 0);
    userId_ = userId;
}

// ---- Graduate ----

void GraduateWindowView::OnInit() {
    // The base call binds the getters, so it must come before the buttons are looked up.
    GraduateViewRefs::OnInit();
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::Graduate);
    });
    BindClick(GetEnterBtn(), [this] { OnEnterClick(); });
}

void GraduateWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "GraduateActivityTittle");
    LocalizationMgr::SetLocalizedText(GetDesc1Tmpu(), "GraduateDesc1");
    LocalizationMgr::SetLocalizedText(GetDesc2Tmpu(), "GraduateDesc2");
    LocalizationMgr::SetLocalizedText(GetEnterTmpu(), "GraduateEnterBtn");
}

void GraduateWindowView::OnSetUISize() { ApplyCoverScale(); }

void GraduateWindowView::ApplyCoverScale() {
    engine::RectTransform* bg = GetBgRect();
    engine::RectTransform* own = engine::RectTransform::Of(transform());
    if (!bg || !own) return;
    const engine::Vector2 back = bg->SizeDelta();
    const engine::Vector2 view = own->Size();
    // A zero size would divide by zero below; the parts then keep the scale they have.
    if (back.x <= 0 || back.y <= 0) return;
    // The larger ratio leaves no edge uncovered. A view of 1080 x 2400 over a picture of 1080 x
    // 1920 gives max(1, 1.25) = 1.25, so the picture becomes 1350 wide and overflows at the sides.
    const float s = std::max(view.x / back.x, view.y / back.y);
    SetScale(bg, s, s);
    SetScale(GetCurtainLeftRect(), s, s);
    // The negative x scale flips the right curtain horizontally.
    SetScale(GetCurtainRightRect(), -s, s);
}

void GraduateWindowView::OnEnterClick() {
    GameUtil::PlayClickFeedback();
    bool forced = false;
    // The version check runs only while the remote switch is on. When it reports an update, the
    // update window opens and the join is skipped.
    if (RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::version, {"graduate_check_update"}).GetBool() &&
        GameFlowUtil::CheckVersionUpdate(forced)) {
        UIMgr::GetInstance().Open(UIId::Update, {forced});
        return;
    }
    // EnterTask is static and uses no member, so it does not depend on this window still being
    // there when the join returns.
    Pool<CoroutineRunner>::Get()->Run(EnterTask(), false);
}

engine::Coroutine GraduateWindowView::EnterTask() {
    {
        // The inner scope ends the hold as soon as the join is over. Declared outside it, the hold
        // would last until the coroutine ends.
        UIInputHold hold;
        co_await Graduate().StartAndJoin();
    }
    // If no cycle is active after the join, the window stays open and the player can press enter
    // again.
    if (Graduate().IsActive()) UIMgr::GetInstance().Close(UIId::Graduate);
}

// ---- The rank list of both rankings ----

void GraduateRankList::SetUp(engine::RectTransform* rankRect) {
    if (!rankRect) return;
    // The row size is the template's: one made and dropped at once.
    engine::Vector2 rowSize;
    if (GraduateRankNodeView* sample = MakeFrom<GraduateRankNodeView>(PrefabName::UI_GRADUATE_RANK_NODE, rankRect)) {
        rowSize = engine::RectTransform::Of(sample->transform())->SizeDelta();
        engine::Object::Destroy(sample->gameObject());
    }
    CommonGroupRankWidget* widget = MakeFrom<CommonGroupRankWidget>(PrefabName::UI_COMMON_GROUP_RANK_WIDGET, rankRect);
    // Without a widget widget_ stays empty, and the other methods of this helper then do nothing.
    if (!widget) return;
    // The list gets callbacks instead of objects: one takes a data item from the pool, one gives
    // it back, one makes a cell. The downcast in the second relies on getting the items that the
    // first one made.
    widget->Init(
        GraduateMgr::GroupCategory, [] { return std::static_pointer_cast<IRankRowData>(Pool<RankAwardRowData>::Get()); },
        [](const std::shared_ptr<IRankRowData>& row) {
            auto item = std::static_pointer_cast<RankAwardRowData>(row);
            // Dispose must come before Release, since an item back in the pool can be handed out
            // again.
            item->Dispose();
            Pool<RankAwardRowData>::Release(item);
        },
        [](engine::RectTransform* parent) -> IRankCell* {
            GraduateRankNodeView* row = MakeFrom<GraduateRankNodeView>(PrefabName::UI_GRADUATE_RANK_NODE, parent);
            if (row) row->Init();
            return row;
        },
        rowSize);
    engine::RectTransform::Of(widget->transform())->SetAnchoredPosition({0, 0});
    widget_ = widget;
}

// The widget is looked up at each call, because the weak reference turns null once the widget is
// destroyed.
void GraduateRankList::Resize(engine::Vector2 size, float bottomInset) {
    if (CommonGroupRankWidget* widget = Widget()) widget->SetSize(size, bottomInset);
}

void GraduateRankList::Open() {
    if (CommonGroupRankWidget* widget = Widget()) widget->Open();
}

void GraduateRankList::Close() {
    if (CommonGroupRankWidget* widget = Widget()) widget->Close();
}

// Ends at once when there is no widget, so an open animation that awaits it does not hang.
engine::Coroutine GraduateRankList::PlayEnterAnimation() {
    if (CommonGroupRankWidget* widget = Widget()) co_await widget->PlayEnterAnimation();
}

// ---- GraduateRank ----

void GraduateRankWindowView::OnInit() {
    GraduateRankViewRefs::OnInit();
    list_.SetUp(GetRankRect());
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::GraduateRank);
    });
}

void GraduateRankWindowView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "GraduateActivityTittle"); }

void GraduateRankWindowView::OnOpen() {
    SDKInterface::GetInstance().HideBanner();
    // The layout sets the list's size, so it runs before the list opens.
    Layout();
    list_.Open();
}

void GraduateRankWindowView::OnUpdate() {
    // Limits the refresh to once a second: after one at 10.2 the next comes with the first update
    // from 11.2 on. lastCountdown_ starts at 0, so the first update passes once the app has run
    // for a second.
    if (Now() - lastCountdown_ < CountdownSeconds) return;
    Graduate().ShowRemainingTime(GetTimeLeftTmpu());
    lastCountdown_ = Now();
}

engine::Coroutine GraduateRankWindowView::PlayOpenAnim() { co_await list_.PlayEnterAnimation(); }

void GraduateRankWindowView::OnClose() {
    list_.Close();
    // OnOpen hides the banner without a check, so the game flow's state decides here whether one
    // should return.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void GraduateRankWindowView::Layout() {
    const engine::Vector2 view = SizeOf(this);
    const float top = SizeOf(GetTopRect()).y;
    PlaceRect(GetTopRect(), {0, 0}, {view.x, top});
    // The list takes what the top bar leaves: with a view 2000 high and a top of 300 it sits at y
    // -300 and is 1700 high.
    PlaceRect(GetRankRect(), {0, -top}, {view.x, view.y - top});
    list_.Resize({view.x, view.y - top}, GetBottomSafeOffset());
}

// ---- GraduateFinish ----

void GraduateFinishWindowView::OnInit() {
    GraduateFinishViewRefs::OnInit();
    list_.SetUp(GetRankRect());
    if (GraduateRankAward* award = MakeFrom<GraduateRankAward>(PrefabName::UI_GRADUATE_RANK_AWARD, GetAwardPosRect())) {
        award->BindRoot();
        award_ = award;
    }
    BindClick(GetClaimBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Finish();
    });
    // Does the same as claim; ShowResult shows one of the two, depending on whether the place has
    // an award.
    BindClick(GetContinueBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Finish();
    });
    BindClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseUnsettled();
    });
}

void GraduateFinishWindowView::OnDestroy() {
    // The task uses the bound nodes, so it stops before the base clears the bindings.
    StopResultTask();
    GraduateFinishViewRefs::OnDestroy();
}

void GraduateFinishWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "GraduateFinishTittle");
    LocalizationMgr::SetLocalizedText(GetRankDescTmpu(), "GraduateFinishRankDesc");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "GraduateFinishAwardDesc");
    LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "GraduateFinishClaimBtn");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    LocalizationMgr::SetLocalizedText(GetNoAwardDescTmpu(), "GraduateNoAwardDesc");
}

void GraduateFinishWindowView::OnOpen() {
    SDKInterface::GetInstance().HideBanner();
    Layout();
    list_.Open();
    // Until the group has answered there is no place to act on.
    place_ = -1;
    answer_ = Answer::Waiting;
    // No button shows until ResultTask knows which one applies: claim or continue after an answer,
    // close after a failure.
    ShowNode(GetClaimBtn(), false);
    ShowNode(GetContinueBtn(), false);
    ShowNode(GetCloseBtn(), false);
    SetText(GetRankTmpu(), "");
    // A task left from an earlier open would act on the fields just reset.
    StopResultTask();
    // The runner is stored before Run because the task itself clears resultRunner_; stored
    // afterwards, it could put back the runner of a task that has already ended.
    resultRunner_ = Pool<CoroutineRunner>::Get();
    resultRunner_->Run(ResultTask(), false);
}

engine::Coroutine GraduateFinishWindowView::PlayOpenAnim() { co_await list_.PlayEnterAnimation(); }

void GraduateFinishWindowView::OnClose() {
    StopResultTask();
    list_.Close();
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

engine::Coroutine GraduateFinishWindowView::ResultTask() {
    // The rows the adapter holds may be a cache from long ago: the cycle settles only on the rows
    // the backend gives now. Without them the window offers a close that settles nothing, and the
    // home tab asks again at a later visit.
    co_await QuillmarkHelper::GetInstance().QueryGroupMember(GraduateMgr::GroupCategory);
    // Unscaled time keeps the 15 s limit real even when game time is slowed or stopped. The answer
    // comes through OnGroupDataResponse; if it came during the await above, the loop ends without
    // waiting a frame.
    const double giveUpAt = engine::Time::UnscaledTime() + AnswerWaitSeconds;
    while (answer_ == Answer::Waiting && engine::Time::UnscaledTime() < giveUpAt) co_await engine::NextFrame();
    // The task ends by itself from here on, so a later StopResultTask finds nothing to stop.
    resultRunner_.reset();
    if (answer_ != Answer::Arrived) {
        // A timeout arrives here with answer_ still at Waiting. Setting Failed is what lets the
        // close button and the back key close the window.
        answer_ = Answer::Failed;
        Graduate().PutOffResult();
        ShowTeamNotice(nullptr, TextKey("NoInternetPop"));
        ShowNode(GetCloseBtn(), true);
        co_return;
    }
    // The list opened with the rows held at that time; refreshing it brings it in line with the
    // place shown next.
    if (CommonGroupRankWidget* widget = RankList()) widget->Refresh(true);
    ShowResult();
}

// Only the first answer while waiting counts. One that comes after the timeout changes nothing, so
// a window that has reported a failure does not switch to a result.
void GraduateFinishWindowView::OnGroupDataResponse(bool success) {
    if (answer_ == Answer::Waiting) answer_ = success ? Answer::Arrived : Answer::Failed;
}

// Returns true in every state, even when nothing closes: while waiting there is no way out yet,
// and after a result the player leaves through claim or continue.
bool GraduateFinishWindowView::OnBackKey() {
    if (answer_ == Answer::Failed) CloseUnsettled();
    return true;
}

void GraduateFinishWindowView::CloseUnsettled() {
    if (answer_ != Answer::Failed) return;
    UIMgr::GetInstance().Close(UIId::GraduateFinish);
}

void GraduateFinishWindowView::ShowResult() {
    // Storing the place is what arms Finish, which ignores taps while it is -1.
    place_ = Graduate().GetMyRank();
    SetText(GetRankTmpu(), "#" + std::to_string(place_));
    const PropConfig award = Graduate().GetRankAward(place_);
    const bool hasAward = award.Type != PropType::None;
    ShowNode(GetAwardPosRect(), hasAward);
    ShowNode(GetNoAwardDescTmpu(), !hasAward);
    ShowNode(GetClaimBtn(), hasAward);
    ShowNode(GetContinueBtn(), !hasAward);
    if (hasAward && award_) award_->SetAward(award, place_ == 1);
}

void GraduateFinishWindowView::Finish() {
    if (place_ < 0) return;
    // Settles with the place the window showed instead of reading the rank again, which might have
    // changed since.
    Graduate().EndCycle(place_);
    UIMgr::GetInstance().Close(UIId::GraduateFinish);
}

void GraduateFinishWindowView::StopResultTask() {
    // The runner is moved out first, so the member is already empty if stopping leads back here.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(resultRunner_)) runner->Stop();
    resultRunner_.reset();
}

void GraduateFinishWindowView::Layout() {
    const engine::Vector2 view = SizeOf(this);
    const float top = SizeOf(GetTopRect()).y;
    const float bottom = SizeOf(GetBottomRect()).y;
    // The three parts share the height without a gap: a view of 2000 with a top of 300 and a
    // bottom of 200 gives the list 1500, and the bottom starts at y -1800.
    const float list = view.y - top - bottom;
    PlaceRect(GetTopRect(), {0, 0}, {view.x, top});
    PlaceRect(GetRankRect(), {0, -top}, {view.x, list});
    list_.Resize({view.x, list}, GetBottomSafeOffset());
    PlaceRect(GetBottomRect(), {0, -(top + list)}, {view.x, bottom});
}

void RegisterGraduateViews() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<GraduateWindowView>("GraduateView");
    registry.Register<GraduateRankWindowView>("GraduateRankView");
    registry.Register<GraduateFinishWindowView>("GraduateFinishView");
    registry.Register<GraduateRankAward>("GraduateRankAward");
    // The row also registers a reader that takes its sprite names from the template's JSON; SetRow
    // picks the backgrounds and medals from them.
    registry.Register<GraduateRankNodeView>(
        "GraduateRankNode",
        [](GraduateRankNodeView& node, const nlohmann::json& p, engine::TemplateContext&) { node.Sprites.Read(p); });
    RegisterCommonGroupRankWidget();
}

}  // namespace game
