/*
 * Drives the windows through which a player joins a group race. The shared template handles the
 * clicks, the time text and the start task, while each window supplies its race manager's calls
 * and its window ids through virtual hooks. A start tap runs StartTask in a pooled runner: it
 * waits for Join, asks HasJoined whether that worked, then closes this window and opens the next.
 * Holding the runner in startRunner_ ties the task to the window, since OnDestroy stops whatever
 * is still held there.
 */
#include "game/events/windows/RaceEntryViews.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

double Now() { return engine::Time::TimeSinceStart(); }

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

SkyRaceMgr& Sky() { return SkyRaceMgr::GetInstance(); }
SpaceMissionMgr& Space() { return SpaceMissionMgr::GetInstance(); }

}  // namespace

// ---- What the three windows share ----

template <class TRefs>
void RaceEntryWindow<TRefs>::OnInit() {
    // Has to run first: it fills the bindings that the getters below read.
    TRefs::OnInit();
    // A background tap goes straight to Close, without the click feedback of the close button.
    levelwindow::BindClick(this->GetBgCloseGo(), [this] { Close(); });
    levelwindow::BindClick(this->GetCloseBtn(), [this] { OnCloseClick(); });
    levelwindow::BindClick(this->GetStartBtn(), [this] { OnStartClick(); });
}

template <class TRefs>
void RaceEntryWindow<TRefs>::OnDestroy() {
    // Comes before the bindings are cleared, because stopping also resets the busy mark and the
    // button through them.
    StopStartTask();
    TRefs::OnDestroy();
}

template <class TRefs>
void RaceEntryWindow<TRefs>::OnUpdate() {
    if (Now() - lastTimeTextRefresh_ < 1) return;
    lastTimeTextRefresh_ = Now();
    RefreshTimeText();
}

template <class TRefs>
engine::Coroutine RaceEntryWindow<TRefs>::PlayOpenAnim() {
    co_await GameUtil::PlayWindowOpenAnim(this->GetMainRect());
}

template <class TRefs>
engine::Coroutine RaceEntryWindow<TRefs>::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(this->GetMainRect());
}

template <class TRefs>
void RaceEntryWindow<TRefs>::RefreshTimeText() {
    engine::RichText* label = this->GetTimeLeftTmpu();
    if (IsOver()) LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc");
    else ShowTimeLeft(label);
}

template <class TRefs>
void RaceEntryWindow<TRefs>::SetWaiting(bool on) {
    // Hiding the button also keeps a second tap from starting another join while one is waited
    // for.
    Show(this->GetAsyncGo(), on);
    Show(this->GetStartBtn(), !on);
}

template <class TRefs>
void RaceEntryWindow<TRefs>::Close() {
    UIMgr::GetInstance().Close(WindowId());
}

template <class TRefs>
void RaceEntryWindow<TRefs>::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    Close();
}

template <class TRefs>
void RaceEntryWindow<TRefs>::OnStartClick() {
    GameUtil::PlayClickFeedback();
    // Drops a join still under way, so the newest tap owns startRunner_.
    StopStartTask();
    // Kept before it starts, so that a task ending in its first step forgets it itself.
    startRunner_ = Pool<CoroutineRunner>::Get();
    startRunner_->Run(StartTask(), false);
}

template <class TRefs>
void RaceEntryWindow<TRefs>::StopStartTask() {
    // The member is emptied before Stop, so IsStartRunning is already false for code that runs
    // during the stop.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(startRunner_)) runner->Stop();
    startRunner_.reset();
    SetWaiting(false);
}

template <class TRefs>
engine::Coroutine RaceEntryWindow<TRefs>::StartTask() {
    SetWaiting(true);
    // Join returns no result, so success is read from HasJoined afterwards; on failure the button
    // is back and can be tapped again.
    co_await Join();
    SetWaiting(false);
    // Let go before the window closes: OnDestroy would otherwise stop this task before it could
    // open the next window.
    startRunner_.reset();
    // A join that ends after the player closed the window leads nowhere.
    if (!HasJoined() || !UIMgr::GetInstance().IsUIOpen(WindowId())) co_return;
    co_await CloseAndOpen(WindowId(), NextWindow());
}

// Static and given both ids by value, so it needs nothing from the window, which may be gone once
// the wait ends.
template <class TRefs>
engine::Coroutine RaceEntryWindow<TRefs>::CloseAndOpen(UIId self, UIId next) {
    UIMgr::GetInstance().Close(self);
    if (next == UIId::None) co_return;
    co_await GameFlowUtil::WaitWindowClosed(self);
    UIMgr::GetInstance().Open(next, {});
}

// The template's bodies are in this file, so each binding class needs its instantiation here for
// code elsewhere to link.
template class RaceEntryWindow<RacingViewRefs>;
template class RaceEntryWindow<SkyRaceViewRefs>;
template class RaceEntryWindow<SpaceMissionViewRefs>;

// ---- SkyRace ----

void SkyRaceWindowView::OnInit() {
    RaceEntryWindow::OnInit();
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SkyRaceWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SkyRaceTittle");
    LocalizationMgr::SetLocalizedText(GetInfoTmpu(), "SkyRaceDesc");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "SkyRaceStartBtn");
}

bool SkyRaceWindowView::IsOver() { return !Sky().IsActive() || Sky().IsFinished(); }
void SkyRaceWindowView::ShowTimeLeft(engine::RichText* label) { Sky().ShowRemainingTime(label); }
engine::Coroutine SkyRaceWindowView::Join() { co_await Sky().JoinRace(false); }
bool SkyRaceWindowView::HasJoined() { return Sky().HasJoinedGroup(); }

// ---- SpaceMission ----

void SpaceMissionWindowView::OnInit() {
    RaceEntryWindow::OnInit();
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SpaceMissionWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SpaceMissionTittle");
    const std::string stage =
        LocalizationMgr::GetText(GetStageNameKey(LocalStore::GetInt(PrefKey::SpaceMissionStage)));
    LocalizationMgr::SetLocalizedFormat(GetInfoTmpu(), "SpaceMissionDesc", false, stage);
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "SpaceMissionStartBtn");
}

// Stored stages count from 0 and the keys from 1; values outside 0 to 2 fall to the nearest end,
// so the description always gets a key.
std::string_view SpaceMissionWindowView::GetStageNameKey(int stage) {
    if (stage <= 0) return TextKey("SpaceMission1");
    if (stage == 1) return TextKey("SpaceMission2");
    return TextKey("SpaceMission3");
}

bool SpaceMissionWindowView::IsOver() { return !Space().IsActive() || Space().IsFinished(); }
void SpaceMissionWindowView::ShowTimeLeft(engine::RichText* label) { Space().ShowRemainingTime(label); }
engine::Coroutine SpaceMissionWindowView::Join() { co_await Space().JoinMission(false); }
bool SpaceMissionWindowView::HasJoined() { return Space().HasJoinedGroup(); }

void RegisterRaceEntryViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<RacingWindowView>("RacingView");
    registry.Register<SkyRaceWindowView>("SkyRaceView");
    registry.Register<SpaceMissionWindowView>("SpaceMissionView");
}

}  // namespace game
