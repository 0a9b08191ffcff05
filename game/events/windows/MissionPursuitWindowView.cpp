/*
 * Builds the window's boxes, page buttons and task rows from templates, fills them from the
 * pursuit manager, and turns taps into claims, bubbles and animations. OnInit must run first, as
 * it binds the nodes and wires the clicks; OnOpen then picks a stage and fills everything, and
 * runs again when a tapped row proves stale. A claim changes the manager first and a coroutine
 * shows the result afterwards, so cutting the animation short loses no progress. Coroutines and
 * tween callbacks reach the view through weak references, and claimGen_ separates claims begun
 * before a close from later ones.
 */
#include "game/events/windows/MissionPursuitWindowView.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/ActionWrapper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"

namespace game {

namespace {

MissionPursuitMgr& Pursuit() { return MissionPursuitMgr::GetInstance(); }

// Copies the parameters into a shared payload, so callers can fill a local ShowBubbleParam and let
// it go as soon as this returns.
void OpenBubble(const ShowBubbleParam& param) {
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

constexpr float SoundGuard = 0.01f;

}  // namespace

// ---- set-up ----

void MissionPursuitWindowView::OnInit() {
    // Binds the template's nodes; the getters used below depend on it, so it has to come first.
    MissionPursuitViewRefs::OnInit();
    engine::Canvas* canvas = GetCanvas();
    lights_ = {GetLight1Img(), GetLight2Img(), GetLight3Img(), GetLight4Img()};
    lastStep_ = engine::Time::UnscaledTime();

    // The first row stands for the row template: its height spaces the list.
    if (auto* row = MakeMissionPursuitNode<MissionPursuitTaskNode>(PrefabName::UI_MISSION_PURSUIT_TASK_NODE,
                                                                  GetTasksContentRect())) {
        rowHeight_ = row->GetRoot()->SizeDelta().y;
        row->Init(canvas);
        // Hidden but kept in rows_, so BuildRows reuses it as row 0 and ShownRows passes over it
        // until then.
        row->gameObject()->SetActive(false);
        rows_.push_back(row);
    }

    engine::RectTransform* anchors[] = {GetBoxPos1Rect(), GetBoxPos2Rect(), GetBoxPos3Rect(), GetBoxPos4Rect()};
    const MissionPursuitBox::EmptySprites empty{BoxProLeft, BoxProMiddle, BoxProRight};
    for (int i = 0; i < 4; ++i) {
        auto* box = MakeMissionPursuitNode<MissionPursuitBox>(PrefabName::UI_MISSION_PURSUIT_BOX, anchors[i]);
        if (!box) continue;
        // A template with fewer than four sprite sets gives the remaining boxes a default
        // BoxSpInfo instead of reading past the end.
        box->Init(i < static_cast<int>(BoxSprites.size()) ? BoxSprites[static_cast<std::size_t>(i)] : BoxSpInfo{}, empty);
        box->GetRoot()->SetAnchoredPosition({0, 0});
        SetMissionPursuitClick(box->GetBoxImg(), [this, i] {
            GameUtil::PlayClickFeedback();
            ShowStageAwardBubble(i);
        });
        boxes_.push_back(box);
    }

    SetMissionPursuitClick(GetInfoBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::MissionPursuitIntro, {});
    });
    SetMissionPursuitClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        RequestClose(false);
    });
    SetMissionPursuitClick(GetBoxFinalImg(), [this] {
        GameUtil::PlayClickFeedback();
        ShowFinalAwardBubble();
    });
    SetMissionPursuitClick(GetClaimFinalBtn(), [this] { OnFinalClaim(); });
}

void MissionPursuitWindowView::OnDestroy() {
    // The entrance tween works on the rows, so it is stopped before the base class clears the
    // bindings.
    if (entrance_) entrance_->Kill();
    entrance_.reset();
    MissionPursuitViewRefs::OnDestroy();
}

// ---- open ----

void MissionPursuitWindowView::OnOpen() {
    // Reads everything from the manager and keeps nothing from the last showing, which is why
    // OnRowClicked can call it to bring an open window up to date.
    MissionPursuitMgr& pursuit = Pursuit();
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        int total = 0;
        const int claimed = pursuit.GetStageProgress(i, total);
        boxes_[static_cast<std::size_t>(i)]->SetOpened(pursuit.IsStageComplete(i));
        boxes_[static_cast<std::size_t>(i)]->SetProgress(claimed, total);
    }
    // Has to be set before BuildPages and BuildRows: the first marks the selected button by it,
    // the second loads that stage's tasks.
    selected_ = FirstIncompleteStage();
    BuildPages();
    BuildRows();
    RefreshFinalClaim();
    pursuit.SetCountdownText(GetTimeLeftTmpu());
    lastStep_ = engine::Time::UnscaledTime();
    // The stored hint flag is cleared on the first open that finds it set, and the event tells
    // listeners of the change. Later opens find it false and dispatch nothing.
    if (LocalStore::GetBool(PrefKey::MissionPersuitHint)) {
        LocalStore::SetBool(PrefKey::MissionPersuitHint, false);
        ZEventSystem::Dispatch(ZEventType::OnRefreshMissionPursuitHint, {});
    }
}

// Sets the window's fixed texts by key, then passes the request on to the pages and the active
// rows. Hidden rows are left out, since the spare row made in OnInit may have no task yet.
void MissionPursuitWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "MissionPursuitTittle");
    LocalizationMgr::SetLocalizedText(GetBoxFinalDescTmpu(), "MissionPursuitAwardDesc");
    LocalizationMgr::SetLocalizedText(GetTasksEmptyTmpu(), "MissionPursuitTasksEmpty");
    for (MissionPursuitPageNode* page : pages_) page->RefreshText();
    for (MissionPursuitTaskNode* row : rows_)
        if (row->gameObject()->ActiveSelf()) row->RefreshTexts();
}

engine::Coroutine MissionPursuitWindowView::PlayOpenAnim() {
    // With PlayNodes off there is neither an entrance nor the final award bubble that follows it.
    if (!PlayNodes) co_return;
    engine::WeakRef<MissionPursuitWindowView> self(this);
    PlayEntrance();
    // Predicates are named before the wait: a temporary lambda inside co_await would own its
    // captures twice with this compiler.
    std::function<bool()> entered = [self] {
        // Also true once the view is gone, so the wait ends instead of polling for a window that
        // no longer exists.
        MissionPursuitWindowView* view = self.Get();
        return !view || !view->entrance_;
    };
    co_await engine::WaitUntil(std::move(entered));
    if (MissionPursuitWindowView* view = self.Get()) view->ShowFinalAwardBubble();
}

// Steps the lights and the countdown together, once more than a second has passed. Unscaled time
// keeps both running when the game's time scale is changed.
void MissionPursuitWindowView::OnUpdate() {
    const double now = engine::Time::UnscaledTime();
    if (now - lastStep_ <= 1.0) return;
    // Wraps round: 0, 1, 2, 3, then 0 again. One light shows its on sprite while the others show
    // their off sprite.
    lit_ = (lit_ + 1) % Lights;
    for (int i = 0; i < static_cast<int>(lights_.size()); ++i) {
        engine::Image* light = lights_[static_cast<std::size_t>(i)];
        if (!light || i >= static_cast<int>(LightSprites.size())) continue;
        const LightSpPair& pair = LightSprites[static_cast<std::size_t>(i)];
        const std::string& sprite = i == lit_ ? pair.OnSp : pair.OffSp;
        // In a normal step two lights change, the one going out and the one coming on; the others
        // skip the sprite and size work.
        if (light->SpriteName() == sprite) continue;
        light->SetSprite(sprite);
        light->SetNativeSize();
    }
    Pursuit().SetCountdownText(GetTimeLeftTmpu());
    // Takes the current time rather than adding one second, so a long stall is followed by a
    // single step and not a burst of catch-up steps.
    lastStep_ = now;
}

// With stages 0 and 1 complete this gives 2. When no stage is incomplete it gives the last one, so
// the finished event still shows a page; with no stages at all it gives -1.
int MissionPursuitWindowView::FirstIncompleteStage() {
    MissionPursuitMgr& pursuit = Pursuit();
    const int stages = pursuit.GetStageCount();
    for (int i = 0; i < stages; ++i)
        if (!pursuit.IsStageComplete(i)) return i;
    return stages - 1;
}

// ---- pages and rows ----

void MissionPursuitWindowView::BuildPages() {
    // Page buttons are made on demand and kept: when the stage count drops, the surplus ones are
    // hidden for later use instead of destroyed.
    const int stages = Pursuit().GetStageCount();
    while (static_cast<int>(pages_.size()) < stages) {
        auto* page =
            MakeMissionPursuitNode<MissionPursuitPageNode>(PrefabName::UI_MISSION_PURSUIT_PAGE_NODE, GetPagesRect());
        // Without this exit a template that cannot be made would keep the loop running, as pages_
        // would not grow.
        if (!page) break;
        page->Init();
        // The button's place in pages_ is the stage it selects. The handler captures it by value
        // and stays right because buttons are added at the end and not removed.
        const int index = static_cast<int>(pages_.size());
        SetMissionPursuitClick(page->GetRoot(), [this, index] {
            GameUtil::PlayClickFeedback();
            SelectPage(index);
        });
        pages_.push_back(page);
    }
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        MissionPursuitPageNode* page = pages_[static_cast<std::size_t>(i)];
        page->gameObject()->SetActive(i < stages);
        if (i >= stages) continue;
        // Players count stages from 1, the code from 0.
        page->SetNumber(i + 1);
        page->SetSelected(i == selected_);
    }
    // The buttons stand in a row laid out by the parent's layout group.
    if (engine::RectTransform* parent = GetPagesRect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

void MissionPursuitWindowView::SelectPage(int page) {
    // A tap on the page already open neither rebuilds the rows nor restarts their entrance.
    if (page == selected_) return;
    selected_ = page;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) pages_[static_cast<std::size_t>(i)]->SetSelected(i == page);
    // The rows come before the entrance, because PlayEntrance animates whichever rows are active
    // at that moment.
    BuildRows();
    PlayEntrance();
}

// Fills the list for the selected stage. Rows are reused from stage to stage, so what the last
// stage left on them (effect, stage, task, position, handlers) is set again here. Rows beyond the
// task count are hidden.
void MissionPursuitWindowView::BuildRows() {
    MissionPursuitMgr& pursuit = Pursuit();
    const std::vector<MissionPursuitMgr::TaskData> tasks = pursuit.GetStageTasks(selected_);
    const int count = static_cast<int>(tasks.size());
    engine::ScrollRect* scroll = GetTasksSr();
    while (static_cast<int>(rows_.size()) < count) {
        auto* row = MakeMissionPursuitNode<MissionPursuitTaskNode>(PrefabName::UI_MISSION_PURSUIT_TASK_NODE,
                                                                   GetTasksContentRect());
        if (!row) break;
        row->Init(GetCanvas());
        rows_.push_back(row);
    }
    const bool locked = pursuit.IsStageLocked(selected_);
    // Runs downwards as a positive distance and is negated when a row is placed. With rows 100
    // high, the first three stand at -15, -127 and -239, since each step is 100 plus the gap of
    // 12.
    float y = FirstRowY;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        MissionPursuitTaskNode* row = rows_[static_cast<std::size_t>(i)];
        if (i >= count) {
            row->gameObject()->SetActive(false);
            continue;
        }
        // A reused row may still carry the effect of an earlier claim.
        row->SetEffect(false);
        row->SetStage(selected_, locked);
        row->SetTask(tasks[static_cast<std::size_t>(i)]);
        row->GetRoot()->SetAnchoredPosition({0, -y});
        row->gameObject()->SetActive(true);
        if (ZEventListener* listener = ZEventListener::Get(row->gameObject())) {
            // The handlers are assigned, not added, so a rebuild replaces those of the last build
            // and a tap runs one claim attempt.
            listener->OnClick = [this, i] { OnRowClicked(i); };
            // A drag that starts on a row scrolls the list.
            listener->OnStartDrag = [this](engine::PointerEventData& e) {
                if (engine::ScrollRect* sr = GetTasksSr()) sr->OnBeginDrag(e);
            };
            listener->OnDraging = [this](engine::PointerEventData& e) {
                if (engine::ScrollRect* sr = GetTasksSr()) sr->OnDrag(e);
            };
            listener->OnStopDrag = [this](engine::PointerEventData& e) {
                if (engine::ScrollRect* sr = GetTasksSr()) sr->OnEndDrag(e);
            };
        }
        y += rowHeight_ + RowGap;
    }
    // A stage without tasks says so rather than leave the list blank.
    if (engine::RichText* empty = GetTasksEmptyTmpu()) empty->gameObject()->SetActive(count == 0);
    // Four tasks stay fixed; a fifth makes the list scroll.
    const bool scrolls = count > ScrollingRows;
    if (scroll) {
        scroll->SetVertical(scrolls);
        // Stops any glide left from the previous page, which would otherwise carry on into the new
        // rows.
        scroll->StopMovement();
    }
    if (engine::RectTransform* content = GetTasksContentRect()) {
        // By now y is one step past the last row: three rows of height 100 give 15 + 3 * 112 =
        // 351, and the content becomes 356 high.
        content->SetSizeDelta({content->SizeDelta().x, y + 5});
        // A list that does not scroll goes back to the top, because the player has no way to drag
        // it there after leaving a scrolled page.
        if (!scrolls) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
}

void MissionPursuitWindowView::RefreshFinalClaim() {
    MissionPursuitMgr& pursuit = Pursuit();
    // The claim button is on show from the completion of the last stage until the final award is
    // claimed.
    ShowNode(GetClaimFinalRect(), pursuit.AreAllStagesComplete() && !pursuit.IsFinalClaimed());
}

// Starts the rows one after another, 0.05 seconds apart, so the third begins at 0.1. An entrance
// still running is stopped first, so two sequences don't move the same rows. While entrance_ is
// set, PlayOpenAnim keeps waiting.
void MissionPursuitWindowView::PlayEntrance() {
    if (entrance_) entrance_->Kill();
    entrance_ = engine::Tweens::CreateSequence();
    const std::vector<MissionPursuitTaskNode*> rows = ShownRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        rows[static_cast<std::size_t>(i)]->Entrance(entrance_, i * 0.05f);
    engine::WeakRef<MissionPursuitWindowView> self(this);
    // A plain pointer, used for comparison alone: holding the SequencePtr in the sequence's own
    // callback would make it keep itself alive.
    engine::Sequence* sequence = entrance_.get();
    entrance_->OnComplete([self, sequence] {
        MissionPursuitWindowView* view = self.Get();
        // If SelectPage has started a newer entrance meanwhile, the pointers differ and the newer
        // one stays in place.
        if (view && view->entrance_.get() == sequence) view->entrance_.reset();
    });
}

std::vector<MissionPursuitTaskNode*> MissionPursuitWindowView::ShownRows() {
    std::vector<MissionPursuitTaskNode*> shown;
    for (MissionPursuitTaskNode* row : rows_)
        if (row->gameObject()->ActiveSelf()) shown.push_back(row);
    return shown;
}

// An index outside the list gives null, which ShowStageAwardBubble and ClaimAnim test before using
// the box.
MissionPursuitBox* MissionPursuitWindowView::GetBox(int stage) {
    return stage >= 0 && stage < static_cast<int>(boxes_.size()) ? boxes_[static_cast<std::size_t>(stage)] : nullptr;
}

MissionPursuitPageNode* MissionPursuitWindowView::GetPageNode(int page) {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)] : nullptr;
}

// ---- bubbles ----

void MissionPursuitWindowView::ShowFinalAwardBubble() {
    engine::Image* image = GetBoxFinalImg();
    if (!image) return;
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = engine::RectTransform::Of(image->transform());
    param.Dir = BubbleDir::Down;
    param.Awards = Pursuit().GetFinalAwards();
    OpenBubble(param);
}

void MissionPursuitWindowView::ShowStageAwardBubble(int stage) {
    MissionPursuitBox* box = GetBox(stage);
    std::vector<PropConfig> awards = Pursuit().GetStageAwards(stage);
    // A stage without awards opens no bubble, rather than an empty one.
    if (!box || awards.empty()) return;
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = box->GetPopAwardsPosRect();
    param.Dir = BubbleDir::Up;
    param.Awards = std::move(awards);
    OpenBubble(param);
}

// ---- claims ----

void MissionPursuitWindowView::OnRowClicked(int index) {
    // Decides what a tap means, in order: a stale row reloads the window, a locked stage shows a
    // hint, a claimed task does nothing, an unreached one explains itself in a bubble, and what is
    // left is claimed. The feedback plays in each case.
    GameUtil::PlayClickFeedback();
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    MissionPursuitTaskNode* row = rows_[static_cast<std::size_t>(index)];
    MissionPursuitMgr& pursuit = Pursuit();
    const int stage = selected_;
    // The event may have been built anew since the rows were: a row that no longer matches its
    // task shows the manager's state instead of claiming.
    const std::vector<MissionPursuitMgr::TaskData> tasks = pursuit.GetStageTasks(stage);
    const MissionPursuitMgr::TaskData& shown = row->GetTask();
    // The index alone proves nothing after a rebuild of the event, so the task's type and count
    // and the row's stage must match too.
    if (index >= static_cast<int>(tasks.size()) || tasks[static_cast<std::size_t>(index)].Type != shown.Type ||
        tasks[static_cast<std::size_t>(index)].Count != shown.Count || row->Stage() != stage) {
        OnOpen();
        return;
    }
    const MissionPursuitMgr::TaskData& task = tasks[static_cast<std::size_t>(index)];
    if (pursuit.IsStageLocked(stage)) {
        PopParam pop;
        pop.PosTrans = row->GetRoot();
        pop.Content = "MissionPursuitStageLockHint";
        pop.Translate = true;
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload(std::make_shared<const PopParam>(pop))});
        return;
    }
    if (task.Claimed) return;
    // With a target of 10, a count of 7 opens the task's text above the row, while a count of 10
    // goes on to the claim.
    if (pursuit.GetTaskCount(task.Type) < task.Count) {
        ShowBubbleParam param;
        param.ShowAwardOrText = false;
        param.PosRect = row->GetTaskPopRect();
        param.Dir = BubbleDir::Up;
        param.Content = MissionPursuitMgr::GetTaskText(task.Type, task.Count, true);
        OpenBubble(param);
        return;
    }
    // The manager has the last word: if it refuses, nothing is animated.
    if (!pursuit.ClaimTask(stage, index)) return;
    std::vector<PropConfig> awards;
    // Tried after each task claim, in case that task was the last of its stage. ClaimAnim flies
    // whatever awards come back and skips that part when the list is empty.
    pursuit.ClaimStage(stage, awards);
    // Counted before the coroutine starts, so IsClaimRunning is already true when this returns;
    // Done in ClaimAnim takes it back.
    ++claims_;
    Pool<CoroutineRunner>::Get()->Run(ClaimAnim(index, stage, std::move(awards)), false);
}

// Shows a claim that has already been booked: the icon flies to the stage's box, the bar fills,
// and a finished stage opens its box and flies its awards. Then comes either the final claim
// button or the next incomplete stage. Members may be touched after a wait only once current() has
// returned the view.
engine::Coroutine MissionPursuitWindowView::ClaimAnim(int index, int stage, std::vector<PropConfig> awards) {
    engine::WeakRef<MissionPursuitWindowView> self(this);
    // A close ends what this claim shows (its generation is then over); the view stays.
    const int gen = claimGen_;
    // Gives null once the view is gone or has been closed since. A claim started at generation 3
    // stops matching when OnClose makes it 4, even if the window is open again by then.
    auto current = [self, gen] {
        MissionPursuitWindowView* view = self.Get();
        return view && view->claimGen_ == gen ? view : nullptr;
    };
    // Takes the claim off the count on whichever co_return is reached. After a close current() is
    // null, so the count that OnClose set to 0 is not driven to -1.
    struct Done {
        std::function<MissionPursuitWindowView*()> current;
        ~Done() {
            if (MissionPursuitWindowView* v = current()) --v->claims_;
        }
    } done{current};
    MissionPursuitMgr& pursuit = Pursuit();
    MissionPursuitTaskNode* row =
        index < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(index)] : nullptr;
    MissionPursuitBox* box = GetBox(stage);
    engine::RectTransform* layer = GetShowRect();
    if (!row || !box || !layer) co_return;
    // Switched off first, so that switching on is a real change even if an earlier claim left it
    // on.
    row->SetEffect(false);
    row->SetEffect(true);
    // Read again after the claim, so the row is given the task in its claimed state.
    const std::vector<MissionPursuitMgr::TaskData> tasks = pursuit.GetStageTasks(stage);
    if (index < static_cast<int>(tasks.size())) row->SetTask(tasks[static_cast<std::size_t>(index)]);

    int total = 0;
    const int claimed = pursuit.GetStageProgress(stage, total);
    MissionPursuitFlyNode* fly = TakeFlyNode();
    engine::RectTransform* icon =
        engine::RectTransform::Of(row->GetAwardImg() ? row->GetAwardImg()->transform() : nullptr);
    // The segment just earned: with 2 tasks claimed its index is 1.
    engine::RectTransform* segment = box->GetSegmentRect(claimed - 1);
    if (fly && icon) {
        engine::RectTransform* root = fly->GetRoot();
        fly->SetSprite(ResRef::GetSprite(MissionPursuitMgr::GetStageAwardSprite(stage)));
        root->SetLocalScale(icon->LocalScale());
        root->SetAnchoredPosition(InFlyLayer(icon));
        // Without a segment to aim at, the icon plays its scaling where it started.
        const engine::Vector2 target = segment ? InFlyLayer(segment) : engine::Vector2(root->AnchoredPosition());
        engine::SequencePtr sequence = engine::Tweens::CreateSequence();
        flights_.push_back(sequence);
        // The icon swells, dips and settles by 0.35 seconds, then rests until 0.5. The move takes
        // from 0.5 to 1.2; on the way the icon grows to 1.35 until 0.95 and shrinks to 0.25 as it
        // arrives.
        sequence->Insert(0, engine::Tweens::Scale(root, {1.1f, 1.1f, 1.1f}, 0.15f)->SetEase(engine::Ease::OutSine));
        sequence->Insert(0.15f,
                         engine::Tweens::Scale(root, {0.95f, 0.95f, 0.95f}, 0.15f)->SetEase(engine::Ease::InOutSine));
        sequence->Insert(0.3f, engine::Tweens::Scale(root, {1, 1, 1}, 0.05f)->SetEase(engine::Ease::OutSine));
        sequence->Insert(0.5f, engine::Tweens::AnchorPos(root, target, 0.7f)->SetEase(engine::Ease::InCubic));
        sequence->Insert(0.5f, engine::Tweens::Scale(root, {1.35f, 1.35f, 1.35f}, 0.45f)->SetEase(engine::Ease::OutSine));
        sequence->Insert(0.95f, engine::Tweens::Scale(root, {0.25f, 0.25f, 0.25f}, 0.25f)->SetEase(engine::Ease::Linear));
        // Holds its own SequencePtr, and ends the wait whether the flight ran out or was killed by
        // a close.
        std::function<bool()> ended = [sequence] { return !sequence->IsActive(); };
        co_await engine::WaitUntil(std::move(ended));
        // After a close there is nothing to return here: OnClose has emptied flights_ and given
        // the icon back.
        if (!current()) co_return;
        std::erase(flights_, sequence);
        SoundMgr::GetInstance().PlaySound(AudioName::SOUND_MISSION_PURSUIT_BATTERY_ARRIVE, SoundGuard, 1.0f);
        GiveBack(fly);
    }
    // The bar moves now rather than at the tap, so it fills as the icon lands.
    box->SetProgress(claimed, total);
    if (claimed != total) co_return;

    box->SetOpened(true);
    // Shared by this coroutine and the tween's callback, either of which may outlive the other. It
    // starts true, so a stage without awards causes no wait.
    auto flown = std::make_shared<bool>(true);
    if (!awards.empty()) {
        *flown = false;
        // When the flight cannot start its callback will not run, so the flag is set here to let
        // the wait below end.
        if (!FlyAwards(box->GetPopAwardsPosRect(), awards, [flown] { *flown = true; })) *flown = true;
    }
    // After the last stage the final claim button waits until the awards have flown, so it does
    // not appear in the middle of them.
    if (pursuit.AreAllStagesComplete()) {
        std::function<bool()> ended = [flown] { return *flown; };
        co_await engine::WaitUntil(std::move(ended));
        if (MissionPursuitWindowView* view = current()) view->RefreshFinalClaim();
        co_return;
    }
    co_await engine::WaitForSeconds(0.3f);
    MissionPursuitWindowView* view = current();
    if (!view) co_return;
    // Asked for after the pause, so that another claim finished meanwhile counts. If the player is
    // already on that page, nothing is rebuilt.
    const int next = view->FirstIncompleteStage();
    if (next != view->selected_) view->SelectPage(next);
}

bool MissionPursuitWindowView::FlyAwards(engine::RectTransform* anchor, const std::vector<PropConfig>& awards,
                                         std::function<void()> done) {
    // On false, `done` has not run and will not; the caller has to carry on by itself.
    if (!anchor || awards.empty() || !GetShowRect()) return false;
    const engine::Vector2 at = InFlyLayer(anchor);
    engine::WeakRef<MissionPursuitWindowView> self(this);
    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    flights_.push_back(sequence);
    for (int k = 0; k < static_cast<int>(awards.size()); ++k) {
        MissionPursuitStageAward* award = TakeAwardNode();
        if (!award) continue;
        award->SetAward(awards[static_cast<std::size_t>(k)]);
        award->gameObject()->SetActive(true);
        // Awards leave in turn, 0.2 seconds apart, on alternating sides: with the anchor at x =
        // 100 they use 60, 140, 60 and so on.
        const float x = k % 2 == 0 ? at.x - 40 : at.x + 40;
        // An award returns to the pool when its own part ends, without waiting for the rest of the
        // sequence.
        award->Animate(sequence, x, at.y, k * 0.2f, [self, award] {
            if (MissionPursuitWindowView* view = self.Get()) view->GiveBack(award);
        });
    }
    engine::Sequence* played = sequence.get();
    sequence->OnComplete([self, played, done = std::move(done)] {
        // The flight leaves flights_ before `done` runs, so the caller's code no longer finds it
        // listed there.
        if (MissionPursuitWindowView* view = self.Get())
            std::erase_if(view->flights_, [played](const engine::SequencePtr& s) { return s.get() == played; });
        if (done) done();
    });
    return true;
}

// Goes through world space, because the icon, the box segments and the flying layer have different
// parents and their anchored positions can't be compared. A missing rect or layer gives the
// origin.
engine::Vector2 MissionPursuitWindowView::InFlyLayer(engine::RectTransform* rect) {
    engine::RectTransform* layer = GetShowRect();
    if (!rect || !layer) return {0, 0};
    // The rect's centre, which is where the flying pieces (centred pivots) go.
    const engine::Vector2 middle = rect->GetRect().Center();
    const engine::Vector3 centre = rect->TransformPoint(engine::Vector3(middle.x, middle.y, 0));
    return layer->InverseTransformPoint(centre).XY();
}

// Reuses the icon that has rested longest, or makes one when the pool is empty. It is listed in
// flyingIcons_ until GiveBack, which is how OnClose finds the ones still out.
MissionPursuitFlyNode* MissionPursuitWindowView::TakeFlyNode() {
    MissionPursuitFlyNode* node = nullptr;
    if (!flyPool_.empty()) {
        node = flyPool_.front();
        flyPool_.pop_front();
        node->gameObject()->SetActive(true);
    } else {
        node = MakeMissionPursuitNode<MissionPursuitFlyNode>(PrefabName::UI_MISSION_PURSUIT_FLY_NODE, GetShowRect());
    }
    if (node) flyingIcons_.push_back(node);
    return node;
}

MissionPursuitStageAward* MissionPursuitWindowView::TakeAwardNode() {
    MissionPursuitStageAward* node = nullptr;
    if (!awardPool_.empty()) {
        // Unlike a fly icon, a pooled award is handed out inactive: FlyAwards sets its new
        // contents before showing it, so the old award does not flash up.
        node = awardPool_.front();
        awardPool_.pop_front();
    } else {
        node = MakeMissionPursuitNode<MissionPursuitStageAward>(PrefabName::UI_MISSION_PURSUIT_STAGE_AWARD,
                                                                GetShowRect());
    }
    if (node) flyingAwards_.push_back(node);
    return node;
}

void MissionPursuitWindowView::GiveBack(MissionPursuitFlyNode* node) {
    // Both the end of a flight and OnClose can return the same node. A second entry in the pool
    // would let two flights share it.
    if (std::erase(flyingIcons_, node) == 0) return;  // given back already
    node->gameObject()->SetActive(false);
    flyPool_.push_back(node);
}

void MissionPursuitWindowView::GiveBack(MissionPursuitStageAward* node) {
    if (std::erase(flyingAwards_, node) == 0) return;
    node->gameObject()->SetActive(false);
    awardPool_.push_back(node);
}

void MissionPursuitWindowView::OnClose() {
    // What was still flying ends with the window: the next open reads everything anew.
    ++claimGen_;
    // Reset here because the claims cut short will no longer count themselves off.
    claims_ = 0;
    // The list is emptied before the flights are killed, so a callback that erases from flights_
    // cannot disturb this loop.
    for (const engine::SequencePtr& flight : std::exchange(flights_, {})) flight->Kill();
    // Loops over a copy, since GiveBack erases from flyingIcons_ as it goes; the awards below are
    // handled likewise.
    for (MissionPursuitFlyNode* node : std::vector<MissionPursuitFlyNode*>(flyingIcons_)) GiveBack(node);
    for (MissionPursuitStageAward* node : std::vector<MissionPursuitStageAward*>(flyingAwards_)) GiveBack(node);
    if (entrance_) entrance_->Kill(true);
}

void MissionPursuitWindowView::OnFinalClaim() {
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_MISSION_PURSUIT_CLAIM_PRIZE_CLICK, SoundGuard, 1.0f);
    MissionPursuitMgr& pursuit = Pursuit();
    std::vector<PropConfig> awards;
    // A refused claim leaves the window as it is, with the click sound as the sole response.
    if (!pursuit.ClaimFinal(awards)) return;
    // Hides the button at once, so it can't be tapped again if the window stays open behind the
    // quit question.
    RefreshFinalClaim();
    GameUtil::PlayClickFeedback();
    RequestClose(false);
    pursuit.CloseIfDone(false);
    // The awards move into a shared list that belongs to the payload, so the award window does not
    // depend on this view, which is closing.
    auto list = std::make_shared<const std::vector<PropConfig>>(std::move(awards));
    UIMgr::GetInstance().Open(UIId::CommonShowBoxAwards, {engine::Value::Payload(std::move(list))});
}

void MissionPursuitWindowView::RequestClose(bool force) {
    MissionPursuitMgr& pursuit = Pursuit();
    // The question is asked when the event is active, has ended and still has something to claim,
    // and the close isn't forced. In other cases the window closes straight away.
    if (force || !pursuit.IsActive() || !pursuit.IsEnded() || !pursuit.HasClaimable()) {
        pursuit.CloseIfDone(force);
        UIMgr::GetInstance().Close(UIId::MissionPursuit);
        return;
    }
    engine::WeakRef<MissionPursuitWindowView> self(this);
    // The answer may come after this view is gone, hence the weak reference. Staying changes
    // nothing; leaving calls back with force set, which skips the question the second time.
    auto answer = std::make_shared<const ActionWrapper<bool>>([self](bool leave) {
        if (!leave) return;
        if (MissionPursuitWindowView* view = self.Get()) view->RequestClose(true);
    });
    UIMgr::GetInstance().Open(UIId::MissionPursuitQuit, {engine::Value::Payload(answer)});
}

}  // namespace game
