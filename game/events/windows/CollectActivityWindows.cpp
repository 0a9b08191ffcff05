/*
 * Drives the track and info windows from shared state: the task list of CollectActivityMgr and the
 * stage, progress and end time kept in LocalStore. OnInit binds the children and wires the clicks,
 * OnOpen fills the window, and OnUpdate only renews the countdown. The track works out its rows by
 * hand from widget sizes measured in OnInit, so Refresh has to come after OnInit, and
 * ScrollToCurrent after Refresh. Switching between the windows holds the background, and the way
 * back to the track runs as a coroutine that does not depend on the closing window.
 */
#include "game/events/windows/CollectActivityWindows.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

constexpr double CountdownSeconds = 1.0;

// Assigns the listener's handler, so a second call for the same target replaces the first one.
void OnClick(engine::Component* target, std::function<void()> click) {
    if (!target) return;
    if (ZEventListener* listener = ZEventListener::Get(target)) listener->OnClick = std::move(click);
}

void OnClick(engine::GameObject* target, std::function<void()> click) {
    if (!target) return;
    if (ZEventListener* listener = ZEventListener::Get(target)) listener->OnClick = std::move(click);
}

void ShowEntityIcon(engine::Image* icon) {
    if (!icon) return;
    const std::string sprite = ResRef::GetSprite(CollectActivityMgr::GetInstance().GetSpName());
    icon->SetSprite(sprite);
    // Without a sprite there is no native size to take, so the icon keeps its present size.
    if (!sprite.empty()) icon->SetNativeSize();
}

engine::Vector2 SizeOf(engine::Component* widget) {
    auto* rect = widget ? engine::RectTransform::Of(widget->transform()) : nullptr;
    // A missing widget measures as zero, which lets the layout arithmetic run on.
    return rect ? rect->Size() : engine::Vector2{};
}

void Place(engine::Component* widget, engine::Vector2 position) {
    if (auto* rect = widget ? engine::RectTransform::Of(widget->transform()) : nullptr) rect->SetAnchoredPosition(position);
}

// Runs once a second at most: true when `last` was more than a second ago (and moves it to now).
bool SecondPassed(double& last) {
    const double now = engine::Time::TimeSinceStart();
    // After a pass at 10.0, a call at 11.0 still returns false and one at 11.02 returns true.
    if (now - last <= CountdownSeconds) return false;
    last = now;
    return true;
}

}  // namespace

// Reads the end time again on each call, so a changed end shows at the next tick.
void ShowCollectTimeLeft(engine::RichText* label) {
    GameUtil::SetCountdownText(
        label, static_cast<float>((LocalStore::GetDateTime(PrefKey::CollectEndTime) - GameUtil::GetNow()).TotalSeconds()));
}

bool ShowCollectStage(engine::Image* bar, engine::RichText* text, CollectActivityAward* award) {
    const std::vector<CollectActivityTaskData>& tasks = CollectActivityMgr::GetInstance().GetTasks();
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    // With 10 tasks the valid stages are 0 to 9; outside them the bar, text and award keep what
    // they showed before.
    if (stage < 0 || stage >= static_cast<int>(tasks.size())) return false;
    const CollectActivityTaskData& task = tasks[static_cast<std::size_t>(stage)];
    const int progress = LocalStore::GetInt(PrefKey::CollectPro);
    // A target of zero or less gives an empty bar instead of a division by zero; 3 of 12 fills
    // 0.25.
    if (bar) bar->SetFillAmount(task.Pro <= 0 ? 0.0f : static_cast<float>(progress) / static_cast<float>(task.Pro));
    if (text) text->SetText(FormatComposite("{0}/{1}", progress, task.Pro));
    if (award) award->SetAward(task.Awards, task.AwardMore);
    return true;
}

// ---- Track window ----

void CollectActivityWindowView::OnInit() {
    // Binds the children first, because the getters used below depend on it.
    CollectActivityViewRefs::OnInit();
    // The first of each kind gives the sizes of the row layout and stays for reuse.
    nodeSize_ = SizeOf(WidgetFactory::TakeInit(nodes_, 0, PrefabName::UI_COLLECT_ACTIVITY_NODE, GetActivityContentNodeRect()));
    bigDotSize_ = SizeOf(WidgetFactory::TakeInit(bigDots_, 0, PrefabName::UI_COLLECT_ACTIVITY_BIG_DOT, GetActivityContentDotRect()));
    smallDotSize_ = SizeOf(WidgetFactory::TakeInit(smallDots_, 0, PrefabName::UI_COLLECT_ACTIVITY_SMALL_DOT, GetActivityContentDotRect()));
    // The measured widgets stay hidden until Refresh gives them a stage.
    for (auto& node : nodes_) ShowNode(node.Get(), false);
    for (auto& dot : bigDots_) ShowNode(dot.Get(), false);
    for (auto& dot : smallDots_) ShowNode(dot.Get(), false);
    pitch_ = nodeSize_.y + RowGap;
    // A row holds the number, two small dots and three gaps, one of them split in halves at the
    // row's edges. With a node height of 145 the pitch is 150; a big dot of 60 and small dots of
    // 15 leave (150 - 60 - 30) / 3 = 20.
    gap_ = (pitch_ - bigDotSize_.y - 2 * smallDotSize_.y) / 3;
    headerAward_ = MakeCollectAward(GetCollectActivityAwardPosRect(), HeaderAwardScale);

    OnClick(GetBgCloseGo(), [this] { Close(); });
    OnClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Close();
    });
    OnClick(GetInfoBtn(), [this] { OnInfoClicked(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void CollectActivityWindowView::OnDestroy() {
    nodes_.clear();
    bigDots_.clear();
    smallDots_.clear();
    headerAward_.Reset();
    CollectActivityViewRefs::OnDestroy();
}

void CollectActivityWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), CollectActivityMgr::GetInstance().GetActivityName());
}

void CollectActivityWindowView::OnOpen() {
    // Lets the first OnUpdate after each opening write the time at once, even if the window was
    // open less than a second ago.
    lastCountdown_ = -1e9;
    Refresh();
    // Comes after Refresh, which sets the content height that limits the scroll.
    ScrollToCurrent();
}

void CollectActivityWindowView::OnUpdate() {
    if (SecondPassed(lastCountdown_)) ShowCollectTimeLeft(GetTimeLeftTmpu());
}

engine::Coroutine CollectActivityWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine CollectActivityWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void CollectActivityWindowView::Close() { UIMgr::GetInstance().Close(UIId::CollectActivity); }

void CollectActivityWindowView::OnInfoClicked() {
    UIMgr& windows = UIMgr::GetInstance();
    // The dimmed background stays while one window gives way to the other.
    windows.HoldBackground = true;
    windows.Close(UIId::CollectActivity);
    // Hands over this window's id as the opener, which the info window reads in CloseWindow to
    // find its way back.
    windows.Open(UIId::CollectActivityInfo, {UIId::CollectActivity});
    windows.HoldBackground = false;
}

// Can run again whenever the tasks or the stage change: widgets are reused by index, and each one
// in use gets its place and state anew.
void CollectActivityWindowView::Refresh() {
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    const std::vector<CollectActivityTaskData>& tasks = activity.GetTasks();
    const int n = static_cast<int>(tasks.size());
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);

    ShowEntityIcon(GetCollectActivityEntityImg());
    ShowCollectStage(GetCollectActivityPro(), GetCollectActivityProTmpu(), headerAward_.Get());

    if (engine::RectTransform* content = GetActivityContentRect()) content->SetSizeDelta({content->SizeDelta().x, pitch_ * n});
    // Distance from the content's top to a row's top, with row 0 at the bottom: for 4 rows of 150,
    // row 0 starts at 450 and row 3 at 0. The placements below negate it to go downward.
    const auto rowTop = [this, n](int row) { return pitch_ * static_cast<float>(n - 1 - row); };

    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const CollectStageState state = CollectStageStateOf(i, stage);
        if (CollectActivityNode* node = WidgetFactory::TakeInit(nodes_, index, PrefabName::UI_COLLECT_ACTIVITY_NODE, GetActivityContentNodeRect())) {
            ShowNode(node, true);
            Place(node, {0, -(rowTop(i) + NodeTop)});
            node->SetData(tasks[index].Awards, tasks[index].AwardMore, state);
        }
        if (CollectActivityBigDot* dot = WidgetFactory::TakeInit(bigDots_, index, PrefabName::UI_COLLECT_ACTIVITY_BIG_DOT, GetActivityContentDotRect())) {
            ShowNode(dot, true);
            // Centres the number in its row: with a pitch of 150 and a dot of 60 it starts 75 - 30
            // = 45 below the row's top.
            Place(dot, {0, -(rowTop(i) + pitch_ / 2 - bigDotSize_.y / 2)});
            dot->SetState(state, i + 1);
        }
    }
    // Each stage has two small dots, the even k below its number and the odd k above it, so k = 4
    // and 5 belong to index 2.
    for (int k = 0; k < 2 * n; ++k) {
        CollectActivitySmallDot* dot =
            WidgetFactory::TakeInit(smallDots_, static_cast<std::size_t>(k), PrefabName::UI_COLLECT_ACTIVITY_SMALL_DOT, GetActivityContentDotRect());
        if (!dot) break;
        const int c = k / 2;
        // Small and big dots share a parent, so this moves the small one ahead of the numbers in
        // sibling order.
        dot->transform()->SetAsFirstSibling();
        // With a pitch of 150, small dots of 15 and a gap of 20, the upper dot starts 10 below the
        // row's top and the lower one 150 - 15 - 10 = 125 below it. Half a gap at each row edge
        // adds up to a full gap between neighbouring rows.
        if (k % 2 == 1) Place(dot, {0, -(rowTop(c) + gap_ / 2)});
        else Place(dot, {0, -(pitch_ * static_cast<float>(n - c) - smallDotSize_.y - gap_ / 2)});
        // Lights the path as far as the current number: with stage 2, k = 0 to 4 are lit and k =
        // 5, just above that number, is dark.
        dot->SetLit(c < stage || (c == stage && k % 2 == 0));
        // The path starts at the first stage and ends at the last.
        ShowNode(dot, k != 0 && k != 2 * n - 1);
    }
    // Hides widgets left over from a longer track instead of destroying them, so they can be used
    // again.
    for (std::size_t i = static_cast<std::size_t>(n); i < nodes_.size(); ++i) ShowNode(nodes_[i].Get(), false);
    for (std::size_t i = static_cast<std::size_t>(n); i < bigDots_.size(); ++i) ShowNode(bigDots_[i].Get(), false);
    for (std::size_t i = static_cast<std::size_t>(2 * n); i < smallDots_.size(); ++i) ShowNode(smallDots_[i].Get(), false);
}

void CollectActivityWindowView::ScrollToCurrent() {
    const int n = static_cast<int>(CollectActivityMgr::GetInstance().GetTasks().size());
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    if (stage < 0 || stage >= n) return;
    engine::RectTransform* content = GetActivityContentRect();
    engine::RectTransform* viewport = GetViewport();
    if (!content || !viewport) return;
    const float viewHeight = viewport->Size().y;
    // Scroll offset that puts the middle of the current node in the middle of the view. With 10
    // rows of 150, nodes of 145, stage 2 and a view of 600 it is 72.5 + 1050 + 2.5 - 300 = 825.
    const float y = nodeSize_.y / 2 + pitch_ * static_cast<float>(n - 1 - stage) + NodeTop - viewHeight / 2;
    // Stops at the ends of the content: at stage 0 the same track asks for 1125 and gets 1500 -
    // 600 = 900. The inner max keeps the upper limit from going below zero when the content is
    // shorter than the view, since std::clamp needs ordered limits.
    content->SetAnchoredPosition({0, std::clamp(y, 0.0f, std::max(0.0f, content->Size().y - viewHeight))});
}

// ---- Info window ----

void CollectActivityInfoWindowView::OnInit() {
    CollectActivityInfoViewRefs::OnInit();
    stageAward_ = MakeCollectAward(GetCollectActivityAwardPosRect(), StageAwardScale);
    OnClick(GetBgCloseGo(), [this] { CloseWindow(); });
    OnClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseWindow();
    });
    OnClick(GetPlayBtn(), [] {
        // Runs on a pooled runner and captures nothing from the window, which closes during the
        // sequence.
        Pool<CoroutineRunner>::Get()->Run(GameFlowUtil::CloseThenOpenLevelStart(UIId::CollectActivityInfo), false);
    });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void CollectActivityInfoWindowView::OnDestroy() {
    stageAward_.Reset();
    CollectActivityInfoViewRefs::OnDestroy();
}

void CollectActivityInfoWindowView::OnOpen() {
    lastCountdown_ = -1e9;
    // Besides drawing, this checks the stored stage, so the task lookup below stays inside the
    // list; when it fails, the texts and icon are left alone.
    if (!ShowCollectStage(GetCollectActivityPro(), GetCollectActivityProTmpu(), stageAward_.Get())) return;
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    const CollectActivityTaskData& task = activity.GetTasks()[static_cast<std::size_t>(LocalStore::GetInt(PrefKey::CollectStage))];
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), activity.GetActivityName());
    LocalizationMgr::SetLocalizedFormat(GetDescTmpu(), activity.GetActivityDesc(), false, task.Pro);
    LocalizationMgr::SetLocalizedText(GetPlayTmpu(), "PlayButtonTxt");
    ShowEntityIcon(GetCollectActivityEntityImg());
}

void CollectActivityInfoWindowView::OnUpdate() {
    if (SecondPassed(lastCountdown_)) ShowCollectTimeLeft(GetTimeLeftTmpu());
}

engine::Coroutine CollectActivityInfoWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine CollectActivityInfoWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// Without an opener the window simply closes; otherwise the return sequence takes over the closing
// as well.
void CollectActivityInfoWindowView::CloseWindow() {
    if (Opener == UIId::None) {
        UIMgr::GetInstance().Close(UIId::CollectActivityInfo);
        return;
    }
    Pool<CoroutineRunner>::Get()->Run(ReturnTo(Opener), false);
}

// Static, with the id taken by value, so nothing after the wait touches the window that has
// closed.
engine::Coroutine CollectActivityInfoWindowView::ReturnTo(UIId back) {
    UIMgr& windows = UIMgr::GetInstance();
    windows.HoldBackground = true;
    windows.Close(UIId::CollectActivityInfo);
    // The background stays held across this wait and is released only after the other window has
    // been opened.
    co_await GameFlowUtil::WaitWindowClosed(UIId::CollectActivityInfo);
    UIMgr& after = UIMgr::GetInstance();
    after.Open(back, {});
    after.HoldBackground = false;
}

}  // namespace game
