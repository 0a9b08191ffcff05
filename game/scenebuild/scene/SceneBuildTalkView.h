// The story talk window (SceneBuild_Talk, template UI_TALK): the screen dims, black bars come in
// at the top and bottom, and each speaker's portrait slides in from its side with a box in which
// the line types itself out. A tap anywhere shows the next line, the skip button ends the story;
// every line tapped past or skipped is sent as "enter_talking". At the end the bars leave and the
// window closes itself.
//
// Opened with one argument: a TalkLines payload (the lines in order; none plays an empty story).
// Once the end is reached (the last tap or the skip), further taps and skips are ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/scenebuild/core/SceneTableRecords.h"
#include "game/ui/MinimalView.h"
#include "game/ui/UIBindings.h"
#include "game/ui/WindowCtrl.h"

namespace game {

// The open argument of the talk window.
using TalkLines = std::vector<const TalkConfig*>;

// One side's portrait.
class TalkActorView : public engine::Behaviour {
public:
    static constexpr float SlideSeconds = 0.3f;

    engine::WeakRef<engine::Image> mImageActor;
    engine::Vector3 InPosition;
    engine::Vector3 OutPosition;

    void SetPositions(engine::Vector3 in, engine::Vector3 out);
    void SetActor(const TalkConfig& line);
    void SlideIn(std::function<void()> callback);
    void SlideOut(std::function<void()> callback);
};

// One side's text box.
class TalkTextView : public engine::Behaviour {
public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float TypeSeconds = 0.3f;

    engine::WeakRef<engine::CanvasGroup> mCanvasGroup;
    engine::WeakRef<engine::Transform> mBG;
    engine::WeakRef<engine::RichText> mTextActorName;
    engine::WeakRef<engine::RichText> mTextContent;
    float TypeProgress = 0;
    engine::TweenPtr TypeTween;

    void Show(std::function<void()> callback);
    void ShowLine(const TalkConfig& line);
    void Hide();
    void ClearText();

    // The first `units` UTF-16 units of a text (a pair is never split).
    static std::string TypedPrefix(const std::string& text, std::size_t units);
    static std::size_t Utf16Length(const std::string& text);

private:
    void SetTyped();
    std::string fullText_;
};

// clang-format off
#define TRAYFALL_TALK_VIEW_BINDINGS(X) \
    X(BlackImg, engine::Image, "black_img") \
    X(BgNextGo, engine::GameObject, "bg_next_go") \
    X(TopBlackGo, engine::GameObject, "top_rect/top_black_go") \
    X(SkipTmpu, engine::RichText, "top_rect/top_black_go/skip_tmpu") \
    X(BottomBlackGo, engine::GameObject, "bottom_rect/bottom_black_go") \
    X(LeftOutScreenGo, engine::GameObject, "bottom_rect/left_out_screen_go") \
    X(LeftInScreenGo, engine::GameObject, "bottom_rect/left_in_screen_go") \
    X(RightInScreenGo, engine::GameObject, "bottom_rect/right_in_screen_go") \
    X(RightOutScreenGo, engine::GameObject, "bottom_rect/right_out_screen_go")
// clang-format on

class SceneBuildTalkViewRefs : public UIViewBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TALK_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SceneBuildTalkView : public SceneBuildTalkViewRefs {
public:
    static constexpr float BarAway = 500;
    static constexpr float EnterSeconds = 0.5f;

    // Set from the template.
    engine::WeakRef<TalkActorView> mActor_Left, mActor_Right;
    engine::WeakRef<TalkTextView> mText_Left, mText_Right;

    std::vector<const TalkConfig*> Lines;
    int LineIndex = 0;
    std::string CurrentSpeaker;
    engine::WeakRef<TalkActorView> CurrentActor;
    engine::WeakRef<TalkTextView> CurrentText;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnClose() override;

    void Play(std::vector<const TalkConfig*> lines);
    void OnNextClick();
    void OnSkipClick();
    // Whether the story has reached its end (taps and skips do nothing any more).
    bool IsEnding() const { return ending_; }

private:
    int LineCount() const { return static_cast<int>(Lines.size()); }
    bool InList(int index) const { return index >= 0 && index < LineCount(); }
    void PlayEnter(std::function<void()> callback);
    void OnEnterDone();
    void ShowCurrentLine(std::function<void()> callback);
    void BringInSpeaker(const TalkConfig& line, std::function<void()> callback);
    void CheckEnd();
    void PlayExit(std::function<void()> callback);
    void Track(const TalkConfig& line, bool skip);

    bool ending_ = false;   // the index has passed the last line: input is ignored
    bool exiting_ = false;  // the bars are leaving
};

TRAYFALL_WINDOW_CTRL(SceneBuildTalkCtrl, SceneBuildTalkView);

}  // namespace game
