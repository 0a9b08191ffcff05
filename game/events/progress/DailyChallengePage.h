// DailyChallengePage: what the main window needs of the daily-challenge calendar page when a
// template puts it among the main window's pages: rebuilding its calendar when the window opens
// after a completed challenge. No page of the shipped templates is one until the daily challenge
// is built; the main window then only changes its start tab.
#pragma once

#include "engine/core/Coroutine.h"

namespace game {

// Implemented beside IMainPage by the page component; the window finds it by a cast.
class DailyChallengePage {
public:
    virtual ~DailyChallengePage() = default;
    // month: -1 for the month of the last completed challenge.
    virtual void ShowCalendar(int month) = 0;
    // Frame task after a completed challenge: the month bar fills over 0.5 s and a newly reached
    // milestone award is granted.
    virtual engine::Coroutine PlayMonthProgress() { co_return; }
};

}  // namespace game
