/*
 * Shows a gifted prop in a window and, once that window closes, flies its icons to where the prop
 * belongs. SetProp stores the gift and looks up the in-level button, and OnClose hands
 * PropReachRoutine to a pooled runner. The routine picks its target, waits until no icon remains
 * in flight and then calls the completion. Type, count, button and completion pass from SetProp to
 * the routine through members, so SetProp has to come before the close.
 */
#include "game/views/level/UnlockPropWindowView.h"

#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/ShowFly.h"
#include "game/views/level/GamePropNode.h"

namespace game {

namespace {

// The finder lives in a function-local static, so it is built on first use and shared by all
// windows of this class. It stays empty until SetHomeTargetFinder fills it, and callers test it
// before calling.
UnlockPropWindowView::HomeTargetFinder& HomeTarget() {
    static UnlockPropWindowView::HomeTargetFinder finder;
    return finder;
}


}  // namespace

void UnlockPropWindowView::SetHomeTargetFinder(HomeTargetFinder finder) { HomeTarget() = std::move(finder); }

// A path that finds no node is skipped, so a template without that button still opens. The handler
// captures `this` and is called through the member pointer.
void UnlockPropWindowView::Bind(const char* path, void (UnlockPropWindowView::*handler)()) {
    engine::GameObject* node = engine::FindNode(root_.Get()->gameObject(), path);
    if (ZEventListener* listener = node ? ZEventListener::Get(node) : nullptr)
        listener->OnClick = [this, handler] { (this->*handler)(); };
}

void UnlockPropWindowView::OnInit() {
    // Must come first: Bind searches below root_, and the widget getters resolve their paths from
    // it.
    root_ = transform();
    Bind("bg_close_go", &UnlockPropWindowView::CloseSelf);
    Bind("main_rect/close_btn", &UnlockPropWindowView::OnOkClick);
    Bind("main_rect/continue_btn", &UnlockPropWindowView::OnContinueClick);
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root_.Get()));
}

void UnlockPropWindowView::OnDestroy() {
    root_.Reset();
    button_.Reset();
    ClearWidgets(bgCloseGo_, mainRect_, tittleTmpu_, closeBtn_, propImg_, propCountTmpu_, descTmpu_, continueBtn_,
                 continueTmpu_, festvalRect_);
}

void UnlockPropWindowView::SetProp(PropType type, int count, bool inLevel, const ActionWrapper<>* callback) {
    type_ = type;
    count_ = count;
    inLevel_ = inLevel;
    // A null callback clears the completion of an earlier gift, so a reused window cannot call it
    // again.
    onDone_ = callback ? callback->Action : nullptr;

    if (engine::Image* icon = GetPropImg()) icon->SetSprite(GameUtil::GetPropSprite(type, true));
    LocalizationMgr::SetText(GetPropCountTmpu(), FormatComposite("X{0}", count));
    LocalizationMgr::SetText(GetTittleTmpu(), LocalizationMgr::GetText(GameUtil::GetPropNameKey(type)));
    LocalizationMgr::SetText(GetDescTmpu(), GameUtil::GetPropDesc(type), false, true);

    // Dropped before the early return, so a gift shown outside a level does not inherit the button
    // of a previous one.
    button_.Reset();
    if (!inLevel) return;
    GameView* game = UIMgr::GetInstance().GetView<GameView>(UIId::Game);
    if (GamePropNode* button = game ? game->GetPropButton(type) : nullptr) {
        button_ = button;
        button->Refresh(true);  // locked until the gift arrives
    }
}

void UnlockPropWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(continueTmpu_.Get(root_.Get()), "ContinueButton");
}

void UnlockPropWindowView::OnOpen() {
    // OnClose reads the same flag to undo this, so inLevel_ has to keep its value while the window
    // is open; otherwise the picker would stay paused.
    if (inLevel_) EntityPicker::GetInstance().Paused = true;
}

void UnlockPropWindowView::OnClose() {
    // The flight runs on a pooled runner and not on the window, which is closing. The picker is
    // released here too, since the routine never touches that flag.
    Pool<CoroutineRunner>::Get()->Run(PropReachRoutine(), false);
    if (inLevel_) EntityPicker::GetInstance().Paused = false;
}

engine::Coroutine UnlockPropWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get())); }

engine::Coroutine UnlockPropWindowView::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get()));
}

void UnlockPropWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::UnlockProp); }

void UnlockPropWindowView::OnOkClick() {
    GameUtil::PlayClickFeedback();
    CloseSelf();
}

void UnlockPropWindowView::OnContinueClick() {
    GameUtil::PlayClickFeedback();
    CloseSelf();
}

engine::Coroutine UnlockPropWindowView::PropReachRoutine() {
    // Everything the flight needs is copied: the window may be reopened or destroyed meanwhile.
    const PropType type = type_;
    const int count = count_;
    const std::function<void()> onDone = onDone_;
    engine::WeakRef<GamePropNode> weakButton = button_;
    {
        // The inner block bounds the life of the hold: it covers the whole flight and ends before
        // onDone runs.
        UIInputHold hold;
        ShowFlyParam fly;
        fly.Type = type;
        fly.Count = count;
        fly.Big = true;
        fly.Style = ShowFlyStyle::ScaleAndMove;
        fly.Delay = 0;
        fly.Interval = FlyInterval;
        fly.MoveTime = FlyMoveTime;
        fly.RandPos = {FlyScatter, FlyScatter};
        fly.ToScale = {FlyEndScale, FlyEndScale, FlyEndScale};
        if (engine::Image* icon = GetPropImg()) {
            fly.FromScreenPos = icon->transform()->Position();
            fly.FromScale = icon->transform()->LocalScale();
        }

        std::shared_ptr<ShowFlyHandle> handle;
        bool home = false;
        // The target follows from whether the button is still alive, not from inLevel_. Without a
        // button the home finder is asked, and if that gives nothing either, no icon flies.
        if (GamePropNode* button = weakButton.Get()) {
            fly.ToScreenPos = button->GetRoot() ? button->GetRoot()->ScreenCenter() : engine::Vector2{};
            // The stored stock already contains the gift, so the gift is taken off to get the
            // starting number. With a stock of 7 and a gift of 3 the baseline is 4, and the
            // landings show 5, 6 and 7.
            const int baseline = PlayerData::GetPropCount(type) - count;
            // Held by shared pointer because a std::function may be copied; all copies then
            // advance one counter.
            auto arrived = std::make_shared<int>(0);
            fly.OnSingleArrive = [weakButton, baseline, arrived] {
                SoundMgr::GetInstance().PlaySound(AudioName::SOUND_GET_PROP, SoundGuard, 1.0f);
                ++*arrived;
                GamePropNode* target = weakButton.Get();
                if (!target) return;
                if (*arrived == 1) target->Refresh(false);
                target->SetCountText(baseline + *arrived);
            };
            handle = ShowFly(fly);
            // A flight that could not start must not leave the button looking locked.
            if (!handle) button->Refresh(false);
        } else if (engine::RectTransform* target = HomeTarget() ? HomeTarget()() : nullptr) {
            fly.ToScreenPos = target->ScreenCenter();
            // Sent before the flight and matched by the dispatch of false after the wait. If
            // ShowFly returns no handle, the wait is skipped and the loop is released at once.
            ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {true});
            home = true;
            fly.OnSingleArrive = [] {
                ZEventSystem::Dispatch(ZEventType::OnLevelBtnShake, {});
                SoundMgr::GetInstance().PlaySound(AudioName::SOUND_GET_PROP, SoundGuard, 1.0f);
            };
            handle = ShowFly(fly);
        }
        while (handle && handle->RemainCount > 0) co_await engine::NextFrame();
        if (home) ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {false});
    }
    // Runs even when nothing flew, so a caller waiting for the completion is not left hanging by a
    // missing target.
    if (onDone) onDone();
}

}  // namespace game
