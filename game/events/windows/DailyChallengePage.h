// DailyChallengePage: the daily challenge's page of the main window (template UI_MAIN_TASK_RECT):
// a month calendar with one cell per day, a bar of the month's completed days with three
// milestone boxes, and a play panel for the selected day. Today's challenge plays directly; a
// missed day of the shown month plays after a rewarded video, which unlocks that date for good;
// later days cannot be selected. The arrows browse from the month of installation to this month.
// Below the unlock level only the lock panel shows.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/services/AdRewardReason.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/windows/DailyChallengePage.h"
#include "game/ui/windows/IMainPage.h"
#include "game/ui/windows/ProgressViewRefs.h"


namespace game {

enum class CalendarDayState : int { None = 0, Complete = 1, Miss = 2, Future = 3 };

// A day cell.
class CalendarNode : public CalendarNodeViewRefs {
public:
    static constexpr int CompleteColor = 0xA05538;
    static constexpr int MissColor = 0xF9353F;
    static constexpr int SelectedColor = 0xFDFEEC;
    static constexpr int FutureColor = 0xA05538;

    void Init() { InitRoot(); }
    void Set(int day, CalendarDayState state, bool selected);
    int Day() const { return day_; }
    CalendarDayState State() const { return state_; }
    bool Selected() const { return selected_; }

private:
    int day_ = 0;
    CalendarDayState state_ = CalendarDayState::None;
    bool selected_ = false;
};

class CalendarLine : public CalendarLineViewRefs {
public:
    std::string NormalLine;
    std::string DarkLine;

    void Init() { InitRoot(); }
    void SetDark(bool dark);
};

// A milestone box: its skin "level{n}", its pose (closed or open) and its label.
class CalendarAward : public CalendarAwardViewRefs {
public:
    // The box pictures while no skeleton is registered for the box (the skin's closed and open looks).
    std::string IdleSprite;
    std::string OpenSprite;

    void Init();
    void SetLevel(int level);
    // The end pose of "open" (reached) or "idle" at once.
    void SetReached(bool reached);
    // Plays "open" once.
    void PlayOpen();
    const std::string& Skin() const { return skin_; }
    const std::string& Animation() const { return animation_; }

private:
    void Play(const char* animation, float timeScale);

    std::string skin_;
    std::string animation_;
};

class DailyChallengePage : public DailyChallengePageViewRefs, public IMainPage, public IDailyChallengePage {
public:
    static constexpr float AwardsGap = 13;
    static constexpr float PanelGap = 30;
    static constexpr float BarSeconds = 0.5f;

    void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) override;
    TopWidget* GetTopWidget() override { return nullptr; }
    void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override {}
    void SetActive(bool on) override;
    void SetPosition(engine::Vector2 position) override;
    void SetVisible(bool visible) override;
    void OnPageSelected() override {}
    void Relayout() override;
    void Refresh() override;
    void OnDestroy() override;

    void ShowCalendar(int offset) override;
    engine::Coroutine PlayChallengeProgress() override;

    // The latest day of the shown month up to today that is not completed; -1 when none.
    int DefaultDay() const;
    // The highest milestone whose days `count` reaches in the shown month; -1 when none.
    int MilestoneIndex(int count) const;
    void ShowMonth(int year, int month);
    void ChangeMonth(int step);
    void OnPlay();
    void OnVideoPlay();
    void OnVideoAdOver(AdRewardReason reason);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int SelectedDay() const { return day_; }
    const std::vector<engine::WeakRef<CalendarNode>>& Cells() const { return cells_; }
    const std::vector<engine::WeakRef<CalendarLine>>& Lines() const { return lines_; }
    const std::vector<engine::WeakRef<CalendarAward>>& Boxes() const { return boxes_; }

private:
    void DrawCalendar(int offset);
    void RefreshDateTexts();
    int CompletedShown() const;
    void OpenLevel();
    void OnCellClicked(int day);
    void Listen(bool on);

    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    engine::Vector2 pageSize_{};
    engine::Vector2 challengeSize_{};
    engine::WeakRef<engine::Canvas> canvas_;
    GetZel getListener_;
    std::vector<engine::WeakRef<CalendarNode>> cells_;
    std::vector<engine::WeakRef<CalendarLine>> lines_;
    std::vector<engine::WeakRef<CalendarAward>> boxes_;
    engine::Vector2 cellSize_{};
    float lineThickness_ = 0;
    bool listening_ = false;
    bool canvasOn_ = false;
};

}  // namespace game
