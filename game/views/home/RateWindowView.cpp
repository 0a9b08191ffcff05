/*
 * Lets the player pick one to five stars and sends the answer either to the app rating or to a
 * mail. chosenStars_ is the only state: a tap on a star sets it and RefreshStars redraws
 * everything from it. Confirming closes the window, remembers that the player has rated and
 * reports the count.
 */
#include "game/views/home/RateWindowView.h"

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

void RateWindowView::OnInit() {
    RateViewRefs::OnInit();
    starRects_ = {GetStar1Rect(), GetStar2Rect(), GetStar3Rect(), GetStar4Rect(), GetStar5Rect()};
    starMarks_ = {GetStar1Go(), GetStar2Go(), GetStar3Go(), GetStar4Go(), GetStar5Go()};
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetRateBtn())) listener->OnClick = [this] { OnRateClicked(); };
    for (int i = 0; i < StarCount; ++i) {
        engine::RectTransform* star = starRects_[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        // The index is captured by value and counts from 0, so the third area (i = 2) selects 3
        // stars.
        if (ZEventListener* listener = ZEventListener::Get(star)) listener->OnClick = [this, i] { SelectStar(i + 1); };
    }
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void RateWindowView::OnDestroy() {
    starRects_ = {};
    starMarks_ = {};
    RateViewRefs::OnDestroy();
}

void RateWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "RateTittle");
    LocalizationMgr::SetLocalizedText(GetRateTmpu(), "RateBtnDesc");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "RateDesc");
}

void RateWindowView::OnOpen() {
    // Zero means nothing chosen yet, so an earlier choice does not show again on reopening.
    chosenStars_ = 0;
    RefreshStars();
}

engine::Coroutine RateWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine RateWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// Stars fill from the left: a choice of 3 lights marks 0, 1 and 2. The rate button and the
// description exclude each other, so confirming needs at least one star.
void RateWindowView::RefreshStars() {
    for (int i = 0; i < StarCount; ++i) ShowNode(starMarks_[static_cast<std::size_t>(i)].Get(), i < chosenStars_);
    ShowNode(GetRateBtn(), chosenStars_ > 0);
    ShowNode(GetDescTmpu(), chosenStars_ <= 0);
}

void RateWindowView::SelectStar(int stars) {
    GameUtil::PlayClickFeedback();
    chosenStars_ = stars;
    RefreshStars();
}

void RateWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void RateWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::Rate); }

void RateWindowView::OnRateClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
    // Stored only on this path; leaving by the close button does not mark the player as having
    // rated.
    LocalStore::SetInt(PrefKey::HasRate, 1);
    SDKInterface& sdk = SDKInterface::GetInstance();
    sdk.SetTAOnce([](TaProperties& p) { p.emplace_back("is_rate", true); });
    const int stars = chosenStars_;
    sdk.SetTAOnce([stars](TaProperties& p) { p.emplace_back("rate_star_count", stars); });
    // Counts above MailUpTo go to the app rating, and MailUpTo itself still goes to the mail.
    if (stars > MailUpTo) sdk.RateApp();
    else sdk.SendMail();
}

}  // namespace game
