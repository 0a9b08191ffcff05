// The home tab's collect-activity panel: the running activity's item, bar and stage award, or the
// locked look with the first activity's item and award before the activity unlocks.
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/ShowNode.h"
#include "game/data/LocalStore.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

// Compared with a strict greater-than: at level 11 the panel still has its locked look, and 12 is
// the first level past it.
constexpr int CollectUnlockedAbove = 11;

// Creates a widget under a parent, centred on its anchor and scaled evenly on all axes. Returns
// null when the parent is missing or the widget can't be made, so callers must check the result.
template <class T>
T* MakeUnder(PrefabName name, engine::RectTransform* parent, float scale) {
    T* widget = parent ? WidgetFactory::Make<T>(name, parent) : nullptr;
    if (!widget) return nullptr;
    widget->Init();
    auto* rect = engine::RectTransform::Of(widget->transform());
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({scale, scale, scale});
    return widget;
}

}  // namespace

// Builds the panel's widgets once: an award and an item for the running look, the same pair for
// the locked look, and one more item that is used for the arrival flight.
void MainHomePage::InitCollectPanel() {
    engine::Image* panel = GetCollectActivityBgImg();
    engine::Canvas* canvas = panel ? AddSortingCanvas(panel->gameObject(), 1) : nullptr;
    collectCanvas_ = canvas;
    collectAward_ = MakeUnder<CollectActivityAward>(PrefabName::UI_COLLECT_ACTIVITY_AWARD,
                                                    GetCollectActivityAwardPosRect(), CollectAwardScale);
    collectLockAward_ = MakeUnder<CollectActivityAward>(PrefabName::UI_COLLECT_ACTIVITY_AWARD,
                                                        GetCollectActivityLockAwardPosRect(), CollectAwardScale);
    collectItem_ = MakeUnder<CollectActivityItem>(PrefabName::UI_COLLECT_ACTIVITY_ITEM,
                                                  GetCollectActivityEntityPosRect(), CollectItemScale);
    collectLockItem_ = MakeUnder<CollectActivityItem>(PrefabName::UI_COLLECT_ACTIVITY_ITEM,
                                                      GetCollectActivityLockEntityPosRect(), CollectItemScale);
    collectArrivalItem_ =
        MakeUnder<CollectActivityItem>(PrefabName::UI_COLLECT_ACTIVITY_ITEM, GetCollectActivityCollectPosRect(), 1.0f);
    // The items get their sorting set explicitly from the panel's canvas; without a canvas they
    // fall back to layer 0, order 0.
    const int layer = canvas ? canvas->SortingLayerIndex() : 0;
    const int order = canvas ? canvas->SortingOrder() : 0;
    for (CollectActivityItem* item : {collectItem_.Get(), collectLockItem_.Get(), collectArrivalItem_.Get()})
        if (item) item->SetSorting(layer, order);
    // Stays hidden until PlayCollectItemArrival shows it for a flight.
    ShowNode(collectArrivalItem_.Get(), false);

    // The locked look shows the first activity's item and first award; without one, neither.
    const CollectActivityData* first = CollectActivityMgr::GetInstance().GetFirstActivity();
    // An activity may exist with no tasks; its item is then shown without an award, and front() is
    // never called on an empty list.
    const bool firstAward = first && !first->Tasks.empty();
    if (CollectActivityItem* item = collectLockItem_.Get(); item && first) item->SetItem(first->SpName, 0);
    if (CollectActivityAward* award = collectLockAward_.Get(); award && firstAward)
        award->SetAward(first->Tasks.front().Awards, first->Tasks.front().AwardMore);
    ShowNode(collectLockItem_.Get(), first != nullptr);
    ShowNode(collectLockAward_.Get(), firstAward);
}

float MainHomePage::CollectBarFill(int done, int needed) {
    // A stage without a threshold counts as reached.
    if (needed <= 0) return 1;
    // The bar starts at 0.06 and the remaining 0.94 is spread over the stage: 0 of 10 gives 0.06,
    // 5 of 10 gives 0.53, 10 of 10 gives 1. Nothing is clamped here, so a count above the need
    // gives more than 1.
    return static_cast<float>(done) / static_cast<float>(needed) * 0.94f + 0.06f;
}

// Brings the whole entry in line with the stored level, stage and progress. It can be called at
// any time, and the arrival animation calls it between stages.
void MainHomePage::RefreshCollectEntry() {
    CollectActivityMgr& mgr = CollectActivityMgr::GetInstance();
    const bool unlocked = LocalStore::GetInt(PrefKey::CurLevel) > CollectUnlockedAbove;
    const bool running = mgr.IsInProgress();
    // The panel is hidden only when the level is high enough and no activity runs; the entry list
    // then moves up into the free space.
    const bool panelShown = running || !unlocked;
    ShowNode(GetCollectActivityRect(), running);
    ShowNode(GetCollectActivityLockRect(), !running);
    ShowNode(GetCollectActivityBgImg(), panelShown);
    if (engine::RectTransform* entries = GetHomeEntryRect()) {
        const engine::Vector2 at = panelShown ? EntriesBelowPanel : EntriesAtTop;
        // Comparing first avoids a new layout on refreshes that move nothing.
        if (entries->AnchoredPosition() != at) {
            entries->SetAnchoredPosition(at);
            // The entry area's height follows its top: a moved area is fitted again (once laid out).
            if (pageSize_.x > 0) Relayout();
        }
    }
    // From here on the running activity's data is read, so the locked and idle states stop.
    if (!running) return;
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    const int progress = LocalStore::GetInt(PrefKey::CollectPro);
    if (CollectActivityItem* item = collectItem_.Get()) item->SetItem(mgr.GetSpName(), 0);
    const std::vector<CollectActivityTaskData>& tasks = mgr.GetTasks();
    // A stage index past the last task means there is no current stage: the bar, label and award
    // keep what they last showed.
    if (stage < 0 || stage >= static_cast<int>(tasks.size())) return;
    const CollectActivityTaskData& task = tasks[static_cast<std::size_t>(stage)];
    if (engine::Image* bar = GetCollectActivityPro()) bar->SetFillAmount(CollectBarFill(progress, task.Pro));
    if (engine::RichText* label = GetCollectActivityTmpu())
        label->SetText(FormatComposite("{0}/{1}", progress, task.Pro));
    if (CollectActivityAward* award = collectAward_.Get()) award->SetAward(task.Awards, task.AwardMore);
}

// The event's first argument says whether the award icon is visible.
void MainHomePage::ShowCollectAward(const engine::Args& args) { ShowNode(collectAward_.Get(), args.GetBool(0)); }

void MainHomePage::OnCollectClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::CollectActivity, {});
}

}  // namespace game
