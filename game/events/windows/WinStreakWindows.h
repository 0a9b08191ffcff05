// The win streak's two windows. WinStreak (view name "WinStreakView", template UI_WIN_STREAK): a
// title bar with two titles, a description, close and info buttons, over a scroll view holding
// the ladder and a background that scrolls more slowly; each opening plays the progress since the
// last showing. WinStreak_Intro ("WinStreakIntroView", UI_WIN_STREAK_INTRO): the rules on one
// page, four texts with arrows and the player's portrait under balloons revealed in turn; a tap
// anywhere closes it.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/competitive/WinStreakLadder.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_WIN_STREAK_VIEW_BINDINGS(X) \
    X(BgRect, engine::RectTransform, "bg_rect") \
    X(BottomRect, engine::RectTransform, "bottom_rect") \
    X(WinStreakSr, engine::ScrollRect, "bottom_rect/win_streak_sr") \
    X(WinStreakContentRect, engine::RectTransform, "bottom_rect/win_streak_sr/viewport/win_streak_content_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(DescTmpu, engine::RichText, "top_rect/top_bg/desc_tmpu") \
    X(TittleTmpu, engine::RichText, "top_rect/top_bg/tittle_tmpu") \
    X(Tittle2Tmpu, engine::RichText, "top_rect/top_bg/tittle2_tmpu") \
    X(CloseBtn, engine::RectTransform, "top_rect/top_bg/close_btn") \
    X(InfoBtn, engine::RectTransform, "top_rect/top_bg/info_btn")

#define TRAYFALL_WIN_STREAK_INTRO_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(Intro1Rect, engine::RectTransform, "intro1_rect") \
    X(Intro1Tmpu, engine::RichText, "intro1_tmpu") \
    X(Arrow1Rect, engine::RectTransform, "arrow1_rect") \
    X(Intro2Rect, engine::RectTransform, "intro2_rect") \
    X(Intro2Tmpu, engine::RichText, "intro2_tmpu") \
    X(Arrow2Rect, engine::RectTransform, "arrow2_rect") \
    X(Intro3Rect, engine::RectTransform, "intro3_rect") \
    X(Intro3Tmpu, engine::RichText, "intro3_tmpu") \
    X(Intro4Rect, engine::RectTransform, "intro4_rect") \
    X(Intro4Tmpu, engine::RichText, "intro4_tmpu") \
    X(CloseTmpu, engine::RichText, "close_tmpu")
// clang-format on

namespace game {

class WinStreakViewRefs : public WinStreakView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WIN_STREAK_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class WinStreakWindowView : public WinStreakViewRefs {
public:
    void OnInit() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    void SetFirstShow(bool firstShow) { FirstShow = firstShow; }
    void OnCloseClick();
    void OnInfoClick();
    void UpdateBackgroundParallax();

    WinStreakLadder* Ladder() const { return ladder_.Get(); }

private:
    engine::WeakRef<WinStreakLadder> ladder_;
};

class WinStreakIntroViewRefs : public WinStreakIntroView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WIN_STREAK_INTRO_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class WinStreakIntroWindowView : public WinStreakIntroViewRefs {
public:
    // The reveal, in seconds from the start of the open animation.
    struct PopIn {
        float At;
        float Scale;
        float Seconds;
        engine::Ease Ease;
    };
    static constexpr float OpenSeconds = 2.05f;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;

    void SetPortraitLook(int portraitId, bool gold);
    WinStreakPortraitNode* Example() const { return example_.Get(); }

private:
    std::vector<engine::WeakRef<engine::RectTransform>> textRects_;
    engine::WeakRef<WinStreakPortraitNode> example_;
};

// Registers the two views and the ladder's and loss strip's widgets under their template names.
void RegisterWinStreakViews();

}  // namespace game
