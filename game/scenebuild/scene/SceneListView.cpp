/*
 * Shows the scenes as a scrolling list, last scene first, and leads from a finished scene into the
 * next. Rows are made once and act as slots: on opening, Items is rebuilt from the progress and
 * entry i is copied into row i. CurrentIndex points at the current scene, FocusIndex at the one to
 * unlock, a row higher. The first opening after a scene is finished plays a chain of callbacks
 * with input blocked. The go button then starts GoNextSceneTask and EnterBuildTask, which outlive
 * the window.
 */
#include "game/scenebuild/scene/SceneListView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ResourceMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/windows/GuideParam.h"

namespace game {

namespace {

constexpr float SoundGuard = 0.01f;

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void SetPicture(engine::Image* image, SpriteName name) {
    if (image) image->SetSprite(ResRef::GetSprite(name));
}

}  // namespace

// ---- Rows

void SceneListNode::Bind(SceneListView& root, engine::ScrollRect* scroll) {
    // The row is a copy of the prefab, so bindings that came with it are dropped before its own
    // children are bound.
    ClearBindings();
    InitBindings(transform());
    mRoot = &root;
    if (ZEventListener* go = ZEventListener::Get(GetButtonHelp())) go->OnClick = [this] { OnGoClick(); };
    if (ZEventListener* lock = ZEventListener::Get(GetButtonHelpLock())) lock->OnClick = [this] { OnLockClick(); };
    engine::Image* bg = GetBG();
    if (ZEventListener* listener = ZEventListener::Get(bg ? bg->gameObject() : nullptr)) {
        listener->OnClick = [this] { OnBgClick(); };
        // The background takes the touch, so a drag that begins on it is handed on to the scroll
        // rect.
        GameUtil::ForwardDragToScroll(listener, scroll);
    }
    // The jump to another scene is a developer's tool.
#ifdef TRAYFALL_DEV
    ShowNode(GetButtonSet(), true);
    if (ZEventListener* set = ZEventListener::Get(GetButtonSet())) set->OnClick = [this] { OnSetClick(); };
#else
    ShowNode(GetButtonSet(), false);
#endif
}

void SceneListNode::SetData(const SceneListItemData& item) {
    Data = item;
    Refresh();
}

void SceneListNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTextHelp(), "Help");
    LocalizationMgr::SetLocalizedText(GetTextHelpLock(), "Help");
}

void SceneListNode::SetBgTappable(bool tappable) {
    if (engine::Image* bg = GetBG()) bg->SetRaycastTarget(tappable);
}

// ShowGo wins over IsLocked, because the next scene carries both flags. A locked row hides the
// before picture, leaving the decolored one, and the current unfinished row has neither button nor
// mark. The scales go back to 1 since PlayComplete and PlayUnlock start them from 0.
void SceneListNode::Refresh() {
    SetPicture(GetSmallPicDecolor(), Data.PictureBefore);
    SetPicture(GetSmallPicBefore(), Data.PictureBefore);
    SetPicture(GetSmallPicAfter(), Data.PictureAfter);
    LocalizationMgr::SetText(GetTextSceneName(), Data.Title);
    LocalizationMgr::SetText(GetTextDesc(), Data.IsComplete ? Data.DoneDescription : Data.Description);
    if (engine::Image* after = GetSmallPicAfter()) after->SetFillAmount(Data.IsComplete ? 1.0f : 0.0f);
    const bool locked = !Data.ShowGo && Data.IsLocked;
    const bool plain = !Data.ShowGo && !Data.IsLocked;
    ShowNode(GetButtonHelp(), Data.ShowGo);
    if (engine::GameObject* go = GetButtonHelp()) go->transform()->SetLocalScale(Uniform(1));
    ShowNode(GetButtonHelpLock(), locked);
    ShowNode(GetHasComplete(), plain && Data.IsComplete);
    if (engine::GameObject* mark = GetHasComplete()) mark->transform()->SetLocalScale(Uniform(1));
    SetBgTappable(plain && Data.IsComplete);
    ShowNode(GetSmallPicBefore(), !locked);
}

void SceneListNode::PlayComplete(std::function<void()> callback) { StartCoroutine(CompleteTask(std::move(callback))); }

engine::Coroutine SceneListNode::CompleteTask(std::function<void()> callback) {
    if (engine::Image* after = GetSmallPicAfter())
        engine::Tweens::FillAmount(after, 1.0f, FillSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(FillSeconds);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COIN_REACH, SoundGuard, 1.0f);
    if (engine::GameObject* mark = GetHasComplete()) {
        mark->SetActive(true);
        mark->transform()->SetLocalScale(Uniform(0));
        engine::Tweens::Scale(mark->transform(), Uniform(1), PopSeconds)->SetEase(engine::Ease::OutBack);
    }
    SetBgTappable(true);
    LocalizationMgr::SetText(GetTextDesc(), Data.DoneDescription);
    co_await engine::WaitForSeconds(PauseSeconds);
    if (callback) callback();
}

// The list continues its chain and frees the input from this callback, so it also runs when there
// is no button to pop.
void SceneListNode::PlayUnlock(std::function<void()> callback) {
    ShowNode(GetButtonHelpLock(), false);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COLLECT, SoundGuard, 1.0f);
    ShowNode(GetSmallPicBefore(), true);
    engine::GameObject* go = GetButtonHelp();
    if (!go) {
        if (callback) callback();
        return;
    }
    go->SetActive(true);
    go->transform()->SetLocalScale(Uniform(0));
    engine::Tweens::Scale(go->transform(), Uniform(1), PopSeconds)
        ->SetEase(engine::Ease::OutBack)
        ->OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void SceneListNode::OnGoClick() {
    GameUtil::PlayClickFeedback();
    if (SceneListView* root = mRoot.Get()) root->StartGoNextScene();
}

void SceneListNode::OnLockClick() {
    GameUtil::PlayClickFeedback();
    GameUtil::ShowNotice("tip_scene_no_complete", true);
}

void SceneListNode::OnBgClick() {
    GameUtil::PlayClickFeedback();
    GameUtil::ShowNotice("tip_scene_complete", true);
}

#ifdef TRAYFALL_DEV
void SceneListNode::OnSetClick() {
    GameUtil::PlayClickFeedback();
    // The rows are not rebuilt after the jump; the notice below says that it is set and needs a
    // restart.
    MissionStatusManager::GetInstance().JumpToScene(Data.SceneName);
    GameUtil::ShowNotice("已设置，需要重启", false);
}
#endif

// ---- The list

void SceneListView::OnInit() {
    SceneListViewRefs::OnInit();
    if (ZEventListener* close = ZEventListener::Get(GetButtonClose()))
        close->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::SceneList);
        };
    if (SceneListNode* prefab = GetPrefab()) prefab->gameObject()->SetActive(false);
    CreateRows();
}

// The i-th row sits at -RowHeight * i. The position belongs to the index and not to a scene: names
// are only counted here, and BuildItemsBase walks them backward.
void SceneListView::CreateRows() {
    SceneListNode* prefab = GetPrefab();
    engine::RectTransform* content = GetContent();
    if (!prefab || !content) return;
    const std::vector<std::string>& names = MissionDataManager::GetInstance().SceneNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::GameObject* made = engine::GameObject::Instantiate(*prefab->gameObject(), content);
        if (engine::RectTransform* rect = engine::RectTransform::Of(made->transform()))
            rect->SetAnchoredPosition({0, -RowHeight * static_cast<float>(i)});
        auto* row = made->GetComponent<SceneListNode>();
        row->Bind(*this, GetScrollRect());
        Rows.emplace_back(row);
    }
}

void SceneListView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTextClose(), "Close");
    for (const auto& entry : Rows)
        if (SceneListNode* row = entry.Get()) row->RefreshTexts();
}

// With scenes A, B and C and B current, Items becomes C, B, A, CurrentIndex is 1 and C is locked;
// if B is finished, FocusIndex becomes 0, which is C. With C current and finished both indices are
// 0, which means no next scene. Returns true only if the current scene is finished.
bool SceneListView::BuildItemsBase() {
    Items.clear();
    const MissionStatusManager& progress = MissionStatusManager::GetInstance();
    const std::vector<std::string>& names = MissionDataManager::GetInstance().SceneNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        SceneListItemData item;
        item.SceneName = *name;
        if (const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData(*name)) {
            item.Title = scene->GetName();
            item.PictureBefore = scene->PictureBefore;
            item.PictureAfter = scene->PictureAfter;
            item.Description = scene->GetDescription();
            item.DoneDescription = scene->GetDoneDescription();
        }
        const SceneMissionStatus* status = progress.GetSceneStatus(*name);
        item.IsComplete = status && status->scene_is_complete == 1;
        Items.push_back(std::move(item));
    }
    const auto current = std::find_if(Items.begin(), Items.end(),
                                      [&](const SceneListItemData& item) { return item.SceneName == progress.CurSceneName(); });
    if (current != Items.end()) CurrentIndex = static_cast<int>(current - Items.begin());
    for (int i = 0; i < CurrentIndex && i < static_cast<int>(Items.size()); ++i) Items[static_cast<std::size_t>(i)].IsLocked = true;
    CompletionPending = false;
    // CurrentIndex keeps its earlier value when the current scene is not among the names, so its
    // range is checked before use.
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Items.size())) return false;
    if (!Items[static_cast<std::size_t>(CurrentIndex)].IsComplete) return false;
    CompletionPending = true;
    FocusIndex = std::max(CurrentIndex - 1, 0);
    return true;
}

// Puts the finished scene down as unfinished, so that its row starts with an empty after picture
// for PlayComplete to fill. CompletionPending still tells OnOpen that there is something to play.
void SceneListView::BuildItemsFirstShow() {
    if (BuildItemsBase()) Items[static_cast<std::size_t>(CurrentIndex)].IsComplete = false;
}

// The state once the completion has been shown: the scene above the current one gets the go
// button. After the last scene the indices are equal and no row gets it.
void SceneListView::BuildItems() {
    if (BuildItemsBase() && FocusIndex != CurrentIndex) Items[static_cast<std::size_t>(FocusIndex)].ShowGo = true;
}

// Has to run before scrolling, as RowScrollTarget reads the content height set here. Hidden rows
// do not count: five used rows give 5 * RowHeight.
void SceneListView::ApplyItems() {
    int active = 0;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        SceneListNode* row = Rows[i].Get();
        if (!row) continue;
        const bool used = i < Items.size();
        row->gameObject()->SetActive(used);
        if (!used) continue;
        row->SetData(Items[i]);
        ++active;
    }
    if (engine::RectTransform* content = GetContent())
        content->SetSizeDelta({ContentWidth, RowHeight * static_cast<float>(active)});
}

// Leaves half a row above the wanted one where the range allows. With rows 300 high, a content of
// 3000 and a viewport of 1000, index 0 gives -150 and is raised to 0, index 3 gives 750, and index
// 9 gives 2550 and is cut to 2000. The inner max keeps the upper bound from falling below the
// lower, which std::clamp does not allow.
float SceneListView::RowScrollTarget(int index) {
    engine::RectTransform* content = GetContent();
    engine::ScrollRect* scroll = GetScrollRect();
    engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    const float end = content && viewport ? content->GetRect().height - viewport->GetRect().height : 0.0f;
    // A content shorter than the viewport has no room to scroll: every row stays at the top.
    return std::clamp((static_cast<float>(index) - 0.5f) * RowHeight, 0.0f, std::max(0.0f, end));
}

void SceneListView::ScrollToRow(bool animated, int index, std::function<void()> callback) {
    engine::RectTransform* content = GetContent();
    const float target = RowScrollTarget(index);
    // Movement left from a drag would go on shifting the content away from the target.
    if (engine::ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
    if (!content) {
        if (callback) callback();
        return;
    }
    const float current = content->AnchoredPosition().y;
    if (!animated) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, target});
        if (callback) callback();
        return;
    }
    // The time follows the distance: at a ScrollSpeed of 1000, 600 units would take 0.6 s.
    engine::Tweens::AnchorPosY(content, target, std::abs(current - target) / ScrollSpeed)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

SceneListNode* SceneListView::Row(int index) {
    return index >= 0 && index < static_cast<int>(Rows.size()) ? Rows[static_cast<std::size_t>(index)].Get() : nullptr;
}

void SceneListView::OnOpen() {
    MissionStatusManager& progress = MissionStatusManager::GetInstance();
    // A nonzero flag means the completion has been played, so the list opens at once in its final
    // state.
    if (progress.ShowComplete() != 0) {
        BuildItems();
        ApplyItems();
        ScrollToRow(false, FocusIndex, {});
        return;
    }
    BuildItemsFirstShow();
    ApplyItems();
    ScrollToRow(false, CurrentIndex, {});
    // Opened before the scene is finished there is no completion to play, and the flag waits for it.
    if (!CompletionPending) return;
    // Set before the show starts, so a window closed halfway still counts it as played.
    progress.SetShowComplete(1);
    StartCoroutine(PlayCompletionTask());
}

void SceneListView::OnClose() { ReleaseBlock(); }

// The flag pairs one unblock with the block taken in PlayCompletionTask, so the end of the chain
// and OnClose can both call this and only the first call acts.
void SceneListView::ReleaseBlock() {
    if (!completionBlock_) return;
    completionBlock_ = false;
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
}

// First link of the chain: the row's completion leads to OnCompletionShown, the scroll to
// PlayNextUnlock and the unlock to ShowListGuide, which frees the input. A missing row skips its
// animation but not the rest.
engine::Coroutine SceneListView::PlayCompletionTask() {
    if (!completionBlock_)
        if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
    completionBlock_ = true;
    SceneListNode* row = Row(CurrentIndex);
    // Callbacks handed to rows and tweens may outlast the view, so they hold it weakly and do
    // nothing once it is gone.
    engine::WeakRef<SceneListView> self = this;
    auto shown = [self] {
        if (SceneListView* view = self.Get()) view->OnCompletionShown();
    };
    if (!row) {
        shown();
        co_return;
    }
    row->PlayComplete(shown);
}

void SceneListView::OnCompletionShown() {
    // Equal indices mean the last scene is finished and nothing is left to unlock.
    if (FocusIndex == CurrentIndex) return ReleaseBlock();
    engine::WeakRef<SceneListView> self = this;
    ScrollToRow(true, FocusIndex, [self] {
        if (SceneListView* view = self.Get()) view->PlayNextUnlock();
    });
}

void SceneListView::PlayNextUnlock() {
    engine::WeakRef<SceneListView> self = this;
    auto unlocked = [self] {
        if (SceneListView* view = self.Get()) view->ShowListGuide();
    };
    if (SceneListNode* row = Row(FocusIndex)) row->PlayUnlock(unlocked);
    else unlocked();
}

void SceneListView::ShowListGuide() {
    // Input is freed first, so the go button can be tapped whether or not the guide follows.
    ReleaseBlock();
    if (LocalStore::GetBool(PrefKey::GuideSceneList)) return;
    LocalStore::SetBool(PrefKey::GuideSceneList, true);
    GuideParam guide;
    guide.Dir = GuideDir::T;
    SceneListNode* row = Row(FocusIndex);
    engine::GameObject* go = row ? row->GetButtonHelp() : nullptr;
    guide.UI = go ? engine::RectTransform::Of(go->transform()) : nullptr;
    UIMgr::GetInstance().Open(UIId::Guide, guide.MakeArgs());
}

// Runs on a pooled runner because the task closes this window and still has steps to take
// afterwards.
void SceneListView::StartGoNextScene() { Pool<CoroutineRunner>::Get()->Run(GoNextSceneTask(), false); }

engine::Coroutine GoNextSceneTask() {
    MissionStatusManager& progress = MissionStatusManager::GetInstance();
    // The progress moves first, so that CurSceneName below names the new scene. Its resources are
    // waited for before the rebuild event goes out; a null batch skips the wait.
    progress.GoToNextScene();
    {
        UIInputHold hold;
        ResourceMgr::BatchPtr load = ResourceMgr::Load(progress.CurSceneName(), false);
        if (load) co_await load->WaitDone();
    }
    ZEventSystem::Dispatch(ZEventType::ReBuild_Scene, {});
    UIMgr::GetInstance().Close(UIId::SceneList);
    GameUtil::PlayClickFeedback();
    Pool<CoroutineRunner>::Get()->Run(EnterBuildTask(), false);
}

// The input hold covers just the half second after the home widgets are told to hide, and ends
// before EnterSceneBuild, which may play a talk.
engine::Coroutine EnterBuildTask() {
    ZEventSystem::Dispatch(ZEventType::HomeWidget_Hide, {});
    {
        UIInputHold hold;
        co_await GameUtil::GetWaitForSeconds(500);
    }
    // The list's own frame tasks end with its window, so the talk and the opening run here.
    co_await EnterSceneBuild();
}

SceneListCtrl::SceneListCtrl() = default;

}  // namespace game
