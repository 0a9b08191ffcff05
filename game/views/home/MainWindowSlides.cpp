// MainWindowView: the freeze picture and the slides of the home page's widgets.
//
// Freeze: a full-screen window that hides the home screen with a picture makes the window render
// itself once into a texture (made on first use, kept until OnResetMainRt) and show that still on
// its capture canvas while the live canvases stop drawing.
//
// Slides: the bottom bar and the home page's play area slide down, its top area and collect panel
// up, its entry columns out to the sides, each with a 33-unit bump the other way first; showing
// them plays the reverse. Every distance is measured at layout from where the widgets are then.
#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

// Gives a zero size when there is no UI root, so callers can go on measuring without a check of
// their own.
engine::Vector2 RootSize() {
    UIRoot* root = UIRoot::GetInstance();
    return root ? root->GetRootSize() : engine::Vector2{0, 0};
}

// Where a slid rect is told to go, in the order the moves are placed on the sequence.
struct Move {
    // Start time in seconds from the beginning of the sequence, not from the end of the previous
    // move.
    float at;
    float duration;
    // An absolute anchored coordinate on the moved axis, not an offset, so replaying a slide can't
    // make a widget drift.
    float to;
    engine::Ease ease;
};

// Places each move at its own time, so the slides of several rects overlap in one sequence. A null
// rect adds nothing and leaves the timing of the others as it is, which lets callers pass widgets
// that a page doesn't have.
void AddMoves(engine::Sequence& sequence, engine::RectTransform* rect, bool vertical, std::initializer_list<Move> moves) {
    namespace T = engine::Tweens;
    if (!rect) return;
    for (const Move& m : moves) {
        engine::TweenPtr tween = vertical ? engine::TweenPtr(T::AnchorPosY(rect, m.to, m.duration))
                                          : engine::TweenPtr(T::AnchorPosX(rect, m.to, m.duration));
        sequence.Insert(m.at, tween->SetEase(m.ease));
    }
}

}  // namespace

// ---- Freeze picture ----

void MainWindowView::SetUpCapture() {
    // The picture gets a canvas of its own, at the window's sorting layer and order, so that it
    // can be switched on while the live canvas under the main rect is switched off. It starts
    // disabled; SetShown does the switching.
    engine::Canvas* view = GetCanvas();
    if (engine::RawImage* raw = GetCaptureRaw()) {
        auto* capture = raw->gameObject()->GetOrAddComponent<engine::Canvas>();
        capture->SetOverrideSorting(true);
        capture->SetSortingLayerName(view->SortingLayerName());
        capture->SetSortingOrder(view->SortingOrder());
        capture->SetEnabled(false);
        captureCanvas_ = capture;
    }
    if (engine::RectTransform* main = GetMainRect()) mainCanvas_ = main->gameObject()->GetOrAddComponent<engine::Canvas>();
}

void MainWindowView::LayoutCapture() {
    engine::RawImage* raw = GetCaptureRaw();
    if (!raw) return;
    engine::RectTransform* rect = raw->rectTransform();
    const float top = GetTopSafeOffset();
    const float bottom = GetBottomSafeOffset();
    const float banner = BannerHeight();
    rect->SetSizeDelta(RootSize());
    // The picture has the full root size while the window is inset, so it is moved back by half
    // the difference of the insets. With top 40, bottom 20 and banner 100 the offset is (40 - 100
    // - 20) / 2 = -40.
    rect->SetAnchoredPosition({0, (top - banner - bottom) / 2});
    const auto* window = engine::RectTransform::Of(transform());
    const engine::Rect main = window ? window->GetRect() : engine::Rect{};
    GameLog::LogFormat("MainView.OnAjustUISize top {0} bottom {1} bannerH {2} mainSize {3} size {4} pos {5}", top,
                       bottom, banner,
                       "(" + std::to_string(main.x) + ", " + std::to_string(main.y) + ", " + std::to_string(main.width) +
                           ", " + std::to_string(main.height) + ")",
                       "(" + std::to_string(rect->SizeDelta().x) + ", " + std::to_string(rect->SizeDelta().y) + ")",
                       "(" + std::to_string(rect->AnchoredPosition().x) + ", " +
                           std::to_string(rect->AnchoredPosition().y) + ")");
}

// Chooses between three states: live (show), hidden with a still in its place (not show,
// withTexture), and hidden with nothing drawn (neither). The still has to be rendered before the
// canvases are switched at the end, as it is a picture of the live ones.
void MainWindowView::SetShown(bool show, bool withTexture) {
    bool freeze = withTexture && !show;
    if (freeze) {
        auto* camera = dynamic_cast<engine::Camera*>(GetCanvas()->WorldCamera());
        if (!camera)
            if (UIRoot* root = UIRoot::GetInstance()) camera = root->UICamera.Get();
        if (camera) {
            if (!freezeTexture_) {
                // An opaque screen-size still: 16-bit colour and no depth buffer, half the memory of RGBA.
                freezeTexture_ = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), 0,
                                                                         engine::PixelFormat::RGB565);
                // The raw image is handed the texture by name, so the name is set first.
                freezeTexture_->SetName(FreezeTextureName);
                if (engine::RawImage* raw = GetCaptureRaw()) raw->SetTexture(FreezeTextureName);
            }
            // The camera is pointed at the texture for this one render only; leaving the target
            // set would keep its later frames off the screen. The texture is reused by later
            // freezes, each drawing over the last still.
            camera->SetTargetTexture(freezeTexture_);
            camera->Render();
            camera->SetTargetTexture(nullptr);
        } else {
            // With no camera to take the still with (the windows draw straight to the screen), the
            // window itself stays on the screen under the one that covers it, rather than a blank
            // picture of it.
            freeze = false;
            show = true;
        }
    }
    // Only the current tab's page is switched here; the other pages keep the state they have.
    if (IMainPage* page = GetPage(currentTab_)) page->SetActive(show);
    if (engine::Canvas* canvas = CaptureCanvas()) canvas->SetEnabled(freeze);
    if (engine::Canvas* canvas = MainCanvas()) canvas->SetEnabled(show);
    if (engine::Canvas* canvas = DragCanvas()) canvas->SetEnabled(show);
}

// Drops the still and clears the raw image's texture name with it. The next freeze finds no
// texture and makes a new one at the screen size of that moment.
void MainWindowView::ReleaseFreezeTexture() {
    if (!freezeTexture_) return;
    freezeTexture_.reset();
    if (engine::RawImage* raw = GetCaptureRaw()) raw->SetTexture("");
}

// ---- Home widgets ----

engine::Vector2 MainWindowView::ToRootLocal(const engine::RectTransform* rect) const {
    // Goes through screen space so that rects under different parents can be compared in one
    // coordinate system. The const_cast is there because GetCanvas isn't const. With a rect, root
    // or canvas missing the answer is the origin.
    UIRoot* root = UIRoot::GetInstance();
    engine::RectTransform* rootRect = root ? root->RootTransform.Get() : nullptr;
    auto* self = const_cast<MainWindowView*>(this);
    engine::Canvas* canvas = self->GetCanvas();
    if (!rect || !rootRect || !canvas) return {0, 0};
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(canvas, rect);
    return rootRect->ScreenPointToLocal({screen.x, screen.y});
}

// Records the rest position of each sliding widget and how far it must travel to leave the screen.
// It has to run after layout and with the widgets at rest, since a position taken in mid-slide
// would become the place they return to.
void MainWindowView::MeasureHomeWidgets() {
    auto* home = dynamic_cast<MainHomeRectViewRefs*>(GetPage(HomeTab));
    auto keep = [](SlideRect& slot, engine::RectTransform* rect) {
        slot.rect = rect;
        slot.base = rect ? rect->AnchoredPosition() : engine::Vector2{0, 0};
    };
    keep(bottomBar_, GetBottomRect());
    keep(topRect_, home ? home->GetHomeTopRect() : nullptr);
    keep(collectRect_, home ? home->GetCollectActivityRect() : nullptr);
    keep(playRect_, home ? home->GetHomePlayRect() : nullptr);
    keep(leftColumn_, home ? home->GetHomeLeftRect() : nullptr);
    keep(rightColumn_, home ? home->GetHomeRightRect() : nullptr);
    // The lock rect has no base of its own: the slides move it with the collect panel's y values,
    // so the two stay together.
    collectLockRect_ = home ? home->GetCollectActivityLockRect() : nullptr;

    const engine::Vector2 root = RootSize();
    const float halfW = root.x / 2, halfH = root.y / 2;
    auto y = [this](const SlideRect& s) { return ToRootLocal(s.rect.Get()).y; };
    auto size = [](const SlideRect& s) { return s.rect ? s.rect->Size() : engine::Vector2{0, 0}; };
    // The root's bottom edge is at -halfH. A bar at y -600 and 150 high, under a halfH of 640,
    // needs 40 to reach the edge and 150 to clear it: 190 plus the margin. The larger of the two
    // distances is used for both rects, so they move as one. A missing rect counts as a point at
    // the origin.
    downDistance_ = std::max(std::fabs(y(bottomBar_) + halfH + size(bottomBar_).y + SlideMargin),
                             std::fabs(y(playRect_) + halfH + size(playRect_).y));
    // The mirror image at the top edge: y 500, halfH 640 and height 200 give |500 - 640 - 200| =
    // 340.
    upDistance_ = std::max(std::fabs(y(topRect_) - halfH - size(topRect_).y),
                           std::fabs(y(collectRect_) - halfH - size(collectRect_).y - SlideMargin));
    // The columns use their anchored x instead of a root position. With halfW 360, base x -300 and
    // width 100 the left one travels 60 + 100 = 160.
    leftDistance_ = std::fabs(halfW + leftColumn_.base.x) + size(leftColumn_).x;
    rightDistance_ = std::fabs(halfW - rightColumn_.base.x) + size(rightColumn_).x;
}

engine::SequencePtr MainWindowView::StartSlide() {
    // The running slide is brought to its end before a new one starts, so slides never overlap and
    // its completion callback runs. The local copy keeps the sequence alive while that callback
    // resets the member.
    if (engine::SequencePtr running = slideSequence_) running->Complete();
    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    slideSequence_ = sequence;
    // Pairs with the unblock in the completion callback, or with the one in OnDestroy if the
    // window ends first.
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
    engine::WeakRef<MainWindowView> self = this;
    // Input is given back even if the window is gone by then, which is why the view is held
    // weakly. The member is reset only if it still holds this very sequence, so a late callback
    // can't clear a newer slide.
    sequence->OnComplete([self, sequence] {
        if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
        if (MainWindowView* view = self.Get(); view && view->slideSequence_ == sequence) view->slideSequence_.reset();
    });
    return sequence;
}

// The columns leave first, at 0 to 0.3 s; the vertical groups start at 0.166 s and are out at
// 0.466 s. With a base y of 0 and a down distance of 300, the bottom bar rises to the bump height
// and then falls to -300.
void MainWindowView::HideHomeWidgets(bool immediate) {
    using E = engine::Ease;
    engine::SequencePtr s = StartSlide();
    for (const SlideRect* r : {&bottomBar_, &playRect_})
        AddMoves(*s, r->rect.Get(), true,
                 {{0.166f, 0.133f, r->base.y + SlideBump, E::OutQuad}, {0.299f, 0.167f, r->base.y - downDistance_, E::InQuad}});
    const float collectY = collectRect_.base.y;
    // The top group bumps down before it goes up, the opposite signs of the bottom group.
    for (auto [rect, baseY] : {std::pair{topRect_.rect.Get(), topRect_.base.y}, {collectRect_.rect.Get(), collectY},
                               {collectLockRect_.Get(), collectY}})
        AddMoves(*s, rect, true, {{0.166f, 0.133f, baseY - SlideBump, E::OutQuad}, {0.299f, 0.167f, baseY + upDistance_, E::InQuad}});
    AddMoves(*s, leftColumn_.rect.Get(), false,
             {{0, 0.133f, leftColumn_.base.x + SlideBump, E::OutQuad},
              {0.133f, 0.167f, leftColumn_.base.x - leftDistance_, E::InQuad}});
    AddMoves(*s, rightColumn_.rect.Get(), false,
             {{0, 0.133f, rightColumn_.base.x - SlideBump, E::OutQuad},
              {0.133f, 0.167f, rightColumn_.base.x + rightDistance_, E::InQuad}});
    // Completing at once puts the widgets at their end positions and gives the input block back in
    // the same call.
    if (immediate) s->Complete();
}

// Runs the order of the hide backwards: the vertical groups settle by 0.3 s and the columns follow
// from 0.166 s to 0.466 s. Each rect overshoots its rest position by the bump and then returns to
// the recorded base, so the slide also works on widgets that were never hidden.
void MainWindowView::ShowHomeWidgets(bool immediate) {
    using E = engine::Ease;
    engine::SequencePtr s = StartSlide();
    for (const SlideRect* r : {&bottomBar_, &playRect_})
        AddMoves(*s, r->rect.Get(), true,
                 {{0, 0.167f, r->base.y + SlideBump, E::OutQuad}, {0.167f, 0.133f, r->base.y, E::InQuad}});
    const float collectY = collectRect_.base.y;
    for (auto [rect, baseY] : {std::pair{topRect_.rect.Get(), topRect_.base.y}, {collectRect_.rect.Get(), collectY},
                               {collectLockRect_.Get(), collectY}})
        AddMoves(*s, rect, true, {{0, 0.167f, baseY - SlideBump, E::OutQuad}, {0.167f, 0.133f, baseY, E::InQuad}});
    AddMoves(*s, leftColumn_.rect.Get(), false,
             {{0.166f, 0.167f, leftColumn_.base.x + SlideBump, E::OutQuad}, {0.333f, 0.133f, leftColumn_.base.x, E::InQuad}});
    AddMoves(*s, rightColumn_.rect.Get(), false,
             {{0.166f, 0.167f, rightColumn_.base.x - SlideBump, E::OutQuad}, {0.333f, 0.133f, rightColumn_.base.x, E::InQuad}});
    if (immediate) s->Complete();
}

}  // namespace game
