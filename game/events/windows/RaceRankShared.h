// The pieces the three race standings windows share beyond their update run (RaceRankViews.h).
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/define/ResourceNames.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/RaceRows.h"
#include "game/ui/widgets/WidgetFactory.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/ui/widgets/BubbleParams.h"

namespace game::racerank {

// The standings' open animation: from 1.01 down to 0.99 and back to 1, 0.3 s in all.
engine::Coroutine PlayOpenAnim(engine::Transform* main);
// The end of every close task: waits while the awards window is open, then opens the level start
// of the current level (opened with [Level]) or, opened without an argument, the entry window
// when `entryDue` holds; any other opener leads nowhere.
engine::Coroutine ReturnAfterClose(UIId awards, UIId returnWindow, std::function<bool()> entryDue, UIId entry);
// A close task on its own pooled runner, not held: it outlives the window.
void RunCloseTask(engine::Coroutine task);
// The award bubble below `anchor`.
void OpenAwardBubble(engine::RectTransform* anchor, const std::vector<PropConfig>& awards, engine::Vector2 offset);
// A uniform scale of at least 1 under which the background covers width x height.
void ScaleToCover(engine::RectTransform* bg, float width, float height);
// Anchors and pivots the rect at its parent's centre.
void CentreAnchor(engine::RectTransform* rect);
// `count` separators from the template under `parent`, once.
void MakeLines(std::vector<engine::WeakRef<engine::RectTransform>>& lines, PrefabName name, engine::RectTransform* parent,
               int count);

template <class T>
T* At(const std::vector<engine::WeakRef<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

// `count` lanes from the template (which carries the lane) under `parent`, each bound and Init-ed once.
template <class Lane>
void MakeLanes(std::vector<engine::WeakRef<Lane>>& lanes, PrefabName name, engine::RectTransform* parent, int count) {
    for (int i = 0; parent && i < count; ++i) {
        engine::GameObject* go = WidgetFactory::Instantiate(name, parent->transform());
        Lane* lane = go ? go->GetComponent<Lane>() : nullptr;
        if (!lane) return;
        lane->BindRoot();
        lane->Init();
        // Until the first rows fill it, a lane shows no badge and no victory panel.
        lane->ShowRankBadge(-1);
        lane->ShowVictory(-1, false);
        CentreAnchor(engine::RectTransform::Of(lane->transform()));
        lanes.emplace_back(lane);
    }
}

// The lanes shown share the strip's width; the separators between the first n lanes show.
template <class Lane>
void LayoutLanes(const std::vector<engine::WeakRef<Lane>>& lanes,
                 const std::vector<engine::WeakRef<engine::RectTransform>>& lines, engine::RectTransform* content,
                 engine::RectTransform* lineLayer, int n) {
    if (!content || n <= 0) return;
    const float cw = content->SizeDelta().x;
    const float ch = content->SizeDelta().y;
    const float laneW = cw / static_cast<float>(n);
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
        Lane* lane = At(lanes, i);
        if (!lane || !lane->gameObject()->ActiveSelf()) continue;
        lane->SetSize(laneW, ch);
        engine::RectTransform::Of(lane->transform())->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * laneW - cw / 2, 0});
    }
    const float lineH = lineLayer ? lineLayer->SizeDelta().y : ch;
    for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
        engine::RectTransform* line = At(lines, j);
        if (!line) continue;
        const bool shown = j < n - 1;
        line->gameObject()->SetActive(shown);
        if (!shown) continue;
        line->SetSizeDelta({line->SizeDelta().x, lineH});
        line->SetAnchoredPosition({static_cast<float>(j + 1) * laneW - cw / 2, 0});
    }
}

// The lanes shown are the first n; then they are laid out.
template <class Lane>
void ShowLanes(const std::vector<engine::WeakRef<Lane>>& lanes,
               const std::vector<engine::WeakRef<engine::RectTransform>>& lines, engine::RectTransform* content,
               engine::RectTransform* lineLayer, int n) {
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i)
        if (Lane* lane = At(lanes, i)) lane->gameObject()->SetActive(i < n);
    LayoutLanes(lanes, lines, content, lineLayer, n);
}

// The first steps of every update task: the manager's rows and what the window showed of them
// last time; the cache then holds the rows for the next showing. None while there are no rows.
struct ShownRows {
    std::vector<RaceRow> Rows;
    std::optional<std::vector<RaceLocalData>> Cache;
};
template <class Mgr>
std::optional<ShownRows> TakeRows(Mgr& race) {
    std::vector<RaceRow> rows = race.GetRows();
    if (rows.empty()) return std::nullopt;
    ShownRows shown{std::move(rows), race.LoadLocalData()};
    race.SaveLocalData();
    return shown;
}

// Step 3 of the lanes' update task: each lane filled with what it showed last, its move to the
// current count put into the run's sequence at time 0, the victory panel popping in after the
// move of a racer who has just won (the player's win credited to `credit`, when given).
// `fill(lane, state, finishedShown)` is the lane's own fill operation.
template <class Lane, class Fill>
void FillLanes(const std::vector<engine::WeakRef<Lane>>& lanes, const ShownRows& shown, int QuillmarkData::*count,
               int target, RaceRankRun& run, std::optional<MissionTaskKind> credit, Fill fill) {
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
        Lane* lane = At(lanes, i);
        if (!lane) continue;
        const RaceLaneState r = RaceLaneState::Read(shown.Rows, i, shown.Cache, count);
        if (!r.Present) {
            lane->gameObject()->SetActive(false);
            lane->ShowRankBadge(-1);
            lane->ShowVictory(-1, false);
            continue;
        }
        const bool finishedNow = r.Count >= target && r.Place < 2;
        const bool finishedShown = r.ShownCount >= target && r.ShownPlace < 2;
        const bool won = finishedNow && finishedShown;
        lane->gameObject()->SetActive(true);
        fill(*lane, r, finishedShown);
        lane->ShowRankBadge(r.Place <= 1 && !won ? r.Place : -1);
        lane->ShowVictory(won ? r.Place : -1, r.IsMe);
        if (r.Count == r.ShownCount) continue;
        const float d = lane->AppendProgressTween(run.Sequence(), 0, r.ShownCount, r.Count, target, finishedNow, r.Place);
        if (!finishedNow || finishedShown) continue;
        lane->AppendPopIn(run.Sequence(), d);
        if (r.IsMe && credit) MissionPursuitMgr::GetInstance().AddTaskProgress(*credit, 1, true);
    }
}

}  // namespace game::racerank
