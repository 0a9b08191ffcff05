// The goals half of MatchMgr: goal and board counts, the level and freeze timers, the two losses
// (time up, full tray) and what the revive windows ask of the manager.
#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchInputBlock.h"
#include "game/match/MatchMgr.h"

namespace game {

namespace {

constexpr float SoundGuard = 0.01f;

int SumOf(const std::vector<LevelEntityInfo>& rows) {
    int total = 0;
    for (const LevelEntityInfo& row : rows) total += row.Num;
    return total;
}

}  // namespace

// ---- Counts ----

void MatchMgr::CheckGoalsMet() {
    // After the state is End, later goal updates can't finish the level a second time.
    if (state_ == MatchState::End) return;
    // An empty goal list gives false here, so a level with no goals counts as met.
    const bool left = std::any_of(goals_.begin(), goals_.end(), [](const LevelEntityInfo& g) { return g.Num > 0; });
    if (!left) FinishLevel(true, false, false);
}

// Reads the level data, not goals_, which UpdateGoalCount lowers with each tap. The total
// therefore stays the same during play, and is 0 while there is no level data.
int MatchMgr::GetTotalTargetCount() const { return levelData_ ? SumOf(levelData_->Targets) : 0; }

int MatchMgr::GetTotalItemCount() const { return levelData_ ? SumOf(levelData_->Items) : 0; }

// An empty id counts the whole board.
int MatchMgr::CountBoardEntities(std::string_view id) const {
    int count = 0;
    for (const MatchEntity* entity : BoardEntities())
        if (id.empty() || entity->EntityName == id) ++count;
    return count;
}

// ---- Timers ----

void MatchMgr::TickLevelTimer() {
    const float before = timeLeft_;
    timeLeft_ = std::max(0.0f, timeLeft_ - engine::Time::DeltaTime());
    // Adds only what was really taken off the clock: with 0.01 s left and a 0.016 s frame,
    // TimeUsed grows by 0.01.
    TimeUsed += before - timeLeft_;
    if (timeLeft_ > 0) return;
    EnterLoseState();
    MatchHost::GetInstance().OpenWindow(MatchWindow::TimeUp);
}

void MatchMgr::TickFreezeTimer() {
    freezeLeft_ = std::max(0.0f, freezeLeft_ - engine::Time::DeltaTime());
    if (freezeLeft_ <= 0) ShowFreezeDisplay(false);
}

// ---- Losses ----

void MatchMgr::EnterLoseState() {
    StopFreeze();
    state_ = MatchState::Lose;
    EntityPicker::GetInstance().Paused = true;
}

void MatchMgr::CheckSlotsFull() {
    // The time-up loss of the same frame comes first.
    if (state_ != MatchState::Play) return;
    // A full tray is no loss while a triple or a special item in it is still waiting to leave.
    if (CountUsedSlots() < MatchBoard::SlotCount || HasPendingMatch()) return;
    // The state changes before the routine starts to wait. The Play check above then stops the
    // next frame from starting a second routine.
    EnterLoseState();
    RunEndTask(TrayFullRoutine());
}

engine::Coroutine MatchMgr::TrayFullRoutine() {
    {
        // The block lives for this scope only, so it is gone before the SlotFull window opens.
        InputBlock block;
        co_await WaitSlotMovesDone();
    }
    MatchHost& host = MatchHost::GetInstance();
    host.PlaySound(AudioName::SOUND_NO_MOVE, SoundGuard);
    host.OpenWindow(MatchWindow::SlotFull);
}

// ---- Revives ----

int MatchMgr::GetPaidReviveIndex() const { return RevivesUsed - freeRevives_; }

// With one free revive, RevivesUsed 0 gives index -1 and price 0, and RevivesUsed 1 gives the
// first price. Past the end of the list the last price repeats.
int MatchMgr::GetRevivePrice() const {
    const int index = GetPaidReviveIndex();
    if (index < 0) return 0;
    const int last = static_cast<int>(RevivePrices.size()) - 1;
    return RevivePrices[static_cast<size_t>(std::min(index, last))];
}

void MatchMgr::CountLoseOffer() { ++LoseOffers; }

void MatchMgr::CountRevive(bool byVideo) {
    ++(byVideo ? VideoRevives : CoinRevives);
    // Video and coin revives both count here, so a video revive also moves the price index on.
    ++RevivesUsed;
    PlayerData::AddWinStreakRevive(levelMode_, 1);
}

void MatchMgr::ReviveAfterTimeUp(float seconds) {
    // Time comes first: resuming with the clock at 0 would lose again on the next timer tick.
    AddTime(seconds);
    ResumePlay();
}

void MatchMgr::ReviveAfterTrayFull(float bonusSeconds) {
    if (bonusSeconds > 0) AddTime(bonusSeconds);
    ResumePlay();
    ZEventSystem::Dispatch(ZEventType::OnExcuteSweepSlot, {});
}

}  // namespace game
