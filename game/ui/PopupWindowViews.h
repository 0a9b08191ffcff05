// The small popups of the home screen: a few texts and the places that close them.
#pragma once

#include "game/ui/TextPopupView.h"

namespace game {

class QuitView : public TextPopupView {
public:
    QuitView();
    void OnInit() override;
};

class PrivacyPolocyView : public TextPopupView {
public:
    PrivacyPolocyView();
    void OnInit() override;
    // Stores the acceptance and closes; the only way the window closes.
    void Accept();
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

class PassIntroView : public TextPopupView {
public:
    PassIntroView();
};

class LevelChestView : public TextPopupView {
public:
    LevelChestView();
};

}  // namespace game
