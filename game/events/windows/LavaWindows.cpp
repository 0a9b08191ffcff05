/*
 * Drives four popups of the lava run: the entry window, the start show, the rules page and the
 * shared win. A click on start runs RunJoin, which checks the time, joins the run and replaces the
 * entry window with LavaStart; a tap there goes on to LavaActivity. The start and complete windows
 * open alike: parts are scaled to 0, pops are inserted at fixed times into one sequence, and the
 * coroutine waits for it to end. Tasks and tween callbacks that can outlive a window reach it
 * through a weak reference.
 */
#include "game/events/windows/LavaWindows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/EventIntroAnim.h"
#include "game/meta/LavaMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

using engine::Ease;
namespace T = engine::Tweens;

constexpr engine::Vector3 Zero{0, 0, 0};
constexpr engine::Vector3 One{1, 1, 1};
constexpr float PopScale = 1.1f;
constexpr float PopUpSeconds = 0.33f;
constexpr float PopBackSeconds = 0.17f;

double Now() { return engine::Time::TimeSinceStart(); }

// A part missing from the template gets no handler instead of a crash, which is why the component
// is tested before its game object is taken.
void BindClick(engine::Component* c, std::function<void()> click) {
    if (c) levelwindow::BindClick(c->gameObject(), std::move(click));
}

void ScaleTo(engine::Component* c, float s) {
    if (c) c->transform()->SetLocalScale({s, s, s});
}

// The pop of the lava popups' parts: to 1.1 in 0.33 s, then back to 1 in 0.17 s.
void InsertPop(const engine::SequencePtr& seq, engine::Component* part, float at) {
    // A missing part is skipped but its time slot is not closed up, so the other parts keep their
    // start times.
    if (!part) return;
    engine::Transform* t = part->transform();
    seq->Insert(at, T::Scale(t, {PopScale, PopScale, PopScale}, PopUpSeconds)->SetEase(Ease::OutSine));
    seq->Insert(at + PopUpSeconds, T::Scale(t, One, PopBackSeconds)->SetEase(Ease::InSine));
}

// A count from `from` to `to` over the duration, each whole step written by `write`.
engine::TweenPtr CountTween(int from, int to, float duration, std::function<void(int)> write) {
    // The value is shared because both lambdas run long after this function has returned, and the
    // getter has to see what the setter wrote last.
    auto value = std::make_shared<float>(static_cast<float>(from));
    return T::To([value] { return *value; },
                 [value, write = std::move(write)](float v) {
                     *value = v;
                     // Called on every update with the rounded value, so 2.6 writes 3. The same
                     // number can be written several times, and a long frame can skip some.
                     write(static_cast<int>(std::lround(v)));
                 },
                 static_cast<float>(to), duration);
}

// Takes the pointer by value so that the coroutine's frame owns it during the wait; a reference
// could dangle. It must not be null.
engine::Coroutine WaitSequence(engine::SequencePtr seq) {
    std::function<bool()> ended = [seq] { return !seq->IsActive(); };
    co_await engine::WaitUntil(std::move(ended));
}

// LavaStart hides the banner while it is open; this brings it back only when GameFlow says that
// one should be showing.
void ShowBannerAgain() {
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

}  // namespace

// ---- Lava ----

void LavaWindowView::OnInit() {
    LavaViewRefs::OnInit();
    // The background closes without the button sound; the disabled start takes no handler.
    levelwindow::BindClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::Lava); });
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::Lava);
    });
    BindClick(GetStartBtn(), [this] { OnStartClick(); });
    LocalizationMgr::SetText(GetAwardCountTmpu(), std::to_string(AwardCoins));
}

void LavaWindowView::OnDestroy() {
    // The join is stopped while the node references it may still use are in place.
    StopJoin();
    LavaViewRefs::OnDestroy();
}

void LavaWindowView::OnOpen() {
    // StopJoin does not restore the buttons, so a join cut short by closing the window would
    // otherwise leave the waiting sign up at the next opening.
    SetWaiting(false);
    Refresh();
}

void LavaWindowView::OnClose() { StopJoin(); }

void LavaWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "LavaTittle");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "LavaAwardDesc");
    LocalizationMgr::SetLocalizedFormat(GetInfoTmpu(), "LavaDesc", false, Stages);
    LocalizationMgr::SetLocalizedText(GetInfoDisableTmpu(), "LavaDisableDesc");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "LavaStartBtn");
    LocalizationMgr::SetLocalizedText(GetStartDisableTmpu(), "LavaStartBtn");
}

void LavaWindowView::OnUpdate() {
    // Refresh stores the time it ran, so the countdown and the buttons are updated about once a
    // second and not every frame.
    if (Now() - lastRefresh_ > 1) Refresh();
}

// The one countdown text has two meanings. With 90 s of cooldown left it counts those 90 s and the
// disabled button is shown; with none left it counts to the daily reset and the start button is
// active.
void LavaWindowView::Refresh() {
    lastRefresh_ = Now();
    LavaMgr& lava = LavaMgr::GetInstance();
    const double cooldown = lava.GetCooldownRemaining().TotalSeconds();
    const bool cooling = cooldown > 0;
    const double left = cooling ? cooldown : lava.GetTimeToDailyReset().TotalSeconds();
    GameUtil::SetCountdownText(GetTimeLeftTmpu(), static_cast<float>(left));
    ShowNode(GetStartDisableBtn(), cooling);
    ShowNode(GetInfoDisableTmpu(), cooling);
    ShowNode(GetStartBtn(), !cooling);
    ShowNode(GetInfoTmpu(), !cooling);
}

engine::Coroutine LavaWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine LavaWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void LavaWindowView::SetWaiting(bool waiting) {
    ShowNode(GetBtnPosGo(), !waiting);
    ShowNode(GetAsyncGo(), waiting);
}

void LavaWindowView::OnStartClick() {
    GameUtil::PlayClickFeedback();
    // A join still running is stopped first, so one window has at most one join at a time.
    StopJoin();
    // Kept before it starts: a task that ends in its first step forgets it itself.
    joinRunner_ = Pool<CoroutineRunner>::Get();
    joinRunner_->Run(RunJoin(engine::WeakRef<LavaWindowView>(this)), false);
}

void LavaWindowView::StopJoin() {
    // Moving the runner out empties joinRunner_ before Stop runs, so anything Stop leads to finds
    // no join here. With no join running this does nothing.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(joinRunner_)) runner->Stop();
    joinRunner_.reset();
}

engine::Coroutine LavaWindowView::RunJoin(engine::WeakRef<LavaWindowView> self) {
    if (LavaWindowView* view = self.Get()) view->SetWaiting(true);
    // Shared with the callback, which may be called after this coroutine is gone; a plain local
    // would then be written through a dangling reference.
    auto validated = std::make_shared<bool>(false);
    // A named callback: a lambda made inside the awaited expression does not live through the
    // wait with every compiler.
    std::function<void(bool)> stored = [validated](bool ok) { *validated = ok; };
    co_await QuillmarkHelper::GetInstance().ValidateTime(false, std::move(stored));
    // Looked up again, because the window may have been destroyed during the wait and a pointer
    // taken before it could dangle.
    LavaWindowView* view = self.Get();
    if (!view) co_return;
    if (!*validated) {
        PopParam pop;
        pop.Content = "NoInternetPop";
        pop.Translate = true;
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload(std::make_shared<const PopParam>(pop))});
        UIMgr::GetInstance().Close(UIId::Lava);
    } else if (LavaMgr::GetInstance().Join()) {
        UIMgr::GetInstance().Close(UIId::Lava);
        UIMgr::GetInstance().Open(UIId::LavaStart, {});
    }
    view->SetWaiting(false);
    // Forgets the finished task, so a later StopJoin has nothing to stop.
    view->joinRunner_.reset();
}

// ---- LavaStart ----

void LavaStartWindowView::OnInit() {
    LavaStartViewRefs::OnInit();
    // Emptied first, so a second OnInit does not list the portraits twice.
    portraits_.clear();
    if (engine::RectTransform* slots = GetPlayersRect()) {
        // Each slot but the first holds a portrait; the list runs from the last slot to the second.
        for (int i = 1; i < slots->ChildCount(); ++i) {
            LavaPlayer* portrait = WidgetFactory::Make<LavaPlayer>(PrefabName::UI_LAVA_PLAYER, slots->GetChild(i));
            if (!portrait) continue;
            // Init sets the root that the next line uses. No canvas is passed because this window
            // never shows the card effect.
            portrait->Init(nullptr);
            portrait->GetRoot()->SetAnchoredPosition({0, 0});
            // Inserting at the front reverses the order: with slots 0 to 3 the list holds the
            // portraits of slots 3, 2 and 1, and the drops follow that order.
            portraits_.insert(portraits_.begin(), engine::WeakRef<LavaPlayer>(portrait));
        }
    }
    LocalizationMgr::SetText(GetAwardCountTmpu(), std::to_string(LavaWindowView::AwardCoins));
    LocalizationMgr::SetText(GetPlayerCountCountMaxTmpu(), "/" + std::to_string(Competitors));
    levelwindow::BindClick(GetCloseGo(), [this] { OnContinueClick(); });
}

void LavaStartWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "LavaTittle");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "LavaAwardDesc");
    LocalizationMgr::SetLocalizedText(GetPlayerCountDescTmpu(), "LavaStartDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

void LavaStartWindowView::OnOpen() { SDKInterface::GetInstance().HideBanner(); }

void LavaStartWindowView::OnClose() { ShowBannerAgain(); }

void LavaStartWindowView::OnContinueClick() {
    UIMgr::GetInstance().Close(UIId::LavaStart);
    UIMgr::GetInstance().Open(UIId::LavaActivity, {});
}

void LavaStartWindowView::SetPlayerCount(int count) {
    LocalizationMgr::SetText(GetPlayerCountTmpu(), std::to_string(count));
}

// With d = 1, the portrait stretches for 0.5 s, moves to its slot's origin while squashing until
// 0.8, and settles to scale 1 at 1.0. PlayOpenAnim leaves it at scale 0 and 10 units up, so the
// first step also makes it grow into view.
void LavaStartWindowView::PlaySlotDrop(const engine::SequencePtr& seq, float at, float d, engine::RectTransform* rect) {
    if (!rect) return;
    seq->Insert(at, T::Scale(rect, {0.95f, 1.05f, 1}, 0.5f * d));
    seq->Insert(at + 0.5f * d, T::AnchorPos(rect, {0, 0}, 0.3f * d)->SetEase(Ease::OutCubic));
    seq->Insert(at + 0.5f * d, T::Scale(rect, {1.05f, 0.95f, 1}, 0.3f * d)->SetEase(Ease::InSine));
    seq->Insert(at + 0.8f * d, T::Scale(rect, One, 0.2f * d)->SetEase(Ease::InSine));
}

engine::Coroutine LavaStartWindowView::PlayOpenAnim() {
    // Scaled to 0 before the sequence exists, so no part is seen at full size before its pop.
    for (engine::RectTransform* part :
         {GetTittleRect(), GetAwardRect(), GetPlayerCountRect(), GetPlayersRect(), GetContinueRect()})
        ScaleTo(part, 0);
    SetPlayerCount(1);
    const int n = static_cast<int>(portraits_.size());
    for (int i = 0; i < n; ++i) {
        LavaPlayer* portrait = portraits_[static_cast<std::size_t>(i)].Get();
        if (!portrait) continue;
        portrait->GetRoot()->SetLocalScale(Zero);
        portrait->GetRoot()->SetAnchoredPosition({0, 10});
        // Made for this show only: the run's stored competitors are not touched.
        const LavaActivityShowData face = PlayerData::CreateLavaShowData(i == 0);
        // SetData copies the entry, so passing the address of a local is fine.
        portrait->SetData(&face);
    }

    engine::SequencePtr seq = T::CreateSequence();
    InsertPop(seq, GetAwardRect(), 0);
    InsertPop(seq, GetTittleRect(), 0.16f);
    InsertPop(seq, GetPlayersRect(), 0.32f);
    InsertPop(seq, GetPlayerCountRect(), 0.48f);
    float at = DropsStart;
    // Only the first portrait in the list, the one in the last slot, got an entry created with
    // true above; here all of them drop in list order.
    for (int i = 0; i < n; ++i) {
        LavaPlayer* portrait = portraits_[static_cast<std::size_t>(i)].Get();
        if (!portrait) continue;
        PlaySlotDrop(seq, at, SlotDropSeconds, portrait->GetRoot());
        // The sine makes the drops follow each other ever faster. With four portraits they start
        // 0, 0.38, 0.71 and 0.92 s after DropsStart, and the value left after the last one is 1 s.
        // With no portraits the loop never runs, so n is not divided by.
        at = DropsStart + std::sin(static_cast<float>(i + 1) / static_cast<float>(n) * engine::Mathf::Pi / 2);
    }
    const engine::WeakRef<LavaStartWindowView> self(this);
    // The count runs as long as the drops are being started, 1 s when the last portrait exists,
    // and reaches Competitors just as the continue text pops in.
    seq->Insert(DropsStart, CountTween(1, Competitors, at - DropsStart, [self](int count) {
                                if (LavaStartWindowView* view = self.Get()) view->SetPlayerCount(count);
                            })->SetEase(Ease::InCubic));
    InsertPop(seq, GetContinueRect(), at);
    // Ties the sequence to this window, as its target.
    seq->SetTarget(this);
    co_await WaitSequence(seq);
}

// ---- LavaIntro ----

void LavaIntroWindowView::OnInit() {
    LavaIntroViewRefs::OnInit();
    levelwindow::BindClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::LavaIntro); });
    LocalizationMgr::SetText(GetAwardCountTmpu(), std::to_string(AwardCoins));
}

void LavaIntroWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "LavaTittle");
    LocalizationMgr::SetLocalizedFormat(GetIntro1Tmpu(), "LavaIntro1", false, StartPlayers);
    LocalizationMgr::SetLocalizedText(GetIntro2Tmpu(), "LavaIntro2");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "LavaAwardDesc");
    LocalizationMgr::SetLocalizedFormat(GetIntro3Tmpu(), "LavaIntro3", false, AwardCoins);
    LocalizationMgr::SetLocalizedFormat(GetIntro4Tmpu(), "LavaIntro4", false, Stages);
    LocalizationMgr::SetLocalizedText(GetCloseTmpu(), "TapToContinue");
}

engine::Coroutine LavaIntroWindowView::PlayOpenAnim() {
    // Each part and when it starts to scale in.
    const IntroPart parts[] = {
        {GetIntro1Rect(), 0.35f}, {GetIntro1Tmpu(), 0.45f}, {GetArrow1Rect(), 0.55f}, {GetIntro2Rect(), 0.65f},
        {GetIntro2Tmpu(), 0.75f}, {GetArrow2Rect(), 0.85f}, {GetIntro3Rect(), 0.95f}, {GetIntro3Tmpu(), 1.05f},
        {GetIntro4Tmpu(), 1.25f}, {GetCloseTmpu(), 1.55f},
    };
    // The array is a local of this coroutine, so it stays alive in the frame until the awaited
    // animation has finished.
    co_await PlayIntroScaleIn(GetTittleTmpu(), parts);
}

// ---- LavaComplete ----

void LavaCompleteWindowView::OnInit() {
    LavaCompleteViewRefs::OnInit();
    LocalizationMgr::SetText(GetAwardCountTmpu(), std::to_string(AwardCoins));
    LavaPlayer* winner = CreatePortrait(GetWinnerPosRect());
    winner_ = winner;
    // The size of one sharer's cell, taken from the unscaled winner portrait and brought to the
    // sharers' scale. Without a winner it is (0, 0) and only CellGap separates the sharers.
    cell_ = winner ? winner->GetRoot()->GetRect().Size() * SharerScale : engine::Vector2{0, 0};
    levelwindow::BindClick(GetCloseGo(), [] { UIMgr::GetInstance().Close(UIId::LavaComplete); });
}

LavaPlayer* LavaCompleteWindowView::CreatePortrait(engine::RectTransform* parent) {
    if (!parent) return nullptr;
    LavaPlayer* portrait = WidgetFactory::Make<LavaPlayer>(PrefabName::UI_LAVA_PLAYER, parent);
    if (portrait) portrait->Init(nullptr);
    return portrait;
}

// One is taken off for the winner's own portrait, which is shown apart from the sharers. Five
// members give 4, and an empty stage gives 0 instead of -1.
int LavaCompleteWindowView::OtherSurvivors() {
    return std::max(0, PlayerData::GetLavaStageMember(FinalStage) - 1);
}

void LavaCompleteWindowView::OnOpen() {
    const int final = PlayerData::GetLavaStageMember(FinalStage);
    // The entries are filled before they are read: entry 0 goes to the winner, and entries 1 and
    // up go to the sharers in LayoutSharers.
    PlayerData::FillLavaShowData(final);
    if (LavaPlayer* winner = winner_.Get()) winner->SetData(PlayerData::GetLavaShowData(0));
    LayoutSharers(OtherSurvivors());
}

// Portraits are made only when more are needed than before, and the surplus is hidden, so opening
// the window again reuses them. One or two rows are used, depending on OneRowMax.
void LavaCompleteWindowView::LayoutSharers(int m) {
    engine::RectTransform* area = GetSharePosRect();
    if (!area) return;
    while (static_cast<int>(sharers_.size()) < m) {
        LavaPlayer* portrait = CreatePortrait(area);
        // Stops trying when a portrait can't be made; the loop would never end otherwise. The
        // layout below then goes on with those that exist.
        if (!portrait) break;
        portrait->GetRoot()->SetLocalScale({SharerScale, SharerScale, SharerScale});
        sharers_.emplace_back(portrait);
    }
    const float w = cell_.x;
    const float h = cell_.y;
    const int rows = m <= OneRowMax ? 1 : 2;
    const float height = static_cast<float>(rows) * (h + CellGap) + CellGap;
    area->SetSizeDelta({area->SizeDelta().x, height});
    // In two rows an odd count puts the extra portrait in the second: 7 become 3 and 4.
    const int r1 = m <= OneRowMax ? m : m / 2;
    const int r2 = m - r1;
    for (int i = 0; i < static_cast<int>(sharers_.size()); ++i) {
        LavaPlayer* portrait = sharers_[static_cast<std::size_t>(i)].Get();
        if (!portrait) continue;
        if (i >= m) {
            // Left over from an earlier opening with more sharers. It is kept for the next time
            // and not destroyed.
            portrait->gameObject()->SetActive(false);
            continue;
        }
        portrait->SetData(PlayerData::GetLavaShowData(i + 1));
        const bool first = i < r1;
        const int c = first ? i : i - r1;
        const float rowWidth = (w + CellGap) * static_cast<float>(first ? r1 : r2);
        // With h = 100, a gap of 10 and two rows, the height is 230, which puts the first row at
        // 65 and the second at -45, one cell and one gap lower.
        const float y = first ? height / 2 - h / 2 : height / 2 - h - CellGap - h / 2;
        // Centres the row on 0. With w = 100, a gap of 10 and three portraits, rowWidth is 330 and
        // x comes to -110, 0 and 110. The last gap is taken off because nothing follows it.
        const float x = w / 2 + (w + CellGap) * static_cast<float>(c) - (rowWidth - CellGap) / 2;
        portrait->GetRoot()->SetAnchoredPosition({x, y});
        // Activated again because an earlier opening with fewer sharers may have hidden it.
        portrait->gameObject()->SetActive(true);
    }
}

void LavaCompleteWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "LavaCompleteTittle");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "LavaAwardDesc");
    LocalizationMgr::SetLocalizedText(GetWinDescTmpu(), "LavaCompleteWinDesc");
    // Uses the same count as the layout, so the text and the number of portraits asked for agree.
    LocalizationMgr::SetLocalizedFormat(GetShareDescTmpu(), "LavaCompleteShareDesc", false, OtherSurvivors());
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

engine::Coroutine LavaCompleteWindowView::PlayOpenAnim() {
    engine::Component* const parts[] = {GetTittleRect(),  GetWinDescTmpu(),    GetAwardRect(),   GetWinCoinRect(),
                                        GetWinnerPosRect(), GetShareDescTmpu(), GetSharePosRect(), GetContinueRect()};
    // Missing parts are passed over both here and in InsertPop, so the array may hold nulls.
    for (engine::Component* part : parts) ScaleTo(part, 0);
    LocalizationMgr::SetText(GetWinCoinTmpu(), "0");
    engine::SequencePtr seq = T::CreateSequence();
    // The parts pop 0.16 s apart in array order, the first at 0 and the eighth at 1.12, so the
    // whole show takes 1.62 s.
    for (std::size_t i = 0; i < std::size(parts); ++i) InsertPop(seq, parts[i], 0.16f * static_cast<float>(i));
    const engine::WeakRef<LavaCompleteWindowView> self(this);
    // The coin part is fourth in the array and pops at 3 * 0.16 = 0.48, so the count starts with
    // it and its 0.5 s match the pop's 0.33 + 0.17. Moving the part in the array means changing
    // this time too.
    seq->Insert(0.48f, CountTween(0, LavaMgr::GetInstance().GetWinnerCoins(), 0.5f, [self](int coins) {
                           if (LavaCompleteWindowView* view = self.Get())
                               LocalizationMgr::SetText(view->GetWinCoinTmpu(), std::to_string(coins));
                       })->SetEase(Ease::InSine));
    seq->SetTarget(this);
    co_await WaitSequence(seq);
}

}  // namespace game
