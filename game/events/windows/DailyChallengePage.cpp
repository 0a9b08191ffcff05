/*
 * Draws one month of daily challenges as a calendar with a progress bar and milestone boxes, and
 * pays out milestone awards. The chosen year, month and day are shared state: the arrows, the
 * cells and the end of a video change or read them, then call ShowCalendar, which redraws the
 * whole page from the player's data. Init has to run first, because the grid is laid out from the
 * cell and line sizes it measures. Drawing counts the days already marked as shown, while
 * PlayChallengeProgress counts completed days, animates the difference, pays the award and only
 * then marks them shown.
 */
#include "game/events/windows/DailyChallengePage.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TextLookup.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZeventHandler.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/RewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

namespace T = engine::Tweens;

// Null passes through as null, so callers can hand in a binding or a weak reference's result
// unchecked.
engine::RectTransform* RectOf(engine::Component* c) { return c ? engine::RectTransform::Of(c->transform()) : nullptr; }

// A missing component or rect measures as zero, which lets the layout sums go on without a special
// case.
engine::Vector2 SizeOf(engine::Component* c) {
    engine::RectTransform* rect = RectOf(c);
    return rect ? rect->Size() : engine::Vector2{};
}

void SetSize(engine::RectTransform* rect, engine::Vector2 size) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

// Refresh compares the player's level with this value and OnRefreshTexts prints it in the lock
// text, so the gate and the text use the same number.
int UnlockLevel() {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"daliy_challenge"}).GetInt();
}

}  // namespace

// ---- Cells, lines, boxes ----

void CalendarNode::Set(int day, CalendarDayState state, bool selected) {
    day_ = day;
    // The state is kept because OnCellClicked reads it back to decide whether the day can be
    // selected.
    state_ = state;
    selected_ = selected;
    if (engine::RichText* date = GetDateTmpu()) {
        ShowNode(date, state != CalendarDayState::None);
        date->SetText(std::to_string(day));
        // -1 means that the label keeps its present colour, as for an unselected day in state
        // None. Selection is tested first, so a selected missed day gets SelectedColor and not
        // MissColor.
        int rgb = -1;
        if (selected) rgb = SelectedColor;
        else if (state == CalendarDayState::Complete) rgb = CompleteColor;
        else if (state == CalendarDayState::Miss) rgb = MissColor;
        else if (state == CalendarDayState::Future) rgb = FutureColor;
        if (rgb >= 0) date->SetColor(GameUtil::ColorFromRgb(rgb));
    }
    ShowNode(GetCompleteGo(), state == CalendarDayState::Complete);
    ShowNode(GetSelectGo(), selected);
}

void CalendarLine::SetDark(bool dark) {
    if (engine::Image* line = GetLineImg()) line->SetSprite(dark ? DarkLine : NormalLine);
}

void CalendarAward::Init() {
    InitRoot();
    // A box without its skeleton shows its pictures instead of the skeleton's stand-in drawing.
    if (engine::SkeletonAnimation* box = GetBoxSg(); box && !box->HasSkeleton()) box->SetEnabled(false);
}

void CalendarAward::SetLevel(int level) {
    skin_ = FormatComposite("level{0}", level);
    // Clearing the name drops the previous open or idle state; the box has none until Play runs
    // again, which DrawCalendar does through SetReached.
    animation_.clear();
    if (engine::SkeletonAnimation* box = GetBoxSg(); box && box->HasSkeleton()) box->ClearTracks();
}

void CalendarAward::Play(const char* animation, float timeScale) {
    // Stored before the skeleton is looked at, since the picture fallback below chooses its sprite
    // by this name. Any name other than "open" gives the idle picture.
    animation_ = animation;
    engine::SkeletonAnimation* box = GetBoxSg();
    if (box && box->HasSkeleton()) {
        box->ClearTracks();
        box->SetTimeScale(timeScale);
        box->SetAnimation(0, animation, false);
    }
    // Without a box skeleton the box shows its closed or open picture.
    if (engine::Image* picture = box ? box->GetComponent<engine::Image>() : nullptr)
        picture->SetSprite(animation_ == "open" ? OpenSprite : IdleSprite);
}

// The time scale of 1000 makes the box jump to the end of its animation: one that lasts a second
// is over in a millisecond. Redrawing the calendar therefore shows opened boxes without replaying
// the opening, which PlayOpen does at normal speed.
void CalendarAward::SetReached(bool reached) { Play(reached ? "open" : "idle", 1000); }

void CalendarAward::PlayOpen() { Play("open", 1); }

// ---- Page ----

void DailyChallengePage::Init(GetZel getListener, DragAction, DragAction, DragAction) {
    InitRoot();
    getListener_ = std::move(getListener);
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
    // Seeds the flag with the canvas's real state, so the first SetVisible can tell whether the
    // page was hidden before.
    canvasOn_ = canvas_.Get()->Enabled();
    // Measured before any drawing, because DrawCalendar stretches this panel to fit the calendar.
    // Refresh puts this size back while the challenge is locked.
    challengeSize_ = SizeOf(GetChallengeRect());
    // The first cell and line give the grid's sizes and stay for reuse.
    if (CalendarNode* cell = WidgetFactory::TakeInit(cells_, 0, PrefabName::UI_MAIN_TASK_CALENDAR_NODE_WIDGET, GetCalendarNodesRect())) {
        cellSize_ = SizeOf(cell);
        ShowNode(cell, false);
    }
    if (CalendarLine* line = WidgetFactory::TakeInit(lines_, 0, PrefabName::UI_MAIN_TASK_CALENDAR_LINE, GetCalendarLinesRect())) {
        // The line's width is its thickness because the unturned line is upright; DrawCalendar
        // turns it for the lines across.
        lineThickness_ = SizeOf(line).x;
        ShowNode(line, false);
    }
    // Attaches a click to a part, through the owner's listener source if one was given and through
    // ZEventListener otherwise. Absent parts are skipped, and assigning OnClick replaces an
    // earlier handler.
    const auto hook = [this](engine::Component* target, std::function<void()> click) {
        if (!target) return;
        ZEventListener* listener = getListener_ ? getListener_(target->gameObject()) : ZEventListener::Get(target);
        if (listener) listener->OnClick = std::move(click);
    };
    hook(GetCalendarMonthPreBtn(), [this] { ChangeMonth(-1); });
    hook(GetCalendarMonthNextBtn(), [this] { ChangeMonth(1); });
    hook(GetAdPlayRect(), [this] { OnVideoPlay(); });
    hook(GetPlayRect(), [this] { OnPlay(); });
    const auto& milestones = GameConst::DailyChallengeAwards();
    for (std::size_t i = 0; i < GameConst::DailyChallengeAwardDays.size(); ++i) {
        CalendarAward* box = WidgetFactory::TakeInit(boxes_, i, PrefabName::UI_MAIN_TASK_CALENDAR_AWARD, GetCalendarProRect());
        // The first box that can't be made ends the loop, so the later milestones get no box
        // either.
        if (!box) break;
        // Milestones are indexed from 0 but levels start at 1, so the first box gets the skin name
        // "level1".
        box->SetLevel(static_cast<int>(i) + 1);
        // The handler holds the box weakly and checks it at the click, so it doesn't rely on the
        // box still existing.
        engine::WeakRef<CalendarAward> ref = box;
        // The handler captures its own copy of the awards. A milestone without an entry in the
        // award table gets an empty list instead of an index past the end.
        const std::vector<PropConfig> awards = i < milestones.size() ? milestones[i] : std::vector<PropConfig>{};
        hook(box, [ref, awards] {
            CalendarAward* b = ref.Get();
            if (!b) return;
            ShowBubbleParam param;
            param.ShowAwardOrText = true;
            param.PosRect = b->GetShowBubblePosRect();
            param.Dir = BubbleDir::Up;
            param.Awards = awards;
            UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
        });
    }
}

void DailyChallengePage::OnDestroy() {
    // Comes first because the registered handler captures this page.
    Listen(false);
    cells_.clear();
    lines_.clear();
    boxes_.clear();
    DailyChallengePageViewRefs::OnDestroy();
}

void DailyChallengePage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    pageSize_ = pageSize;
    Relayout();
    // The background takes the full page, while Relayout makes the root shorter by the banner.
    // With a page 1900 high and a banner of 150, the background is 1900 and the root 1750.
    SetSize(GetTaskBgRect(), pageSize);
}

void DailyChallengePage::Relayout() {
    SetSize(GetRoot(), {pageSize_.x, pageSize_.y - MainWindowView::BannerHeight()});
}

void DailyChallengePage::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTaskTittleTmpu(), "MainChallengeTittle");
    const std::pair<engine::RichText*, const char*> days[] = {
        {GetMondayDescTmpu(), TextKey("Monday")},       {GetTuesdayDescTmpu(), TextKey("Tuesday")},
        {GetWednesdayDescTmpu(), TextKey("Wednesday")}, {GetThursdayDescTmpu(), TextKey("Thursday")},
        {GetFridayDescTmpu(), TextKey("Friday")},       {GetSaturdayDescTmpu(), TextKey("Saturday")},
        {GetSundayDescTmpu(), TextKey("Sunday")}};
    for (const auto& [label, key] : days) LocalizationMgr::SetLocalizedText(label, key);
    LocalizationMgr::SetLocalizedFormat(GetChallengeLockTmpu(), "ChallengeLockDesc", false, UnlockLevel());
    // Zero parts mean no date has been chosen yet. A day of -1 passes on purpose of the test: the
    // title and box labels still need their new language, and the play panels are hidden without a
    // day.
    if (year_ != 0 && month_ != 0 && day_ != 0) RefreshDateTexts();
}

void DailyChallengePage::OnOpen() {
    // Goes back to the current month at each opening, so a month browsed earlier is not kept.
    Refresh();
    Listen(true);
}

void DailyChallengePage::OnClose() { Listen(false); }

void DailyChallengePage::Listen(bool on) {
    // Makes repeated calls harmless: OnClose and OnDestroy may both switch listening off, and the
    // event is registered once at most.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        ZEventSystem::Regist(ZEventType::OnVideoAdOver, this, ZeventHandler(this, [this](const engine::Args& a) {
                                 OnVideoAdOver(a.GetEnum<AdRewardReason>(0));
                             }));
    else
        ZEventSystem::UnRegist(ZEventType::OnVideoAdOver, this);
}

void DailyChallengePage::SetActive(bool on) {
    // Only the canvas is switched, so the object and the calendar built under it stay in place
    // while hidden.
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
    canvasOn_ = on;
}

void DailyChallengePage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition(position);
}

void DailyChallengePage::SetVisible(bool visible) {
    // Read before SetActive overwrites it. The event is tracked only on the change from hidden to
    // visible; a second SetVisible(true) sends nothing.
    const bool was = canvasOn_;
    SetActive(visible);
    if (!was && visible)
        SDKInterface::GetInstance().TrackTA("ad_show_button",
                                            [](TaProperties& p) { p.emplace_back("view_reason", "challenge_unlock"); });
}

void DailyChallengePage::Refresh() {
    const engine::DateTime now = GameUtil::GetNow();
    year_ = now.Year();
    month_ = now.Month();
    // DefaultDay reads the year and month fields, so both must be set before this call.
    day_ = DefaultDay();
    ShowCalendar(0);
    const bool unlocked = LocalStore::GetInt(PrefKey::CurLevel) >= UnlockLevel();
    ShowNode(GetAwardsRect(), unlocked);
    ShowNode(GetCalendarRect(), unlocked);
    ShowNode(GetChallengeLockRect(), !unlocked);
    // Has to follow ShowCalendar, which has just stretched the panel for a calendar that is now
    // hidden.
    if (!unlocked) SetSize(GetChallengeRect(), challengeSize_);
}

// Changes the selection without drawing it; the caller follows with ShowCalendar.
void DailyChallengePage::ShowMonth(int year, int month) {
    year_ = year;
    month_ = month;
    day_ = DefaultDay();
}

void DailyChallengePage::ChangeMonth(int step) {
    GameUtil::PlayClickFeedback();
    month_ += step;
    // Wraps over the year for single steps: January 2024 with step -1 gives month 0, which becomes
    // December 2023.
    if (month_ < 1) {
        month_ = 12;
        --year_;
    } else if (month_ > 12) {
        month_ = 1;
        ++year_;
    }
    day_ = DefaultDay();
    ShowCalendar(0);
}

int DailyChallengePage::DefaultDay() const {
    if (month_ < 1 || month_ > 12) return -1;
    const engine::DateTime now = GameUtil::GetNow();
    // Walks back from the month's last day to the latest one that has begun and isn't completed.
    // If today is the 10th and the 10th and 9th are done, the result is 8. Today qualifies because
    // its midnight is not after now. A future month or a fully completed one gives -1, meaning no
    // day.
    for (int n = GameUtil::DaysInMonth(year_, month_); n >= 1; --n)
        if (engine::DateTime(year_, month_, n) <= now && !PlayerData::IsChallengeCompleted(year_, month_, n)) return n;
    return -1;
}

// Gives the highest milestone whose day count is met, or -1 for none. If the thresholds were 1, 7
// and 14 days, a count of 8 would give index 1.
int DailyChallengePage::MilestoneIndex(int count) const {
    int index = -1;
    for (std::size_t i = 0; i < GameConst::DailyChallengeAwardDays.size(); ++i)
        if (count >= GameConst::GetDailyChallengeAwardDays(static_cast<int>(i), year_, month_)) index = static_cast<int>(i);
    return index;
}

// Counts shown days, not completed ones, so a fresh completion stays out of the bar until
// PlayChallengeProgress has marked it.
int DailyChallengePage::CompletedShown() const {
    int shown = 0;
    for (int n = GameUtil::DaysInMonth(year_, month_); n >= 1; --n)
        if (PlayerData::IsChallengeShown(year_, month_, n)) ++shown;
    return shown;
}

void DailyChallengePage::ShowCalendar(int offset) {
    // A failed draw is logged and the page stays as far as it got, so the click handlers and the
    // progress coroutine that call this carry on. The offset is added to the count behind the bar
    // and boxes; the cells ignore it.
    try {
        DrawCalendar(offset);
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("ShowCalendar exception, msg:{0}\n{1}", e.what(), "(no stack trace)");
    }
}

void DailyChallengePage::DrawCalendar(int offset) {
    // 1. The calendar sits below the awards panel.
    engine::RectTransform* awards = GetAwardsRect();
    engine::RectTransform* calendar = GetCalendarRect();
    // The panel's y is negative downwards, so subtracting it adds the distance from the top: a
    // height of 300 at y -100 gives 400 plus the gap. Step 11 uses the same value for the total
    // height.
    const float c = awards ? awards->Size().y - awards->AnchoredPosition().y + AwardsGap : AwardsGap;
    if (calendar) calendar->SetAnchoredPosition({0, -c});
    if (month_ < 1 || month_ > 12) throw std::out_of_range(FormatComposite("no month {0} in {1}", month_, year_));

    // 2. The arrows stop at the month of installation and at this month.
    const engine::DateTime installed = LocalStore::GetDateTime(PrefKey::AppInstallTime);
    const engine::DateTime now = GameUtil::GetNow();
    // With an installation in March 2024, the back arrow is hidden on March 2024 but shown on
    // January 2025, where the year test already fails.
    ShowNode(GetCalendarMonthPreBtn(), !(installed.Year() >= year_ && installed.Month() >= month_));
    ShowNode(GetCalendarMonthNextBtn(), !(year_ >= now.Year() && month_ >= now.Month()));

    // 3-4. The bar and the boxes.
    const int d = GameUtil::DaysInMonth(year_, month_);
    const int counted = offset + CompletedShown();
    // Eight counted days in a month of 31 fill about 0.26 of the bar.
    if (engine::Image* bar = GetCalendarPro()) bar->SetFillAmount(static_cast<float>(counted) / static_cast<float>(d));
    const int reached = MilestoneIndex(counted);
    const float barWidth = SizeOf(GetCalendarProRect()).x;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        CalendarAward* box = boxes_[i].Get();
        if (!box) continue;
        box->SetReached(static_cast<int>(i) <= reached);
        // Boxes use the bar's own scale, measured from its centre, so the fill reaches a box just
        // as its milestone is met. In a month of 30 days, day 15 sits at 0 and day 30 at the right
        // end.
        const int days = GameConst::GetDailyChallengeAwardDays(static_cast<int>(i), year_, month_);
        if (engine::RectTransform* rect = RectOf(box))
            rect->SetAnchoredPosition({(static_cast<float>(days) / static_cast<float>(d) - 0.5f) * barWidth, 0});
    }

    // 5. The texts of the date.
    RefreshDateTexts();

    // 6. The grid: the 1st's weekday counted from Monday, the rows it takes.
    const int first = (static_cast<int>(engine::DateTime(year_, month_, 1).GetDayOfWeek()) + 6) % 7;
    // Adding 6 before dividing rounds up to whole weeks. A 31-day month starting on Saturday has
    // first = 5, so (5 + 31 + 6) / 7 gives 6 rows; 28 days from a Monday give 4.
    const int rows = (first + d + 6) / 7;
    const float w = cellSize_.x;
    const float h = cellSize_.y;
    const float gridW = 7 * w;
    const float gridH = static_cast<float>(rows) * h;
    const float headerH = SizeOf(GetWeekRect()).y;
    if (engine::RectTransform* week = GetWeekRect()) {
        SetSize(week, {gridW + 2, headerH});
        week->SetAnchoredPosition({0, 0});
    }
    if (engine::RectTransform* cells = GetCalendarPosRect()) cells->SetAnchoredPosition({0, -headerH});
    // Both play panels take the same place because step 7 shows one of them at most.
    for (engine::RectTransform* panel : {GetPlayRect(), GetAdPlayRect()})
        if (panel) panel->SetAnchoredPosition({0, -headerH - gridH - PanelGap});

    // 7. Today's or an unlocked day plays at once, a missed one after a video; no day, no panel.
    const bool today = year_ == now.Year() && month_ == now.Month() && day_ == now.Day();
    // An unlocked past day counts as direct, which is why the redraw after a video swaps the video
    // panel for the plain one.
    const bool direct = day_ >= 1 && (today || PlayerData::IsChallengeUnlocked(year_, month_, day_));
    ShowNode(GetPlayRect(), direct);
    ShowNode(GetAdPlayRect(), day_ >= 1 && !direct);

    // 8. The calendar panel: header, grid, gap, play panel.
    SetSize(calendar, {gridW, gridH + headerH + PanelGap + SizeOf(GetAdPlayRect()).y});

    // 9. Lines: R + 1 across, 8 down.
    const std::size_t lineCount = static_cast<std::size_t>(rows + 9);
    // With 5 rows there are 14 lines: indexes 0 to 5 run across and 6 to 13 run down.
    for (std::size_t i = 0; i < lineCount; ++i) {
        CalendarLine* line = WidgetFactory::TakeInit(lines_, i, PrefabName::UI_MAIN_TASK_CALENDAR_LINE, GetCalendarLinesRect());
        if (!line) break;
        ShowNode(line, true);
        engine::RectTransform* rect = RectOf(line);
        const int index = static_cast<int>(i);
        if (index <= rows) {
            // The quarter turn lays the upright line flat, so the height set below, gridW, becomes
            // its length across.
            rect->SetLocalEulerAngles({0, 0, 90});
            rect->SetAnchoredPosition({-gridW / 2, -static_cast<float>(index) * h});
            SetSize(rect, {lineThickness_, gridW});
            line->SetDark(index == 0 || index == rows);
        } else {
            // Restarts the count for the upright lines: with 5 rows, index 6 gives j = 0 at the
            // left edge and index 13 gives j = 7 at the right edge.
            const int j = index - rows - 1;
            rect->SetLocalEulerAngles({0, 0, 0});
            rect->SetAnchoredPosition({static_cast<float>(j) * w - gridW / 2, 0});
            SetSize(rect, {lineThickness_, gridH});
            line->SetDark(j == 0 || j == 7);
        }
    }
    // Surplus lines are hidden and kept for reuse. Going from a month of 6 rows to one of 5 leaves
    // one spare.
    for (std::size_t i = lineCount; i < lines_.size(); ++i) ShowNode(lines_[i].Get(), false);

    // 10. One cell a day.
    const bool pastMonth = year_ < now.Year() || (year_ == now.Year() && month_ < now.Month());
    const bool thisMonth = year_ == now.Year() && month_ == now.Month();
    for (int n = 1; n <= d; ++n) {
        CalendarNode* cell =
            WidgetFactory::TakeInit(cells_, static_cast<std::size_t>(n - 1), PrefabName::UI_MAIN_TASK_CALENDAR_NODE_WIDGET, GetCalendarNodesRect());
        if (!cell) break;
        CalendarDayState state = CalendarDayState::Future;
        // Complete depends on the shown mark, so a newly completed day changes its look only after
        // the progress animation. Today counts as Miss until then, which also makes it selectable.
        if (PlayerData::IsChallengeShown(year_, month_, n)) state = CalendarDayState::Complete;
        else if (pastMonth || (thisMonth && n <= now.Day())) state = CalendarDayState::Miss;
        ShowNode(cell, true);
        cell->Set(n, state, n == day_);
        // Counts the blank places before the 1st. With first = 5, the 1st lands in column 5 of row
        // 0, and the 3rd gives 7, which is column 0 of row 1.
        const int at = n - 1 + first;
        if (engine::RectTransform* rect = RectOf(cell))
            rect->SetAnchoredPosition({w / 2 + w * static_cast<float>(at % 7) - gridW / 2,
                                       -h * static_cast<float>(at / 7) - h / 2});
        // Cell n - 1 stands for day n in every month, so setting the handler again at each draw
        // replaces it with an equal one.
        if (ZEventListener* listener = getListener_ ? getListener_(cell->gameObject()) : ZEventListener::Get(cell))
            listener->OnClick = [this, n] { OnCellClicked(n); };
    }
    // A month of 30 days hides the 31st cell left over from a longer one.
    for (std::size_t i = static_cast<std::size_t>(d); i < cells_.size(); ++i) ShowNode(cells_[i].Get(), false);

    // 11. The challenge panel grows with the calendar.
    if (engine::RectTransform* challenge = GetChallengeRect())
        SetSize(challenge, {challenge->Size().x, c + SizeOf(calendar).y + PanelGap});
}

void DailyChallengePage::RefreshDateTexts() {
    const std::string monthName = TextLookup::Get(GameUtil::GetMonthName(month_));
    LocalizationMgr::SetLocalizedFormat(GetCalendarDateTmpu(), "ChallengeTittle", false, monthName, year_);
    LocalizationMgr::SetLocalizedFormat(GetPlayTmpu(), "ChallengePlay", false, monthName, day_);
    // Both play labels get the same text, so it is right whichever panel is showing.
    LocalizationMgr::SetLocalizedFormat(GetAdPlayTmpu(), "ChallengePlay", false, monthName, day_);
    const bool english = LocalizationMgr::IsEnglish();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        CalendarAward* box = boxes_[i].Get();
        engine::RichText* label = box ? box->GetAwardTmpu() : nullptr;
        if (!label) continue;
        const int days = GameConst::GetDailyChallengeAwardDays(static_cast<int>(i), year_, month_);
        // A threshold of one day gets the start text; a longer one gets its number with the combo
        // text on the line below.
        label->SetText(days == 1 ? TextLookup::Get("ChallengeStart")
                                 : FormatComposite("{0}\n{1}", days, TextLookup::Get("ChallengeCombo")));
        label->SetLineSpacing(english ? 0.7f : 1.0f);
    }
}

void DailyChallengePage::OnCellClicked(int day) {
    if (day < 1 || static_cast<std::size_t>(day) > cells_.size()) return;
    CalendarNode* cell = cells_[static_cast<std::size_t>(day - 1)].Get();
    // Only days in state Miss can be picked, so taps on completed and future days do nothing.
    if (!cell || cell->State() != CalendarDayState::Miss) return;
    day_ = day;
    // A full redraw is needed, not just a moved highlight, because the play panel and its text
    // depend on the day too.
    ShowCalendar(0);
}

void DailyChallengePage::OpenLevel() {
    // Without a selected day, day_ is -1 and there is no level to open.
    if (day_ < 1) return;
    UIMgr::GetInstance().Open(UIId::Level, {LevelMode::Challenge, year_, month_, day_});
}

void DailyChallengePage::OnPlay() {
    GameUtil::PlayClickFeedback();
    OpenLevel();
}

void DailyChallengePage::OnVideoPlay() {
    GameUtil::PlayClickFeedback();
    if (day_ < 1) return;
    // The request carries only the reason. The day is taken from the selection when the video is
    // over, in OnVideoAdOver.
    SDKInterface::GetInstance().PlayVideo(AdRewardReason::challenge_unlock);
}

void DailyChallengePage::OnVideoAdOver(AdRewardReason reason) {
    // The event carries a reason, and videos played for other rewards are ignored here.
    if (reason != AdRewardReason::challenge_unlock || day_ < 1) return;
    // Stored before the redraw, which reads it to decide which play panel to show.
    PlayerData::SetChallengeUnlocked(year_, month_, day_);
    ShowCalendar(0);
    OpenLevel();
}

engine::Coroutine DailyChallengePage::PlayChallengeProgress() {
    const int year = LocalStore::GetInt(PrefKey::CompleteChallengeYear);
    const int month = LocalStore::GetInt(PrefKey::CompleteChallengeMonth);
    // Without a valid stored month there is nothing to play, and the coroutine ends before it
    // changes the selection or marks days as shown.
    if (year <= 0 || month < 1 || month > 12) co_return;
    // The page can be destroyed during the wait, so after it the code goes through this reference
    // and not through this.
    engine::WeakRef<DailyChallengePage> self = this;
    ShowMonth(year, month);
    // Draws the month with the old count of shown days, which gives the fill animation its
    // starting point.
    ShowCalendar(0);
    const int d = GameUtil::DaysInMonth(year, month);
    int completed = 0;
    for (int n = 1; n <= d; ++n)
        if (PlayerData::IsChallengeCompleted(year, month, n)) ++completed;
    const int reached = MilestoneIndex(completed);
    // The index one completion earlier. If a milestone needs 7 days, 7 completed days give a
    // higher index than 6 and its box opens; at 8 both are equal and no box plays. The max keeps
    // the first count from going below 0.
    const int before = MilestoneIndex(std::max(completed - 1, 0));
    // Kept through the fill and the start of the box opening, and released before the awards
    // window opens.
    auto hold = std::make_shared<UIInputHold>();
    engine::TweenPtr fill;
    if (engine::Image* bar = GetCalendarPro())
        fill = T::FillAmount(bar, static_cast<float>(completed) / static_cast<float>(d), BarSeconds)->SetEase(engine::Ease::Linear);
    // The wait ends when there is no bar, when the fill is complete, or when the tween is no
    // longer active. Without the last test, a tween stopped early could leave the coroutine
    // waiting for good.
    std::function<bool()> filled = [fill] { return !fill || fill->IsComplete() || !fill->IsActive(); };
    co_await engine::WaitUntil(std::move(filled));
    if (DailyChallengePage* page = self.Get();
        page && reached != before && reached >= 0 && static_cast<std::size_t>(reached) < page->boxes_.size())
        if (CalendarAward* box = page->boxes_[static_cast<std::size_t>(reached)].Get()) box->PlayOpen();
    hold.reset();
    DailyChallengePage* page = self.Get();
    // Leaving here pays nothing and marks nothing, and the stored year and month are left as they
    // were.
    if (!page) co_return;
    const auto& milestones = GameConst::DailyChallengeAwards();
    // Payment depends on the claimed mark, not on whether the box has just opened, so an unclaimed
    // milestone reached earlier is still paid here. Only the highest one reached is considered.
    if (reached >= 0 && static_cast<std::size_t>(reached) < milestones.size() &&
        !PlayerData::IsChallengeAwardClaimed(year, month, reached)) {
        const std::vector<PropConfig>& awards = milestones[static_cast<std::size_t>(reached)];
        // The props are added and the claim recorded before the window opens, so the window only
        // presents what the player already has.
        for (const PropConfig& award : awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::Challenge);
        PlayerData::SetChallengeAwardClaimed(year, month, reached);
        UIMgr::GetInstance().Open(UIId::Awards,
                                  {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(awards))});
    }
    // Must come after the fill and before the last redraw: the drawing then counts the new days,
    // so their cells turn complete and the bar stays where the animation left it.
    PlayerData::MarkChallengesShown();
    page->ShowCalendar(0);
}

}  // namespace game
