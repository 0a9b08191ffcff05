// The home tab's way into the scene-build window (the scene's opening talk first, once) and the
// scene-building guide a new player follows once: the scene-build button, the build task buttons
// one after another, and back into a level when the tickets run out.
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/TemplateLibrary.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/windows/GuideParam.h"
#include "game/ui/windows/SceneBuildWindowViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::Component* node) {
    return node ? engine::RectTransform::Of(node->transform()) : nullptr;
}

// The rect at `path` under the node, or the node's own rect when it has no such child.
engine::RectTransform* ChildRectOr(engine::Component* node, std::string_view path) {
    if (!node) return nullptr;
    if (engine::GameObject* child = engine::FindNode(node->gameObject(), path))
        if (engine::RectTransform* rect = engine::RectTransform::Of(child->transform())) return rect;
    return RectOf(node);
}

void OpenGuide(const GuideParam& param) { UIMgr::GetInstance().Open(UIId::Guide, param.MakeArgs()); }

engine::Coroutine WaitWhileOpen(UIId id) {
    while (UIMgr::GetInstance().IsUIOpen(id)) co_await engine::NextFrame();
}

bool InputBlocked() {
    const UIRoot* root = UIRoot::GetInstance();
    return root && root->GetBlockCount() > 0;
}

// The home page is the page shown, at rest, with no window over it, so the guide's target (the
// build button) can be tapped.
bool HomePageShown() {
    UIMgr& windows = UIMgr::GetInstance();
    auto* main = windows.GetView<MainWindowView>(UIId::Main);
    if (!main || main->IsSwitching() || main->CurrentTab() != MainView::HomeTab) return false;
    return main->PagerPosition() == static_cast<float>(MainView::HomeTab) && windows.HasOnlyUIsOpen(UIMgr::AlwaysOnUIs());
}

}  // namespace

// ---- Opening the scene-build window ----

engine::Coroutine MainHomePage::OpenSceneBuild(bool immediate) {
    ZEventSystem::Dispatch(ZEventType::HomeWidget_Hide, {immediate});
    if (!immediate) co_await GameUtil::GetWaitForSeconds(500);
    co_await EnterSceneBuild();
}

// ---- The guide ----

void MainHomePage::TryStartSceneGuide() {
    if (LocalStore::GetInt(PrefKey::GuideSceneNum) != 0 || IsSceneGuideRunning || sceneGuideWaiting_) return;
    StartCoroutine(RunSceneGuide());
}

engine::Coroutine MainHomePage::RunSceneGuide() {
    // The queue's last window may have switched to another page (the join-team hint opens the team
    // tab): the guide waits until the home page is back, and is not spent meanwhile.
    if (!HomePageShown()) {
        struct Waiting {
            engine::WeakRef<MainHomePage> page;
            ~Waiting() {
                if (MainHomePage* p = page.Get()) p->sceneGuideWaiting_ = false;
            }
        } waiting{this};
        sceneGuideWaiting_ = true;
        while (!HomePageShown()) co_await engine::NextFrame();
    }
    // However the guide ends (also when its task is stopped), it never runs again.
    struct Done {
        engine::WeakRef<MainHomePage> page;
        ~Done() {
            LocalStore::SetInt(PrefKey::GuideSceneNum, 1);
            if (MainHomePage* p = page.Get()) p->IsSceneGuideRunning = false;
        }
    } done{this};
    IsSceneGuideRunning = true;
    UIMgr& windows = UIMgr::GetInstance();

    GuideParam toScene;
    toScene.Dir = GuideDir::T;
    toScene.UI = RectOf(GetSceneBuildBtn());
    toScene.ShowText = TextKey("GuideScene1");
    toScene.TextOffset = GuideTextOffset;
    OpenGuide(toScene);
    co_await GameFlowUtil::WaitWindowClosed(UIId::Guide);

    co_await GameFlowUtil::WaitWindowClosed(UIId::SceneBuild_Talk);
    while (!windows.IsUIOpen(UIId::SceneBuild)) co_await engine::NextFrame();
    auto* view = windows.GetView<SceneBuildView>(UIId::SceneBuild);
    if (!view) co_return;

    engine::WeakRef<SceneBuildView> scene = view;
    while (!windows.IsUIOpen(UIId::NotEnoughBuildTicket)) {
        SceneBuildView* live = scene.Get();
        SceneBuildTaskButton* task = live ? live->GetFirstTaskButton() : nullptr;
        if (!task) break;
        GuideParam toTask;
        toTask.Dir = GuideDir::T;
        toTask.UI = ChildRectOr(task, "bg");
        toTask.ShowUI = RectOf(task);
        OpenGuide(toTask);
        co_await GameFlowUtil::WaitWindowClosed(UIId::Guide);
        while ((scene.Get() && scene.Get()->IsBuilding()) || InputBlocked()) co_await engine::NextFrame();
        co_await GameFlowUtil::WaitWindowClosed(UIId::SceneBuild_Talk);
    }

    if (windows.IsUIOpen(UIId::NotEnoughBuildTicket)) {
        while (UICtrlBase* ctrl = windows.GetCtrl(UIId::NotEnoughBuildTicket)) {
            if (!ctrl->IsBusy) break;
            co_await engine::NextFrame();
        }
        if (auto* notice = windows.GetView<NotEnoughBuildTicketView>(UIId::NotEnoughBuildTicket)) {
            GuideParam toLevel;
            toLevel.Dir = GuideDir::B;
            toLevel.UI = ChildRectOr(notice, "main_rect/continue_btn");
            engine::WeakRef<MainHomePage> self = this;
            toLevel.ClickAct = [self] {
                if (MainHomePage* page = self.Get()) page->StartCoroutine(page->StartLevelAfterGuide());
            };
            OpenGuide(toLevel);
        }
    }
}

engine::Coroutine MainHomePage::StartLevelAfterGuide() {
    {
        UIInputHold hold;
        co_await WaitWhileOpen(UIId::Guide);
    }
    MatchMgr& match = MatchMgr::GetInstance();
    if (match.CanStartLevel(-1))
        Pool<CoroutineRunner>::Get()->Run(match.StartNormalLevel(false, -1, {}), false);
    else
        UIMgr::GetInstance().Close(UIId::NotEnoughBuildTicket);
}

}  // namespace game
