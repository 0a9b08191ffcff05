/*
 * Lays out a five-place strip of consecutive win-streak stages with the player's portrait standing
 * in one of them. Init must run first: it collects the slots and builds one portrait and four
 * steps. Refresh then picks the stage window and reparents those same widgets into the slots, so a
 * later call moves them instead of creating new ones. The slot a widget sits under is what
 * StepInPlace reads back, while shown_ records the layout as plain numbers.
 */
#include "game/events/competitive/WinStreakLose.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {

// With both anchors at the slot's centre and no offset, the widget sits centred whatever slot it
// came from.
void MoveInto(engine::RectTransform* rect, engine::RectTransform* slot) {
    if (!rect || !slot) return;
    rect->SetParent(slot->transform(), false);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace

void WinStreakStep::SetStage(int stage, bool reached) {
    stage_ = stage;
    SpriteName icon = SpriteName::None;
    // A box needs both an award at this stage and no claim on it yet; once claimed, the stage goes
    // back to a numbered step. The award lookup also supplies the icon used below.
    box_ = WinStreakManager::GetStageAwards(stage, icon) != nullptr && !PlayerData::IsWinStreakStageClaimed(stage);
    ShowNode(GetNodeImg(), !box_);
    ShowNode(GetBoxGo(), box_);
    if (box_) {
        if (engine::Image* box = GetBoxImg()) {
            box->SetSprite(std::string(EnumName(icon)));
            box->SetNativeSize();
        }
        // The number and step sprite may keep old values here, since the label lies under the node
        // image hidden above.
        return;
    }
    LocalizationMgr::SetText(GetStageCountTmpu(),
                             CommonExtensions::WrapFontMaterial(std::to_string(stage), reached
                                                                                           ? "font_en SDF - blue - outline"
                                                                                           : "font_en SDF - light - brown - outline"));
    if (engine::Image* node = GetNodeImg()) node->SetSprite(reached ? CompleteSp : NormalSp);
}

void WinStreakLose::Init() {
    BindOwnRoot();
    slots_.clear();
    for (engine::RectTransform* slot : {GetPos0Rect(), GetPos1Rect(), GetPos2Rect(), GetPos3Rect(), GetPos4Rect()})
        slots_.emplace_back(slot);
    if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, transform())) {
        portrait->SetRaycastAndMask(false, false);
        portrait->GetRoot()->SetLocalScale({PortraitScale, PortraitScale, PortraitScale});
        portrait_ = portrait;
    }
    steps_.clear();
    // One step fewer than places, because the portrait takes the remaining one.
    for (int i = 0; i < Places - 1; ++i) {
        if (auto* step = WidgetFactory::Make<WinStreakStep>(PrefabName::UI_WIN_STREAK_LOSE_NODE_WIDGET, transform())) {
            step->Bind();
            steps_.emplace_back(step);
        }
    }
}

// Null for the portrait's place as well, since no step is parented there.
WinStreakStep* WinStreakLose::StepInPlace(int place) const {
    engine::RectTransform* slot = Slot(place);
    if (!slot) return nullptr;
    for (const auto& step : steps_)
        if (WinStreakStep* s = step.Get(); s && s->transform()->Parent() == slot->transform()) return s;
    return nullptr;
}

engine::RectTransform* WinStreakLose::Slot(int place) const {
    return place >= 0 && place < static_cast<int>(slots_.size()) ? slots_[static_cast<std::size_t>(place)].Get() : nullptr;
}

void WinStreakLose::Refresh() {
    const int s = WinStreakManager::GetStage();
    if (s < 1) {
        // Stage 0 lies outside the strip and would need a fifth step.
        engine::Log::Warning("WinStreakLose.Refresh: stage " + std::to_string(s) + " below 1, nothing shown");
        return;
    }
    // Two stages are kept above the player's where possible, clamped to 1 and MaxStage. Stage 10
    // gives 8 to 12 with the portrait in place 2; stage 1 gives 1 to 5, place 0; stage 50 gives 46
    // to 50, place 4.
    const int first = std::max(1, std::min(s + 2, WinStreakManager::MaxStage) - 4);
    // A place left without a step keeps 0, distinct from the player's -1.
    shown_.assign(Places, 0);
    std::size_t next = 0;
    for (int j = 0; j < Places; ++j) {
        engine::RectTransform* slot = Slot(j);
        if (j == s - first) {
            if (PortraitNode* portrait = portrait_.Get()) {
                MoveInto(portrait->GetRoot(), slot);
                portrait->SetPortrait(LocalStore::GetInt(PrefKey::PortraitId));
                portrait->SetGoldBorder(WidgetServices::GetInstance().IsGoldPortraitActive());
            }
            shown_[static_cast<std::size_t>(j)] = -1;
            continue;
        }
        // next counts steps handed out, not places, so the portrait's place uses none up.
        WinStreakStep* step = next < steps_.size() ? steps_[next++].Get() : nullptr;
        if (!step) continue;
        MoveInto(step->GetRoot(), slot);
        step->SetStage(first + j, first + j <= s);
        shown_[static_cast<std::size_t>(j)] = first + j;
    }
}

}  // namespace game
