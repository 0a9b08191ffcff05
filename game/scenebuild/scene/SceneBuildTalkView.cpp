/*
 * Plays a story talk as a small state machine. Play stores the lines and slides in the bars; after
 * that each tap advances LineIndex, and ShowCurrentLine decides whether the open box types on, the
 * speakers change or the last one leaves. The animations chain through completion callbacks, and a
 * tap hands CheckEnd down its chain to close the window once LineIndex is past the list. ending_
 * stops further input, while exiting_ lets the exit start only once. The portrait and text classes
 * animate one side each and know nothing of the line order.
 */
#include "game/scenebuild/scene/SceneBuildTalkView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Utf8.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/meta/MissionStatusManager.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

constexpr float LineSoundGuard = 0.1f;

engine::Vector3 LocalPositionOf(engine::GameObject* go) { return go ? go->transform()->LocalPosition() : engine::Vector3{}; }

// Calling an empty std::function throws, and OnEnterDone passes an empty one down this path.
void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// ---- Portraits

void TalkActorView::SetPositions(engine::Vector3 in, engine::Vector3 out) {
    InPosition = in;
    OutPosition = out;
}

void TalkActorView::SetActor(const TalkConfig& line) {
    if (engine::Image* image = mImageActor.Get()) {
        image->SetSprite(ResRef::GetSprite(line.ActorPicture));
        // Fits the image to the new sprite; otherwise the previous picture's size would stay.
        image->SetNativeSize();
    }
}

void TalkActorView::SlideIn(std::function<void()> callback) {
    // Starts from the outer point wherever the portrait was left; SlideOut instead starts from its
    // present position.
    transform()->SetLocalPosition(OutPosition);
    engine::Tweens::LocalMove(transform(), InPosition, SlideSeconds)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([callback = std::move(callback)] { Run(callback); });
}

void TalkActorView::SlideOut(std::function<void()> callback) {
    engine::Tweens::LocalMove(transform(), OutPosition, SlideSeconds)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([callback = std::move(callback)] { Run(callback); });
}

// ---- Text boxes

std::size_t TalkTextView::Utf16Length(const std::string& text) {
    std::size_t units = 0;
    // Code points from 0x10000 up take a surrogate pair in UTF-16 and count as two: a, U+1F600, b
    // gives 4.
    for (char32_t c : engine::Utf8::Decode(text)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

// Stops before a character that does not fit whole, so a surrogate pair is never half shown. For
// a, U+1F600, b, two units give only the a, three give the first two characters.
std::string TalkTextView::TypedPrefix(const std::string& text, std::size_t units) {
    std::vector<char32_t> shown;
    std::size_t used = 0;
    for (char32_t c : engine::Utf8::Decode(text)) {
        used += c >= 0x10000 ? 2 : 1;
        if (used > units) break;
        shown.push_back(c);
    }
    return engine::Utf8::Encode(shown);
}

void TalkTextView::SetTyped() {
    const std::size_t length = Utf16Length(fullText_);
    // Progress is raised to at least 0 before the cast, as a negative float has no std::size_t
    // value. A line of 21 units at progress 0.5 gives 10.5, so 10 units are shown.
    const auto typed = static_cast<std::size_t>(std::max(0.0f, std::trunc(TypeProgress * static_cast<float>(length))));
    if (engine::RichText* content = mTextContent.Get()) content->SetText(TypedPrefix(fullText_, std::min(typed, length)));
}

void TalkTextView::Show(std::function<void()> callback) {
    // A line still typing would write into the box that is cleared below, so its tween is killed
    // first.
    if (TypeTween) TypeTween->Kill();
    TypeTween.reset();
    if (engine::RichText* name = mTextActorName.Get()) name->SetText("");
    ClearText();
    if (engine::CanvasGroup* group = mCanvasGroup.Get()) {
        group->SetAlpha(0);
        engine::Tweens::Fade(group, 1.0f, FadeSeconds)->SetEase(engine::Ease::OutSine);
    }
    engine::Transform* bg = mBG.Get();
    // The background's scaling carries the callback; without a background there is nothing to wait
    // for.
    if (!bg) return Run(callback);
    bg->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(bg, {1, 1, 1}, FadeSeconds)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([callback = std::move(callback)] { Run(callback); });
}

void TalkTextView::ShowLine(const TalkConfig& line) {
    LocalizationMgr::SetText(mTextActorName.Get(), line.GetActorName());
    fullText_ = line.GetLineText();
    if (TypeTween) TypeTween->Kill();
    TypeProgress = 0;
    // Draws the empty prefix now, so the previous line's text does not stay until the first tween
    // step.
    SetTyped();
    // Progress runs from 0 to 1 in a fixed time, so a long line types faster than a short one.
    // InExpo starts slowly and speeds up towards the end.
    TypeTween = engine::Tweens::To([this] { return TypeProgress; },
                                   [this](float p) {
                                       TypeProgress = p;
                                       SetTyped();
                                   },
                                   1.0f, TypeSeconds)
                    ->SetEase(engine::Ease::InExpo)
                    ->SetTarget(this);
    if (line.Sound != AudioName::None) SoundMgr::GetInstance().PlaySound(line.Sound, LineSoundGuard, 1.0f);
}

void TalkTextView::Hide() {
    ClearText();
    if (engine::CanvasGroup* group = mCanvasGroup.Get())
        engine::Tweens::Fade(group, 0.0f, FadeSeconds)->SetEase(engine::Ease::OutSine);
    if (engine::Transform* bg = mBG.Get()) engine::Tweens::Scale(bg, {0, 0, 0}, FadeSeconds)->SetEase(engine::Ease::OutSine);
}

void TalkTextView::ClearText() {
    if (engine::RichText* content = mTextContent.Get()) content->SetText("");
}

// ---- The window

void SceneBuildTalkView::OnInit() {
    SceneBuildTalkViewRefs::OnInit();
    if (ZEventListener* next = ZEventListener::Get(GetBgNextGo())) next->OnClick = [this] { OnNextClick(); };
    if (engine::RichText* skip = GetSkipTmpu())
        if (ZEventListener* listener = ZEventListener::Get(skip->gameObject())) listener->OnClick = [this] { OnSkipClick(); };
    // The slide's end points are read from marker objects, so moving a marker in the layout moves
    // the portrait's path. A missing marker gives the default vector.
    if (TalkActorView* left = mActor_Left.Get())
        left->SetPositions(LocalPositionOf(GetLeftInScreenGo()), LocalPositionOf(GetLeftOutScreenGo()));
    if (TalkActorView* right = mActor_Right.Get())
        right->SetPositions(LocalPositionOf(GetRightInScreenGo()), LocalPositionOf(GetRightOutScreenGo()));
    for (auto* text : {mText_Left.Get(), mText_Right.Get()})
        if (text) text->ClearText();
}

void SceneBuildTalkView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetSkipTmpu(), "Skip"); }

// Puts the window back into its starting pose and forgets the speaker; otherwise the next talk's
// first speaker, if it had the same name, would be taken as already on screen.
void SceneBuildTalkView::OnClose() {
    CurrentSpeaker.clear();
    CurrentActor = nullptr;
    CurrentText = nullptr;
    if (TalkActorView* left = mActor_Left.Get()) left->transform()->SetLocalPosition(LocalPositionOf(GetLeftOutScreenGo()));
    if (TalkActorView* right = mActor_Right.Get())
        right->transform()->SetLocalPosition(LocalPositionOf(GetRightOutScreenGo()));
    for (auto* text : {mText_Left.Get(), mText_Right.Get()})
        if (text)
            if (engine::Transform* bg = text->mBG.Get()) bg->SetLocalScale({0, 0, 0});
    for (engine::GameObject* bar : {GetTopBlackGo(), GetBottomBlackGo()}) {
        if (!bar) continue;
        // A bar still sliding would be carried on by its tween after the reset, so the tween is
        // killed first.
        engine::Tweens::KillTarget(bar->transform());
        engine::Vector3 p = bar->transform()->LocalPosition();
        // The bars' resting place during a talk is y 0, and they wait on opposite sides of it.
        p.y = bar == GetTopBlackGo() ? BarAway : -BarAway;
        bar->transform()->SetLocalPosition(p);
    }
    if (engine::Image* black = GetBlackImg()) {
        engine::Tweens::KillTarget(black);
        black->SetColor(engine::Color(black->GetColor().r, black->GetColor().g, black->GetColor().b, 0));
    }
}

void SceneBuildTalkView::Play(std::vector<const TalkConfig*> lines) {
    Lines.clear();
    // Null lines are dropped here, which lets the later steps dereference the entries of Lines
    // without a test.
    for (const TalkConfig* line : lines)
        if (line) Lines.push_back(line);
    LineIndex = 0;
    ending_ = false;
    exiting_ = false;
    // Tapping on waits until the bars are in, while skipping is possible from the start.
    ShowNode(GetBgNextGo(), false);
    if (engine::RichText* skip = GetSkipTmpu()) ShowNode(skip->gameObject(), true);
    PlayEnter([this] { OnEnterDone(); });
}

void SceneBuildTalkView::PlayEnter(std::function<void()> callback) {
    // The dim keeps the template's colour (drawn without a picture) and fades its alpha in.
    if (engine::Image* black = GetBlackImg()) {
        engine::Color c = black->GetColor();
        c.a = 0;
        black->SetColor(c);
        engine::Tweens::Fade(black, 1.0f, EnterSeconds)->SetEase(engine::Ease::OutSine);
    }
    if (engine::GameObject* top = GetTopBlackGo()) {
        engine::Vector3 p = top->transform()->LocalPosition();
        top->transform()->SetLocalPosition({p.x, BarAway, p.z});
        engine::Tweens::LocalMoveY(top->transform(), 0, EnterSeconds)->SetEase(engine::Ease::OutSine);
    }
    engine::GameObject* bottom = GetBottomBlackGo();
    // The bottom bar's move marks the end of the entry; without that bar the callback runs at
    // once, while the dim and the top bar still animate.
    if (!bottom) return Run(callback);
    engine::Vector3 p = bottom->transform()->LocalPosition();
    bottom->transform()->SetLocalPosition({p.x, -BarAway, p.z});
    engine::Tweens::LocalMoveY(bottom->transform(), 0, EnterSeconds)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([callback = std::move(callback)] { Run(callback); });
}

void SceneBuildTalkView::OnEnterDone() {
    if (ending_) return;  // skipped while the bars came in: the exit is already under way
    ShowNode(GetBgNextGo(), true);
    ShowCurrentLine({});
}

// The speaker's name picks one of three cases. An empty name, also used past the end of the list,
// hides the box and sends the portrait out; a new name swaps speakers; the same name only types
// the next line. The callback runs when the portrait's move ends, or at once where none moves, but
// is dropped if taps pass the end during a swap.
void SceneBuildTalkView::ShowCurrentLine(std::function<void()> callback) {
    const std::string speaker = InList(LineIndex) ? Lines[LineIndex]->Speaker : std::string();
    TalkTextView* text = CurrentText.Get();
    TalkActorView* actor = CurrentActor.Get();
    if (speaker.empty()) {
        CurrentSpeaker.clear();
        if (text) text->Hide();
        if (actor) actor->SlideOut(std::move(callback));
        else Run(callback);
        return;
    }
    if (speaker != CurrentSpeaker) {
        CurrentSpeaker = speaker;
        if (text) text->Hide();
        // No portrait has been brought in yet, so there is no slide-out to wait for.
        if (!actor) return BringInSpeaker(*Lines[LineIndex], std::move(callback));
        engine::WeakRef<SceneBuildTalkView> self(this);
        actor->SlideOut([self, callback = std::move(callback)] {
            SceneBuildTalkView* view = self.Get();
            // Taps may have run past the end meanwhile: the end's own step closes the window.
            if (!view || !view->InList(view->LineIndex)) return;
            // The index is read now, not when the slide began, so the line brought in is the one
            // reached by then.
            view->BringInSpeaker(*view->Lines[view->LineIndex], callback);
        });
        return;
    }
    if (text) text->ShowLine(*Lines[LineIndex]);
    Run(callback);
}

void SceneBuildTalkView::BringInSpeaker(const TalkConfig& line, std::function<void()> callback) {
    // A side other than left, none included, goes to the right.
    const bool left = line.Side == TalkSide::left;
    TalkActorView* actor = (left ? mActor_Left : mActor_Right).Get();
    TalkTextView* text = (left ? mText_Left : mText_Right).Get();
    CurrentActor = actor;
    CurrentText = text;
    if (text) {
        engine::WeakRef<TalkTextView> box(text);
        // Points at the record, not at its slot in Lines, so a change of the list does not affect
        // it. The record itself must stay alive until the box has opened.
        const TalkConfig* shown = &line;
        text->Show([box, shown] {
            if (TalkTextView* t = box.Get()) t->ShowLine(*shown);
        });
    }
    if (!actor) return Run(callback);
    actor->SetActor(line);
    // Box and portrait animate side by side; the callback follows the portrait, not the text.
    actor->SlideIn(std::move(callback));
}

void SceneBuildTalkView::OnNextClick() {
    if (ending_) return;
    GameUtil::PlayClickFeedback();
    // Reported before the index moves on, so a line is tracked when it is tapped away, not when it
    // appears.
    if (InList(LineIndex)) Track(*Lines[LineIndex], false);
    LineIndex += 1;
    // On the last of three lines the index goes from 2 to 3, and further taps and skips are then
    // ignored while the portrait leaves.
    if (LineIndex >= LineCount()) ending_ = true;
    ShowCurrentLine([this] { CheckEnd(); });
}

void SceneBuildTalkView::OnSkipClick() {
    if (ending_) return;
    GameUtil::PlayClickFeedback();
    // Starts at the current line, since earlier ones were reported by their own taps: skipping at
    // index 2 of 5 reports 2, 3 and 4. Each line is thus reported once per Play.
    for (int i = std::max(LineIndex, 0); i < LineCount(); ++i) Track(*Lines[i], true);
    // An index past the list makes ShowCurrentLine take its empty-speaker path, which clears the
    // stage and leads to CheckEnd.
    LineIndex = LineCount();
    // Also keeps OnEnterDone from showing a line when the skip came during the entry.
    ending_ = true;
    ShowNode(GetBgNextGo(), false);
    if (engine::RichText* skip = GetSkipTmpu()) ShowNode(skip->gameObject(), false);
    ShowCurrentLine([this] { CheckEnd(); });
}

void SceneBuildTalkView::CheckEnd() {
    // An ordinary tap stops here, its index being still in the list. Past the end, more than one
    // callback may arrive, such as an earlier slide-in and the final slide-out; exiting_ lets only
    // the first start the exit.
    if (InList(LineIndex) || exiting_) return;
    exiting_ = true;
    ShowNode(GetBgNextGo(), false);
    if (engine::RichText* skip = GetSkipTmpu()) ShowNode(skip->gameObject(), false);
    // The window is closed by its id and the callback captures nothing, so it does not depend on
    // the view.
    PlayExit([] { UIMgr::GetInstance().Close(UIId::SceneBuild_Talk); });
}

void SceneBuildTalkView::PlayExit(std::function<void()> callback) {
    if (engine::Image* black = GetBlackImg()) engine::Tweens::Fade(black, 0.0f, EnterSeconds)->SetEase(engine::Ease::OutSine);
    if (engine::GameObject* top = GetTopBlackGo())
        engine::Tweens::LocalMoveY(top->transform(), BarAway, EnterSeconds)->SetEase(engine::Ease::OutSine);
    engine::GameObject* bottom = GetBottomBlackGo();
    // As in the entry, the bottom bar carries the callback: the window closes once that bar has
    // left, or at once without it.
    if (!bottom) return Run(callback);
    engine::Tweens::LocalMoveY(bottom->transform(), -BarAway, EnterSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([callback = std::move(callback)] { Run(callback); });
}

void SceneBuildTalkView::Track(const TalkConfig& line, bool skip) {
    const std::string story = std::to_string(line.Id);
    const std::string map = MissionStatusManager::GetInstance().CurSceneName();
    // The lambda refers to this function's locals and parameters, so it must be called before
    // Track returns.
    SDKInterface::GetInstance().TrackTA("enter_talking", [&](TaProperties& p) {
        p.emplace_back("story_id", story);
        p.emplace_back("map_id", map);
        p.emplace_back("is_skip", skip);
    });
}

SceneBuildTalkCtrl::SceneBuildTalkCtrl() {
    OpenWith([](SceneBuildTalkView& view, const engine::Args& args) {
        const TalkLines* lines = args.GetPayload<TalkLines>(0);
        // A missing payload is played as an empty list instead of being dereferenced.
        view.Play(lines ? *lines : TalkLines{});
    });
}

}  // namespace game
