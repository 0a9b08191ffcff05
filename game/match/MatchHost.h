// MatchHost: the door through which the level play reaches the window manager, the UI root, the
// sound manager and the game-state flow: opening its windows, holding the input block, the middle
// canvas the board is fitted on, the level music and the change to the `Game` state. The default
// goes to UIMgr, UIRoot and SoundMgr; tests install recording hosts so the level play runs
// headless without windows.
//
// Two services have no owner in this build yet, and the default answers for them: the game-state
// change does nothing (GameFlow calls EnterGameScene itself once it exists), the level editor has
// no bars, and no rewarded video is ever ready.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

// The windows that the match manager opens itself.
enum class MatchWindow : int { Game = 0, PropAd = 1, Editor = 2, GameClaimProp = 3, UnlockProp = 4,
                              // the losses, the level end and its results
                              TimeUp = 5, SlotFull = 6, Victory = 7, Fail = 8, LavaActivity = 9 };

class MatchHost {
public:
    virtual ~MatchHost() = default;

    static MatchHost& GetInstance() { return ServiceSlot<MatchHost>::Get(); }
    static void Install(std::unique_ptr<MatchHost> host) { ServiceSlot<MatchHost>::Install(std::move(host)); }

    // Opens the window animated, without arguments; false when it did not open.
    virtual bool OpenWindow(MatchWindow window);
    // As OpenWindow, with the window's open arguments.
    virtual bool OpenWindowWith(MatchWindow window, const engine::Args& args);
    // Open, or still busy closing; false for a window without a controller.
    virtual bool IsWindowOpen(MatchWindow window);
    // One hold on the UI root's input block, and its release.
    virtual void BlockInput();
    virtual void UnblockInput();
    // The height of the middle canvas in its own units; the design height before the UI root exists.
    virtual float GetMiddleCanvasHeight();
    // Whether any music plays, and the level music (looped).
    virtual bool IsMusicPlaying();
    virtual void PlayGameMusic();

    // GameFlow.ChangeState(Game); the flow's scene entry then calls MatchMgr::EnterGameScene.
    virtual void ChangeToGameState() {}
    // The heights of the level editor's top and bottom bars, in middle-canvas units.
    // 0 while the window is not loaded (a release build has none).
    virtual float GetEditorTopBarHeight();
    virtual float GetEditorBottomBarHeight();
    // SDKInterface.IsVideoReady: a rewarded video may play for the placement ("prop_ad").
    virtual bool IsVideoReady(std::string_view /*placement*/) { return false; }

    // The level play's effects go through here so a test can count them.
    virtual void PlaySound(AudioName name, float guard);
    // One short device vibration.
    virtual void Vibrate();
    // Fades the latest sound of the name out (the level music at the level end).
    virtual void FadeOutSound(AudioName name);
    // The in-level window's goal nodes have finished their animations (true without the window).
    virtual bool AreGoalNodesIdle() { return true; }
    // An effect at a world position, turned to the Euler angles, living `seconds`.
    virtual void PlayEffect(PrefabName name, engine::Vector3 position, engine::Vector3 euler, float seconds);
    // Holds on the UI root's input block; while above 0 the picker ignores every touch.
    virtual int GetInputBlockCount();
    // Whether a UI element that blocks raycasts lies under the screen point.
    virtual bool IsPointerOverUI(engine::Vector2 screenPoint);
};

}  // namespace game
