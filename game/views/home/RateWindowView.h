// RateWindowView: the rating prompt (window Rate, view name "RateView"). The player lights one to
// five stars, then the rate button, which replaces the description once a star is chosen, sends
// the choice: the window closes, the player is recorded as having rated (HasRate and the set-once
// user properties "is_rate" and "rate_star_count"), and four or five stars open the store's
// rating page, one to three a contact mail. Closing without rating records nothing, so the home
// screen's popup queue may offer the prompt again. Every open starts with no star chosen.
#pragma once

#include <array>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/views/home/RateViewRefs.h"

namespace game {

class RateWindowView : public RateViewRefs {
public:
    static constexpr int StarCount = 5;
    // Above this many stars the store's rating page opens; at or below it a contact mail.
    static constexpr int MailUpTo = 3;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    int ChosenStars() const { return chosenStars_; }
    void RefreshStars();
    // A tap on star area n (1 to 5).
    void SelectStar(int stars);
    void OnCloseClicked();
    void CloseWindow();
    void OnRateClicked();

private:
    std::array<engine::WeakRef<engine::RectTransform>, StarCount> starRects_;
    std::array<engine::WeakRef<engine::GameObject>, StarCount> starMarks_;
    int chosenStars_ = 0;
};

}  // namespace game
