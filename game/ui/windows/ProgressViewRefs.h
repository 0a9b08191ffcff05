// The widget bindings of the daily-challenge page (its calendar cells, lines and milestone boxes)
// and of the sign-in window's day cards and reward tiles. Each is a scene component whose root is
// a rect: InitRoot sets the root to the component's own rect (the owner, or the widget itself,
// calls it before any getter), GetRoot and SetRoot read and replace it, and each child getter
// (Get + the path's last part) finds its child under the root on the first call, takes its
// component of the kind the path's suffix names (adding it when missing), caches it and hands out
// the same one afterwards.
#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ISignDayNode.h"

// The root operations of a bindings class made with TRAYFALL_UI_BINDINGS. A new root forgets the
// children found under the old one.
#define TRAYFALL_ROOTED_BINDINGS(TABLE)                                                              \
    TRAYFALL_UI_BINDINGS(TABLE)                                                                      \
                                                                                                     \
public:                                                                                              \
    void InitRoot() { SetRoot(engine::RectTransform::Ensure(gameObject())); }                       \
    engine::RectTransform* GetRoot() const { return engine::RectTransform::Of(BindingRoot()); }     \
    void SetRoot(engine::RectTransform* root) {                                                     \
        ClearBindings();                                                                             \
        InitBindings(root);                                                                          \
    }                                                                                                \
    void OnDestroy() override { ClearBindings(); }

#define TRAYFALL_CHALLENGE "middle_rect/challenge_rect"
#define TRAYFALL_CHALLENGE_AWARDS TRAYFALL_CHALLENGE "/awards_rect"
#define TRAYFALL_CHALLENGE_CALENDAR TRAYFALL_CHALLENGE "/calendar_rect"
#define TRAYFALL_CHALLENGE_WEEK TRAYFALL_CHALLENGE_CALENDAR "/week_rect"
#define TRAYFALL_CHALLENGE_POS TRAYFALL_CHALLENGE_CALENDAR "/calendar_pos_rect"

// clang-format off
#define TRAYFALL_CALENDAR_AWARD_BINDINGS(X) \
    X(AwardTmpu, engine::RichText, "award_tmpu") \
    X(BoxSg, engine::SkeletonAnimation, "box_sg") \
    X(ShowBubblePosRect, engine::RectTransform, "show_bubble_pos_rect")
#define TRAYFALL_CALENDAR_LINE_BINDINGS(X) \
    X(LineImg, engine::Image, "line_img")
#define TRAYFALL_CALENDAR_NODE_BINDINGS(X) \
    X(SelectGo, engine::GameObject, "select_go") \
    X(DateTmpu, engine::RichText, "date_tmpu") \
    X(CompleteGo, engine::GameObject, "complete_go")
#define TRAYFALL_DAILY_CHALLENGE_PAGE_BINDINGS(X) \
    X(TaskBgRect, engine::RectTransform, "task_bg_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TopBgImg, engine::Image, "top_rect/top_bg_img") \
    X(TaskTittleTmpu, engine::RichText, "task_tittle_tmpu") \
    X(MiddleRect, engine::RectTransform, "middle_rect") \
    X(ChallengeRect, engine::RectTransform, TRAYFALL_CHALLENGE) \
    X(AwardsRect, engine::RectTransform, TRAYFALL_CHALLENGE_AWARDS) \
    X(CalendarDateTmpu, engine::RichText, TRAYFALL_CHALLENGE_AWARDS "/calendar_date_tmpu") \
    X(CalendarMonthPreBtn, engine::RectTransform, TRAYFALL_CHALLENGE_AWARDS "/calendar_month_pre_btn") \
    X(CalendarMonthNextBtn, engine::RectTransform, TRAYFALL_CHALLENGE_AWARDS "/calendar_month_next_btn") \
    X(CalendarProRect, engine::RectTransform, TRAYFALL_CHALLENGE_AWARDS "/calendar_pro_rect") \
    X(CalendarPro, engine::Image, TRAYFALL_CHALLENGE_AWARDS "/calendar_pro_rect/calendar_pro") \
    X(CalendarRect, engine::RectTransform, TRAYFALL_CHALLENGE_CALENDAR) \
    X(WeekRect, engine::RectTransform, TRAYFALL_CHALLENGE_WEEK) \
    X(MondayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/monday_desc_tmpu") \
    X(TuesdayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/tuesday_desc_tmpu") \
    X(WednesdayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/wednesday_desc_tmpu") \
    X(ThursdayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/thursday_desc_tmpu") \
    X(FridayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/friday_desc_tmpu") \
    X(SaturdayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/saturday_desc_tmpu") \
    X(SundayDescTmpu, engine::RichText, TRAYFALL_CHALLENGE_WEEK "/sunday_desc_tmpu") \
    X(CalendarPosRect, engine::RectTransform, TRAYFALL_CHALLENGE_POS) \
    X(CalendarNodesRect, engine::RectTransform, TRAYFALL_CHALLENGE_POS "/calendar_nodes_rect") \
    X(CalendarLinesRect, engine::RectTransform, TRAYFALL_CHALLENGE_POS "/calendar_lines_rect") \
    X(AdPlayRect, engine::RectTransform, TRAYFALL_CHALLENGE_CALENDAR "/ad_play_rect") \
    X(AdPlayTmpu, engine::RichText, TRAYFALL_CHALLENGE_CALENDAR "/ad_play_rect/ad_play_tmpu") \
    X(PlayRect, engine::RectTransform, TRAYFALL_CHALLENGE_CALENDAR "/play_rect") \
    X(PlayTmpu, engine::RichText, TRAYFALL_CHALLENGE_CALENDAR "/play_rect/play_tmpu") \
    X(ChallengeLockRect, engine::RectTransform, TRAYFALL_CHALLENGE "/challenge_lock_rect") \
    X(ChallengeLockTmpu, engine::RichText, TRAYFALL_CHALLENGE "/challenge_lock_rect/challenge_lock_tmpu")
#define TRAYFALL_SIGN_AWARD_BINDINGS(X) \
    X(PropImg, engine::Image, "prop_img") \
    X(CountTmpu, engine::RichText, "count_tmpu")
#define TRAYFALL_SIGN_DAY_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(DayPastTmpu, engine::RichText, "bg_img/day_past_tmpu") \
    X(UiSignAwardsPosRect, engine::RectTransform, "ui_sign_awards_pos_rect") \
    X(BorderImg, engine::Image, "border_img") \
    X(CollectTmpu, engine::RichText, "border_img/collect_tmpu") \
    X(ImageLightGo, engine::GameObject, "border_img/Image_light_go") \
    X(DescTmpu, engine::RichText, "border_img/desc_tmpu") \
    X(DayTmpu, engine::RichText, "border_img/day_tmpu") \
    X(MarkGo, engine::GameObject, "mark_go")
#define TRAYFALL_SIGN_DAY_WIDE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(DayPastTmpu, engine::RichText, "bg_img/day_past_tmpu") \
    X(UiSignAwardsPosRect, engine::RectTransform, "ui_sign_awards_pos_rect") \
    X(BorderImg, engine::Image, "border_img") \
    X(CurrentGo, engine::GameObject, "border_img/current_go") \
    X(DayCurrentTmpu, engine::RichText, "border_img/current_go/day_current_tmpu") \
    X(FutureGo, engine::GameObject, "border_img/future_go") \
    X(DayFutureTmpu, engine::RichText, "border_img/future_go/day_future_tmpu") \
    X(CollectTmpu, engine::RichText, "border_img/collect_tmpu") \
    X(DayTmpu, engine::RichText, "day_tmpu") \
    X(DescTmpu, engine::RichText, "desc_tmpu") \
    X(MarkGo, engine::GameObject, "mark_go")
// clang-format on

namespace game {

// Template UI_MAIN_TASK_CALENDAR_AWARD.
class CalendarAwardViewRefs : public engine::Behaviour {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_CALENDAR_AWARD_BINDINGS)
};

// Template UI_MAIN_TASK_CALENDAR_LINE.
class CalendarLineViewRefs : public engine::Behaviour {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_CALENDAR_LINE_BINDINGS)
};

// Template UI_MAIN_TASK_CALENDAR_NODE_WIDGET.
class CalendarNodeViewRefs : public engine::Behaviour {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_CALENDAR_NODE_BINDINGS)
};

// The daily-challenge page of the main window (template UI_MAIN_TASK_RECT); its root is the page.
class DailyChallengePageViewRefs : public engine::Behaviour {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_DAILY_CHALLENGE_PAGE_BINDINGS)
};

// Template UI_SIGN_AWARD.
class SignAwardViewRefs : public engine::Behaviour {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_SIGN_AWARD_BINDINGS)
};

// A day card of days 1 to 6 in the sign-in window (template UI_SIGN_NODE).
class SignDayViewRefs : public engine::Behaviour, public ISignDayNode {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_SIGN_DAY_BINDINGS)
};

// The day-7 card in the sign-in window (template UI_SIGN_NODE_SEVEN).
class SignDayWideViewRefs : public engine::Behaviour, public ISignDayNode {
    TRAYFALL_ROOTED_BINDINGS(TRAYFALL_SIGN_DAY_WIDE_BINDINGS)
};

}  // namespace game
