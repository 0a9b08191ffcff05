/*
 * Spends build tickets on the tasks of the current scene, with one floating button per offered
 * task. A click leads through a fixed chain: StartBuild blocks input and flies the tickets,
 * FinishBuild pays and records the result, the scene plays its show, a star flies to the progress
 * label, the bar fills, and AfterBuildTask releases input, plays a talk if the task has one and
 * refreshes the buttons. Each step starts the next through a callback holding a weak reference, so
 * a window that is gone ends the chain. TaskButtons and ShownMissions are parallel lists and must
 * change together. The free coroutines at namespace level handle steps that outlast the window.
 */
#include "game/scenebuild/scene/SceneBuildView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

const std::string& CurrentScene() { return MissionStatusManager::GetInstance().CurSceneName(); }

int HeldTickets() { return PlayerData::GetPropCount(PropType::BuildTicket); }

int CurrentLevel() { return LocalStore::GetInt(PrefKey::CurLevel); }

// Does nothing without a UIRoot. Callers must pair each true with one false; the build does so
// through buildBlock_.
void BlockInput(bool block) {
    if (UIRoot* root = UIRoot::GetInstance()) block ? root->BlockInput() : root->UnblockInput();
}

float RectHeight(const engine::RectTransform* rect) { return rect ? rect->GetRect().height : 0.0f; }

}  // namespace

// ---- Task buttons

void SceneBuildTaskButton::Start() {
    // Reads a binding that Init sets up, so Init has to run first; MakeButton calls it straight
    // after getting the component.
    if (ZEventListener* listener = ZEventListener::Get(GetBG())) listener->OnClick = [this] { OnClick(); };
}

// Keeps the address of the mission rather than a copy, so the config must outlive the button. The
// old bindings are dropped first, which lets the same button be initialised again for another
// mission.
void SceneBuildTaskButton::Init(const MissionConfig& mission) {
    ClearBindings();
    InitBindings(transform());
    Mission = &mission;
    Refresh();
    PlayShow();
}

void SceneBuildTaskButton::Refresh() {
    if (!Mission) return;
    if (engine::Image* icon = GetIcon()) icon->SetSprite(ResRef::GetSprite(Mission->Icon));
    if (engine::RichText* cost = GetTextNum()) cost->SetText(std::to_string(Mission->Cost));
}

// Sets the scale to zero at once, so the button is never seen at full size before it pops in. The
// tween is returned so that PlayShowUI can put it in its sequence, while Init just lets it run.
engine::TweenPtr SceneBuildTaskButton::PlayShow() {
    transform()->SetLocalScale(Uniform(0));
    return engine::Tweens::Scale(transform(), Uniform(1), PopSeconds)->SetEase(engine::Ease::OutBack);
}

engine::TweenPtr SceneBuildTaskButton::PlayHide() {
    // Starting from full size makes the shrink look the same even when an earlier pop-in was cut
    // short.
    transform()->SetLocalScale(Uniform(1));
    return engine::Tweens::Scale(transform(), Uniform(0), PopSeconds)->SetEase(engine::Ease::InBack);
}

void SceneBuildTaskButton::OnClick() {
    GameUtil::PlayClickFeedback();
    SceneBuildView* root = mRoot.Get();
    if (!Mission || !root) return;
    // Holding exactly the cost is enough: with a cost of 3, 3 tickets start the build and 2 open
    // the shortage window. Nothing is spent here; FinishBuild takes the tickets after the flight.
    if (HeldTickets() < Mission->Cost) {
        TrackClick(false);
        root->ShowNotEnoughTicket();
        return;
    }
    TrackClick(true);
    root->StartBuild(*Mission, gameObject());
}

void SceneBuildTaskButton::TrackClick(bool succeeded) {
    const std::string map = CurrentScene();
    const std::string task = Mission ? Mission->Name : std::string();
    const int level = CurrentLevel();
    const int held = HeldTickets();
    // The filler captures the locals above by reference, so it is valid only while this call is
    // running.
    SDKInterface::GetInstance().TrackTA("click_build_task", [&](TaProperties& p) {
        p.emplace_back("map_id", map);
        p.emplace_back("task_id", task);
        p.emplace_back("build_ratio", 0.0f);
        p.emplace_back("is_succeed", succeeded);
        p.emplace_back("level_id", level);
        p.emplace_back("current_stars", held);
    });
}

// ---- The window

void SceneBuildView::OnInit() {
    SceneBuildViewRefs::OnInit();
    if (ZEventListener* exit = ZEventListener::Get(GetExitBtn())) exit->OnClick = [this] { OnExitClick(); };
    // The view button has nothing to show beyond the scene already in sight: it is not shown.
    if (engine::GameObject* view = GetViewBtn()) view->SetActive(false);
    if (ZEventListener* box = ZEventListener::Get(GetBoxGo())) box->OnClick = [this] { OnRewardBoxClick(); };
    if (engine::RectTransform* top = GetTopRect()) {
        // The rest positions are read here, before PlayShowUI or PlayHideUI has moved a bar;
        // reading them during an animation would store a displaced position as the rest.
        TopRestY = top->AnchoredPosition().y;
        // The distance that carries the bar fully past the screen edge. With a safe offset of 40,
        // a rest of -60 and a height of 120 it is 220, so the hidden bar sits at -60 + 220 = 160.
        TopHideOffset = GetTopSafeOffset() + std::abs(TopRestY) + RectHeight(top);
    }
    if (engine::RectTransform* bottom = GetBottomRect()) {
        BottomRestY = bottom->AnchoredPosition().y;
        BottomHideOffset = GetBottomSafeOffset() + std::abs(BottomRestY) + RectHeight(bottom);
    }
    // The element is the template that MakeButton clones, so it stays hidden itself and each clone
    // is activated separately.
    ShowNode(GetElementPrefabGo(), false);
    ShowNode(GetBlockGo(), false);
    mFlyingTicket = GetFlyRect();
    if (FlyingTicketEffect* fly = mFlyingTicket.Get()) {
        engine::Canvas* canvas = GetCanvas();
        engine::WeakRef<SceneBuildView> self = this;
        // The flight reports a ticket count through this callback, which is how the counter
        // changes while tickets are in the air. The sorting values of this window's canvas are
        // passed on, or zeros if there is none.
        fly->Setup(canvas ? canvas->SortingLayerIndex() : 0, canvas ? canvas->SortingOrder() : 0,
                   [self](int count, bool shake) {
                       if (SceneBuildView* view = self.Get()) view->SetTicketCount(count, shake);
                   });
    }
    // Has to come after mFlyingTicket is set, because ToFlyPoint measures in that effect's own
    // rect and gives the zero point without it.
    ComputeFlyPoints();
}

// The flight points are stored rather than measured per flight, so a change of UI size has to
// recompute them.
void SceneBuildView::OnSetUISize() { ComputeFlyPoints(); }

// Converts a node's position to the local space of the flight layer by way of screen coordinates,
// since the two may sit under different parents. Depth is dropped. A missing node or layer gives
// the origin.
engine::Vector3 SceneBuildView::ToFlyPoint(engine::Transform* node) {
    FlyingTicketEffect* fly = mFlyingTicket.Get();
    engine::RectTransform* layer = fly ? engine::RectTransform::Of(fly->transform()) : nullptr;
    if (!node || !layer) return {};
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(GetCanvas(), node);
    const engine::Vector2 local = layer->ScreenPointToLocal({screen.x, screen.y});
    return {local.x, local.y, 0};
}

void SceneBuildView::ComputeFlyPoints() {
    TicketPoint = ToFlyPoint(GetTicketTrans());
    engine::RichText* progress = GetProgressTmpu();
    ProgressPoint = ToFlyPoint(progress ? progress->transform() : nullptr);
}

// The four data pointers are fetched on every opening, as the current scene may differ from last
// time, and before the refresh calls, which all read them. A progress duration of 0 sets the bar
// at once instead of animating it.
void SceneBuildView::OnOpen() {
    const std::string& name = CurrentScene();
    Scene = SceneDataManager::GetInstance().GetSceneData(name);
    NodeStatus = SceneStatusManager::GetInstance().GetSceneStatus(name);
    Missions = MissionDataManager::GetInstance().GetSceneMissions(name);
    MissionStatus = MissionStatusManager::GetInstance().GetSceneStatus(name);
    RefreshTitle();
    RefreshProgress(0, {});
    RefreshTaskButtons();
    SetTicketCount(HeldTickets(), false);
    SDKInterface::GetInstance().HideBanner();
}

void SceneBuildView::OnClose() {
    // Closed mid-build (the back key), the flight's frame tasks end with the window before anything
    // is spent: the task stays open and the build's input block goes.
    if (building_) {
        if (engine::GameObject* button = buildingButton_.Get()) {
            button->transform()->SetLocalScale(Uniform(1));
            button->SetActive(true);
        }
        ReleaseBuild();
    }
    // Counterpart of the HideBanner call in OnOpen: the banner returns only if the game flow says
    // it should be showing.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    // Run on a pooled runner because this wait has to go on after the window, and the frame tasks
    // it owns, have ended.
    Pool<CoroutineRunner>::Get()->Run(WaitClosedThenShowHomeTask(), false);
}

engine::Coroutine WaitClosedThenShowHomeTask() {
    for (;;) {
        UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(UIId::SceneBuild);
        // A missing controller counts as closed. Otherwise both flags must clear, so the home
        // widgets do not return while the window is still busy closing.
        if (!ctrl || (!ctrl->IsOpened && !ctrl->IsBusy)) break;
        co_await engine::NextFrame();
    }
    ZEventSystem::Dispatch(ZEventType::HomeWidget_Show, {});
}

engine::Coroutine SceneBuildView::PlayOpenAnim() { return PlayShowUI(); }

engine::Coroutine SceneBuildView::PlayCloseAnim() { return PlayHideUI(); }

SceneBuildTaskButton* SceneBuildView::GetFirstTaskButton() {
    return TaskButtons.empty() ? nullptr : TaskButtons.front().Get();
}

void SceneBuildView::ShowNotEnoughTicket() { UIMgr::GetInstance().Open(UIId::NotEnoughBuildTicket, {}); }

void SceneBuildView::OnExitClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Close(UIId::SceneBuild);
}

void SceneBuildView::OnRewardBoxClick() {
    if (!Scene) return;
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = GetShowBubblePosRect();
    param.Dir = BubbleDir::Down;
    param.Awards = Scene->Rewards;
    // The payload is a shared copy of the parameters, so it stays valid after this method has
    // returned.
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

void SceneBuildView::RefreshTitle() {
    LocalizationMgr::SetText(GetChapterTmpu(), Scene ? Scene->GetName() : std::string());
}

// The callback runs on every path: at the end of the tween when there is a bar and a duration,
// otherwise before this method returns. The build chain depends on that to reach AfterBuildTask
// even without a bar.
void SceneBuildView::RefreshProgress(float duration, std::function<void()> callback) {
    // The total is at least 1 so that the fill never divides by zero. With 3 of 8 missions
    // complete the label reads 3/8 and the fill is 0.375; with no status it reads 0/1 and the bar
    // is empty.
    const int total = std::max(MissionStatus ? static_cast<int>(MissionStatus->mission_status_list.size()) : 0, 1);
    const int done = MissionStatus ? MissionStatus->GetCompleteNum() : 0;
    if (engine::RichText* label = GetProgressTmpu()) label->SetText(FormatComposite("{0}/{1}", done, total));
    const float fill = static_cast<float>(done) / static_cast<float>(total);
    engine::Image* bar = GetProgressPro();
    if (bar && duration > 0) {
        engine::Tweens::FillAmount(bar, fill, duration)->SetEase(engine::Ease::OutSine)->OnComplete([callback] {
            if (callback) callback();
        });
        return;
    }
    if (bar) bar->SetFillAmount(fill);
    if (callback) callback();
}

void SceneBuildView::SetTicketCount(int count, bool shake) {
    ShownTicketCount = count;
    if (engine::RichText* label = GetTicketNumTmpu()) label->SetText(std::to_string(count));
    engine::Transform* counter = GetTicketBgTrans();
    if (!shake || !counter) return;
    // A restarted shake starts from the rest scale, not from where the last one was cut off.
    if (TicketShake) TicketShake->Kill();
    counter->SetLocalScale(Uniform(1));
    TicketShake = engine::Tweens::ShakeScale(counter, 0.1f, Uniform(0.2f), 10, 90, true);
}

// Keeps the order of the status list and skips names that have no config. If A is complete, B
// needs A and C needs B, only B is returned; C follows once B is complete.
std::vector<const MissionConfig*> SceneBuildView::GetAvailableMissions() const {
    std::vector<const MissionConfig*> available;
    if (!MissionStatus || !Missions) return available;
    for (const game::MissionStatus& status : MissionStatus->mission_status_list) {
        if (status.is_complete != 0) continue;
        const MissionConfig* mission = Missions->GetMission(status.mission_name);
        if (mission && MissionStatus->Check_Pre_Task(mission->PreMissions)) available.push_back(mission);
    }
    return available;
}

void SceneBuildView::RefreshTaskButtons() {
    // Missions already listed as shown get their buttons first, index for index, because the loop
    // below pairs TaskButtons[i] with ShownMissions[i].
    if (TaskButtons.empty() && !ShownMissions.empty())
        for (const MissionConfig* mission : ShownMissions) TaskButtons.emplace_back(MakeButton(*mission));
    for (std::size_t i = 0; i < ShownMissions.size(); ++i) {
        const game::MissionStatus* status = MissionStatus ? MissionStatus->GetMissionStatus(ShownMissions[i]->Name) : nullptr;
        if (!status || status->is_complete != 1) continue;
        // The button object is destroyed and both lists lose the same index, which keeps them
        // parallel. The loop then stops, so one call removes at most one completed mission,
        // matching a build that completes one.
        if (SceneBuildTaskButton* button = TaskButtons[i].Get()) engine::Object::Destroy(button->gameObject());
        TaskButtons.erase(TaskButtons.begin() + static_cast<std::ptrdiff_t>(i));
        ShownMissions.erase(ShownMissions.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    AddAvailableTaskButtons();
}

void SceneBuildView::AddAvailableTaskButtons() {
    const std::vector<const MissionConfig*> available = GetAvailableMissions();
    // Only the first MaxTaskButtons available missions are considered. With a limit of 3, B
    // already shown and A, B, C, D available, A and C are added and D is not looked at.
    for (std::size_t i = 0; i < static_cast<std::size_t>(MaxTaskButtons); ++i) {
        if (ShownMissions.size() >= static_cast<std::size_t>(MaxTaskButtons) || i >= available.size()) continue;
        const MissionConfig* mission = available[i];
        // Compared by name, so a mission counts as shown even if its config is a different object.
        const bool shown = std::any_of(ShownMissions.begin(), ShownMissions.end(),
                                       [&](const MissionConfig* m) { return m->Name == mission->Name; });
        if (shown) continue;
        SceneBuildTaskButton* button = MakeButton(*mission);
        // No button means the template or the content node is missing, which would fail for the
        // next mission too. Leaving before either push keeps the lists parallel.
        if (!button) return;
        TaskButtons.emplace_back(button);
        ShownMissions.push_back(mission);
    }
}

SceneBuildTaskButton* SceneBuildView::MakeButton(const MissionConfig& mission) {
    engine::GameObject* prefab = GetElementPrefabGo();
    engine::Transform* content = GetContentTrans();
    if (!prefab || !content) return nullptr;
    engine::GameObject* made = engine::GameObject::Instantiate(*prefab, content);
    const engine::Vector2 at = GetTaskButtonPosition(mission);
    // The clone copies the template's inactive state from OnInit, so it has to be switched on.
    made->SetActive(true);
    // Under the full-screen content the anchored position is the local position from its centre.
    if (engine::RectTransform* rect = engine::RectTransform::Of(made->transform())) rect->SetAnchoredPosition(at);
    else made->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* button = made->GetOrAddComponent<SceneBuildTaskButton>();
    button->mRoot = this;
    button->Init(mission);
    return button;
}

// Places the button over the anchor of the first node the mission builds, converting from scene to
// screen to window coordinates. Without a node, scene object, anchor or rect it falls back to the
// centre of the window.
engine::Vector2 SceneBuildView::GetTaskButtonPosition(const MissionConfig& mission) {
    std::string anchorName;
    if (!mission.BuildNodes.empty() && Scene)
        if (const SceneNodeConfig* node = Scene->GetNode(mission.BuildNodes.front())) anchorName = node->AnchorName;
    SceneObjGroup* group = SceneObjGroup::Current();
    SceneObject* scene = group ? group->mSceneObject.Get() : nullptr;
    engine::Transform* anchor = scene ? scene->GetAnchor(anchorName) : nullptr;
    engine::RectTransform* rect = engine::RectTransform::Of(transform());
    if (!anchor || !rect) return {0, 0};
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(GetCanvas(), anchor);
    const engine::Vector2 local = rect->ScreenPointToLocal({screen.x, screen.y});
    const engine::Rect area = rect->GetRect();
    // The limits are measured from the centre. With a width of 1080 and a SideMargin of 100, x
    // stays within -440 and 440, so an anchor at 500 is pulled to 440. If the margins exceed the
    // window, the upper limit wins.
    const float halfW = area.width / 2;
    const float halfH = area.height / 2;
    // std::clamp would be undefined on a window narrower than its margins; max-then-min stays defined.
    return {std::min(std::max(local.x, -(halfW - SideMargin)), halfW - SideMargin),
            std::min(std::max(local.y, -(halfH - BottomMargin)), halfH - TopMargin)};
}

// ---- Building

void SceneBuildView::StartBuild(const MissionConfig& mission, engine::GameObject* button) {
    BuildingMission = &mission;
    buildingButton_ = button;
    // Measured now and stored, because FinishBuild hides the button and the star later takes off
    // from this same point.
    TaskPoint = ToFlyPoint(button ? button->transform() : nullptr);
    ShowNode(GetBlockGo(), true);
    // The flag ensures that one build takes the input block once, however often this is reached,
    // so the single release in ReleaseBuild balances it.
    if (!buildBlock_) BlockInput(true);
    buildBlock_ = true;
    building_ = true;
    ShownTicketCount = HeldTickets();
    engine::WeakRef<SceneBuildView> self = this;
    auto finish = [self] {
        if (SceneBuildView* view = self.Get()) view->FinishBuild();
    };
    FlyingTicketEffect* fly = mFlyingTicket.Get();
    // Without the flight effect the build completes at once, inside this call.
    if (!fly) return finish();
    fly->FlyTickets(TicketPoint, TaskPoint, ShownTicketCount, mission.Cost, button, finish);
}

// Can be called repeatedly: the root is unblocked only if this build had blocked it. Clearing
// building_ also tells OnClose that there is no build left to undo.
void SceneBuildView::ReleaseBuild() {
    ShowNode(GetBlockGo(), false);
    if (buildBlock_) BlockInput(false);
    buildBlock_ = false;
    building_ = false;
}

// Runs when the ticket flight ends. Payment comes first and is the only step that can refuse;
// after it the task is recorded as complete and the rest is presentation.
void SceneBuildView::FinishBuild() {
    const MissionConfig* mission = BuildingMission;
    if (!mission) return ReleaseBuild();
    engine::GameObject* button = buildingButton_.Get();
    ShowNode(button, false);
    // The tickets are taken before anything is built: a balance that no longer pays (a restored
    // save meanwhile) leaves the task open.
    const int held = HeldTickets();
    if (!PlayerData::AddProp(PropType::BuildTicket, -mission->Cost, RewardReason::None)) {
        GameLog::LogWarning("SceneBuildView.FinishBuild: " + std::to_string(mission->Cost) + " build tickets for task " +
                            mission->Name + " were refused (held " + std::to_string(held) + "); the task stays open");
        // Undoes what the flight showed: the button hidden above returns at full size and the
        // counter goes back to the tickets really held, without a shake.
        if (button) {
            button->transform()->SetLocalScale(Uniform(1));
            button->SetActive(true);
        }
        SetTicketCount(held, false);
        return ReleaseBuild();
    }
    const std::string scene = NodeStatus ? NodeStatus->scene_name : CurrentScene();
    // Both records are updated before the show starts, so the result does not depend on the show
    // playing to its end.
    SceneStatusManager::GetInstance().LevelUpNodes(scene, mission->BuildNodes);
    MissionStatusManager::GetInstance().CompleteMission(scene, mission->Name);
    engine::WeakRef<SceneBuildView> self = this;
    auto shown = [self] {
        if (SceneBuildView* view = self.Get()) view->OnMissionShowDone();
    };
    SceneObjGroup* group = SceneObjGroup::Current();
    // Comes after CompleteMission, so the completeness check in TrackFinish takes this task into
    // account, and after the payment, so the ticket count sent is what remains.
    TrackFinish();
    if (group) group->PlayMissionShow(mission->BuildNodes, mission->ExtraShowNodes, shown);
    else shown();
}

void SceneBuildView::TrackFinish() {
    const std::string map = CurrentScene();
    const std::string task = BuildingMission ? BuildingMission->Name : std::string();
    const float ratio = MissionStatus ? MissionStatus->GetCompletePro() : 0.0f;
    const int level = CurrentLevel();
    const int held = HeldTickets();
    SDKInterface& sdk = SDKInterface::GetInstance();
    sdk.TrackTA("finish_build_task", [&](TaProperties& p) {
        p.emplace_back("map_id", map);
        p.emplace_back("task_id", task);
        p.emplace_back("build_ratio", ratio);
        p.emplace_back("level_id", level);
        p.emplace_back("current_stars", held);
    });
    // The second event is sent only when the task just finished leaves the whole scene complete.
    if (!MissionStatusManager::GetInstance().IsSceneComplete(map)) return;
    sdk.TrackTA("finish_all_task", [&](TaProperties& p) {
        p.emplace_back("map_id", map);
        p.emplace_back("level_id", level);
        p.emplace_back("current_stars", held);
    });
}

void SceneBuildView::OnMissionShowDone() {
    engine::WeakRef<SceneBuildView> self = this;
    auto arrived = [self] {
        if (SceneBuildView* view = self.Get()) view->OnProgressStarArrived();
    };
    FlyingTicketEffect* fly = mFlyingTicket.Get();
    if (!fly) return arrived();
    fly->FlyStar(TaskPoint, ProgressPoint, arrived);
}

void SceneBuildView::OnProgressStarArrived() {
    engine::WeakRef<SceneBuildView> self = this;
    RefreshProgress(ProgressSeconds, [self] {
        if (SceneBuildView* view = self.Get()) view->StartCoroutine(view->AfterBuildTask());
    });
}

engine::Coroutine SceneBuildView::AfterBuildTask() {
    // Released before the talk opens, since the talk is advanced by taps. From here on, closing
    // the window no longer counts as closing in the middle of a build.
    ReleaseBuild();
    const MissionConfig* mission = BuildingMission;
    if (mission && !mission->TalkIds.empty()) co_await PlayMissionTalkTask(mission->TalkIds);
    else RefreshTaskButtons();
    // The check closes this window, which ends the view's own frame tasks: it runs on its own.
    Pool<CoroutineRunner>::Get()->Run(CheckSceneCompleteTask(), false);
}

// The ids are taken by value so that the coroutine owns them across its waits.
engine::Coroutine SceneBuildView::PlayMissionTalkTask(std::vector<int> talkIds) {
    co_await PlayHideUI();
    auto lines = std::make_shared<const TalkLines>(TalkDataManager::GetInstance().GetTalks(talkIds));
    UIMgr::GetInstance().Open(UIId::SceneBuild_Talk, {engine::Value::Payload(lines)});
    co_await GameFlowUtil::WaitWindowClosed(UIId::SceneBuild_Talk);
    // Done while the bars are away: the finished task's button is gone and any new one is in the
    // list before PlayShowUI pops the buttons in together with the bars.
    RefreshTaskButtons();
    co_await PlayShowUI();
}

engine::Coroutine CheckSceneCompleteTask() {
    MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    // Goes on only for a complete scene whose prize flag is still 0, so a scene already rewarded
    // does not bring up the completion window again.
    if (!scenes.IsSceneComplete(scenes.CurSceneName()) || scenes.HasGetPrize() != 0) co_return;
    UIMgr& windows = UIMgr::GetInstance();
    windows.Open(UIId::SceneComplete, {});
    co_await GameFlowUtil::WaitWindowClosed(UIId::SceneComplete);
    // Closed only after the completion window has gone. The scene list then waits for the awards
    // window, so the two do not overlap.
    windows.Close(UIId::SceneBuild);
    co_await GameFlowUtil::WaitWindowClosed(UIId::Awards);
    windows.Open(UIId::SceneList, {});
}

// ---- The bars

engine::Coroutine SceneBuildView::PlayShowUI() {
    engine::RectTransform* top = GetTopRect();
    engine::RectTransform* bottom = GetBottomRect();
    engine::SequencePtr bars = engine::Tweens::CreateSequence();
    if (top) {
        // Starts from the hidden position wherever the bar was. With a rest of -60, a hide offset
        // of 220 and a bounce of 20, the top bar goes from 160 past its rest to -80 and settles at
        // -60, in 0.3 seconds overall. The bottom bar mirrors this with the signs reversed.
        top->SetAnchoredPosition({top->AnchoredPosition().x, TopRestY + TopHideOffset});
        bars->Insert(0, engine::Tweens::AnchorPosY(top, TopRestY - BarBounce, 0.167f)->SetEase(engine::Ease::OutQuad));
        bars->Insert(0.167f, engine::Tweens::AnchorPosY(top, TopRestY, 0.133f)->SetEase(engine::Ease::InQuad));
    }
    if (bottom) {
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, BottomRestY - BottomHideOffset});
        bars->Insert(0, engine::Tweens::AnchorPosY(bottom, BottomRestY + BarBounce, 0.167f)->SetEase(engine::Ease::OutQuad));
        bars->Insert(0.167f, engine::Tweens::AnchorPosY(bottom, BottomRestY, 0.133f)->SetEase(engine::Ease::InQuad));
    }
    for (const auto& entry : TaskButtons)
        if (SceneBuildTaskButton* button = entry.Get()) bars->Insert(0, button->PlayShow());
    // A local of the coroutine, so it lasts until the sequence has completed.
    UIInputHold hold;
    co_await bars->AwaitCompletion();
}

engine::Coroutine SceneBuildView::PlayHideUI() {
    engine::RectTransform* top = GetTopRect();
    engine::RectTransform* bottom = GetBottomRect();
    engine::SequencePtr bars = engine::Tweens::CreateSequence();
    if (top) {
        top->SetAnchoredPosition({top->AnchoredPosition().x, TopRestY});
        // The bar first dips 0.133 seconds into the screen, pauses until 0.167 and then leaves,
        // ending at 0.334 seconds. The end position equals the start position in PlayShowUI.
        bars->Insert(0, engine::Tweens::AnchorPosY(top, TopRestY - BarBounce, 0.133f)->SetEase(engine::Ease::OutQuad));
        bars->Insert(0.167f, engine::Tweens::AnchorPosY(top, TopRestY + TopHideOffset, 0.167f)->SetEase(engine::Ease::InQuad));
    }
    if (bottom) {
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, BottomRestY});
        bars->Insert(0, engine::Tweens::AnchorPosY(bottom, BottomRestY + BarBounce, 0.133f)->SetEase(engine::Ease::OutQuad));
        bars->Insert(0.167f,
                     engine::Tweens::AnchorPosY(bottom, BottomRestY - BottomHideOffset, 0.167f)->SetEase(engine::Ease::InQuad));
    }
    for (const auto& entry : TaskButtons)
        if (SceneBuildTaskButton* button = entry.Get()) bars->Insert(0, button->PlayHide());
    UIInputHold hold;
    co_await bars->AwaitCompletion();
}

// ---- Entering a scene

engine::Coroutine EnterSceneBuild() {
    MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData(scenes.CurSceneName());
    UIMgr& windows = UIMgr::GetInstance();
    // The window opens directly when the scene is unknown, has no talk or has its talk flag set;
    // otherwise the talk plays first.
    if (!scene || scene->TalkIds.empty() || scenes.TalkBefore() != 0) {
        windows.Open(UIId::SceneBuild, {});
        co_return;
    }
    // Set before the talk opens rather than after it closes, so a talk left halfway still counts
    // as played.
    scenes.SetTalkBefore(1);
    auto lines = std::make_shared<const TalkLines>(TalkDataManager::GetInstance().GetTalks(scene->TalkIds));
    windows.Open(UIId::SceneBuild_Talk, {engine::Value::Payload(lines)});
    co_await GameFlowUtil::WaitWindowClosed(UIId::SceneBuild_Talk);
    windows.Open(UIId::SceneBuild, {});
}

SceneBuildCtrl::SceneBuildCtrl() = default;

}  // namespace game
