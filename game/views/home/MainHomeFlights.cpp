// The home tab's token flights after won levels: each running event whose counter grew since the
// last snapshot shows its gain as tokens that pop up beside its entry and hop into it, with a "+N"
// label for several; the stars won fly into the star chest the same way.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

namespace T = engine::Tweens;

constexpr float SoundGuard = 0.01f;
// Added to the pop-up height for the top of a hop: a token that pops up at y 200 with no offset
// peaks at 250 before it drops to the target.
constexpr float HopHeight = 50;
// Width of one jitter cell. FlyOneByOne draws cells from -5 to 4 and takes their middles, so the
// shift runs evenly from (-5 + 0.5) * 10 = -45 to (4 + 0.5) * 10 = 45.
constexpr float JitterStep = 10;
// Marks a CounterFlight without mission notices; FlyCounter compares against it before it casts
// the number to a MissionTaskKind.
constexpr int NoNotice = -1;

void PlaySoundOnce(AudioName name) { SoundMgr::GetInstance().PlaySound(name, SoundGuard, 1.0f); }

// Passes null through, so callers can take a node from a pool and test just the rect for both
// failures.
engine::RectTransform* RectOf(engine::Component* node) {
    return node ? engine::RectTransform::Of(node->transform()) : nullptr;
}

// The alpha of a token or label, tweened through its own setter.
template <class Node>
engine::TweenPtr FadeNode(Node* node, float from, float to, float seconds, engine::Ease ease) {
    // The tween's getter and setter share this value on the heap, because both outlive the call.
    // The node is held weakly: if it is destroyed during the fade, the number runs on and nothing
    // is touched. The start value is not applied here, so callers set the node's alpha themselves
    // before the fade begins.
    auto alpha = std::make_shared<float>(from);
    engine::WeakRef<Node> ref = node;
    return T::To([alpha] { return *alpha; },
                 [alpha, ref](float v) {
                     *alpha = v;
                     if (Node* n = ref.Get()) n->SetAlpha(v);
                 },
                 to, seconds)
        ->SetEase(ease);
}

}  // namespace

// ---- Pools and points ----

engine::WaitAwaiter MainHomePage::UntilSequenceEnds(const engine::SequencePtr& sequence) {
    // Waits for completion or for the sequence to go inactive, so a flight whose sequence was
    // killed still resumes its coroutine. The lambda keeps its own pointer to the sequence for as
    // long as the wait lasts.
    return engine::WaitUntil([sequence] { return sequence->IsComplete() || !sequence->IsActive(); });
}

// Without a layer argument the page's show rect is used. When either rect is missing the result is
// the layer's origin, so callers that must not fly to the origin check their rects first.
engine::Vector2 MainHomePage::ToFlyLayerPoint(const engine::RectTransform* rect, const engine::RectTransform* layer) {
    if (!layer) layer = GetShowRect();
    if (!rect || !layer) return {0, 0};
    // The layer and the rect share the main window's canvas: the world position taken into the
    // layer's space is the point its camera would map there and back.
    return layer->InverseTransformPoint(rect->Position()).XY();
}

// The pool holds weak references, so tokens destroyed while idle are dropped here until a living
// one turns up; a new one is made once the pool runs dry. The result is null when there is no
// layer. A reused token still has the alpha, scale and position of its last flight, and the caller
// has to set all three.
MainEntryCollect* MainHomePage::TakeEntryToken() {
    while (!idleTokens_.empty()) {
        MainEntryCollect* token = idleTokens_.back().Get();
        idleTokens_.pop_back();
        if (!token) continue;
        ShowNode(token, true);
        return token;
    }
    engine::RectTransform* layer = GetShowRect();
    MainEntryCollect* token = layer ? WidgetFactory::Make<MainEntryCollect>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT, layer) : nullptr;
    if (token) token->InitRoot(RectOf(token));
    return token;
}

// Accepts null because the landing callbacks pass on weak references that may have expired. The
// search keeps a token from entering the pool twice; otherwise two flights could take the same
// node and move it against each other.
void MainHomePage::ReturnEntryToken(MainEntryCollect* token) {
    if (!token) return;
    for (const auto& idle : idleTokens_)
        if (idle.Get() == token) return;
    ShowNode(token, false);
    idleTokens_.emplace_back(token);
}

// Works like TakeEntryToken with a pool of its own: expired references are skipped, a new label is
// made when none is idle, and null comes back without a layer.
MainEntryCollectCount* MainHomePage::TakeCountLabel() {
    while (!idleLabels_.empty()) {
        MainEntryCollectCount* label = idleLabels_.back().Get();
        idleLabels_.pop_back();
        if (!label) continue;
        ShowNode(label, true);
        return label;
    }
    engine::RectTransform* layer = GetShowRect();
    MainEntryCollectCount* label =
        layer ? WidgetFactory::Make<MainEntryCollectCount>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT_CNT, layer) : nullptr;
    if (label) label->InitRoot(RectOf(label));
    return label;
}

// As with tokens, null is ignored and a label already idle is not added again, so one label cannot
// be handed out twice.
void MainHomePage::ReturnCountLabel(MainEntryCollectCount* label) {
    if (!label) return;
    for (const auto& idle : idleLabels_)
        if (idle.Get() == label) return;
    ShowNode(label, false);
    idleLabels_.emplace_back(label);
}

// ---- The flights ----

engine::Coroutine MainHomePage::PlayEntryTokenFlights() {
    using Flight = engine::Coroutine (MainHomePage::*)(std::function<void()>);
    // Each entry has to call its callback on every path, including the one where nothing flies. A
    // single flight that leaves without it would keep the wait below from ending.
    static constexpr std::array<Flight, 10> Flights{
        &MainHomePage::FlySeasonTickets,      &MainHomePage::FlyGraduateCrowns, &MainHomePage::FlyCupTokens,
        &MainHomePage::FlyBattleShields,      &MainHomePage::FlyTreasureLollipops,
        &MainHomePage::FlySkyRacePlanes,      &MainHomePage::FlySpaceMissionTokens,
        &MainHomePage::FlyRacingTokens,       &MainHomePage::FlyWinStreakStep,  &MainHomePage::FlyStars,
    };
    // Shared by the ten callbacks and by the wait's predicate, so the flags live until the last of
    // them is gone.
    auto done = std::make_shared<std::array<bool, Flights.size()>>();
    done->fill(false);
    // Restarts the stagger for this round; FlyEntryTokens hands out the numbers as flights turn
    // out to have something to show.
    FlightIndex = 0;
    for (std::size_t i = 0; i < Flights.size(); ++i) {
        std::function<void()> finished = [done, i] { (*done)[i] = true; };
        StartCoroutine((this->*Flights[i])(std::move(finished)));
    }
    // As a local of the coroutine the hold lasts through both waits, the short one after the last
    // flight included, and goes when the coroutine ends.
    UIInputHold hold;
    std::function<bool()> allDone = [done] { return std::all_of(done->begin(), done->end(), [](bool d) { return d; }); };
    co_await engine::WaitUntil(std::move(allDone));
    co_await engine::WaitForSeconds(UnblockAfterFlights);
}

// The flight description is taken by reference and read again after the wait, so it must outlive
// the coroutine. The callers below meet this with function-local statics; a temporary would dangle
// once the caller returned.
engine::Coroutine MainHomePage::FlyCounter(const CounterFlight& flight, std::function<void()> done) {
    const int now = LocalStore::GetInt(flight.counter);
    // An event that is not running, or a counter that has not grown, leaves the snapshot alone.
    // Growth gathered while runs() was false is therefore still there to show in a later round.
    if (!flight.runs() || now <= *flight.before) {
        done();
        co_return;
    }
    // With a snapshot of 12 and a counter of 15, three tokens fly. The snapshot moves before the
    // first wait, so another round started during the flight finds no growth and does not show the
    // same gain again.
    const int gain = now - *flight.before;
    *flight.before = now;
    std::function<void()> onArrive;
    // Used by flights that land on a button. The button is looked up through the page at the
    // moment of landing, and the page is held weakly, so a landing after the page is gone does
    // nothing.
    if (flight.squeezed) {
        engine::WeakRef<MainHomePage> self = this;
        auto squeezed = flight.squeezed;
        onArrive = [self, squeezed] {
            if (MainHomePage* page = self.Get()) page->SqueezeButton((page->*squeezed)());
        };
    }
    engine::RectTransform* entry = flight.entry ? (this->*flight.entry)() : nullptr;
    co_await FlyEntryTokens(entry, flight.sprite, gain, (this->*flight.target)(), flight.offset, onArrive, flight.scale);
    // Notices and the refresh in flight.after wait for the flight to end, so the display does not
    // change ahead of the tokens that explain it.
    if (flight.notice != NoNotice)
        MissionPursuitMgr::GetInstance().PostPendingNotices(static_cast<MissionTaskKind>(flight.notice));
    if (flight.after) (this->*flight.after)();
    done();
}

// Unlike the counter flights this one has no snapshot: the tickets sit in a pending count that is
// itself the gain. They are booked after the flight, then the count is cleared so that the next
// round starts from zero.
engine::Coroutine MainHomePage::FlySeasonTickets(std::function<void()> done) {
    SeasonPassMgr& season = SeasonPassMgr::GetInstance();
    const int tickets = LocalStore::GetInt(PrefKey::SeasonCollectTmp);
    if (!season.IsSeasonActive() || tickets <= 0) {
        done();
        co_return;
    }
    co_await FlyEntryTokens(GetSeasonRect(), SpriteName::UI_COMMON_ICON_SEASON_TICKET, tickets,
                            GetSeasonAnimDropPosRect(), {-150, 0}, nullptr, 1);
    // Has to come before the stage progress is read below, since that reading is the bar's goal
    // and should include the tickets that just landed.
    season.AddCollect(tickets);
    LocalStore::SetInt(PrefKey::SeasonCollectTmp, 0);
    if (engine::Image* bar = GetSeasonPro()) {
        // The bar moves at one full length per second but takes at least half a second: from 0.2
        // to 0.9 lasts 0.7 s, from 0.5 to 0.6 lasts 0.5 s. The entry's own refresh comes after the
        // fill so that it does not cut it short.
        const float from = bar->FillAmount();
        const float to = SeasonBarFill(season.GetStageProgress());
        engine::SequencePtr fill = T::CreateSequence();
        fill->Append(T::FillAmount(bar, to, std::max(0.5f, std::abs(to - from)))->SetEase(engine::Ease::Linear));
        co_await UntilSequenceEnds(fill);
    }
    RefreshSeasonEntry();
    done();
}

// The counter flights below are plain functions that hand back FlyCounter's coroutine: GCC 12 stops
// with an internal error (-O2 -g) on a static local table holding a lambda inside a coroutine body.
engine::Coroutine MainHomePage::FlyGraduateCrowns(std::function<void()> done) {
    // Static because FlyCounter keeps a reference to it. The first lambda asks the manager on each
    // run, so the table holds no stale state. There is no entry rect: the play area's button is
    // squeezed through its getter instead, and the offset makes the crowns pop up to the right of
    // and above the drop point.
    static const CounterFlight Crowns{
        [] { return GraduateMgr::GetInstance().IsAvailable(); },
        PrefKey::RoundCompCnt, &PlayerData::RoundCompCntBefore, SpriteName::UI_ICON_COMMON_CROWN_MIDDLE,
        nullptr, &MainHomePage::GetGraduateDropPosRect, {95, 150}, 1, NoNotice,
        &MainHomePage::GetGraduateBtn, &MainHomePage::RefreshPlayButton};
    return FlyCounter(Crowns, std::move(done));
}

engine::Coroutine MainHomePage::FlyStars(std::function<void()> done) {
    // Stars belong to no event, so the condition is constantly true and the counter's growth alone
    // decides. The chest is refreshed after the flight, when the stars have reached it.
    static const CounterFlight Stars{
        [] { return true; }, PrefKey::CurStar, &PlayerData::StarBefore, SpriteName::UI_COMMON_STAR_SINGLE,
        nullptr, &MainHomePage::GetStarAnimDropPosRect, {95, 150}, 1, NoNotice,
        &MainHomePage::GetStarChestBtn, &MainHomePage::RefreshStarChest};
    return FlyCounter(Stars, std::move(done));
}

engine::Coroutine MainHomePage::FlyBattleShields(std::function<void()> done) {
    // Has an entry rect and no button getter, so the landing squeezes the entry. The offset of 150
    // puts the tokens to the right of the drop point, and the mission notices for shields go out
    // after they have landed.
    static const CounterFlight Shields{
        [] { return TeamBattleMgr::GetInstance().IsActive(); },
        PrefKey::TotalBattleCnt, &PlayerData::BattleCntBefore, SpriteName::UI_ICON_COMMON_SHIELD,
        &MainHomePage::GetTeamBattleRect, &MainHomePage::GetTeamBattleDropPosRect, {150, 0}, 1,
        static_cast<int>(MissionTaskKind::CollectTeamBattle), nullptr, nullptr};
    return FlyCounter(Shields, std::move(done));
}

engine::Coroutine MainHomePage::FlyTreasureLollipops(std::function<void()> done) {
    static const CounterFlight Lollipops{
        [] { return TeamTreasureMgr::GetInstance().IsActive(); },
        PrefKey::TotalTeamTreasureCnt, &PlayerData::TeamTreasureCntBefore, SpriteName::UI_ICON_COMMON_LOLLIPOP,
        &MainHomePage::GetTeamTreasureRect, &MainHomePage::GetTeamTreasureDropPosRect, {150, 0}, 1,
        static_cast<int>(MissionTaskKind::CollectTeamTreasure), nullptr, nullptr};
    return FlyCounter(Lollipops, std::move(done));
}

engine::Coroutine MainHomePage::FlySkyRacePlanes(std::function<void()> done) {
    // The scale of 0.5 is multiplied by the page's entry scale and goes into the token's content;
    // the node itself still animates around a scale of 1.
    static const CounterFlight Planes{
        [] { return SkyRaceMgr::GetInstance().IsActive(); },
        PrefKey::SkyRaceCnt, &PlayerData::SkyRaceCntBefore, SpriteName::UI_ICON_COMMON_SKY_RACE_PLANE,
        &MainHomePage::GetSkyRaceRect, &MainHomePage::GetSkyRaceDropPosRect, {150, 0}, 0.5f, NoNotice,
        nullptr, nullptr};
    return FlyCounter(Planes, std::move(done));
}

engine::Coroutine MainHomePage::FlySpaceMissionTokens(std::function<void()> done) {
    static const CounterFlight Missions{
        [] { return SpaceMissionMgr::GetInstance().IsActive(); },
        PrefKey::SpaceMissionCnt, &PlayerData::SpaceMissionCntBefore, SpriteName::UI_ICON_COMMON_SPACE_MISSION,
        &MainHomePage::GetSpaceMissionRect, &MainHomePage::GetSpaceMissionDropPosRect, {150, 0}, 0.8f, NoNotice,
        nullptr, nullptr};
    return FlyCounter(Missions, std::move(done));
}

engine::Coroutine MainHomePage::FlyRacingTokens(std::function<void()> done) {
    static const CounterFlight Racing{
        [] { return RacingMgr::GetInstance().IsActive(); },
        PrefKey::RacingCnt, &PlayerData::RacingCntBefore, SpriteName::UI_ICON_COMMON_RACING,
        &MainHomePage::GetRacingRect, &MainHomePage::GetRacingDropPosRect, {150, 0}, 0.8f, NoNotice,
        nullptr, nullptr};
    return FlyCounter(Racing, std::move(done));
}

engine::Coroutine MainHomePage::FlyCupTokens(std::function<void()> done) {
    CupRaceMgr& cups = CupRaceMgr::GetInstance();
    if (!cups.IsActive()) {
        done();
        co_return;
    }
    // Both before-values move even when nothing flies, so a multiplier change alone still shows.
    const int oldMultiple = PlayerData::CupMultipleBefore;
    // Both snapshots are taken before the first wait, and the old values stay in locals for the
    // animation. A cup count that fell is stored too, so the next gain is measured from the lower
    // number: 20 to 5 shows nothing, then 5 to 8 shows three.
    const int newMultiple = cups.GetMultiplierIndex();
    PlayerData::CupMultipleBefore = newMultiple;
    const int oldCups = PlayerData::CupCntBefore;
    const int cupCount = LocalStore::GetInt(PrefKey::CupCnt);
    PlayerData::CupCntBefore = cupCount;
    if (cupCount > oldCups) {
        co_await FlyEntryTokens(GetCupRaceRect(), SpriteName::UI_COMMON_ICON_CUP, cupCount - oldCups,
                                GetCupRaceDropPosRect(), {150, 0}, nullptr, 1);
        MissionPursuitMgr::GetInstance().PostPendingNotices(MissionTaskKind::CollectCup);
    }
    // Played after the cups have landed, so the two animations on the same entry follow one
    // another. It also runs when no cups were won.
    if (oldMultiple != newMultiple) co_await PlayCupMultiplierChange(oldMultiple, newMultiple);
    done();
}

engine::Coroutine MainHomePage::FlyWinStreakStep(std::function<void()> done) {
    const int stage = LocalStore::GetInt(PrefKey::WinStreakStage);
    // The gain is shown as a single token however many stages were won: from stage 2 to 4 still
    // sends one.
    if (!WinStreakManager::GetInstance().IsActive() || stage <= PlayerData::WinStreakStageBefore) {
        done();
        co_return;
    }
    co_await FlyEntryTokens(GetWinStreakRect(), SpriteName::UI_ICON_COMMON_WIN_STREAK_UP, 1, GetWinStreakRect(),
                            {150, 0}, nullptr, 0.7f);
    // Moves after the flight, in contrast to the counter flights, so readers of the snapshot see
    // the old stage until the token has landed. It is set before the badge refresh.
    PlayerData::WinStreakStageBefore = stage;
    RefreshWinStreakBadge();
    MissionPursuitMgr::GetInstance().PostPendingNotices(MissionTaskKind::WinStreakStep);
    done();
}

// Picks between two forms: up to MaxSingleTokens each token flies on its own, above that one token
// carries the number. That bounds the nodes and tweens a large gain can create.
engine::Coroutine MainHomePage::FlyEntryTokens(engine::RectTransform* entry, SpriteName sprite, int count,
                                               engine::RectTransform* target, engine::Vector2 offset,
                                               std::function<void()> onArrive, float scale) {
    // The used offsets belong to one group of tokens. FlyOneByOne fills the list in a loop without
    // a wait, so groups that fly at the same time do not mix their positions.
    UsedTokenOffsets.clear();
    const float tokenScale = scale * EntryScale();
    // Taken here and not in the launch loop, so events with nothing to show leave no gap: if just
    // the third and the seventh event gained, they get 0 and 1 and start one FlightStagger apart.
    const int index = FlightIndex++;
    if (count <= MaxSingleTokens)
        co_await FlyOneByOne(entry, sprite, count, target, offset, std::move(onArrive), tokenScale, index);
    else
        co_await FlyBatch(entry, sprite, count, target, offset, tokenScale, index);
}

// Builds the whole animation up front as one sequence, with every token and the label placed at
// absolute times, and then waits for it. Callbacks hold the page, the entry and the nodes weakly
// because any of them may be destroyed before their time comes.
engine::Coroutine MainHomePage::FlyOneByOne(engine::RectTransform* entry, SpriteName sprite, int count,
                                            engine::RectTransform* target, engine::Vector2 offset,
                                            std::function<void()> onArrive, float tokenScale, int index) {
    if (count <= 0 || !GetShowRect()) co_return;
    const engine::Vector2 point = ToFlyLayerPoint(target);
    const float start = static_cast<float>(index) * FlightStagger;
    const std::string art = ResRef::GetSprite(sprite);
    engine::SequencePtr flight = T::CreateSequence();
    engine::WeakRef<MainHomePage> self = this;
    engine::WeakRef<engine::RectTransform> squeezed = entry;
    std::uniform_int_distribution<int> jitter(-5, 4);
    std::uniform_real_distribution<float> nudge(-10, 10);
    // Follows the token farthest from the target, to the right for a positive x offset and to the
    // left otherwise. The label is put there later.
    float outermost = point.x + offset.x;
    float lastLanding = start;
    for (int i = 0; i < count; ++i) {
        const float t = start + TokenStagger * static_cast<float>(i);
        MainEntryCollect* token = TakeEntryToken();
        engine::RectTransform* rect = RectOf(token);
        // A token that could not be made is left out; the others keep their times, and the label
        // still shows the full count.
        if (!rect) continue;
        // Puts each new token behind the earlier ones in the layer, so the token that leaves first
        // is not covered by those still waiting.
        rect->SetAsFirstSibling();
        token->SetContent(art, 1, tokenScale);
        // All tokens are placed now but appear one after another, so each stays invisible until
        // its own fade starts at t.
        token->SetAlpha(0);
        rect->SetLocalScale({1, 1, 1});
        float jx = 0;
        float jy = 0;
        int ix = 0;
        int iy = 0;
        // The first token keeps cell 0, 0. Later ones draw a random cell, and a cell already drawn
        // gets an extra nudge of up to 10 each way so that two tokens do not lie exactly on top of
        // each other. Cell -2, 3 gives a shift of -15, 35.
        if (i > 0) {
            ix = jitter(tokenRandom_);
            iy = jitter(tokenRandom_);
            const std::pair<int, int> pair{ix, iy};
            if (std::find(UsedTokenOffsets.begin(), UsedTokenOffsets.end(), pair) != UsedTokenOffsets.end()) {
                jx = nudge(tokenRandom_);
                jy = nudge(tokenRandom_);
            } else {
                UsedTokenOffsets.push_back(pair);
            }
        }
        const float x = point.x + offset.x + (static_cast<float>(ix) + 0.5f) * JitterStep + jx;
        const float y = point.y + offset.y + (static_cast<float>(iy) + 0.5f) * JitterStep + jy;
        outermost = offset.x > 0 ? std::max(outermost, x) : std::min(outermost, x);
        rect->SetLocalPosition({x, y, 0});

        flight->InsertCallback(t, [] { PlaySoundOnce(AudioName::SOUND_ENTRY_COLLECT_SHOW); });
        flight->Insert(t, FadeNode(token, 0, 1, 0.15f, engine::Ease::InSine));
        // Times given to this helper count from the token's own start. The captures by reference
        // are fine because it is called within this pass of the loop and not stored.
        auto squash = [&](float at, float sx, float sy, float seconds, engine::Ease ease) {
            flight->Insert(t + at, T::Scale(rect, {sx, sy, 1}, seconds)->SetEase(ease));
        };
        // The first three steps are the bounce on appearing and run without a gap from 0.05 to
        // 0.282. After a rest of 0.1 s the next three form the crouch and stretch of the take-off,
        // from 0.382 to 0.58; a change to one duration has to shift the steps after it.
        squash(0.05f, 1.08f, 0.938f, 0.066f, engine::Ease::OutCubic);
        squash(0.116f, 0.95f, 1.03f, 0.1f, engine::Ease::InOutCubic);
        squash(0.216f, 1, 1, 0.066f, engine::Ease::OutCubic);
        squash(0.382f, 1.1f, 0.928f, 0.066f, engine::Ease::OutCubic);
        squash(0.448f, 0.916f, 1.122f, 0.066f, engine::Ease::InCubic);
        squash(0.514f, 1, 1, 0.066f, engine::Ease::OutSine);
        // The hop is made of separate axes: x runs evenly from 0.481 to 0.781 while y rises until
        // 0.631 and then falls. The two y tweens must meet at 0.631 and end with x, or the arc
        // breaks. The peak is measured from the common offset, so jittered tokens share one
        // height.
        flight->Insert(t + 0.481f, T::LocalMoveX(rect, point.x, 0.3f)->SetEase(engine::Ease::Linear));
        flight->Insert(t + 0.481f, T::LocalMoveY(rect, point.y + offset.y + HopHeight, 0.15f)->SetEase(engine::Ease::OutCubic));
        flight->Insert(t + 0.631f, T::LocalMoveY(rect, point.y, 0.15f)->SetEase(engine::Ease::InCubic));
        engine::WeakRef<MainEntryCollect> landed = token;
        // Each token goes back to the pool on its own landing, not at the end of the group. The
        // entry is squeezed per landing if there is one, and without a page the sound is all that
        // remains besides onArrive.
        flight->InsertCallback(t + TokenLanding, [self, landed, squeezed, onArrive] {
            if (onArrive) onArrive();
            MainHomePage* page = self.Get();
            if (page && squeezed.Get()) page->SqueezeEntry(squeezed.Get());
            if (page) page->ReturnEntryToken(landed.Get());
            PlaySoundOnce(AudioName::SOUND_ENTRY_COLLECT_ARRIVE);
        });
        lastLanding = t + TokenLanding;
    }
    if (count > 1) {
        if (MainEntryCollectCount* label = TakeCountLabel()) {
            engine::RectTransform* rect = RectOf(label);
            label->SetCount(count);
            label->SetAlpha(0);
            // Scale and alpha both start at zero, so the label stays unseen until its time
            // although it is already placed beside the outermost token and in front of the others.
            rect->SetLocalScale({0, 0, 0});
            rect->SetLocalPosition({outermost, point.y + offset.y, 0});
            rect->SetAsLastSibling();
            // Counted from the flight's own start, so a later flight's label shows with its tokens.
            const float l = start + 0.35f * (lastLanding - start);
            // With a start of 0.4 and a last landing at 2.4 the label appears at 0.4 + 0.35 * 2 =
            // 1.1. It overshoots to 1.18, settles at 1, rests, then rises as it fades.
            flight->Insert(l, FadeNode(label, 0, 1, 0.2f, engine::Ease::OutCubic));
            flight->Insert(l, T::Scale(rect, {1.18f, 1.18f, 1.18f}, 0.2f)->SetEase(engine::Ease::OutSine));
            flight->Insert(l + 0.2f, T::Scale(rect, {1, 1, 1}, 0.15f)->SetEase(engine::Ease::InSine));
            flight->Insert(l + 0.55f, T::LocalMoveY(rect, point.y + offset.y + HopHeight, 0.45f)->SetEase(engine::Ease::InQuart));
            flight->Insert(l + 0.65f, FadeNode(label, 1, 0, 0.35f, engine::Ease::InQuart));
            engine::WeakRef<MainEntryCollectCount> shown = label;
            flight->InsertCallback(l + 0.9f, [self, shown] {
                if (MainHomePage* page = self.Get()) page->ReturnCountLabel(shown.Get());
            });
        }
    }
    co_await UntilSequenceEnds(flight);
}

// A single token shows the count itself, so no separate label is needed. Without a token the
// coroutine ends at once, and the caller goes on as if the flight had landed.
engine::Coroutine MainHomePage::FlyBatch(engine::RectTransform* entry, SpriteName sprite, int count,
                                         engine::RectTransform* target, engine::Vector2 offset, float tokenScale,
                                         int index) {
    MainEntryCollect* token = TakeEntryToken();
    engine::RectTransform* rect = RectOf(token);
    if (!rect) co_return;
    const engine::Vector2 point = ToFlyLayerPoint(target);
    const float start = static_cast<float>(index) * FlightStagger;
    token->SetContent(ResRef::GetSprite(sprite), count, tokenScale);
    token->SetAlpha(1);
    rect->SetLocalPosition({point.x + offset.x, point.y + offset.y, 0});
    rect->SetLocalScale({0, 0, 0});
    engine::SequencePtr flight = T::CreateSequence();
    // The icon is already drawn at the token scale: the node grows to its own size.
    flight->Insert(start, T::Scale(rect, {1, 1, 1}, 0.5f)->SetEase(engine::Ease::OutBack));
    // Same arc as the single tokens, begun 0.8 s after the start: the peak comes at 0.95 and the
    // landing at 1.1. These are the last tweens, so the sequence's completion is the moment of
    // landing and can return the token and squeeze the entry.
    flight->Insert(start + 0.8f, T::LocalMoveX(rect, point.x, 0.3f)->SetEase(engine::Ease::Linear));
    flight->Insert(start + 0.8f, T::LocalMoveY(rect, point.y + offset.y + HopHeight, 0.15f)->SetEase(engine::Ease::OutCubic));
    flight->Insert(start + 0.95f, T::LocalMoveY(rect, point.y, 0.15f)->SetEase(engine::Ease::InCubic));
    engine::WeakRef<MainHomePage> self = this;
    engine::WeakRef<MainEntryCollect> landed = token;
    engine::WeakRef<engine::RectTransform> squeezed = entry;
    flight->OnComplete([self, landed, squeezed] {
        MainHomePage* page = self.Get();
        if (!page) return;
        page->ReturnEntryToken(landed.Get());
        if (squeezed.Get()) page->SqueezeEntry(squeezed.Get());
    });
    co_await UntilSequenceEnds(flight);
}

// An index above 0 means a badge is showing. From 2 to 3 the old badge fades out until 0.2 and the
// new one begins at 0.3; from 0 to 2 the new one begins at once; from 2 to 0 there is just the
// fade out.
engine::Coroutine MainHomePage::PlayCupMultiplierChange(int oldIndex, int newIndex) {
    auto factor = std::make_shared<float>(0.0f);
    engine::WeakRef<MainHomePage> self = this;
    // Both fades work on the same shared factor, so the second takes over the value the first one
    // left. The setter reaches the badge through the page and does nothing when the page is gone.
    auto fade = [self, factor](float to) {
        return T::To([factor] { return *factor; },
                     [self, factor](float v) {
                         *factor = v;
                         if (MainHomePage* page = self.Get()) page->SetCupMultiplierAlpha(v);
                     },
                     to, 0.2f)
            ->SetEase(engine::Ease::Linear);
    };
    engine::SequencePtr change = T::CreateSequence();
    float a = 0;
    if (oldIndex > 0) {
        *factor = 1;
        change->Insert(0, fade(0));
        a = 0.3f;
    }
    engine::RectTransform* badge = cupMultipleRect_.Get();
    if (newIndex > 0) {
        // The text changes between the two fades, while the badge is invisible. The multiplier is
        // read again at this moment, so the snapshot matches what is current when the text is
        // refreshed. The tilt of -10 is where the swing below starts.
        change->InsertCallback(a, [self, badge = engine::WeakRef<engine::RectTransform>(badge)] {
            PlayerData::CupMultipleBefore = CupRaceMgr::GetInstance().GetMultiplierIndex();
            if (MainHomePage* page = self.Get()) page->RefreshCupMultiplierText();
            if (engine::RectTransform* b = badge.Get()) b->SetLocalEulerAngles({0, 0, -10});
        });
        change->Insert(a, fade(1));
        if (badge) {
            // The swing goes from -10 to 5, to -5 and to 0. Each step starts where the previous
            // one ends, at 0.30 and 0.38 after a. Without a badge rect, text and fade still run.
            change->Insert(a + 0.18f, T::LocalRotate(badge, {0, 0, 5}, 0.12f)->SetEase(engine::Ease::InOutSine));
            change->Insert(a + 0.30f, T::LocalRotate(badge, {0, 0, -5}, 0.08f)->SetEase(engine::Ease::InOutSine));
            change->Insert(a + 0.38f, T::LocalRotate(badge, {0, 0, 0}, 0.04f)->SetEase(engine::Ease::OutSine));
        }
    }
    co_await UntilSequenceEnds(change);
}

}  // namespace game

namespace game {

engine::Coroutine MainHomePage::PlayBuildTicketArrival(bool skip) {
    MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    // Read before the claim, because the arrival needs the number after the pending tickets have
    // been claimed.
    const int tickets = scenes.PendingTickets();
    if (tickets <= 0) co_return;
    engine::WeakRef<MainHomePage> self = this;
    engine::WeakRef<BuildTicketCollect> ticketNode = mBuildTicketCollect;
    // Shared ending for the flight and for the path without one, so the top bar and the event
    // behave alike in both. HandleAddProp answers the event by refreshing the ticket badge.
    auto arrive = [self, ticketNode, tickets] {
        if (BuildTicketCollect* ticket = ticketNode.Get()) {
            ShowNode(ticket, false);
            ticket->StopEffect();
        }
        if (MainHomePage* page = self.Get())
            if (TopWidget* bar = page->topBar_.Get()) {
                bar->AnimateCountBy(PropType::BuildTicket, tickets);
                bar->ShakeCounter(PropType::BuildTicket);
            }
        ZEventSystem::Dispatch(ZEventType::OnAddProp,
                               {PropType::BuildTicket, PlayerData::GetPropCount(PropType::BuildTicket)});
    };
    // Claimed before any animation, so the tickets do not depend on the flight being played to its
    // end.
    scenes.ClaimPendingTickets();
    BuildTicketCollect* ticket = mBuildTicketCollect.Get();
    TopWidget* bar = topBar_.Get();
    engine::RectTransform* icon = bar ? bar->GetBuildTicketIconRect() : nullptr;
    engine::RectTransform* rect = ticket ? engine::RectTransform::Of(ticket->transform()) : nullptr;
    if (skip || !rect || !icon) {
        arrive();
        co_return;
    }
    UIInputHold hold;
    const engine::Vector2 s = ToFlyLayerPoint(GetStarCollectPosRect());
    const engine::Vector2 e = ToFlyLayerPoint(icon);
    // The curve's control point lies halfway across at the start's height, so the ticket sets off
    // sideways and then bends towards the icon. From 0, 0 to 200, 600 it is 100, 0.
    const engine::Vector2 c{(s.x + e.x) / 2, s.y};
    const engine::Vector2 d = e - s;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Direction of the flight at length 1, used for the short pull back of 80 units against it.
    // The check avoids a division by zero when start and goal coincide.
    const engine::Vector2 u = length > 0 ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{0, 0};
    // Position, scale and rotation are reset before the node is shown, so it does not flash where
    // the last flight left it.
    rect->SetLocalPosition({s.x, s.y, 0});
    rect->SetLocalScale({0, 0, 0});
    rect->SetLocalEulerAngles({0, 0, 0});
    ShowNode(ticket, true);
    PlaySoundOnce(AudioName::SOUND_COLLECT_COIN);
    ticket->PlayEffect({0, 0, 0});

    const float width = rect->SizeDelta().x;
    // Shrinks the ticket to the icon's drawn width: an icon 60 wide at scale 0.5 and a ticket 120
    // wide give 30 / 120 = 0.25. A ticket without width keeps scale 1.
    const float endScale = width > 0 ? icon->SizeDelta().x * icon->LocalScale().x / width : 1;
    engine::SequencePtr flight = T::CreateSequence();
    flight->Insert(0, T::Scale(rect, {1.2f, 1.2f, 1.2f}, 0.133f)->SetEase(engine::Ease::OutSine));
    flight->Insert(0.133f, T::Scale(rect, {0.9f, 0.9f, 0.9f}, 0.1f)->SetEase(engine::Ease::InSine));
    flight->Insert(0.233f, T::Scale(rect, {1, 1, 1}, 0.1f)->SetEase(engine::Ease::OutSine));
    flight->Insert(0.433f, T::LocalMove(rect, {s.x - 80 * u.x, s.y - 80 * u.y, 0}, 0.1f)->SetEase(engine::Ease::OutSine));
    flight->Insert(0.433f, T::LocalRotate(rect, {0, 0, 0}, 0.1f)->SetEase(engine::Ease::OutSine));
    auto along = std::make_shared<float>(0.0f);
    engine::WeakRef<engine::RectTransform> moved = rect;
    // One progress value drives position and spin together, so the turn of 360 degrees ends
    // upright exactly on the icon. The curve, the shrinking and thus the whole sequence end at
    // 1.033, when arrive runs.
    flight->Insert(0.533f, T::To([along] { return *along; },
                                 [along, moved, s, c, e](float t) {
                                     *along = t;
                                     const float k = std::clamp(t, 0.0f, 1.0f);
                                     engine::RectTransform* r = moved.Get();
                                     if (!r) return;
                                     const engine::Vector2 p = GameUtil::QuadraticBezier(k, s, c, e);
                                     r->SetLocalPosition({p.x, p.y, 0});
                                     r->SetLocalEulerAngles({0, 0, -360 * k});
                                 },
                                 1.0f, 0.5f)
                               ->SetEase(engine::Ease::InSine));
    flight->Insert(0.533f, T::Scale(rect, {endScale, endScale, endScale}, 0.5f)->SetEase(engine::Ease::InSine));
    flight->OnComplete(arrive);
    co_await UntilSequenceEnds(flight);
}

}  // namespace game
