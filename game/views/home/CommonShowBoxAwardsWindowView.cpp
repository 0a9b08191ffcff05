/*
 * Plays the opening of an award box and the claiming of its awards as two tween sequences.
 * SetAwards has to come before OnOpen, which builds the appear sequence from the stored list: the
 * box opens, the awards spread out on arcs above it and the claim text grows. A click builds the
 * claim sequence, which sends the awards off, and a coroutine closes the window once it ends. The
 * members appear_ and claim_ hold the running sequences; claim_ also guards against a second claim
 * and tells the coroutine whether its claim is still the current one.
 */
#include "game/views/home/CommonShowBoxAwardsWindowView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/views/home/BlockedSequence.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

constexpr float Pi = 3.14159265358979f;

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

// Places award i of n on concentric arcs around the origin, with angle 0 pointing straight up.
// Rows fill from the outermost arc inwards, and an index out of range gives a default placement.
CommonShowBoxAwardsWindowView::Placement CommonShowBoxAwardsWindowView::PlaceAward(int i, int n) {
    if (n <= 0 || i < 0 || i >= n) return {};
    const int rows = n / RowSize + (n % RowSize != 0 ? 1 : 0);
    const int column = i % RowSize, row = i / RowSize;
    // A row reaching past n is the partly filled last one. When n is a multiple of RowSize no row
    // does, so the remainder 0 is not used as a count.
    const int inRow = RowSize * row + RowSize > n ? n % RowSize : RowSize;
    // The last row has rows - row = 1 and lands exactly on InnerRadius; each row before it lies
    // one RowGap further out.
    const float radius = static_cast<float>(rows - row) * RowGap + (InnerRadius - RowGap);
    float angle = 0;
    if (inRow >= 2) {
        // A full row on the innermost ring is wider than the ring: its ends stand level with the box.
        const float half = std::asin(std::min(1.0f, static_cast<float>(inRow - 1) * RowGap * 0.5f / radius));
        // Spreads the row evenly from -half to +half. For two awards in a row, sin(half) is RowGap
        // / 2 / radius, so they stand at x = -RowGap / 2 and +RowGap / 2, one RowGap apart.
        angle = 2 * half / static_cast<float>(inRow - 1) * static_cast<float>(column) - half;
    }
    // The tilt is half the angle, in degrees and with the opposite sign: an award 30 degrees to
    // the right gets a z rotation of -15.
    return {{radius * std::sin(angle), radius * std::cos(angle)}, -angle * 180.0f / Pi / 2};
}

void CommonShowBoxAwardsWindowView::OnInit() {
    CommonShowBoxAwardsViewRefs::OnInit();
    if (engine::RichText* claim = GetClaimTmpu()) claimRect_ = engine::RectTransform::Of(claim->transform());
    if (engine::RectTransform* parent = GetBoxPosRect()) {
        if (auto* box = WidgetFactory::Make<CommonShowBoxAwardsBox>(PrefabName::UI_COMMON_SHOW_BOX_AWARDS_BOX, parent)) {
            box->Init();
            // First among its siblings, the box is drawn behind the other children of the same
            // parent.
            box->transform()->SetAsFirstSibling();
            box_ = box;
        }
    }
    if (ZEventListener* listener = ZEventListener::Get(GetClickGo())) listener->OnClick = [this] { Claim(); };
}

void CommonShowBoxAwardsWindowView::OnDestroy() {
    // Both sequences are stopped before the references to the widgets they move are dropped.
    for (engine::SequencePtr* s : {&appear_, &claim_}) {
        if (*s) (*s)->Kill();
        s->reset();
    }
    items_.clear();
    box_.Reset();
    claimRect_.Reset();
    CommonShowBoxAwardsViewRefs::OnDestroy();
}

void CommonShowBoxAwardsWindowView::SetAwards(const std::vector<PropConfig>& awards) { awards_ = awards; }

void CommonShowBoxAwardsWindowView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "TapToClaim"); }

void CommonShowBoxAwardsWindowView::OnOpen() { RunBlockedSequence(BuildAppearSequence()); }

engine::SequencePtr CommonShowBoxAwardsWindowView::BuildAppearSequence() {
    namespace T = engine::Tweens;
    using engine::Ease;
    // Earlier sequences are brought to their end first, so that their tweens do not work against
    // the start values set below.
    if (claim_) claim_->Complete();
    if (appear_) appear_->Complete();
    engine::SequencePtr sequence = T::CreateSequence();
    appear_ = sequence;
    CommonShowBoxAwardsBox* box = box_.Get();
    // The claim shrinks the box to nothing, so a window opened again needs its full scale back.
    if (box) box->transform()->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* claim = claimRect_.Get()) claim->SetLocalScale({0, 0, 0});
    engine::Image* bg = GetBgImg();
    SetAlpha(bg, 0);
    // Awards are reused between openings. Hiding them all keeps leftovers of a longer list out of
    // sight, and the claim skips whatever is inactive.
    for (const auto& item : items_)
        if (CommonShowBoxAwardsAward* award = item.Get()) award->gameObject()->SetActive(false);

    if (bg) sequence->Insert(0, T::Fade(bg, BgAlpha, BgFadeTime)->SetEase(Ease::Linear));
    engine::WeakRef<CommonShowBoxAwardsBox> weakBox = box;
    sequence->InsertCallback(0, [weakBox] {
        if (CommonShowBoxAwardsBox* opened = weakBox.Get()) opened->PlayOpen();
    });

    engine::RectTransform* parent = GetAwardsPosRect();
    // The list only grows here: going from three awards to five makes two more widgets. If making
    // one fails, the loop stops and the window shows those it has.
    while (parent && items_.size() < awards_.size()) {
        auto* item = WidgetFactory::Make<CommonShowBoxAwardsAward>(PrefabName::UI_COMMON_SHOW_BOX_AWARDS_AWARD, parent);
        if (!item) break;
        items_.emplace_back(item);
    }
    const int n = static_cast<int>(awards_.size());
    for (int i = 0; i < n && i < ItemCount(); ++i) {
        CommonShowBoxAwardsAward* item = Item(i);
        if (!item) continue;
        item->SetAward(awards_[static_cast<std::size_t>(i)]);
        auto* rect = engine::RectTransform::Of(item->transform());
        // Undoes the position, scale and tilt left by an earlier showing, so every award starts
        // from the origin at zero size.
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({0, 0, 0});
        rect->SetLocalEulerAngles({0, 0, 0});
        item->gameObject()->SetActive(true);
        const Placement place = PlaceAward(i, n);
        // Award 0 starts at SpreadStart and award 2 two SpreadSteps later; the claim text takes
        // the step after the last award.
        const float at = SpreadStart + SpreadStep * static_cast<float>(i);
        sequence->InsertCallback(at, [] {
            SoundMgr::GetInstance().PlaySound(AudioName::SOUND_MISSION_PURSUIT_PRIZE_APPEAR, SoundMgr::DefaultGuard, 1.0f);
        });
        sequence->Insert(at, T::AnchorPos(rect, place.Position, SpreadTime)->SetEase(Ease::OutCubic));
        sequence->Insert(at, T::LocalRotate(rect, {0, 0, place.Rotation}, SpreadTime)->SetEase(Ease::Linear));
        sequence->Insert(at, T::Scale(rect, {SpreadScale, SpreadScale, SpreadScale}, SpreadTime)->SetEase(Ease::OutCubic));
    }
    if (engine::RectTransform* claim = claimRect_.Get())
        sequence->Insert(SpreadStart + SpreadStep * static_cast<float>(n),
                         T::Scale(claim, {1, 1, 1}, ClaimTextTime)->SetEase(Ease::OutSine));
    return sequence;
}

void CommonShowBoxAwardsWindowView::Claim() {
    if (claim_) return;
    // Building the sequence sets claim_ before the coroutine is handed over, so another click
    // returns at the check above.
    Pool<CoroutineRunner>::Get()->Run(ClaimRoutine(BuildClaimSequence()), false);
}

engine::Coroutine CommonShowBoxAwardsWindowView::ClaimRoutine(engine::SequencePtr sequence) {
    // The window can be destroyed during the wait, so it is reached again through a weak
    // reference.
    engine::WeakRef<CommonShowBoxAwardsWindowView> self = this;
    RunBlockedSequence(sequence);
    co_await sequence->AwaitCompletion();
    // A window closed meanwhile (and perhaps opened again) is not closed by this claim.
    CommonShowBoxAwardsWindowView* view = self.Get();
    if (!view || view->claim_ != sequence) co_return;
    // Cleared before closing, so that OnClose finds no claim left to complete.
    view->claim_.reset();
    UIMgr::GetInstance().Close(UIId::CommonShowBoxAwards);
}

// Converts the home tab's play button to a screen point and then to a local point of the awards'
// parent, the space in which their anchored positions are tweened. Without the button or the
// parent it gives (0, 0), the point the awards spread from.
engine::Vector2 CommonShowBoxAwardsWindowView::FlyTarget() const {
    auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main);
    auto* home = main ? dynamic_cast<MainHomePage*>(main->GetPage(MainView::HomeTab)) : nullptr;
    engine::Button* play = home ? home->GetPlayBtn() : nullptr;
    auto* self = const_cast<CommonShowBoxAwardsWindowView*>(this);
    engine::RectTransform* parent = self->GetAwardsPosRect();
    if (!play || !parent) return {0, 0};
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(self->GetCanvas(), play->transform());
    return parent->ScreenPointToLocal({screen.x, screen.y});
}

engine::SequencePtr CommonShowBoxAwardsWindowView::BuildClaimSequence() {
    namespace T = engine::Tweens;
    using engine::Ease;
    // Finishes the spread first, so that the awards leave from their final places.
    if (appear_) appear_->Complete();
    engine::SequencePtr sequence = T::CreateSequence();
    claim_ = sequence;
    const engine::Vector2 target = FlyTarget();
    if (engine::Image* bg = GetBgImg()) sequence->Insert(0, T::Fade(bg, 0.0f, BgFadeTime)->SetEase(Ease::Linear));
    if (CommonShowBoxAwardsBox* box = box_.Get())
        sequence->Insert(0, T::Scale(box->transform(), {0, 0, 0}, BoxShrinkTime)->SetEase(Ease::InBack));
    if (engine::RectTransform* claim = claimRect_.Get())
        sequence->Insert(0, T::Scale(claim, {0, 0, 0}, ClaimTextTime)->SetEase(Ease::InSine));
    float at = 0;
    engine::Canvas* canvas = GetCanvas();
    engine::WeakRef<engine::Canvas> weakCanvas = canvas;
    for (const auto& weak : items_) {
        CommonShowBoxAwardsAward* item = weak.Get();
        // Skipped entries do not advance the start time, so the awards that are shown leave one
        // FlyStep apart without gaps.
        if (!item || !item->gameObject()->ActiveSelf()) continue;
        auto* rect = engine::RectTransform::Of(item->transform());
        engine::WeakRef<CommonShowBoxAwardsAward> weakItem = item;
        // Coins shrink on the spot and then report their screen point and amount by event; other
        // awards fly to the play button and make it shake.
        if (item->GetAward().Type == PropType::Coin) {
            sequence->Insert(at, T::Scale(rect, {0, 0, 0}, CoinShrinkTime)->SetEase(Ease::InSine));
            sequence->InsertCallback(at + CoinShrinkTime, [weakItem, weakCanvas] {
                CommonShowBoxAwardsAward* coins = weakItem.Get();
                if (!coins) return;
                auto from = std::make_shared<const engine::Vector3>(
                    GameUtil::WorldToScreenPos(weakCanvas.Get(), coins->transform()));
                ZEventSystem::Dispatch(ZEventType::OnMainShopCoin,
                                       {engine::Value::Payload(from), coins->GetAward().Count});
            });
        } else {
            sequence->Insert(at, T::AnchorPos(rect, target, FlyTime)->SetEase(Ease::InBack));
            sequence->InsertCallback(at + FlyTime, [weakItem] {
                if (CommonShowBoxAwardsAward* flown = weakItem.Get()) flown->gameObject()->SetActive(false);
                // Sent even if the award widget is gone by then.
                ZEventSystem::Dispatch(ZEventType::OnLevelBtnShake, {});
            });
        }
        at += FlyStep;
    }
    return sequence;
}

void CommonShowBoxAwardsWindowView::OnClose() {
    if (appear_) appear_->Complete();
    appear_.reset();
    // The member is emptied before the sequence completes. ClaimRoutine, waiting on that
    // completion, then sees that claim_ no longer matches and does not close the window a second
    // time.
    engine::SequencePtr claim = std::move(claim_);
    claim_.reset();
    if (claim) claim->Complete();
}

CommonShowBoxAwardsAward* CommonShowBoxAwardsWindowView::Item(int i) const {
    // Null covers both an index out of range and an award that has been destroyed.
    return i >= 0 && i < ItemCount() ? items_[static_cast<std::size_t>(i)].Get() : nullptr;
}

}  // namespace game
