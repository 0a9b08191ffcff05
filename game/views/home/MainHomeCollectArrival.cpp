// The collect activity's arrival on the home tab: the items a level yielded fly into the collect
// entry, then fill its stages one by one; a completed stage pays its award through the claim
// window (or, when several complete at once, one window lists them all at the end).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/windows/AwardShowMode.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

namespace T = engine::Tweens;

// Handed to the Bezier path helper as the speed of the item's flight.
constexpr float ArrivalSpeed = 1200;
constexpr float DimAlpha = 0.75f;
// Seconds for a full bar; a partial move takes its share, so half a bar needs 0.75.
constexpr float BarSecondsPerFill = 1.5f;

// The list is moved into the predicate because that is asked again on later frames, when the
// caller's copy is gone. The wait ends once none of the windows is open.
engine::WaitAwaiter UntilClosed(std::vector<UIId> ids) {
    return engine::WaitUntil([ids = std::move(ids)] {
        return std::none_of(ids.begin(), ids.end(), [](UIId id) { return UIMgr::GetInstance().IsUIOpen(id); });
    });
}

engine::WaitAwaiter UntilClaimClosed() { return UntilClosed({UIId::CollectActivityClaim}); }

// Packs the claim window's arguments by position: mode, award, more flag, start position, and a
// fifth, the list, for MultiAward alone. The payloads are fresh copies behind shared pointers, so
// callers may pass temporaries.
void OpenClaim(AwardShowMode mode, const PropConfig& award, bool more, engine::Vector3 from,
               const std::vector<std::pair<PropConfig, bool>>& list = {}) {
    engine::Args args{static_cast<int>(mode), engine::Value::Payload<PropConfig>(std::make_shared<PropConfig>(award)),
                      more, engine::Value::Payload<engine::Vector3>(std::make_shared<engine::Vector3>(from))};
    if (mode == AwardShowMode::MultiAward)
        args.Push(engine::Value::Payload<std::vector<std::pair<PropConfig, bool>>>(
            std::make_shared<std::vector<std::pair<PropConfig, bool>>>(list)));
    UIMgr::GetInstance().Open(UIId::CollectActivityClaim, args);
}

}  // namespace

// Plays the flight in two sequences, pop-up and then path, and hands over to PlayCollectProgress.
// The pending count is only read here; the stages take the items afterwards.
engine::Coroutine MainHomePage::PlayCollectItemArrival() {
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    const int pending = LocalStore::GetInt(PrefKey::CollectEntityTmp);
    if (!activity.IsInProgress()) co_return;
    if (pending <= 0) {
        // Nothing flies, but a stage stored at its need is still paid.
        if (activity.IsStageReached()) co_await PlayCollectProgress();
        co_return;
    }
    CollectActivityItem* item = CollectArrivalItem();
    engine::RectTransform* layer = GetCollectActivityCollectPosRect();
    engine::Image* dim = GetCollectActivityBgImg();
    if (item && layer) {
        // Lives to the end of this block, so it is gone before PlayCollectProgress opens windows
        // that the player has to close.
        UIInputHold hold;
        engine::RectTransform* rect = engine::RectTransform::Of(item->transform());
        ShowNode(item, true);
        // Replaces the panel sorting from InitCollectPanel with that of canvas_ for the flight.
        if (engine::Canvas* canvas = canvas_.Get()) item->SetSorting(canvas->SortingLayerIndex(), canvas->SortingOrder());
        item->ShowIdleEffect(true);
        item->ShowTrailEffect(true);
        item->SetItem(activity.GetSpName(), pending);
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({0, 0, 0});
        // The panel's own background darkens while the items show and comes back after.
        const engine::Color panel = dim ? dim->GetColor() : engine::Color{};
        // Kept together with the colour so that both can be put back after the flight.
        const bool panelOn = dim && dim->Enabled();
        if (dim) {
            // Alpha goes to 0 before the image is enabled, so the fade starts from nothing instead
            // of flashing at the panel's own alpha.
            dim->SetColor({panel.r, panel.g, panel.b, 0});
            dim->SetEnabled(true);
        }
        engine::SequencePtr pop = T::CreateSequence();
        // The item pops up in 0.3 s while the dimming takes 0.2 s alongside it; with the pause
        // below, this part lasts 0.5 s.
        pop->Append(T::Scale(rect, {1, 1, 1}, 0.3f)->SetEase(engine::Ease::OutBack));
        if (dim) pop->Join(T::Fade(dim, DimAlpha, 0.2f)->SetEase(engine::Ease::Linear));
        pop->AppendInterval(0.2f);
        co_await UntilSequenceEnds(pop);

        CollectActivityItem* entryItem = CollectEntryItem();
        const engine::Vector2 start = rect->AnchoredPosition();
        // The entry item's position is converted into the flying item's parent space, since the
        // path works on anchored positions. Without an entry item the end equals the start.
        const engine::Vector2 end =
            entryItem ? ToFlyLayerPoint(engine::RectTransform::Of(entryItem->transform()), layer) : start;
        const engine::Vector2 d = end - start;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // With start and end equal the length is 0, and dividing by it would put invalid numbers
        // into the path.
        const engine::Vector2 u = length > 0 ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{0, 0};
        // The control point lies 0.3 of the way behind the start and half the distance to one
        // side, so the item first swings back and then curves in. From (0,0) to (0,100) it is
        // (-50,-30).
        const engine::Vector2 control{start.x - 0.3f * d.x - 0.5f * length * u.y, start.y - 0.3f * d.y + 0.5f * length * u.x};
        float total = 0;
        // The helper fills total through its reference; the scaling below takes 0.9 of it, so the
        // item has the entry's size shortly before it lands.
        engine::SequencePtr flight = GameUtil::BezierPathSequence(rect, start, control, end, ArrivalSpeed, true, total);
        const float entryScale = entryItem ? entryItem->transform()->LocalScale().x : 1;
        flight->Insert(0, T::Scale(rect, {entryScale, entryScale, entryScale}, 0.9f * total));
        if (dim) flight->Insert(0, T::Fade(dim, 0, 0.1f)->SetEase(engine::Ease::Linear));
        // Set on the whole sequence, so the flight, scaling and fade speed up together.
        flight->SetEase(engine::Ease::InSine);
        co_await UntilSequenceEnds(flight);

        SoundMgr::GetInstance().PlaySound(AudioName::SOUND_STAR_ARRIVE, 0.01f, 1.0f);
        co_await engine::NextFrame();
        // The fade left the alpha at 0; without this the panel's background would stay invisible.
        if (dim) {
            dim->SetColor(panel);
            dim->SetEnabled(panelOn);
        }
        ShowNode(item, false);
        item->ShowIdleEffect(false);
        item->ShowTrailEffect(false);
    }
    // Also reached when the item or its layer is missing: the flight is then skipped, but the
    // items still count.
    co_await PlayCollectProgress();
}

engine::Coroutine MainHomePage::PlayCollectProgress() {
    // The manager moves the items and pays each finished stage before its window opens; the page
    // shows each step. A stage left at its need (the app closed before it was paid) is paid first.
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    // Counted before the loop changes anything, and fixed for the whole run: with two or more
    // stages finishing, each award is collected for one window at the end instead of opening its
    // own.
    const bool several = activity.CountFinishingStages() >= 2;
    std::vector<std::pair<PropConfig, bool>> awards;
    bool finished = false;

    // Each round handles the stage stored at that moment. It ends when no stage is left, when no
    // item could be added, or when the manager does not finish the stage.
    while (!finished) {
        const std::vector<CollectActivityTaskData>& tasks = activity.GetTasks();
        const int stage = LocalStore::GetInt(PrefKey::CollectStage);
        if (stage < 0 || stage >= static_cast<int>(tasks.size())) break;
        if (!activity.IsStageReached()) {
            const int need = tasks[static_cast<std::size_t>(stage)].Pro;
            const int before = LocalStore::GetInt(PrefKey::CollectPro);
            const int added = activity.AddPendingToStage();
            if (added <= 0) break;
            const float fill = CollectBarFill(before + added, need);
            // Time follows the distance on the bar. With a need of 10, going from 5 by 5 more
            // gives (1 - 0.5) * 1.5 = 0.75 s.
            const float seconds = (fill - static_cast<float>(before) / static_cast<float>(need)) * BarSecondsPerFill;
            co_await AnimateCollectBar(seconds, before, added, fill, need);
            // The stage is still short of its need; the next round tries to add more and leaves
            // the loop when nothing is left.
            if (!activity.IsStageReached()) continue;
        }

        SoundMgr::GetInstance().PlaySound(AudioName::SOUND_PRO_COMPLETE, 0.01f, 1.0f);
        CollectActivityTaskData paid;
        // FinishStage moves the stored stage on and hands back the paid one, so the award must be
        // taken from paid and not from the stored index.
        if (!activity.FinishStage(paid)) break;
        if (several) {
            awards.emplace_back(paid.Awards, paid.AwardMore);
        } else {
            CollectActivityAward* icon = CollectAwardIcon();
            // The window starts the award from the icon's place on the page, or from the origin
            // when there is no icon.
            OpenClaim(AwardShowMode::SingleClaim, paid.Awards, paid.AwardMore,
                      icon ? icon->transform()->Position() : engine::Vector3{});
            co_await UntilClaimClosed();
        }
        // List and stage are read again because finishing the stage may have changed both.
        const std::vector<CollectActivityTaskData>& after = activity.GetTasks();
        const int next = LocalStore::GetInt(PrefKey::CollectStage);
        finished = next < 0 || next >= static_cast<int>(after.size());
        // A copy, as the stage change spans several frames; after the last stage it is an empty
        // record that is not shown as an award.
        const CollectActivityTaskData shown = finished ? CollectActivityTaskData{} : after[static_cast<std::size_t>(next)];
        co_await PlayCollectStageChange(shown, several, finished);
    }
    // Filled only in the several-stages case. It is reached after a break too, so awards already
    // paid are still shown.
    if (!awards.empty()) {
        OpenClaim(AwardShowMode::MultiAward, PropConfig{}, false, {0, 0, 0}, awards);
        co_await UntilClaimClosed();
    }
    // Runs after every exit from the loop, so leftover items are not played again on the next
    // visit.
    activity.DropPending();
}

// Runs the count and the bar's fill side by side for the same time. The tween counts from 0 to
// added, and the label adds before to it: before 3, added 4, need 10 goes from 3/10 to 7/10.
engine::Coroutine MainHomePage::AnimateCollectBar(float seconds, int before, int added, float fill, int needed) {
    UIInputHold hold;
    // Starts at -1 so that the first value, 0, already differs and writes the label.
    auto shown = std::make_shared<int>(-1);
    // Shared by the tween's getter and setter, which each hold their own copy of the pointer.
    auto value = std::make_shared<float>(0.0f);
    // The label can be destroyed while the tween runs, so the setter looks it up each time.
    engine::WeakRef<engine::RichText> label = GetCollectActivityTmpu();
    engine::SequencePtr bar = T::CreateSequence();
    bar->Append(T::To([value] { return *value; },
                      [value, shown, label, before, needed](float v) {
                          *value = v;
                          const int whole = static_cast<int>(v);
                          // The text is rebuilt only when the whole number changes, not on each
                          // frame.
                          if (whole == *shown) return;
                          *shown = whole;
                          if (engine::RichText* text = label.Get())
                              text->SetText(FormatComposite("{0}/{1}", before + whole, needed));
                      },
                      static_cast<float>(added), seconds)
                    ->SetEase(engine::Ease::Linear));
    if (engine::Image* pro = GetCollectActivityPro()) bar->Join(T::FillAmount(pro, fill, seconds)->SetEase(engine::Ease::Linear));
    co_await UntilSequenceEnds(bar);
}

// Moves the entry on to the next stage. A single finished stage shows the next award in a window
// and then refreshes; several in a row swap the icon with a short shrink and grow, without a
// window.
engine::Coroutine MainHomePage::PlayCollectStageChange(CollectActivityTaskData next, bool several, bool finished) {
    if (!several) {
        if (!finished) {
            CollectActivityAward* icon = CollectAwardIcon();
            OpenClaim(AwardShowMode::SingleShow, next.Awards, next.AwardMore,
                      icon ? icon->transform()->Position() : engine::Vector3{});
            co_await UntilClaimClosed();
        }
        RefreshCollectEntry();
        co_return;
    }
    UIInputHold hold;
    co_await engine::WaitForSeconds(0.1f);
    // The previous change may still be growing its icon, as this coroutine returns before its
    // sequence ends. Completing it first keeps two tweens from scaling the same icon.
    if (CollectAwardTween) CollectAwardTween->Complete();
    CollectActivityAward* icon = CollectAwardIcon();
    if (!icon) co_return;
    engine::RectTransform* rect = engine::RectTransform::Of(icon->transform());
    // The sequence outlives this coroutine, so its callbacks hold weak references and check them
    // in case the page or icon is gone.
    engine::WeakRef<MainHomePage> self = this;
    engine::WeakRef<CollectActivityAward> award = icon;
    auto refreshed = std::make_shared<bool>(false);
    engine::SequencePtr change = T::CreateSequence();
    CollectAwardTween = change;
    change->Append(T::Scale(rect, {0.2f, 0.2f, 0.2f}, 0.6f)->SetEase(engine::Ease::InBack));
    // Refreshes the bar and label at 0.5 s, just before the shrink ends at 0.6 s, and sets the
    // flag that the wait below looks at.
    change->InsertCallback(0.5f, [self, refreshed] {
        if (MainHomePage* page = self.Get()) page->RefreshCollectEntry();
        *refreshed = true;
    });
    if (finished) {
        change->OnComplete([self, award] {
            if (CollectActivityAward* a = award.Get()) a->transform()->SetLocalScale({1, 1, 1});
            if (MainHomePage* page = self.Get()) page->CollectAwardTween.reset();
        });
    } else {
        // Sets the next award while the icon is at its smallest, at 0.6 s; growing back takes it
        // to 1.05 s.
        change->AppendCallback([award, next] {
            if (CollectActivityAward* a = award.Get()) a->SetAward(next.Awards, next.AwardMore);
        });
        change->Append(T::Scale(rect, {CollectAwardScale, CollectAwardScale, CollectAwardScale}, 0.45f)
                           ->SetEase(engine::Ease::OutBack));
        change->OnComplete([self] {
            if (MainHomePage* page = self.Get()) page->CollectAwardTween.reset();
        });
    }
    // Returns at the refresh, so the next stage's bar can start while the icon still grows. The
    // IsActive check ends the wait if the sequence stops before its callback has run; otherwise it
    // would hang.
    std::function<bool()> halfway = [refreshed, change] { return *refreshed || !change->IsActive(); };
    co_await engine::WaitUntil(std::move(halfway));
}

// Lets the manager start an activity if one is due, then refreshes the entry either way. Only a
// fresh start opens the info window.
engine::Coroutine MainHomePage::CheckCollectRollover() {
    bool started = false;
    CollectActivityMgr::GetInstance().CheckAndStart(started);
    RefreshCollectEntry();
    if (!started) co_return;
    UIMgr::GetInstance().Open(UIId::CollectActivityInfo, {});
    // The wait covers other windows besides the info window: while one of them is still open,
    // closing the info window does not end it.
    std::vector<UIId> waited{UIId::CollectActivityInfo, UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv};
    co_await UntilClosed(std::move(waited));
}

}  // namespace game
