// The bindings of the collect activity's windows (templates UI_COLLECT_ACTIVITY,
// UI_COLLECT_ACTIVITY_INFO, UI_COLLECT_ACTIVITY_CLAIM) and of the track's three widgets
// (UI_COLLECT_ACTIVITY_NODE, UI_COLLECT_ACTIVITY_BIG_DOT, UI_COLLECT_ACTIVITY_SMALL_DOT).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"

// Has no trailing slash because it is used both as the full path of the content rect and as the
// prefix of its children, which add their own slash.
#define TRAYFALL_COLLECT_CONTENT "main_rect/activity_rect/activity_sr/viewport/activity_content_rect"
// Ends in a slash, so a child's name can follow directly: adjacent string literals join into one
// path at compile time.
#define TRAYFALL_COLLECT_TRACK_BAR "main_rect/collect_activity_pro_bg/"
// The info window has its bar one level deeper, under activity_rect, so the two bar prefixes can't
// be swapped although the children have the same names.
#define TRAYFALL_COLLECT_INFO_BAR "main_rect/activity_rect/collect_activity_pro_bg/"

// clang-format off
#define TRAYFALL_COLLECT_ACTIVITY_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(ActivityRect, engine::RectTransform, "main_rect/activity_rect") \
    X(ActivitySr, engine::ScrollRect, "main_rect/activity_rect/activity_sr") \
    X(Viewport, engine::RectTransform, "main_rect/activity_rect/activity_sr/viewport") \
    X(ActivityContentRect, engine::RectTransform, TRAYFALL_COLLECT_CONTENT) \
    X(ActivityContentDotRect, engine::RectTransform, TRAYFALL_COLLECT_CONTENT "/activity_content_dot_rect") \
    X(ActivityContentNodeRect, engine::RectTransform, TRAYFALL_COLLECT_CONTENT "/activity_content_node_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(InfoBtn, engine::Button, "main_rect/info_btn") \
    X(CollectActivityPro, engine::Image, TRAYFALL_COLLECT_TRACK_BAR "collect_activity_pro") \
    X(CollectActivityProTmpu, engine::RichText, TRAYFALL_COLLECT_TRACK_BAR "collect_activity_pro_tmpu") \
    X(CollectActivityEntityImg, engine::Image, TRAYFALL_COLLECT_TRACK_BAR "collect_activity_entity_img") \
    X(CollectActivityAwardPosRect, engine::RectTransform, TRAYFALL_COLLECT_TRACK_BAR "collect_activity_award_pos_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/time_left/time_left_tmpu")

// Bar, icon, award position and time left keep the names used by the track window, so both windows
// can pass the same getters to the shared drawing functions. Only the paths differ: time_left sits
// under activity_rect here and directly under main_rect there.
#define TRAYFALL_COLLECT_ACTIVITY_INFO_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(CollectActivityPro, engine::Image, TRAYFALL_COLLECT_INFO_BAR "collect_activity_pro") \
    X(CollectActivityProTmpu, engine::RichText, TRAYFALL_COLLECT_INFO_BAR "collect_activity_pro_tmpu") \
    X(CollectActivityEntityImg, engine::Image, TRAYFALL_COLLECT_INFO_BAR "collect_activity_entity_img") \
    X(CollectActivityAwardPosRect, engine::RectTransform, TRAYFALL_COLLECT_INFO_BAR "collect_activity_award_pos_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/activity_rect/time_left/time_left_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(PlayBtn, engine::Button, "main_rect/play_btn") \
    X(PlayTmpu, engine::RichText, "main_rect/play_btn/play_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect")

// The background is bound as an image here, while the other two windows bind theirs as a game
// object.
#define TRAYFALL_COLLECT_ACTIVITY_CLAIM_VIEW_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(AwardsRect, engine::RectTransform, "main_rect/awards_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle_tmpu") \
    X(ClaimTmpu, engine::RichText, "main_rect/claim_tmpu") \
    X(OpenTmpu, engine::RichText, "main_rect/open_tmpu")

// An entry named LockGo is read through GetLockGo(), so renaming an entry changes its getter,
// while moving a child in the template changes only the path. AwardPosRect is the parent under
// which the node makes its award widget.
#define TRAYFALL_COLLECT_ACTIVITY_NODE_BINDINGS(X) \
    X(CompleteGo, engine::GameObject, "complete_go") \
    X(LockGo, engine::GameObject, "lock_go") \
    X(AwardPosRect, engine::RectTransform, "award_pos_rect")

// The dot's own image is not listed, since it sits on the root object and the widget's Init gets
// or adds it there.
#define TRAYFALL_COLLECT_ACTIVITY_BIG_DOT_BINDINGS(X) \
    X(LightGo, engine::GameObject, "light_go") \
    X(StageTmpu, engine::RichText, "stage_tmpu")

// Empty because the small dot has no bound children; the list still exists so that the widget can
// use the same binding macro and InitBindings call as the others.
#define TRAYFALL_COLLECT_ACTIVITY_SMALL_DOT_BINDINGS(X)
// clang-format on

namespace game {

// Base of the track window. A derived class that overrides OnInit or OnDestroy has to call the
// version here, or the getters stay unbound or are not cleared.
class CollectActivityViewRefs : public CollectActivityView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_VIEW_BINDINGS)

public:
    // Derived set-up code belongs after this call, because it reads the getters.
    void OnInit() override { InitBindings(transform()); }
    // Derived clean-up that still needs a getter has to run before this call.
    void OnDestroy() override { ClearBindings(); }
};

// Follows the same order as the track window's base: bind first in OnInit, clear last in
// OnDestroy.
class CollectActivityInfoViewRefs : public CollectActivityInfoView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_INFO_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// Binds and clears with the window's own OnInit and OnDestroy, so a derived class needs no binding
// call of its own.
class CollectActivityClaimViewRefs : public CollectActivityClaimView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_CLAIM_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// Unlike the window bases, the widget bases have no OnInit: the derived widget's Init calls
// InitBindings itself, and the getters must not be relied on before that.
class CollectActivityNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_NODE_BINDINGS)

public:
    // CollectActivityNode overrides this and calls it after dropping its award reference.
    void OnDestroy() override { ClearBindings(); }
};

// The derived big dot adds no OnDestroy, so the one here does all its clean-up.
class CollectActivityBigDotViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_BIG_DOT_BINDINGS)

public:
    void OnDestroy() override { ClearBindings(); }
};

class CollectActivitySmallDotViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COLLECT_ACTIVITY_SMALL_DOT_BINDINGS)

public:
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
