// IDailyChallengePage: what the main window and the home tab need of the daily-challenge calendar
// page when a template puts it among the main window's pages: drawing the month with the bar one
// day behind, and the progress animation after a completed challenge. With the shipped templates
// no page is one (the team page holds its place); the main window then only changes its start tab.
#pragma once

#include "engine/core/Coroutine.h"

namespace game {

// Implemented beside IMainPage by the page component; the window finds it by a cast.
class IDailyChallengePage {
public:
    virtual ~IDailyChallengePage() = default;
    // Draws the shown month; the bar and boxes count `offset` days more than the days shown as
    // completed (-1 before the progress animation).
    virtual void ShowCalendar(int offset) = 0;
    // Frame task after a completed challenge: the month bar fills over 0.5 s and a newly reached
    // milestone award is granted.
    virtual engine::Coroutine PlayChallengeProgress() = 0;
};

}  // namespace game
