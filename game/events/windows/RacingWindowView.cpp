/*
 * Builds the racing entry window from prefabs: one stage card and one award marker for each of
 * three anchors, repainted on each opening from the stage number kept in LocalStore. That stored
 * stage, together with a stored flag, decides whether the start gift is due, which drives both the
 * sprite on the start button and the window that comes next. Questions about time left, joining
 * and the end of the event go straight to the racing manager.
 */
#include "game/events/windows/RaceEntryViews.h"

#include <string>

#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

RacingMgr& Racing() { return RacingMgr::GetInstance(); }

// The first race of a racing event still gives the start gift.
bool StartGiftDue() {
    return LocalStore::GetInt(PrefKey::RacingStage) == 0 && !LocalStore::GetBool(PrefKey::RacingStartAwardState);
}

}  // namespace

void RacingWindowView::OnInit() {
    Base::OnInit();
    int stage = 0;
    // The position in this list becomes the stage number, 0 to 2. It advances even when an anchor
    // is missing, so the later cards keep their own stage.
    for (engine::RectTransform* parent : {GetStagePos1Rect(), GetStagePos2Rect(), GetStagePos3Rect()})
        CreateStage(parent, stage++);
    stage = 0;
    for (engine::RectTransform* parent : {GetAward1PosRect(), GetAward2PosRect(), GetAward3PosRect()})
        CreateStageAward(parent, stage++);
}

void RacingWindowView::OnDestroy() {
    stages_.clear();
    stageAwards_.clear();
    Base::OnDestroy();
}

void RacingWindowView::CreateStage(engine::RectTransform* parent, int stage) {
    if (!parent) return;
    engine::GameObject* copy = WidgetFactory::Instantiate(PrefabName::UI_RACING_STAGE, parent);
    if (!copy) return;
    auto* card = copy->GetOrAddComponent<RacingStage>();
    card->Init(stage);
    // Only a card that was really made enters the list, so the size can be below three; Stage()
    // checks its index against that size.
    stages_.emplace_back(card);
}

void RacingWindowView::CreateStageAward(engine::RectTransform* parent, int stage) {
    if (!parent) return;
    engine::GameObject* copy = WidgetFactory::Instantiate(PrefabName::UI_RACING_STAGE_AWARD, parent);
    if (!copy) return;
    auto* marker = copy->GetOrAddComponent<RacingStageAward>();
    marker->Init(stage);
    stageAwards_.emplace_back(marker);
}

void RacingWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "RacingTittle");
    LocalizationMgr::SetLocalizedText(GetInfoTmpu(), "RacingDesc");
    for (const auto& card : stages_)
        if (RacingStage* c = card.Get()) c->RefreshTexts();
    RefreshStartText();
}

void RacingWindowView::OnOpen() {
    // Read once, so that cards and markers are painted from the same stage.
    const int stage = LocalStore::GetInt(PrefKey::RacingStage);
    for (const auto& card : stages_)
        if (RacingStage* c = card.Get()) c->RefreshState(stage);
    for (const auto& marker : stageAwards_)
        if (RacingStageAward* m = marker.Get()) m->RefreshState(stage);
    RefreshStartText();
}

void RacingWindowView::RefreshStartText() {
    std::string text = LocalizationMgr::GetText("RacingStartBtn");
    // The sprite tag is joined to the translated text, so the label is then set from the finished
    // string instead of from a key.
    if (StartGiftDue()) text += "<sprite=\"InfinityLife\" index=0>";
    LocalizationMgr::SetText(GetStartTmpu(), text);
}

RacingStage* RacingWindowView::Stage(int i) const {
    // With three cards, -1 and 3 both give null. A valid index can also give null once the
    // reference no longer resolves, so callers have to check.
    return i >= 0 && i < static_cast<int>(stages_.size()) ? stages_[static_cast<std::size_t>(i)].Get() : nullptr;
}

RacingStageAward* RacingWindowView::StageAward(int i) const {
    return i >= 0 && i < static_cast<int>(stageAwards_.size()) ? stageAwards_[static_cast<std::size_t>(i)].Get()
                                                               : nullptr;
}

// No active event counts as over too, not just a finished one.
bool RacingWindowView::IsOver() { return !Racing().IsActive() || Racing().IsFinished(); }
void RacingWindowView::ShowTimeLeft(engine::RichText* label) { Racing().ShowRemainingTime(label); }
engine::Coroutine RacingWindowView::Join() { co_await Racing().JoinRace(false); }
bool RacingWindowView::HasJoined() { return Racing().HasJoinedGroup(); }

// Asking changes state: with stage 0 and the flag unset, the first call sets the flag and returns
// RacingStart, and the next returns RacingRank.
UIId RacingWindowView::NextWindow() {
    if (!StartGiftDue()) return UIId::RacingRank;
    // Marked before the popup opens, so that the gift comes once per racing event.
    LocalStore::SetBool(PrefKey::RacingStartAwardState, true);
    return UIId::RacingStart;
}

}  // namespace game
