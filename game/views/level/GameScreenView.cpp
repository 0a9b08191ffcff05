/*
 * Runs the in-level screen: its bars, goals, clock, prop buttons, collect counters and the two
 * slot and booster animations. OnInit binds widgets and clicks, OnStartGame fills the title and
 * goals, and OnUpdate keeps goal positions and the clock current. A prop click passes a level
 * gate, then goes straight to the effect while the guide runs, or through the stock check, the
 * effect and the payment otherwise. Goal nodes and booster icons are pooled, hidden rather than
 * destroyed. The animations are coroutines awaiting a tween sequence; the view keeps those
 * sequences so that StopTasks can kill them, which has to happen before the view's references are
 * cleared.
 */
#include "game/views/level/GameScreenView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/DevSwitches.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/define/ResourceNames.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/GameCollectNode.h"
#include "game/views/level/GameGoalNode.h"
#include "game/views/level/GameIconNodes.h"
#include "game/views/level/GamePropNode.h"
#include "game/views/level/GameScreenMatch.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A near-zero length gives the zero vector, so that ArrivalTask gets no pull-back, rather than a
// division by zero, when an icon already rests on its target.
engine::Vector2 UnitOrZero(engine::Vector2 v) {
    const float length = Length(v);
    return length < 0.00001f ? engine::Vector2{} : v / length;
}

// The size the template's root rect is made with (its sizeDelta); zero when it has none.
engine::Vector2 TemplateSize(PrefabName name) {
    // Reads the size from the template's JSON without making an instance, so positions can be
    // worked out before the first node exists. A missing library, template or rect, or a value
    // that is not a pair of numbers, falls through to zero.
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    std::shared_ptr<const engine::TemplateNode> node = templates ? templates->Load(EnumName(name)) : nullptr;
    if (!node || !node->Rect.is_object()) return {};
    const nlohmann::json& size = node->Rect.value("sizeDelta", nlohmann::json::array());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) return {};
    return {size[0].get<float>(), size[1].get<float>()};
}

// A new instance of a node template under `parent`, its component bound to its own rect.
template <class T>
T* MakeNode(PrefabName name, engine::Transform* parent) {
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    // Null when there is no template library or the instantiation gives nothing, so callers have
    // to test the result before using it.
    engine::GameObject* go = templates ? templates->Instantiate(EnumName(name), parent) : nullptr;
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

// The input blocks, timer pause holds and picker pause one routine took; whatever ends the routine
// (its end, a stop, the view going away) gives back exactly these.
class ScreenHold {
public:
    ScreenHold() = default;
    // A copy would carry the same counts and give them back a second time, releasing blocks that
    // other holders still rely on.
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;
    ~ScreenHold() { ReleaseAll(); }

    void BlockInput() {
        // Counted only when a root was there to take the block, so ReleaseAll does not unblock
        // more often than this hold blocked.
        if (UIRoot* root = UIRoot::GetInstance()) {
            root->BlockInput();
            ++blocks_;
        }
    }
    void PauseTimer() {
        MatchMgr::GetInstance().SetPaused(true);
        ++pauses_;
    }
    void PausePicker() {
        // The picker pause is a plain flag and not a count, so one bool is enough here however
        // often this is called.
        EntityPicker::GetInstance().Paused = true;
        picker_ = true;
    }
    // Counts run down to zero and the flag is cleared, so a second call does nothing. That lets a
    // routine release early by hand and still have the destructor run afterwards.
    void ReleaseAll() {
        UIRoot* root = UIRoot::GetInstance();
        for (; blocks_ > 0; --blocks_)
            if (root) root->UnblockInput();
        for (; pauses_ > 0; --pauses_) MatchMgr::GetInstance().SetPaused(false);
        if (picker_) EntityPicker::GetInstance().Paused = false;
        picker_ = false;
    }

private:
    int blocks_ = 0;
    int pauses_ = 0;
    bool picker_ = false;
};

}  // namespace

// ---- Window hooks ----

void GameScreenView::OnInit() {
    root_ = transform();
    ownRect_ = engine::RectTransform::Of(transform());
    // Taken before any layout resizes the panel, because LayoutBottomPanel uses this height as its
    // lower limit. Read later, it would already contain an earlier safe offset or banner.
    if (engine::RectTransform* bottom = GetBottomRect()) bottomBaseHeight_ = bottom->Size().y;
    if (engine::RectTransform* freeze = GetFreezeTimeRect())
        freezeOverlay_ = freeze->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    if (engine::RectTransform* clock = GetClockRotRect()) clock_ = clock->gameObject()->GetOrAddComponent<AutoRotate>();
    // The order matters: RefreshTimeBars pairs index 0 (red) with the first threshold and index 1
    // (green) with the next. A missing image stays in the list as null to keep that pairing.
    timeBars_ = {GetTimeRedPro(), GetTimeGreenPro()};
    for (engine::Image* bar : timeBars_) {
        if (!bar) continue;
        bar->SetType(engine::ImageType::Filled);
        bar->SetFillMethod(engine::FillMethod::Horizontal);
    }

    goalSize_ = TemplateSize(PrefabName::UI_GAME_GOAL_NODE);
    prePropSize_ = TemplateSize(PrefabName::UI_GAME_SHOW_PRE_PROP_NODE);

    // The four places, the four handlers and GameConst's unlock kinds and levels are parallel
    // lists matched by index, so a reordering in one has to be repeated in the others.
    UIWidget<engine::RectTransform>* places[] = {&prop1PosRect_, &prop2PosRect_, &prop3PosRect_, &prop4PosRect_};
    void (GameScreenView::*clicks[])() = {&GameScreenView::OnProp1Click, &GameScreenView::OnProp2Click,
                                          &GameScreenView::OnProp3Click, &GameScreenView::OnProp4Click};
    propButtons_.clear();
    for (size_t i = 0; i < std::size(places); ++i) {
        GamePropNode* button =
            CreatePropButton(places[i]->Get(root_.Get()), GameConst::PropUnlockKinds[i], GameConst::PropUnlockLevels[i]);
        // A button that could not be made is stored as null, which is why the loops over
        // propButtons_ test each entry.
        propButtons_.push_back(button);
        if (button) BindClick(button->gameObject(), clicks[i]);
    }
    BindClick(GetPauseBtn(), &GameScreenView::OnPauseClick);
}

void GameScreenView::OnDestroy() {
    // The stops come first because they still work on the view's state: StopLowTimeWarning writes
    // to the hint image, and the killed routines finish with the sequences and widgets that are
    // dropped below.
    StopTasks();
    StopLowTimeWarning();
    if (freezeTween_) freezeTween_->Kill();
    freezeTween_.reset();
    goalNodes_.clear();
    goalPool_.clear();
    propButtons_.clear();
    collectNodes_.clear();
    prePropPool_.clear();
    timeBars_.clear();
    undoWidget_ = nullptr;
    root_.Reset();
    ownRect_.Reset();
    freezeOverlay_.Reset();
    clock_.Reset();
    ClearWidgets(topRect_, topInfoRect_, topTimeRect_, timeHintImg_, timeTmpu_, timeBottomPosRect_, timeProGo_, timeRedPro_,
                 timeGreenPro_, clockRotRect_, levelTmpu_, collectRect_, pauseBtn_, goalsRect_, topBottomRect_, bottomRect_,
                 gamePropRect_, prop1PosRect_, prop2PosRect_, prop3PosRect_, prop4PosRect_, freezeTimeRect_, showRect_,
                 showBlackImg_);
}

void GameScreenView::OnOpen() {
    // Seeding with the current time keeps the first TickTimeText from seeing a crossing of the
    // warning threshold that did not happen.
    previousRemaining_ = GameScreenMatch::GetInstance().TimeLeft();
    LayoutTopPanel();
    LayoutBottomPanel();
}

void GameScreenView::OnSetUISize() {
    LayoutTopPanel();
    LayoutBottomPanel();
}

void GameScreenView::OnRefreshTexts() {
    for (GamePropNode* button : propButtons_)
        if (button) button->RefreshTexts();
}

void GameScreenView::OnUpdate() {
    UpdateGoalPositions();
    TickTimeText();
}

void GameScreenView::OnClose() {
    if (undoWidget_) ShowNode(undoWidget_->gameObject(), false);
    IsGoalsAppearing = false;
}

// ---- Layout ----

void GameScreenView::LayoutTopPanel() {
    // Stacks the info row below the safe area and the goals below the info row, with negative y
    // going down. With a safe offset of 40 and an info height of 100, info sits at -40, goals at
    // -140, and the top panel is 140 plus the goals' height.
    engine::RectTransform* own = ownRect_.Get();
    engine::RectTransform* top = GetTopRect();
    engine::RectTransform* info = GetTopInfoRect();
    engine::RectTransform* goals = GetGoalsRect();
    if (!own || !top || !info || !goals) return;
    const float width = own->GetRect().width;
    const float t = GetTopSafeOffset();
    info->SetAnchoredPosition({0, -t});
    info->SetSizeDelta({width, info->SizeDelta().y});
    const float h = t + info->Size().y;
    goals->SetAnchoredPosition({0, -h});
    top->SetSizeDelta({width, h + goals->Size().y});
}

void GameScreenView::LayoutBottomPanel() {
    engine::RectTransform* bottom = GetBottomRect();
    engine::RectTransform* bar = GetGamePropRect();
    engine::RectTransform* place = prop1PosRect_.Get(root_.Get());
    if (!bottom || !bar || !place) return;
    // Room for the banner is kept only while the SDK says one can be shown; otherwise the bar sits
    // directly on the bottom safe offset.
    const float banner = SDKInterface::GetInstance().CanShowBanner() ? static_cast<float>(ScreenMetrics::GetBannerHeight(true)) : 0;
    const float b = GetBottomSafeOffset() + banner;
    bar->SetAnchoredPosition({0, b});
    // Height that reaches the top of the first prop place. With b at 100, the place at y 20 and
    // 150 high, this is 270; the panel takes the larger of that and its template height, so it
    // does not shrink below its original size.
    const float needed = b + place->AnchoredPosition().y + place->Size().y;
    UIRoot* uiRoot = UIRoot::GetInstance();
    const float width = uiRoot ? uiRoot->GetMiddleCanvasSize().x : (ownRect_ ? ownRect_->GetRect().width : 0);
    bottom->SetSizeDelta({width, std::max(bottomBaseHeight_, needed)});
    bar->SetSizeDelta({width, bar->SizeDelta().y});
}

float GameScreenView::GetTopBarHeight() {
    engine::RectTransform* top = GetTopRect();
    return top ? top->Size().y : 0;
}

float GameScreenView::GetBottomBarHeight() {
    engine::RectTransform* bottom = GetBottomRect();
    return bottom ? bottom->Size().y : 0;
}

// ---- Level start and goals ----

void GameScreenView::OnStartGame() {
    if (AutoRotate* clock = clock_.Get()) clock->Reset();
    MatchMgr& match = MatchMgr::GetInstance();
    std::string title;
    // A mode outside these cases leaves the title empty, and only the variant suffix or the mark
    // below can then add text to it.
    switch (match.GetLevelMode()) {
        case LevelMode::Normal:
        case LevelMode::Try:
            title = LocalizationMgr::FormatText("GameLevelDesc", match.LevelNumber());
            break;
        case LevelMode::Challenge:
            title = LocalizationMgr::FormatText("ChallengeTittle",
                                                LocalizationMgr::GetText(GameUtil::GetMonthName(match.ChallengeMonth())),
                                                match.ChallengeDay());
            break;
        case LevelMode::Round:
            // The stored count starts from 0, so a stored 0 is shown as 1.
            title = LocalizationMgr::FormatText("GraduateRoundDesc", LocalStore::GetInt(PrefKey::RoundCompCnt) + 1);
            break;
        default:
            break;
    }
    if (DevSwitches::ShowLevelVariant()) {
        const std::optional<int> variant = DevSwitches::LevelVariant();
        const std::string forced = variant ? FormatComposite("[{0}]", *variant) : std::string();
        // For a title "Level 5" with variant index 2 this gives "Level 5_2", and with a forced
        // variant 2 it gives "Level 5_2[2]".
        title = FormatComposite("{0}_{1}{2}", title, match.VariantIndex(), forced);
    }
    if (match.LevelMarked()) title += "*";
    LocalizationMgr::SetText(GetLevelTmpu(), title, false, true);
    BuildGoals(match.Goals());
    for (GamePropNode* button : propButtons_)
        if (button) button->Refresh(false);
}

void GameScreenView::BuildGoals(const std::vector<LevelEntityInfo>& goals) {
    ClearGoals();
    // Raised before the kill, because a killed sequence lets its AppearTask go on. The old routine
    // then finds a different run number and leaves without touching the state of the new run.
    ++appearRun_;
    if (appearSequence_) appearSequence_->Kill();
    appearSequence_.reset();
    IsGoalsAppearing = false;
    for (size_t i = 0; i < goals.size(); ++i) {
        const LevelEntityInfo& goal = goals[i];
        // A skipped entry leaves a gap in the starting positions, since those use the index in
        // goals. UpdateGoalPositions goes by the index in goalNodes_ and so moves the later nodes
        // up.
        if (goal.Name.empty()) continue;
        GameGoalNode* node = nullptr;
        if (!goalPool_.empty()) {
            node = goalPool_.front();
            goalPool_.pop_front();
            ShowNode(node->gameObject(), true);
        } else {
            node = MakeNode<GameGoalNode>(PrefabName::UI_GAME_GOAL_NODE, GetGoalsRect());
            if (!node) continue;
            node->Init(GetCanvas());
        }
        // A pooled node keeps its old place among its siblings, so it is moved last to make the
        // sibling order follow the goal order.
        node->transform()->SetAsLastSibling();
        goalNodes_.push_back(node);
        node->SetGoal(goal.Name);
        node->SetCount(goal.Num);
        node->GetRoot()->SetAnchoredPosition(GetGoalPos(static_cast<int>(i)));
        // Starts invisible; AppearTask scales it up after its delay.
        node->transform()->SetLocalScale(Uniform(0));
    }
    Pool<CoroutineRunner>::Get()->Run(AppearTask(), false);
}

engine::Vector2 GameScreenView::GetGoalPos(int index) const {
    // The step is two units less than the node width, so neighbours overlap slightly. For a width
    // of 100, index 0 lands at x 55 and index 1 at x 153.
    const float w = goalSize_.x;
    return {w / 2 + (w - 2) * static_cast<float>(index) + 5, -3};
}

engine::Coroutine GameScreenView::AppearTask() {
    engine::WeakRef<GameScreenView> self(this);
    // Remembers which build this routine belongs to. After each wait it goes on only if the view
    // still exists and no newer build or StopTasks has raised the number.
    const int run = appearRun_;
    IsGoalsAppearing = true;
    co_await engine::WaitForSeconds(0.4f);
    if (!self || run != appearRun_) co_return;
    namespace T = engine::Tweens;
    engine::SequencePtr sequence = T::CreateSequence();
    appearSequence_ = sequence;
    for (size_t i = 0; i < goalNodes_.size(); ++i) {
        GameGoalNode* node = goalNodes_[i];
        engine::Transform* rect = node->transform();
        // Each goal starts 0.1 s after the one before. The third goal (i = 2) grows from 0.2 s,
        // turns and shrinks from 0.45 s, settles from 0.65 s and is done at 0.8 s.
        const float at = 0.1f * static_cast<float>(i);
        // The tween's getter and setter run long after this loop pass has ended, so the angle they
        // share lives on the heap and is owned by both lambdas.
        auto flip = std::make_shared<float>(180.0f);
        sequence->Insert(at, T::Scale(rect, Uniform(1.15f), 0.2f)->SetEase(engine::Ease::OutSine));
        sequence->InsertCallback(at, [node] { node->SetFlipAngle(180); });
        sequence->Insert(at + 0.25f, T::Scale(rect, Uniform(0.9f), 0.2f));
        sequence->Insert(at + 0.25f, T::To([flip] { return *flip; },
                                           [node, flip](float v) {
                                               *flip = v;
                                               node->SetFlipAngle(v);
                                           },
                                           360.0f, 0.2f)
                                         ->SetTarget(node)
                                         ->SetEase(engine::Ease::InCubic));
        sequence->Insert(at + 0.45f, T::Scale(rect, Uniform(1), 0.15f));
    }
    sequence->SetTarget(this);
    co_await sequence->AwaitCompletion();
    // A killed sequence resumes here as well. Without the run check, an old routine would reset
    // the newer run's sequence and report its goals as settled too early.
    if (!self || run != appearRun_) co_return;
    appearSequence_.reset();
    IsGoalsAppearing = false;
}

void GameScreenView::ClearGoals() {
    for (GameGoalNode* node : goalNodes_) ReleaseGoal(node);
    goalNodes_.clear();
}

void GameScreenView::ReleaseGoal(GameGoalNode* node) {
    if (!node) return;
    ShowNode(node->gameObject(), false);
    node->ResetNode();
    // A node goes into the pool once at most; a second entry would let BuildGoals hand the same
    // node to two goals.
    if (std::find(goalPool_.begin(), goalPool_.end(), node) == goalPool_.end()) goalPool_.push_back(node);
}

void GameScreenView::RefreshGoal(const std::string& goalId, int count, bool bump) {
    // Updates each node with this id, while RemoveGoal takes only the first match.
    for (GameGoalNode* node : goalNodes_) {
        if (node->Id() != goalId) continue;
        node->SetCount(count);
        if (bump) node->PlayBump();
    }
}

void GameScreenView::RemoveGoal(const std::string& goalId) {
    auto it = std::find_if(goalNodes_.begin(), goalNodes_.end(), [&](GameGoalNode* n) { return n->Id() == goalId; });
    if (it == goalNodes_.end()) return;
    GameGoalNode* node = *it;
    // The node stays in goalNodes_ while the removal plays, so UpdateGoalPositions can see it and
    // hold the nodes behind it. OnGoalRemoved drops it from the list at the end.
    node->PlayRemove([this, node] { OnGoalRemoved(node); });
}

void GameScreenView::OnGoalRemoved(GameGoalNode* node) {
    // Looked up by pointer, because other goals may have left the list during the animation and an
    // index kept from RemoveGoal could be out of date.
    goalNodes_.erase(std::remove(goalNodes_.begin(), goalNodes_.end(), node), goalNodes_.end());
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_TARGET_CLEAR, 0.01f, 1.0f);
    ReleaseGoal(node);
}

void GameScreenView::UpdateGoalPositions() {
    for (size_t i = 0; i < goalNodes_.size(); ++i) {
        // Stops at the first node being removed instead of skipping it: with four goals and the
        // second one leaving, only the first is positioned, and the last two close the gap once it
        // has left the list.
        if (goalNodes_[i]->IsRemoving()) break;
        goalNodes_[i]->MoveTo(GetGoalPos(static_cast<int>(i)));
    }
}

GameGoalNode* GameScreenView::GetFirstGoalNode() { return goalNodes_.empty() ? nullptr : goalNodes_.front(); }

bool GameScreenView::AreGoalNodesIdle() {
    // An empty list counts as idle.
    return std::all_of(goalNodes_.begin(), goalNodes_.end(), [](GameGoalNode* n) { return n->IsIdle(); });
}

// ---- Timer ----

void GameScreenView::TickTimeText() {
    GameScreenMatch& match = GameScreenMatch::GetInstance();
    const float remaining = match.TimeLeft();
    const float used = MatchMgr::GetInstance().TimeUsed;
    if (AutoRotate* clock = clock_.Get()) clock->Pause = match.IsTimerHalted();
    const double now = engine::Time::TimeSinceStart();
    // The text is rewritten when more than a second has passed since the last write, or on the
    // next tick after RefreshDuration. The bars below are updated on each tick, so they move
    // smoothly between text changes.
    if (textDue_ || now - lastTextTime_ > 1.0) {
        if (engine::RichText* label = GetTimeTmpu()) label->SetText(GameUtil::FormatMinSec(remaining));
        lastTextTime_ = now;
        textDue_ = false;
    }
    // The total is rebuilt from what is left and what was used, so added time enlarges it. With 60
    // s left and 60 s used, the bars are half full.
    RefreshTimeBars(remaining, remaining + used);
    // Reacts to crossing the threshold, not to being below it, so the blink is started once and
    // not restarted each tick. Time added past the threshold stops it again.
    if (remaining <= WarningSeconds && previousRemaining_ > WarningSeconds) PlayLowTimeWarning();
    else if (remaining > WarningSeconds && previousRemaining_ <= WarningSeconds) StopLowTimeWarning();
    previousRemaining_ = remaining;
}

void GameScreenView::RefreshDuration() { textDue_ = true; }

void GameScreenView::RefreshTimeBars(float remaining, float total) {
    // k ends as the last threshold at or below the remaining time, which needs BarThresholds in
    // ascending order. It stays -1 when the time is below all of them.
    int k = -1;
    for (int i = 0; i < static_cast<int>(std::size(BarThresholds)); ++i)
        if (BarThresholds[i] <= remaining) k = i;
    const float c = k >= 0 ? BarThresholds[k] : 0;
    // A total of zero shows a full bar instead of dividing by zero.
    const float fill = total <= 0 ? 1 : remaining / total;
    for (int i = 0; i < static_cast<int>(timeBars_.size()); ++i) {
        engine::Image* bar = timeBars_[i];
        if (!bar) continue;
        const bool shown = i >= k - 1;
        ShowNode(bar->gameObject(), shown);
        if (!shown) continue;
        bar->SetFillAmount(fill);
        // Bars above k are transparent, bar k fades out as the time nears its threshold, and the
        // one below shows through. Suppose thresholds 0 and 60 and a fade of 10 s: at 65 s green
        // has alpha 0.5 over a solid red; at 30 s green is at 0 and red's 3 is clamped.
        const float alpha = i > k ? 0 : (i == k ? (remaining - c) / BarFadeSeconds : 1);
        CommonExtensions::SetAlphaClamped(bar, alpha);
    }
}

void GameScreenView::PlayLowTimeWarning() {
    // Ends a blink that is still running, so that two sequences do not drive the same image's
    // alpha.
    StopLowTimeWarning();
    engine::Image* hint = GetTimeHintImg();
    if (!hint) return;
    CommonExtensions::SetAlpha(hint, 0);
    namespace T = engine::Tweens;
    warningSequence_ = T::CreateSequence();
    warningSequence_->Append(T::Fade(hint, 1.0f, 0.5f)->SetEase(engine::Ease::Linear));
    warningSequence_->Append(T::Fade(hint, 0.0f, 0.5f)->SetEase(engine::Ease::Linear));
    // Endless: a stop ends it on its transparent start below.
    warningSequence_->SetLoops(-1);
    warningSequence_->SetTarget(hint);
}

void GameScreenView::StopLowTimeWarning() {
    if (!warningSequence_) return;
    warningSequence_->Kill();
    warningSequence_.reset();
    // A kill can come in the middle of a fade, which would leave the hint partly visible.
    if (engine::Image* hint = GetTimeHintImg()) CommonExtensions::SetAlpha(hint, 0);
}

bool GameScreenView::IsWarningPlaying() const { return warningSequence_ && warningSequence_->IsActive(); }

void GameScreenView::ShowFreezeTime(bool show) {
    engine::CanvasGroup* overlay = freezeOverlay_.Get();
    if (!overlay) return;
    // The earlier fade is killed first, or a quick show and hide would have two tweens pulling the
    // same overlay towards different alphas.
    if (freezeTween_) freezeTween_->Kill();
    freezeTween_ = engine::Tweens::Fade(overlay, show ? 1.0f : 0.0f, 0.5f)->SetEase(engine::Ease::OutSine);
}

// ---- Props ----

GamePropNode* GameScreenView::CreatePropButton(engine::RectTransform* parent, PropType type, int unlockLevel) {
    GamePropNode* button = MakeNode<GamePropNode>(PrefabName::UI_GAME_PROP_NODE, parent);
    if (!button) return nullptr;
    button->Init(type, unlockLevel);
    button->GetRoot()->SetAnchoredPosition({0, 0});
    return button;
}

void GameScreenView::BindClick(engine::GameObject* target, void (GameScreenView::*handler)()) {
    ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr;
    // Replaces the listener's previous OnClick. The lambda holds a bare this, so the target must
    // not receive clicks after the view is gone.
    if (listener) listener->OnClick = [this, handler] { (this->*handler)(); };
}

GamePropNode* GameScreenView::GetPropButton(PropType type) {
    for (GamePropNode* button : propButtons_)
        if (button && button->Type() == type) return button;
    return nullptr;
}

// The count is ignored, which is why callers here simply pass 0.
void GameScreenView::RefreshPropButton(PropType type, int /*count*/) {
    if (GamePropNode* button = GetPropButton(type)) button->Refresh(false);
}

bool GameScreenView::PropClickAllowed(int unlockLevel, engine::GameObject* button) {
    // The feedback plays for a locked prop too; only the return value stops the click. At stored
    // level 4, a prop unlocked at 3 goes on and one unlocked at 5 does not.
    GameScreenMatch::GetInstance().PlayClickFeedback(button ? button->transform() : nullptr);
    return LocalStore::GetInt(PrefKey::CurLevel) >= unlockLevel;
}

void GameScreenView::OnProp1Click() {
    GamePropNode* button = GetPropButton(PropType::Prop1);
    // The level is a literal here and in the three handlers below, while the button gets its own
    // from GameConst::PropUnlockLevels, so a changed unlock level has to be edited in both places.
    if (!PropClickAllowed(3, button ? button->gameObject() : nullptr)) return;
    // While the guide runs, the effect is triggered directly, with no stock check and no payment.
    if (MatchMgr::GetInstance().GuideRunning) GameScreenMatch::GetInstance().UseHintProp();
    else TryUseProp(PropType::Prop1, &GameScreenView::OnUseProp1);
}

void GameScreenView::OnProp2Click() {
    GamePropNode* button = GetPropButton(PropType::Prop2);
    if (!PropClickAllowed(5, button ? button->gameObject() : nullptr)) return;
    GameScreenMatch& match = GameScreenMatch::GetInstance();
    // Checked ahead of the stock, so an empty or still moving tray neither opens the buy window
    // nor costs a prop. OnUseProp2 pays without looking at a result and depends on this test.
    if (!match.AreSlotMovesDone() || match.CountUsedSlots() == 0) return;
    if (MatchMgr::GetInstance().GuideRunning) ExecuteProp2();
    else TryUseProp(PropType::Prop2, &GameScreenView::OnUseProp2);
}

void GameScreenView::OnProp3Click() {
    GamePropNode* button = GetPropButton(PropType::Prop3);
    if (!PropClickAllowed(7, button ? button->gameObject() : nullptr)) return;
    if (MatchMgr::GetInstance().GuideRunning) GameScreenMatch::GetInstance().UseShakeProp();
    else TryUseProp(PropType::Prop3, &GameScreenView::OnUseProp3);
}

void GameScreenView::OnProp4Click() {
    GamePropNode* button = GetPropButton(PropType::Prop4);
    if (!PropClickAllowed(9, button ? button->gameObject() : nullptr)) return;
    if (MatchMgr::GetInstance().GuideRunning) GameScreenMatch::GetInstance().UseFreezeProp();
    else TryUseProp(PropType::Prop4, &GameScreenView::OnUseProp4);
}

void GameScreenView::TryUseProp(PropType type, void (GameScreenView::*onUse)()) {
    // A free prop passes even with no stock. With neither, the buy window opens and the click ends
    // there, so the player has to press the button again after buying.
    if (!MatchMgr::GetInstance().IsPropFree(type) && PlayerData::GetPropCount(type) <= 0) {
        UIMgr::GetInstance().Open(UIId::BuyProp,
                                  engine::Args{static_cast<int>(type), GameUtil::GetPropBuyCount(type), GameUtil::GetPropBuyPrice(type)});
        return;
    }
    (this->*onUse)();
}

void GameScreenView::OnUseProp1() {
    // Payment follows only when the match reports an effect; a hint that finds nothing to do costs
    // nothing. OnUseProp3 and OnUseProp4 keep the same order.
    if (!GameScreenMatch::GetInstance().UseHintProp()) return;
    ConsumeProp(PropType::Prop1);
    RefreshPropButton(PropType::Prop1, 0);
}

void GameScreenView::OnUseProp2() {
    ExecuteProp2();
    ConsumeProp(PropType::Prop2);
    RefreshPropButton(PropType::Prop2, 0);
}

void GameScreenView::OnUseProp3() {
    if (!GameScreenMatch::GetInstance().UseShakeProp()) return;
    ConsumeProp(PropType::Prop3);
    RefreshPropButton(PropType::Prop3, 0);
}

void GameScreenView::OnUseProp4() {
    if (!GameScreenMatch::GetInstance().UseFreezeProp()) return;
    ConsumeProp(PropType::Prop4);
    RefreshPropButton(PropType::Prop4, 0);
}

void GameScreenView::ExecuteProp2() { GameScreenMatch::GetInstance().ReturnLastSlotEntity(); }

void GameScreenView::ConsumeProp(PropType type) {
    MatchMgr& match = MatchMgr::GetInstance();
    // Free uses go first and touch neither the stock nor the win streak's count of used props.
    // With one free use and a stock of 3, the first use leaves 3 and the second leaves 2.
    if (match.IsPropFree(type)) {
        match.RemoveFreeProp(type);
        return;
    }
    PlayerData::AddProp(type, -1, RewardReason::UseProp);
    PlayerData::AddWinStreakUseProp(match.GetLevelMode(), 1);
}

void GameScreenView::OnPauseClick() {
    GameScreenMatch::GetInstance().PlayClickFeedback(GetPauseBtn() ? GetPauseBtn()->transform() : nullptr);
    // During the guide the button still gives its click feedback but does not open the pause
    // window.
    if (MatchMgr::GetInstance().GuideRunning) return;
    UIMgr::GetInstance().Open(UIId::Pause, {});
}

// ---- Collect counters ----

void GameScreenView::RefreshCollectNodes() {
    const std::vector<CollectEntityData>& collected = GameScreenMatch::GetInstance().Collected();
    // Nodes are only added, and the surplus is hidden below. After five counters were made, a list
    // of three shows the first three and hides the other two.
    while (collectNodes_.size() < collected.size()) {
        GameCollectNode* node = MakeNode<GameCollectNode>(PrefabName::UI_GAME_COLLECT_NODE, GetCollectRect());
        // Leaving is needed here, since the list would not grow and the loop would not end.
        if (!node) return;
        node->Init();
        collectNodes_.push_back(node);
    }
    for (size_t i = 0; i < collectNodes_.size(); ++i) {
        const bool used = i < collected.size();
        if (used) collectNodes_[i]->Set(collected[i].EntityId, collected[i].Count);
        ShowNode(collectNodes_[i]->gameObject(), used);
    }
}

// ---- Booster arrival ----

void GameScreenView::ShowExecutePreProps(const std::vector<PropType>& props) {
    std::vector<std::pair<PropType, int>> arrivals;
    // The 0 travels with the icon to OnPrePropArrived, which turns it into "no amount".
    for (PropType type : props) arrivals.emplace_back(type, 0);
    PlayPrePropsArrival(arrivals);
}

void GameScreenView::PlayPrePropsArrival(const std::vector<std::pair<PropType, int>>& arrivals) {
    Pool<CoroutineRunner>::Get()->Run(ArrivalTask(arrivals), false);
}

GameShowPrePropNode* GameScreenView::TakePrePropIcon() {
    if (!prePropPool_.empty()) {
        GameShowPrePropNode* icon = prePropPool_.front();
        prePropPool_.pop_front();
        ShowNode(icon->gameObject(), true);
        return icon;
    }
    GameShowPrePropNode* icon = MakeNode<GameShowPrePropNode>(PrefabName::UI_GAME_SHOW_PRE_PROP_NODE, GetShowRect());
    if (icon) icon->Init();
    return icon;
}

engine::Vector2 GameScreenView::ScreenToShowRect(engine::Vector2 screen) {
    engine::RectTransform* show = GetShowRect();
    return show ? show->ScreenPointToLocal(screen) : screen;
}

// Takes the list by value because the routine outlives the call that started it, and a reference
// to the caller's vector could dangle after the first suspension.
engine::Coroutine GameScreenView::ArrivalTask(std::vector<std::pair<PropType, int>> arrivals) {
    engine::WeakRef<GameScreenView> self(this);
    ScreenHold hold;
    hold.BlockInput();
    hold.PauseTimer();
    // Pairs compare by type first and then by amount, so the icons line up in PropType order
    // whatever order the caller used.
    std::stable_sort(arrivals.begin(), arrivals.end());
    const float width = ownRect_ ? ownRect_->GetRect().width : 0;
    const float v = prePropSize_.x;
    const int n = static_cast<int>(arrivals.size());
    // Half the width of the whole row with gaps of 10. With v = 100 and three icons it is 160,
    // which puts the x values below at -110, 0 and 110, centred on zero.
    const float half = (v * n + static_cast<float>(n - 1) * 10) / 2;

    namespace T = engine::Tweens;
    using engine::Ease;
    engine::Image* dim = GetShowBlackImg();
    if (dim) CommonExtensions::SetAlpha(dim, 0);
    engine::SequencePtr sequence = T::CreateSequence();
    if (dim) sequence->Insert(0, T::Fade(dim, DimAlpha, 0.3f)->SetEase(Ease::Linear));
    bool haveTimePoint = false;
    engine::Vector2 timePoint;
    for (int i = 0; i < n; ++i) {
        const auto [type, amount] = arrivals[i];
        GameShowPrePropNode* icon = TakePrePropIcon();
        engine::RectTransform* rect = icon ? icon->GetRoot() : nullptr;
        if (!rect) continue;
        icon->SetProp(type);
        const bool fromLeft = type == PropType::PreProp1;
        // Position, rotation and scale are all set again because a pooled icon still has the pose
        // in which its last flight ended. With v = 100 and a width of 1000, PreProp1 starts at x
        // -450 and the others at 550.
        rect->SetAnchoredPosition({v / 2 + (fromLeft ? -width : width) / 2, -200});
        rect->SetLocalEulerAngles({0, 0, fromLeft ? -90.0f : 90.0f});
        rect->SetLocalScale(Uniform(1));
        const float s = 0.05f * static_cast<float>(i);
        const float x = v / 2 + (v + 10) * static_cast<float>(i) - half;
        // Moving x evenly while y accelerates bends the path. The icon reaches y 20 at s + 0.3,
        // drops to 0 by s + 0.5 and starts its own exit at s + 0.6.
        sequence->Insert(s, T::AnchorPosX(rect, x, 0.3f)->SetEase(Ease::Linear));
        sequence->Insert(s, T::AnchorPosY(rect, 20.0f, 0.3f)->SetEase(Ease::InCubic));
        sequence->Insert(s, T::LocalRotate(rect, {0, 0, 0}, 0.3f)->SetEase(Ease::Linear));
        sequence->Insert(s + 0.3f, T::AnchorPos(rect, engine::Vector2{x, 0}, 0.2f)->SetEase(Ease::OutSine));
        const float t2 = s + 0.6f;
        const float t3 = t2 + 0.1f;
        // The dim is shared by all icons, so only the first one fades it out.
        if (i == 0 && dim) sequence->Insert(t2, T::Fade(dim, 0.0f, 0.3f)->SetEase(Ease::Linear));
        float end = t2;
        if (type == PropType::PreProp2) {
            // Worked out once and reused, as several PreProp2 icons may fly to the same point.
            if (!haveTimePoint) {
                engine::RectTransform* time = GetTopTimeRect();
                timePoint = time ? ScreenToShowRect(time->ScreenCenter()) : engine::Vector2{};
                haveTimePoint = true;
            }
            const engine::Vector2 rest{x, 0};
            // The icon first draws back 50 units away from the clock, then flies at 1500 units per
            // second: a distance of 750 takes 0.5 s, and the scale tween lasts exactly as long.
            const engine::Vector2 back = rest - UnitOrZero(timePoint - rest) * 50;
            const float flight = Length(timePoint - back) / 1500;
            sequence->Insert(t2, T::AnchorPos(rect, back, 0.1f)->SetEase(Ease::OutSine));
            sequence->Insert(t3, T::AnchorPos(rect, timePoint, flight)->SetEase(Ease::InSine));
            sequence->Insert(t3, T::Scale(rect, Uniform(0.4f), flight)->SetEase(Ease::Linear));
            end = t3 + flight;
        } else if (type == PropType::PreProp1) {
            sequence->Insert(t2, T::Scale(rect, Uniform(1.2f), 0.1f)->SetEase(Ease::OutSine));
            sequence->Insert(t3, T::Scale(rect, Uniform(0), 0.2f)->SetEase(Ease::InSine));
            end = t3 + 0.2f;
        }
        // The effect is tied to the moment the icon's exit ends. For a type with no exit of its
        // own, end is still t2, so it arrives straight after resting in the row.
        sequence->InsertCallback(end, [this, icon, type = type, amount = amount] { OnPrePropArrived(icon, type, amount); });
    }
    sequence->SetTarget(this);
    // Kept so that StopTasks can kill it; the kill is what lets this routine go on and give back
    // its holds.
    runningSequences_.push_back(sequence);
    co_await sequence->AwaitCompletion();
    // Comes before the check on self because input and timer must be returned even when the view
    // is gone; the hold belongs to the routine and does not use the view.
    hold.ReleaseAll();
    if (!self) co_return;
    std::erase(runningSequences_, sequence);
    // Covers the runs in which the first icon's fade-out did not finish or was not added, such as
    // an empty list or a killed sequence.
    if (engine::Image* dimNow = GetShowBlackImg()) CommonExtensions::SetAlpha(dimNow, 0);
}

void GameScreenView::OnPrePropArrived(GameShowPrePropNode* icon, PropType type, int amount) {
    ShowNode(icon->gameObject(), false);
    // Guards against a double entry, which would let two later arrivals share one icon.
    if (std::find(prePropPool_.begin(), prePropPool_.end(), icon) == prePropPool_.end()) prePropPool_.push_back(icon);
    if (type == PropType::PreProp2) SoundMgr::GetInstance().PlaySound(AudioName::SOUND_PRE_PROP_2_ARRIVE, 0.01f, 1.0f);
    // The boosters chosen at the start come with no amount (0); a revive brings its seconds.
    GameScreenMatch::GetInstance().RunPreProp(type, amount > 0 ? std::optional<int>(amount) : std::nullopt);
}

// ---- Slot sweep ----

void GameScreenView::PlaySweepSlots() { Pool<CoroutineRunner>::Get()->Run(SweepTask(), false); }

engine::Coroutine GameScreenView::SweepTask() {
    engine::WeakRef<GameScreenView> self(this);
    ScreenHold hold;
    hold.BlockInput();
    hold.PauseTimer();
    // Made on the first sweep and kept hidden for later ones.
    if (!undoWidget_) {
        undoWidget_ = MakeNode<GameShowUndoWidget>(PrefabName::UI_GAME_SHOW_UNDO_WIDGET, GetShowRect());
        if (undoWidget_) undoWidget_->Init();
    }
    engine::RectTransform* widget = undoWidget_ ? undoWidget_->GetRoot() : nullptr;
    // Leaving early is fine for the holds: the destructor of hold returns the input block and the
    // timer pause taken above.
    if (!widget) co_return;
    ShowNode(undoWidget_->gameObject(), true);

    GameScreenMatch& match = GameScreenMatch::GetInstance();
    sweepPoints_.clear();
    for (int i = 0; i < MatchBoard::SlotCount; ++i) {
        engine::Vector2 screen;
        // A slot without a screen point falls back to the origin of the show rect, so the list
        // still has one entry per slot and its indices remain slot numbers.
        const engine::Vector2 local = match.GetSlotScreenPoint(i, screen) ? ScreenToShowRect(screen) : engine::Vector2{};
        sweepPoints_.push_back(local + engine::Vector2{-10, 50});
    }
    widget->SetAnchoredPosition(sweepPoints_.front() - engine::Vector2{100, 0});
    // Set to the starting x, 100 left of the first point, before the tween runs. A value left from
    // an earlier sweep would be at the right end, and no slot would count as crossed.
    sweepPreviousX_ = widget->AnchoredPosition().x;
    namespace T = engine::Tweens;
    engine::SequencePtr sequence = T::CreateSequence();
    sequence->AppendInterval(0.2f);
    sequence->Append(T::AnchorPos(widget, sweepPoints_.back() + engine::Vector2{100, 0}, 0.5f)->SetEase(engine::Ease::InOutCubic));
    sequence->AppendInterval(0.2f);
    sequence->OnUpdate([this] { OnSweepUpdate(); });
    sequence->SetTarget(widget);
    // A second block on top of the first; the hold counts both and ReleaseAll returns both.
    hold.BlockInput();
    hold.PausePicker();
    runningSequences_.push_back(sequence);
    co_await sequence->AwaitCompletion();
    hold.ReleaseAll();
    if (!self) co_return;
    std::erase(runningSequences_, sequence);
    if (undoWidget_) ShowNode(undoWidget_->gameObject(), false);
}

void GameScreenView::OnSweepUpdate() {
    engine::RectTransform* widget = undoWidget_ ? undoWidget_->GetRoot() : nullptr;
    if (!widget) return;
    const float x = widget->AnchoredPosition().x;
    // A slot is returned when the widget passes its point between two updates. With points at 100,
    // 200 and 300, a move from 90 to 210 returns slots 0 and 1, and the next one to 320 returns
    // slot 2. Leaving out the previous x and including the new one keeps a point from firing
    // twice.
    for (int i = 0; i < static_cast<int>(sweepPoints_.size()); ++i)
        if (sweepPoints_[i].x > sweepPreviousX_ && sweepPoints_[i].x <= x) GameScreenMatch::GetInstance().ReturnSlotEntity(i);
    sweepPreviousX_ = x;
}

void GameScreenView::StopTasks() {
    // Makes an AppearTask that is still in its opening delay, with no sequence to kill yet, stop
    // at its next check.
    ++appearRun_;
    if (appearSequence_) appearSequence_->Kill();
    appearSequence_.reset();
    // A killed timeline lets its routine go on to its end, which gives back the routine's holds.
    std::vector<engine::SequencePtr> running;
    // The list is emptied into a local first, because a routine resumed by a kill erases its
    // sequence from runningSequences_, which would invalidate a loop running over that list.
    running.swap(runningSequences_);
    for (const engine::SequencePtr& sequence : running) sequence->Kill();
}

}  // namespace game
