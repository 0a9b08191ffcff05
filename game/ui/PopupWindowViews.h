// The small popups of the home screen: a few texts and the places that close them.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/tween/Sequence.h"
#include "game/ui/TextPopupView.h"

namespace game {

class QuitView : public TextPopupView {
public:
    QuitView();
    void OnInit() override;
};

// The consent to the privacy policy and the terms of use: only accepting leaves it (no close
// button, no backdrop tap, the back key ignored). The description scrolls when it is longer than
// its viewport; the two links open the pages at the game's fixed addresses, never at a text of
// the language table.
class PrivacyPolocyView : public TextPopupView {
public:
    PrivacyPolocyView();
    void OnInit() override;
    void OnRefreshTexts() override;
    // Stores the acceptance, passes the consent on and closes.
    void Accept();

private:
    // The description takes the viewport's width and the larger of its height and the text's.
    void FitDescription();
};

class FbFailedView : public TextPopupView {
public:
    FbFailedView();
};

class JoinTeamHintView : public TextPopupView {
public:
    JoinTeamHintView();
    void OnInit() override;
    // Closes and switches the home screen to its team tab.
    void Join();
};

// The season pass's introduction: its parts grow into place one after another (input waits
// until they all stand), then a tap anywhere closes it at once.
class PassIntroView : public TextPopupView {
public:
    // The parts that grow and when each starts (seconds into the sequence); the title first
    // overshoots, then settles.
    struct IntroPart {
        const char* Path;
        float Start;
    };
    static constexpr int PartCount = 12;
    static constexpr IntroPart Parts[PartCount] = {
        {"tittle_tmpu", 0.05f}, {"intro1_rect", 0.35f}, {"intro1_tmpu", 0.45f}, {"arrow1_rect", 0.55f},
        {"intro2_rect", 0.65f}, {"intro2_tmpu", 0.75f}, {"arrow2_rect", 0.85f}, {"intro3_rect", 0.95f},
        {"intro3_tmpu", 1.05f}, {"intro4_rect", 1.25f}, {"intro4_tmpu", 1.35f}, {"close_tmpu", 1.55f}};
    static constexpr float LeadIn = 0.05f;
    static constexpr float TitleUpScale = 1.2f;
    static constexpr float TitleUpTime = 0.3f;
    static constexpr float TitleSettleStart = 0.4f;
    static constexpr float TitleSettleTime = 0.15f;
    static constexpr float PartGrowTime = 0.5f;

    // Where the season stands (its stage number and the tickets "{have}/{need}"), for the example
    // stage of the second step: the season installs it, so the example reads as the season
    // window's header does. Without one the template's example stays.
    using StageSource = std::function<std::pair<std::string, std::string>()>;
    static void SetStageSource(StageSource source);

    PassIntroView();
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    // No close animation: the tap closes at once.
    engine::Coroutine PlayCloseAnim() override;

private:
    engine::SequencePtr intro_;
    static inline StageSource stageSource_;
};

class LevelChestView : public TextPopupView {
public:
    LevelChestView();
};

}  // namespace game
