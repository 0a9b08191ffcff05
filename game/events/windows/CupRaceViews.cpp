/*
 * Drives the window of the running cup race and the window that greets a player who has just
 * entered it. Both join the race's group through the same coroutine, which gives no result of its
 * own, so callers ask CupRaceMgr afterwards whether the join took. A view keeps the runner of a
 * task that touches its nodes and stops it on close and destroy; tasks that must outlast the
 * close, such as moving on to the next window, run on pooled runners that are not kept. The race
 * window steps from close to the next window, while the start window plays an intro, joins, and
 * then waits for a tap that leads to CupRank.
 */
#include "game/events/windows/CupRaceViews.h"

#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PropCountStr.h"
#include "game/events/windows/CupRankViews.h"
#include "game/meta/CupRaceMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

CupRaceMgr& Cup() { return CupRaceMgr::GetInstance(); }
double Now() { return engine::Time::TimeSinceStart(); }

// Both overloads skip null, so a node the template lacks is left out and the rest of the layout
// still applies.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void BindClick(engine::Component* c, std::function<void()> click) {
    if (c) levelwindow::BindClick(c->gameObject(), std::move(click));
}

void Scale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

}  // namespace

// Ends the same way whether or not the player got into a group. Callers read the outcome from
// HasJoinedGroup() after the await.
engine::Coroutine JoinCupRaceGroup() {
    CupRaceMgr& cup = Cup();
    co_await QuillmarkHelper::GetInstance().JoinGroup(CupRaceMgr::GroupCategory, cup.GetStartTime(), cup.GetEndTime(),
                                                      true, 0, false, PlayerData::GetCupSaveFields());
}

// ---- CupRace ----

void CupRaceWindowView::OnInit() {
    // The base binds the template's nodes, so it has to run before the getters below are used.
    CupRaceViewRefs::OnInit();
    levelwindow::BindClick(GetBgCloseGo(), [this] { CloseAndReturn(); });
    BindClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseAndReturn();
    });
    BindClick(GetPlayBtn(), [this] { OnPlayClick(); });
    BindClick(GetStartBtn(), [this] { OnStartClick(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void CupRaceWindowView::OnDestroy() {
    // Stopping also hides the async node, which needs the bindings that the base call clears next.
    StopJoinTask();
    CupRaceViewRefs::OnDestroy();
}

void CupRaceWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CupTittle");
    LocalizationMgr::SetLocalizedText(GetInfoTmpu(), "CupInfo");
    LocalizationMgr::SetLocalizedText(GetStartInfoTmpu(), "CupStartInfo");
    LocalizationMgr::SetLocalizedText(GetPlayTmpu(), "CupPlayBtn");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "CupStartBtn");
    // Before the first open no time has been shown, so a text refresh leaves the label alone;
    // OnOpen fills it.
    if (timeShown_) RefreshTimeText();
}

void CupRaceWindowView::OnOpen() {
    RefreshLayout();
    RefreshTimeText();
}

void CupRaceWindowView::OnClose() { StopJoinTask(); }

void CupRaceWindowView::OnUpdate() {
    // Checked each frame but redrawn about once a second: after a refresh at 10.0 the next comes
    // in the first frame past 11.0.
    if (Now() - lastTimeRefresh_ > 1) RefreshTimeText();
}

engine::Coroutine CupRaceWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine CupRaceWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void CupRaceWindowView::RefreshLayout() {
    // Outside an active race the nodes keep the visibility they already have; nothing here
    // switches back to the start layout.
    if (!Cup().IsActive()) return;
    Show(GetStartBtn(), false);
    Show(GetStartInfoTmpu(), false);
    Show(GetPlayBtn(), true);
    Show(GetInfoTmpu(), true);
}

void CupRaceWindowView::RefreshTimeText() {
    lastTimeRefresh_ = Now();
    timeShown_ = true;
    if (Cup().IsFinished()) LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    else Cup().ShowRemainingTime(GetTimeLeftTmpu());
}

void CupRaceWindowView::OnPlayClick() {
    // The runner is not kept in the view: OnClose stops joinRunner_ only, so this task survives
    // the close that it causes itself.
    Pool<CoroutineRunner>::Get()->Run(GameFlowUtil::CloseThenOpenLevelStart(UIId::CupRace), false);
}

void CupRaceWindowView::CloseAndReturn() { Pool<CoroutineRunner>::Get()->Run(CloseThenOpen(Opener), false); }

// Static and given its target by value, so it needs nothing from the view while that closes. The
// next window opens only after the wait, so the two do not overlap; with None the coroutine ends
// right after the close.
engine::Coroutine CupRaceWindowView::CloseThenOpen(UIId next) {
    UIMgr::GetInstance().Close(UIId::CupRace);
    if (next == UIId::None) co_return;
    co_await GameFlowUtil::WaitWindowClosed(UIId::CupRace);
    UIMgr::GetInstance().Open(next, {});
}

void CupRaceWindowView::OnStartClick() {
    GameUtil::PlayClickFeedback();
    // Hidden at once, so a second tap cannot start another join while this one runs.
    Show(GetStartBtn(), false);
    StopJoinTask();
    // Kept before it starts: a task that ends in its first step forgets it itself.
    joinRunner_ = Pool<CoroutineRunner>::Get();
    joinRunner_->Run(JoinTask(), false);
}

engine::Coroutine CupRaceWindowView::JoinTask() {
    Show(GetAsyncGo(), true);
    co_await JoinCupRaceGroup();
    Cup().OnJoinGroupDone();
    Show(GetAsyncGo(), false);
    // Forgotten before the close below: OnClose calls StopJoinTask, which would otherwise stop
    // this very task before it opens CupRaceStart.
    joinRunner_.reset();
    RefreshLayout();
    // Without a group the window stays open with its layout refreshed.
    if (Cup().HasJoinedGroup()) co_await CloseThenOpen(UIId::CupRaceStart);
}

void CupRaceWindowView::StopJoinTask() {
    // The runner moves into a local first, so the member is already empty while Stop runs and the
    // runner stays alive until the call returns.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(joinRunner_)) runner->Stop();
    joinRunner_.reset();
    Show(GetAsyncGo(), false);
}

// ---- CupRaceStart ----

void CupRaceStartWindowView::OnInit() {
    CupRaceStartViewRefs::OnInit();
    levelwindow::BindClick(GetContinueGo(), [] { Pool<CoroutineRunner>::Get()->Run(ContinueTask(), true); });
}

void CupRaceStartWindowView::OnDestroy() {
    StopIntro();
    CupRaceStartViewRefs::OnDestroy();
}

void CupRaceStartWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CupTittle");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "CupRaceStartedDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

void CupRaceStartWindowView::OnOpen() {
    const PropConfig award = CupRaceMgr::JoinAward();
    if (engine::RichText* label = GetLifeCountTmpu()) label->SetText(GetCountStr(award));
    // Granted on open, before the join has begun, so the award does not depend on whether the join
    // succeeds. Each further open of this window would grant it again.
    PlayerData::AddProp(award.Type, award.Count, RewardReason::CupRaceStart);
    LocalStore::SetBool(PrefKey::HasTryJoinCupRace, true);
    // Drops the intro of an earlier open, so two tasks never animate the same nodes.
    StopIntro();
    introRunner_ = Pool<CoroutineRunner>::Get();
    introRunner_->Run(IntroTask(), false);
}

void CupRaceStartWindowView::OnClose() { StopIntro(); }

void CupRaceStartWindowView::StopIntro() {
    if (std::shared_ptr<CoroutineRunner> runner = std::move(introRunner_)) runner->Stop();
    introRunner_.reset();
}

// Runs in three parts: the entrance animation, the group join behind the sync sign, then the
// continue text. The nodes are set to their hidden state before the first wait, so they do not
// flash at full size.
engine::Coroutine CupRaceStartWindowView::IntroTask() {
    namespace T = engine::Tweens;
    using engine::Ease;
    // Taps wait for the continue text; stopping the task (a state change) gives the input back.
    auto hold = std::make_unique<UIInputHold>();
    engine::RawImage* light = GetLightRect();
    if (light) {
        engine::Color faded = light->GetColor();
        faded.a = 0;
        light->SetColor(faded);
    }
    engine::RectTransform* title = GetTittleRect();
    engine::RectTransform* heart = GetHeartRect();
    Scale(title, 0);
    Scale(heart, 0);
    Show(GetContinueTmpu(), false);
    Show(GetSyncRect(), false);

    engine::SequencePtr intro = T::CreateSequence();
    // Gives the sequence a length even if none of the animated nodes exist. With all of them, the
    // title grows to 1.2 from 0.05 to 0.35 and settles at 1 from 0.4 to 0.55, the heart pops in
    // from 0.35 to 0.85, and the light ends the sequence at 0.95.
    intro->AppendInterval(0.05f);
    if (title) {
        intro->Insert(0.05f, T::Scale(title, {1.2f, 1.2f, 1.2f}, 0.3f)->SetEase(Ease::OutCubic));
        intro->Insert(0.4f, T::Scale(title, {1, 1, 1}, 0.15f)->SetEase(Ease::OutSine));
    }
    if (heart) intro->Insert(0.35f, T::Scale(heart, {1, 1, 1}, 0.5f)->SetEase(Ease::OutBack));
    if (light) intro->Insert(0.45f, T::Fade(light, 1.0f, 0.5f)->SetEase(Ease::OutSine));
    std::function<bool()> introEnded = [intro] { return !intro->IsActive(); };
    co_await engine::WaitUntil(std::move(introEnded));

    Show(GetSyncRect(), true);
    // Start of the minimum time for the sync sign. A join that takes 0.2 s is followed by about
    // 0.3 s of waiting to reach MinJoinSeconds; one that takes 2 s adds no wait.
    const double joinStart = Now();
    co_await JoinCupRaceGroup();
    Cup().OnJoinGroupDone();
    while (Now() - joinStart < MinJoinSeconds) co_await engine::NextFrame();

    Show(GetSyncRect(), false);
    if (engine::RichText* label = GetContinueTmpu()) {
        Show(label, true);
        Scale(label->transform(), 0);
        T::Scale(label->transform(), {1, 1, 1}, 0.5f)->SetEase(Ease::OutBack);
    }
    co_await engine::NextFrame();
    // Input comes back one frame after the continue text is switched on, while its scale tween may
    // still be running.
    hold.reset();
    introRunner_.reset();
}

engine::Coroutine CupRaceStartWindowView::ContinueTask() {
    UIMgr::GetInstance().Close(UIId::CupRaceStart);
    // A failed join ends the flow here: the window is closed, and neither the pause events nor
    // CupRank follow.
    if (!Cup().HasJoinedGroup()) co_return;
    {
        // The block bounds the hold: input is blocked during the pause and free again before the
        // main loop resumes and CupRank opens.
        UIInputHold hold;
        ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {true});
        co_await GameUtil::GetWaitForSeconds(PauseMs);
    }
    // Counterpart of the pause event above. An exit added between the two would leave listeners
    // paused.
    ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {false});
    UIMgr::GetInstance().Open(UIId::CupRank, {});
}

void RegisterCupRaceViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<CupRaceWindowView>("CupRaceView");
    registry.Register<CupRaceStartWindowView>("CupRaceStartView");
    // One call here also registers the ranking windows and, through them, their cells.
    RegisterCupRankViews();
}

}  // namespace game
