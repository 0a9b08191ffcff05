/*
 * Runs the live ranking window and the result window of a finished cup race, both around the same
 * list widget built by one shared function. The live window joins the group if needed, queries the
 * members at limited intervals and refreshes the list once its animations are over. The result
 * window first checks the time, then asks for the final group data and shows the place and awards,
 * which a claim settles. The live task belongs to its view and is stopped with it, while the
 * result task holds the view weakly and looks it up again after its waits.
 */
#include "game/events/windows/CupRankViews.h"

#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/events/windows/CupRaceViews.h"
#include "game/events/windows/RankRowData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/team/RankWindowLayout.h"
#include "game/team/TeamNotice.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

CupRaceMgr& Cup() { return CupRaceMgr::GetInstance(); }
QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }
double Now() { return engine::Time::TimeSinceStart(); }

void BindClick(engine::Component* c, std::function<void()> click) {
    if (!c) return;
    if (ZEventListener* listener = ZEventListener::Get(c->gameObject())) listener->OnClick = std::move(click);
}

// The size of the cup row's template root.
engine::Vector2 CupCellSize() {
    // Fallback used when there is no template library, no row template or no sizeDelta in it.
    engine::Vector2 size{680, 120};
    if (engine::TemplateLibrary* library = engine::TemplateLibrary::Current())
        if (auto node = library->Load(std::string(EnumName(PrefabName::UI_CUP_RANK_NODE))))
            if (auto v = engine::TemplateProperties::Vec2(node->Rect, "sizeDelta")) size = *v;
    return size;
}

void Notice(const char* key) { ShowTeamNotice(nullptr, key); }

}  // namespace

// Returns null if the widget cannot be made; the windows keep the result in a weak reference and
// check it. The list itself is generic: the callbacks given to Init tie it to cup rows and cells.
CommonGroupRankWidget* MakeCupRankList(engine::RectTransform* host, engine::Canvas* canvas, float bottomInset) {
    engine::GameObject* go = WidgetFactory::Instantiate(PrefabName::UI_COMMON_GROUP_RANK_WIDGET, host);
    CommonGroupRankWidget* list = go ? go->GetComponent<CommonGroupRankWidget>() : nullptr;
    if (!list) return nullptr;
    // Cells may be created long after this call, so the creator does not keep a bare canvas
    // pointer; once the canvas is gone, new cells get null.
    engine::WeakRef<engine::Canvas> weakCanvas(canvas);
    list->Init(
        CupRaceMgr::GroupCategory, [] { return Pool<RankRowData>::Get(); },
        [](const std::shared_ptr<IRankRowData>& row) { Pool<RankRowData>::Release(std::static_pointer_cast<RankRowData>(row)); },
        [list, weakCanvas](engine::RectTransform* parent) -> IRankCell* {
            engine::GameObject* cellGo = WidgetFactory::Instantiate(PrefabName::UI_CUP_RANK_NODE, parent);
            CupRankNode* cell = cellGo ? cellGo->GetComponent<CupRankNode>() : nullptr;
            if (cell) cell->Init(list, weakCanvas.Get());
            return cell;
        },
        CupCellSize());
    if (host) list->SetSize(host->Size(), bottomInset);
    engine::RectTransform::Of(list->transform())->SetAnchoredPosition({0, 0});
    return list;
}

// ---- CupRank ----

void CupRankWindowView::OnInit() {
    CupRankViewRefs::OnInit();
    root_ = engine::RectTransform::Of(transform());
    list_ = MakeCupRankList(GetRankRect(), GetCanvas(), GetBottomSafeOffset());
    // Measured before the first Relayout, which writes the top rect's size.
    topInitHeight_ = RectHeight(GetTopRect());
    if (engine::GameObject* go = WidgetFactory::Instantiate(PrefabName::UI_COMMON_CUP_RACE_MULTIPER_WIDGET,
                                                            GetCupMultiperPosRect())) {
        // Adds the component if the prefab does not carry it. The cells are built here once, and
        // OnOpen then only moves the current index.
        auto* row = go->GetOrAddComponent<CommonCupRaceMultiperWidget>();
        row->BuildCells(CupRaceMgr::MultiplierList());
        multipliers_ = row;
    }
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::CupRank);
    });
    BindClick(GetInfoBtn(), [this] { OnInfoClick(); });
}

void CupRankWindowView::OnDestroy() {
    // The live task works on the list and the bound nodes, so it stops before these are released.
    StopLiveTask();
    list_.Reset();
    multipliers_.Reset();
    CupRankViewRefs::OnDestroy();
}

void CupRankWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CupTittle");
    LocalizationMgr::SetLocalizedText(GetCupMultiperDescTmpu(), "CupMultiple");
    RefreshTimeText();
}

void CupRankWindowView::OnSetUISize() {
    const float top = GetTopSafeOffset();
    GameLog::LogFormat("TopInitHeight {0} top {1}", topInitHeight_, top);
    if (engine::RectTransform* rect = GetTopRect()) rect->SetAnchoredPosition({0, -top});
    Relayout();
}

void CupRankWindowView::Relayout() {
    engine::RectTransform* root = root_.Get();
    if (!root) return;
    const float w = root->Size().x;
    const float h = root->Size().y;
    const float top = GetTopSafeOffset();
    const float t = RectHeight(GetTopRect());
    // The list takes what the safe offset and the top bar leave. With a root of 1080 x 1920, an
    // offset of 60 and a bar of 200, it is 1080 x 1660 and starts at y -260.
    const engine::Vector2 listSize{w, h - t - top};
    PlaceRect(GetTopRect(), {0, -top}, {w, t});
    PlaceRect(GetRankRect(), {0, -(top + t)}, listSize);
    PlaceRect(GetSyncRect(), {0, -(top + t)}, listSize);
    // The widget has a size of its own and does not learn of the new host rect from PlaceRect
    // alone.
    if (CommonGroupRankWidget* list = list_.Get()) list->SetSize(listSize, GetBottomSafeOffset());
}

void CupRankWindowView::OnOpen() {
    SDKInterface::GetInstance().HideBanner();
    // The root may have changed size since the last open, so the rects are placed before the list
    // opens.
    Relayout();
    if (CommonGroupRankWidget* list = list_.Get()) list->Open();
    StartLiveTask();
    if (CommonCupRaceMultiperWidget* row = multipliers_.Get()) row->SetCurrentIndex(Cup().GetMultiplierIndex());
}

void CupRankWindowView::OnClose() {
    ShowBannerIfShown();
    if (CommonGroupRankWidget* list = list_.Get()) list->Close();
    StopLiveTask();
}

void CupRankWindowView::OnUpdate() {
    if (Now() - lastTimeRefresh_ >= 1) RefreshTimeText();
}

void CupRankWindowView::RefreshTimeText() {
    lastTimeRefresh_ = Now();
    if (Cup().IsFinished()) LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    else Cup().ShowRemainingTime(GetTimeLeftTmpu());
}

void CupRankWindowView::OnInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Close(UIId::CupRank);
    // Passes CupRank along as the opener, which lets the info window return here when it is
    // closed.
    UIMgr::GetInstance().Open(UIId::CupRace, {UIId::CupRank});
}

void CupRankWindowView::StartLiveTask() {
    // At most one live task runs per view; one left from an earlier open would refresh the list a
    // second time.
    StopLiveTask();
    // Kept before it starts: a task that ends in its first step forgets it itself.
    liveRunner_ = Pool<CoroutineRunner>::Get();
    liveRunner_->Run(LiveTask(), false);
}

void CupRankWindowView::StopLiveTask() {
    // Emptying the member before Stop keeps a nested call from stopping the same runner twice.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(liveRunner_)) runner->Stop();
    liveRunner_.reset();
}

// Joins if there is no group yet, plays the list's entrance, queries the members when due and then
// refreshes. A failed join shows a notice and closes the window instead.
engine::Coroutine CupRankWindowView::LiveTask() {
    if (!Cup().HasJoinedGroup()) {
        ShowNode(GetSyncRect(), true);
        co_await JoinCupRaceGroup();
        // The join returns nothing, so success is read from the manager a second time.
        if (!Cup().HasJoinedGroup()) {
            Cup().OnJoinGroupDone();
            Notice(TextKey("NoInternetPop"));
            ShowNode(GetSyncRect(), false);
            // Over before the window closes, so the close does not stop the task from inside.
            liveRunner_.reset();
            UIMgr::GetInstance().Close(UIId::CupRank);
            co_return;
        }
    }
    ShowNode(GetSyncRect(), false);
    if (CommonGroupRankWidget* list = list_.Get()) co_await list->PlayEnterAnimation();
    if (Cup().HasJoinedGroup() && Now() >= nextQueryTime_) {
        // Set before the query, so a slow or failed one also counts towards the interval. If the
        // window opens at 100, a reopen before 100 + QueryInterval skips the query and refreshes
        // from the data already held.
        nextQueryTime_ = Now() + QueryInterval;
        co_await Adapter().QueryGroupMember(CupRaceMgr::GroupCategory);
    }
    ShowNode(GetSyncRect(), false);
    while (list_.Get() && list_.Get()->IsAnimating()) co_await engine::NextFrame();
    // Done only after the loop above has seen the animations end, so rows are not refilled while
    // they move. The list is looked up again because it may have gone during the waits.
    if (CommonGroupRankWidget* list = list_.Get()) list->Refresh(true);
    liveRunner_.reset();
}

// ---- CupFinish ----

void CupFinishWindowView::OnInit() {
    CupFinishViewRefs::OnInit();
    root_ = engine::RectTransform::Of(transform());
    list_ = MakeCupRankList(GetRankRect(), GetCanvas(), GetBottomSafeOffset());
    gift_ = CupGiftIcon::Create(GetAwardPosRect());
    if (CupGiftIcon* gift = gift_.Get()) BindClick(gift, [this] { OnGiftClick(); });
    // Claim and continue share one handler: a place without awards has to be settled too, and only
    // the button shown differs.
    for (engine::Button* button : {GetClaimBtn(), GetContinueBtn()})
        BindClick(button, [this] {
            GameUtil::PlayClickFeedback();
            Claim();
        });
    BindClick(GetCloseBtn(), [this] {
        // When leaving is not allowed, the tap is ignored without feedback.
        if (!CanLeaveUnsettled()) return;
        GameUtil::PlayClickFeedback();
        CloseUnsettled();
    });
}

void CupFinishWindowView::OnDestroy() {
    list_.Reset();
    gift_.Reset();
    CupFinishViewRefs::OnDestroy();
}

void CupFinishWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CupTittle");
    LocalizationMgr::SetLocalizedText(GetRankDescTmpu(), "CupFinishRankDesc");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "CupFinishAwardDesc");
    LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "CupFinishClaimBtn");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
}

void CupFinishWindowView::OnSetUISize() { Relayout(); }

void CupFinishWindowView::Relayout() {
    engine::RectTransform* root = root_.Get();
    if (!root) return;
    const float w = root->Size().x;
    const float h = root->Size().y;
    const float a = RectHeight(GetTopRect());
    const float b = RectHeight(GetBottomRect());
    // The list gets the height left by the top, the bottom and the banner. With h 1920, banner
    // 100, top 300 and bottom 220, l is 1300; the bottom rect then starts at -1600 and ends at
    // -1820, leaving the last 100 to the banner.
    const float l = h - ReservedBannerHeight() - a - b;
    PlaceRect(GetTopRect(), {0, 0}, {w, a});
    PlaceRect(GetRankRect(), {0, -a}, {w, l});
    PlaceRect(GetSyncRect(), {0, -a}, {w, l});
    if (CommonGroupRankWidget* list = list_.Get()) list->SetSize({w, l}, GetBottomSafeOffset());
    PlaceRect(GetBottomRect(), {0, -(a + l)}, {w, b});
}

void CupFinishWindowView::OnOpen() {
    Relayout();
    if (CommonGroupRankWidget* list = list_.Get()) list->Open();
    // Shows the place known so far. LoadResultTask calls this again once the group data has
    // arrived, since the place may have changed.
    ShowOwnResult();
    // Not kept and not stopped on close, which is why the task is handed a weak reference instead
    // of using the view directly.
    Pool<CoroutineRunner>::Get()->Run(LoadResultTask(this), false);
}

void CupFinishWindowView::OnClose() {
    if (CommonGroupRankWidget* list = list_.Get()) list->Close();
}

// Only records the outcome; LoadResultTask polls state_ each frame and does the rest.
void CupFinishWindowView::OnGroupDataResponse(bool success) { state_ = success ? DataState::Arrived : DataState::Failed; }

void CupFinishWindowView::ShowOwnResult() {
    place_ = Cup().GetMyRank();
    const std::vector<PropConfig>* awards = Cup().GetRankAwards(place_);
    // An own copy, so the gift's bubble shows the same awards that this call laid out.
    awards_ = awards ? *awards : std::vector<PropConfig>{};
    if (engine::RichText* label = GetRankTmpu()) label->SetText("#" + std::to_string(place_));
    // Picks one of two layouts: with awards, the gift and the claim button; without, the
    // explaining text and the continue button.
    const bool any = !awards_.empty();
    ShowNode(GetAwardPosRect(), any);
    ShowNode(GetClaimBtn(), any);
    ShowNode(GetNoAwardDescTmpu(), !any);
    ShowNode(GetContinueBtn(), !any);
    if (CupGiftIcon* gift = gift_.Get(); gift && any) gift->SetRank(place_);
}

void CupFinishWindowView::OnGiftClick() {
    if (awards_.empty()) return;
    ShowCupAwardBubble(GetAwardPosRect(), true, awards_, {0, 80});
}

void CupFinishWindowView::Claim() {
    // Uses the place stored by ShowOwnResult, so what is granted matches the number on screen even
    // if the manager's rank has moved since.
    Cup().SettleAndGrantAwards(place_);
    UIMgr::GetInstance().Close(UIId::CupFinish);
}

bool CupFinishWindowView::OnBackKey() {
    if (CanLeaveUnsettled()) CloseUnsettled();
    // The key counts as handled even when the window stays open, so it does not pass on to
    // anything else.
    return true;
}

// Closes without SettleAndGrantAwards, unlike Claim.
void CupFinishWindowView::CloseUnsettled() { UIMgr::GetInstance().Close(UIId::CupFinish); }

engine::Coroutine CupFinishWindowView::LoadResultTask(engine::WeakRef<CupFinishWindowView> self) {
    CupFinishWindowView* view = self.Get();
    if (!view) co_return;
    // Clears loading_ on every way out, early returns and a destroyed coroutine included. It finds
    // the view through its own weak reference because the view may be gone by then. On success the
    // flag stays set until the entrance animation below has ended.
    struct Loading {
        engine::WeakRef<CupFinishWindowView> view;
        ~Loading() {
            if (CupFinishWindowView* v = view.Get()) v->loading_ = false;
        }
    } loading{self};
    view->loading_ = true;
    // Set before the query is sent: an answer that comes in before the polling loop starts is then
    // kept and not overwritten.
    view->state_ = DataState::Waiting;
    if (CommonGroupRankWidget* list = view->list_.Get()) list->Refresh(false);
    ShowNode(view->GetBottomRect(), false);
    ShowNode(view->GetCloseBtn(), false);
    ShowNode(view->GetSyncRect(), true);
    // Shared with the callback, which may be called after this coroutine has gone. It starts as
    // false, so a check that ends without calling back counts as failed.
    auto inTime = std::make_shared<bool>(false);
    // A named callback: a lambda made inside the awaited expression does not live through the
    // wait with every compiler.
    std::function<void(bool)> stored = [inTime](bool ok) { *inTime = ok; };
    co_await Adapter().ValidateTime(false, std::move(stored));
    // The view may have been destroyed during the wait, so the pointer is fetched anew before it
    // is used.
    if (!(view = self.Get())) co_return;
    if (!*inTime) {
        view->state_ = DataState::Failed;
    } else {
        co_await Adapter().QueryGroupMember(CupRaceMgr::GroupCategory);
        while ((view = self.Get()) && view->state_ == DataState::Waiting) co_await engine::NextFrame();
        if (!view) co_return;
    }
    if (view->state_ == DataState::Failed) {
        Notice(TextKey("NoInternetPop"));
        // The way out of a failed load: the race stays unsettled and is offered again at home.
        ShowNode(view->GetCloseBtn(), true);
        co_return;
    }
    // Reached only with the data in: the list and the own result are refreshed from it before the
    // entrance animation plays.
    if (CommonGroupRankWidget* list = view->list_.Get()) list->Refresh(true);
    ShowNode(view->GetBottomRect(), true);
    ShowNode(view->GetSyncRect(), false);
    view->ShowOwnResult();
    if (CommonGroupRankWidget* list = view->list_.Get()) co_await list->PlayEnterAnimation();
}

void RegisterCupRankViews() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<CupRankWindowView>("CupRankView");
    registry.Register<CupFinishWindowView>("CupFinishView");
    // The list widget, the row cells and the multiplier cells are registered along with the
    // windows, whose OnInit instantiates them.
    RegisterCommonGroupRankWidget();
    RegisterCupRankNodes();
    RegisterCupRaceMultiperNode();
}

}  // namespace game
