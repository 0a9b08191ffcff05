// The lava run's portrait and stone on the home popups' headless world (720 x 1440, 1/64 s
// frames): a portrait made from its shipped template and a stone made from a small template of
// this test, their moves put into a sequence of the test and watched as the frames play it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameRandom.h"
#include "game/core/ParticleObject.h"
#include "game/core/SoundMgr.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/LavaPlayer.h"
#include "game/events/windows/LavaStoneNode.h"
#include "game/events/windows/LavaViews.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using engine::Vector2;
using game::LavaActivityShowData;
using game::LavaPlayer;
using game::LavaStoneNode;

// A stone of the map: a shadow, the stone under its mask with a hide point 120 below, thirteen
// stand points and four drop points (the stone uses the first twelve and three).
const char* const StoneTemplate = R"({
  "name": "stone",
  "rect": {"sizeDelta": [300, 200]},
  "components": [{"type": "LavaStoneNode"}],
  "children": [
    {"name": "stone_shadow", "rect": {"sizeDelta": [300, 60]}, "components": [{"type": "Image"}]},
    {"name": "mask", "rect": {"sizeDelta": [300, 200]}, "components": [{"type": "RectMask2D"}], "children": [
      {"name": "stone", "rect": {"sizeDelta": [300, 200]}, "components": [{"type": "Image"}]},
      {"name": "hide_pos", "rect": {"anchoredPosition": [0, -120], "sizeDelta": [10, 10]}}
    ]},
    {"name": "stand_pos", "children": [
      {"name": "p0", "rect": {"anchoredPosition": [-120, 10]}},
      {"name": "p1", "rect": {"anchoredPosition": [-100, 20]}},
      {"name": "p2", "rect": {"anchoredPosition": [-80, 30]}}, {"name": "p3", "rect": {"anchoredPosition": [-60, 40]}},
      {"name": "p4", "rect": {"anchoredPosition": [-40, 50]}}, {"name": "p5", "rect": {"anchoredPosition": [-20, 60]}},
      {"name": "p6", "rect": {"anchoredPosition": [0, 70]}}, {"name": "p7", "rect": {"anchoredPosition": [20, 80]}},
      {"name": "p8", "rect": {"anchoredPosition": [40, 90]}}, {"name": "p9", "rect": {"anchoredPosition": [60, 100]}},
      {"name": "p10", "rect": {"anchoredPosition": [80, 110]}},
      {"name": "p11", "rect": {"anchoredPosition": [100, 120]}},
      {"name": "p12", "rect": {"anchoredPosition": [500, 500]}}
    ]},
    {"name": "drop_pos", "children": [
      {"name": "d0", "rect": {"anchoredPosition": [-50, -90]}},
      {"name": "d1", "rect": {"anchoredPosition": [0, -95]}},
      {"name": "d2", "rect": {"anchoredPosition": [50, -90]}}, {"name": "d3", "rect": {"anchoredPosition": [600, 600]}}
    ]}
  ]
})";

// The same stone without its shadow and without a hide point.
const char* const BareStoneTemplate = R"({
  "name": "bare_stone",
  "rect": {"sizeDelta": [300, 200]},
  "components": [{"type": "LavaStoneNode"}],
  "children": [
    {"name": "mask", "rect": {"sizeDelta": [300, 200]}, "children": [
      {"name": "stone", "rect": {"sizeDelta": [300, 200]}, "components": [{"type": "Image"}]}
    ]}
  ]
})";

constexpr float D = 0.8f;  // the map's move duration

class LavaWidgetsTest : public HomePopupsTest {
protected:
    // The registry is filled before a widget is made, because the portraits and their moves look
    // up a prefab and two sounds in it by enum value. A test that needs another effect or sound
    // has to add its entry here in the same way.
    LavaWidgetsTest() {
        game::RegisterLavaViews();
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        const auto effect = game::PrefabName::EFFECT_HUOSHAN_CARD;
        engine::GameObject* node = engine::GameObject::CreateWith<engine::RectTransform>(game::EnumName(effect));
        node->SetActive(false);
        registry->AllPrefabs[static_cast<std::size_t>(effect)] = game::PrefabInfo{{game::EnumName(effect)}, node};
        for (game::AudioName sound : {game::AudioName::SOUND_JUMP, game::AudioName::SOUND_PLAYER_DROP}) {
            const auto i = static_cast<std::size_t>(sound);
            // The list grows and is not cut: should the second sound have the lower index, a plain
            // resize would drop the entry just written for the first.
            if (registry->AllAudios.size() <= i) registry->AllAudios.resize(i + 1);
            // The clip is told apart by its shared pointer in Playing. The sound test needs it to
            // go on for more than 1.6 s, since it counts the first drop's clip as still playing
            // when the fourth one sounds.
            registry->AllAudios[i] = {{game::EnumName(sound)},
                                      std::make_shared<engine::AudioClip>(game::EnumName(sound), 2.0)};
        }
        engine::Transform* uiRoot = game::UIRoot::GetInstance()->transform();
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("lava_layer", uiRoot);
        // The layer is as large as the screen, so a portrait's anchored position in it can be read
        // as an offset from one common origin in the tests.
        engine::RectTransform::Of(go->transform())->SetSizeDelta({ScreenWidth, ScreenHeight});
        layer = go->transform();
    }

    // Makes a portrait through the widget factory, then initialises it and only after that places
    // it. A failed make is reported as a test failure and gives null.
    LavaPlayer* MakePlayer(Vector2 at = {0, 0}) {
        LavaPlayer* player = game::WidgetFactory::Make<LavaPlayer>(game::PrefabName::UI_LAVA_PLAYER, layer);
        EXPECT_NE(player, nullptr);
        if (!player) return nullptr;
        player->Init(nullptr);
        player->GetRoot()->SetAnchoredPosition(at);
        return player;
    }
    // Builds a stone straight from JSON rather than through the factory, so that each test can
    // choose which parts the stone has. Init is called here, after the whole tree exists. The
    // result is null when the built root has no LavaStoneNode, which is why the callers assert on
    // it before use.
    LavaStoneNode* MakeStone(const char* json) {
        std::string error;
        auto tree = engine::TemplateLibrary::Parse(json, &error);
        EXPECT_TRUE(tree) << error;
        engine::GameObject* go = engine::TemplateLibrary::Build(*tree, "stone", layer);
        auto* stone = go ? go->GetComponent<LavaStoneNode>() : nullptr;
        EXPECT_NE(stone, nullptr);
        if (stone) stone->Init();
        return stone;
    }

    // Plays the sequence's frames until its own time has reached `seconds`.
    void PlayTo(const engine::SequencePtr& seq, double seconds) {
        // The check is made before each frame, so the sequence stops on the first frame at or
        // after the asked time: 0.12 s ends on frame 8, at 0.125 s. The tolerances of the tests
        // allow for this overshoot. The loop also ends when the sequence has finished, or after
        // 640 frames (10 s), so a stuck sequence fails the test instead of hanging it.
        for (int i = 0; i < 64 * 10 && seq->IsActive() && seq->Elapsed() < seconds; ++i) app.Step();
    }
    // The number of drop or jump sounds playing now.
    int Playing(game::AudioName sound) const {
        // Clips are compared by identity with the registered one, and an object that keeps its
        // clip after it is released is left out by InUse.
        const auto& clip = registry->AllAudios[static_cast<std::size_t>(sound)].Res;
        int n = 0;
        for (const auto& object : game::SoundMgr::GetInstance().Objects())
            n += object->InUse() && object->GetClip() == clip;
        return n;
    }
    static float TiltOf(LavaPlayer* p) {
        // Euler angles are read back as 0 to 360, so a tilt of -10 arrives as 350 and is turned
        // back by 350 - 360 = -10.
        float z = p->GetPosRect()->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    static Vector2 At(LavaPlayer* p) { return p->GetRoot()->AnchoredPosition(); }
    static bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool Masked(LavaPlayer* p) { return p->GetMaskRect()->GetComponent<engine::RectMask2D>()->Enabled(); }

    engine::Transform* layer = nullptr;
};

TEST_F(LavaWidgetsTest, TheTiltTurnsAgainstTheWayOfTheMoveAndAPointAboveOrBelowCountsAsLeft) {
    // The first flag says whether the move goes left, the second which of the two alternating
    // sways is meant. Equal flags give +10 and different ones -10.
    EXPECT_EQ(LavaPlayer::GetTiltAngle(true, true), 10);
    EXPECT_EQ(LavaPlayer::GetTiltAngle(true, false), -10);
    EXPECT_EQ(LavaPlayer::GetTiltAngle(false, true), -10);
    EXPECT_EQ(LavaPlayer::GetTiltAngle(false, false), 10);

    // The tilt a jump takes off with (the rise starts at T(first)).
    const std::tuple<const char*, Vector2, float> jumps[] = {
        {"left", {-200, 0}, 10}, {"right", {200, 0}, -10}, {"above", {0, 250}, 10}, {"below", {0, -250}, 10}};
    // Each direction gets a new portrait at the origin and its own sequence, so the target is also
    // the direction of the move.
    for (const auto& [name, target, tilt] : jumps) {
        LavaPlayer* p = MakePlayer();
        auto seq = engine::Tweens::CreateSequence();
        p->PlayJump(seq, 0, target, D);
        PlayTo(seq, 0.12);
        EXPECT_NEAR(TiltOf(p), tilt, 1.5) << name;
        // The turned face is lifted so that its lower corner stays on the base line.
        EXPECT_NEAR(p->GetPosRect()->AnchoredPosition().y, 50 * std::fabs(std::sin(TiltOf(p) * engine::Mathf::Deg2Rad)),
                    0.01)
            << name;
        // The jump is stopped halfway here; left alive, it would go on playing while the next
        // direction steps the same app.
        seq->Kill();
    }
}

TEST_F(LavaWidgetsTest, AJumpStretchesRisesAboveTheHigherPointFallsAndSwaysInPointEightSeconds) {
    LavaPlayer* p = MakePlayer({100, 40});
    auto seq = engine::Tweens::CreateSequence();
    // The 0.8 s are split into a stretch of 0.12, a rise and a fall of 0.16 each and three sways
    // of 0.12, which adds up to 0.8. All times below are these offsets added to the start at 0.5
    // s.
    p->PlayJump(seq, 0.5f, {-100, 100}, D);
    EXPECT_NEAR(seq->Duration(), 1.3, 1e-4) << "the jump ends d after its start";

    PlayTo(seq, 0.5 + 0.10);
    EXPECT_EQ(Playing(game::AudioName::SOUND_JUMP), 0);
    EXPECT_FLOAT_EQ(At(p).x, 100) << "the stretch does not move";
    EXPECT_LT(p->GetScaleRect()->LocalScale().x, 1);
    EXPECT_GT(p->GetScaleRect()->LocalScale().y, 1);
    PlayTo(seq, 0.5 + 0.12);
    EXPECT_EQ(Playing(game::AudioName::SOUND_JUMP), 1) << "the take-off sound";

    // Highest at the middle, 150 above the higher of the two points.
    float top = 0;
    // The peak is found by sampling every frame between take-off and landing, since its exact
    // moment, 0.78 s, need not fall on a frame.
    float xAtTop = 0;
    while (seq->Elapsed() < 0.5 + 0.44) {
        app.Step();
        if (At(p).y > top) {
            top = At(p).y;
            xAtTop = At(p).x;
        }
    }
    // The higher point is the target at y 100, so the top is 100 + 150 = 250. The x is halfway
    // between 100 and -100; 200 units in 0.32 s are about 10 units a frame on average, hence the
    // wide tolerance of 7.
    EXPECT_NEAR(top, 250, 0.5);
    EXPECT_NEAR(xAtTop, 0, 7);
    PlayTo(seq, 0.5 + 0.44);
    EXPECT_NEAR(At(p).x, -100, 0.01) << "landed after 0.16 s of rise and 0.16 s of fall";
    EXPECT_NEAR(At(p).y, 100, 0.01);

    // Three sways of 0.12 s, then standing straight at base scale.
    PlayTo(seq, 0.5 + 0.56);
    // The jump goes from x 100 to -100, so the left flag is true. The first sway ends at 0.44 +
    // 0.12 = 0.56 and the second, to the other side, at 0.68; the frame read may already lie a
    // little inside the next sway.
    EXPECT_NEAR(TiltOf(p), LavaPlayer::GetTiltAngle(true, true), 0.8);
    PlayTo(seq, 0.5 + 0.68);
    EXPECT_NEAR(TiltOf(p), LavaPlayer::GetTiltAngle(true, false), 0.8);
    EXPECT_TRUE(seq->IsActive());
    // Two seconds lie beyond the end at 1.3 s, so this plays the sequence out and the values read
    // next are the ones it leaves behind.
    PlayTo(seq, 2);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_NEAR(TiltOf(p), 0, 1e-3);
    EXPECT_NEAR(p->GetPosRect()->AnchoredPosition().y, 0, 1e-3);
    const engine::Vector3 scale = p->GetScaleRect()->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_FLOAT_EQ(scale.y, 1);
}

TEST_F(LavaWidgetsTest, ADropFallsStraightDownSinksUnderItsMaskWithTheCardEffectAndHidesItself) {
    LavaPlayer* p = MakePlayer({0, 200});
    auto seq = engine::Tweens::CreateSequence();
    // The returned time is the end of the sink, not of the sequence: 0.12 of stretch, 0.16 of fall
    // and 2.2 of sink give 2.48 after the start. The hide is placed 1 s later, so a caller that
    // goes on from the returned time does not wait for it.
    const float end = p->PlayDrop(seq, 0.2f, {-80, -40}, D);
    EXPECT_NEAR(end, 0.2 + 2.48, 1e-4);
    EXPECT_NEAR(seq->Duration(), 0.2 + 3.48, 1e-4) << "the hide a second after the sink";

    PlayTo(seq, 0.2 + 0.11);
    EXPECT_FLOAT_EQ(At(p).y, 200) << "the fall starts after the stretch";
    EXPECT_EQ(Playing(game::AudioName::SOUND_PLAYER_DROP), 0);
    PlayTo(seq, 0.2 + 0.2);
    EXPECT_EQ(Playing(game::AudioName::SOUND_PLAYER_DROP), 1);
    EXPECT_LT(At(p).y, 200);
    // The target's x is -80, yet the portrait stays at 0: the fall takes just the height from the
    // target, and its side decides the direction of the sway.
    EXPECT_FLOAT_EQ(At(p).x, 0) << "straight down";
    EXPECT_FALSE(Masked(p));
    EXPECT_EQ(p->CardEffect(), nullptr) << "the effect is made on first use";

    PlayTo(seq, 0.2 + 0.29);
    EXPECT_NEAR(At(p).y, -40, 0.01);
    EXPECT_FLOAT_EQ(At(p).x, 0);
    EXPECT_TRUE(Masked(p));
    ASSERT_NE(p->CardEffect(), nullptr);
    // The pointer is kept and read again after the portrait has hidden, so the effect has to be
    // switched off at the end and not destroyed.
    engine::Transform* effect = p->CardEffect()->GetTransform();
    EXPECT_TRUE(effect->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(effect->Parent(), p->GetMaskRect());
    EXPECT_FLOAT_EQ(effect->LocalScale().x, 150);

    // The face sinks 150 in 2.2 s while it sways; the target lies left, so c = +10.
    PlayTo(seq, 0.2 + 0.28 + 0.55);
    // 0.55 s is a quarter of the 2.2 s sink. By then the sway stands at one and a half times c, 15
    // degrees, and the face has sunk 150 / 4 = 37.5. One frame sinks it by about 1.1, which the
    // tolerance of 1.5 covers.
    EXPECT_NEAR(TiltOf(p), 15, 0.3);
    EXPECT_NEAR(p->GetPosRect()->AnchoredPosition().y, -150 * 0.55 / 2.2, 1.5);
    PlayTo(seq, 0.2 + 2.5);
    EXPECT_NEAR(p->GetPosRect()->AnchoredPosition().y, -150, 0.01);
    EXPECT_TRUE(Shown(p->gameObject())) << "hidden only a second later";
    // This stops on frame 235, at 3.672 s, the last one before the hide at 3.68 s.
    PlayTo(seq, 0.2 + 3.47);
    EXPECT_TRUE(Shown(p->gameObject()));
    PlayTo(seq, 5);
    EXPECT_FALSE(Shown(p->gameObject()));
    EXPECT_FALSE(Masked(p));
    EXPECT_FALSE(effect->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(p->GetPosRect()->AnchoredPosition().y, 0) << "reset for its next use";
    EXPECT_NEAR(TiltOf(p), 0, 1e-3);
}

TEST_F(LavaWidgetsTest, ThreeDropsAFewHundredthsApartPlayOneDropSound) {
    auto seq = engine::Tweens::CreateSequence();
    // The three portraits start at 0, 0.05 and 0.1 s, so by 0.4 s each of them has begun to fall.
    // One sound for all three shows that the limit is shared between portraits and not kept by
    // each one.
    for (int i = 0; i < 3; ++i) MakePlayer({-100.0f + 100 * i, 200})->PlayDrop(seq, 0.05f * i, {0, 0}, D);
    PlayTo(seq, 0.4);
    EXPECT_EQ(Playing(game::AudioName::SOUND_PLAYER_DROP), 1);
    // A fourth drop more than a second after the first sounds again.
    auto later = engine::Tweens::CreateSequence();
    // The new sequence begins after 0.4 s have been played, so this drop starts about 1.5 s after
    // the first. The count of 2 includes the first drop's clip, which is still playing.
    MakePlayer()->PlayDrop(later, 1.1f, {0, -50}, D);
    PlayTo(later, 1.3);
    EXPECT_EQ(Playing(game::AudioName::SOUND_PLAYER_DROP), 2);
}

TEST_F(LavaWidgetsTest, FacesComeFromTheEntryOrForThePlayerFromTheStoreAndThePrivilege) {
    game::LocalStore::SetInt(game::PrefKey::PortraitId, 4);
    LavaPlayer* p = MakePlayer();
    // An entry holds the portrait and then the border, 0 for normal and 1 for gold. With -1 in
    // both it stands for the player, whose portrait is read from the store and whose border
    // follows the privilege.
    const LavaActivityShowData own{-1, -1};
    p->SetData(&own);
    EXPECT_EQ(p->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(4));
    EXPECT_TRUE(Shown(p->GetBorderNormalGo()));
    EXPECT_FALSE(Shown(p->GetBorderGoldGo()));

    game::GoldPortraitPrivilege::GetInstance().AddDuration(engine::TimeSpan::FromDays(1));
    // The same entry is set once more because the border is checked as SetData leaves it; the test
    // does not expect a shown portrait to follow the privilege by itself.
    p->SetData(&own);
    EXPECT_TRUE(Shown(p->GetBorderGoldGo())) << "the privilege's gold border";
    EXPECT_FALSE(Shown(p->GetBorderNormalGo()));

    const LavaActivityShowData other{2, 0};
    p->SetData(&other);
    EXPECT_EQ(p->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(2));
    EXPECT_TRUE(Shown(p->GetBorderNormalGo())) << "another's border is its own, whatever the privilege";
    const LavaActivityShowData gold{6, 1};
    p->SetData(&gold);
    EXPECT_EQ(p->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(6));
    EXPECT_TRUE(Shown(p->GetBorderGoldGo()));

    // A null entry changes nothing: the data, the face and the border of the last entry, portrait
    // 6 in gold, all stay.
    p->SetData(nullptr);
    ASSERT_TRUE(p->GetData().has_value());
    EXPECT_EQ(*p->GetData(), gold);
    EXPECT_EQ(p->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(6));
    EXPECT_TRUE(Shown(p->GetBorderGoldGo()));
}

TEST_F(LavaWidgetsTest, AStoneShakesThenSinksBelowItsMaskAndStaysSunkUntilReset) {
    LavaStoneNode* stone = MakeStone(StoneTemplate);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->StandPointCount(), 12);
    EXPECT_EQ(stone->DropPointCount(), 3);
    // Sinking and resetting once before the sequence makes sure that the timed sink also works on
    // a stone that has been used already.
    stone->SetSunk();
    EXPECT_FLOAT_EQ(stone->GetShadow()->Alpha(), 0);
    stone->Reset();

    auto seq = engine::Tweens::CreateSequence();
    // An alpha between hidden and shown is set on purpose, so that the value of 1 read below can
    // only come from the start of the shake.
    stone->GetShadow()->SetAlpha(0.3f);
    EXPECT_NEAR(stone->PlaySink(seq, 0.4f), 0.4 + 3.86, 1e-4);
    EXPECT_NEAR(seq->Duration(), 0.4 + 3.86, 1e-4);
    PlayTo(seq, 0.4 + 1e-3);
    EXPECT_FLOAT_EQ(stone->GetShadow()->Alpha(), 1) << "the shadow shows as the shake starts";

    float lowest = 0;
    float highest = 0;
    // A frame is stepped only if it still ends before the shake does. The last one is frame 102,
    // at 1.594 s; the next would already be part of the sink, where y moves and the check for 0
    // would fail.
    while (seq->Elapsed() + 1.0 / 64 < 0.4 + 1.2) {
        app.Step();
        const Vector2 at = stone->GetStone()->AnchoredPosition();
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
        EXPECT_FLOAT_EQ(at.y, 0) << "the shake is horizontal";
    }
    // The swing reaches 2 to each side. Frames may miss the exact extreme, so it is compared
    // loosely, while the bounds after it forbid any overshoot.
    EXPECT_NEAR(highest, 2, 0.35);
    EXPECT_NEAR(lowest, -2, 0.35);
    EXPECT_GE(lowest, -2);
    EXPECT_LE(highest, 2);

    PlayTo(seq, 0.4 + 1.25);
    // The visible sink takes 0.1 s, from 1.2 to 1.3 after the start, and this reads it near the
    // middle. A frame covers about 16 percent of it, which sets the tolerances: 0.17 of the alpha
    // and 21 of the 120 units.
    EXPECT_NEAR(stone->GetShadow()->Alpha(), 0.5, 0.17);
    EXPECT_NEAR(stone->GetStone()->AnchoredPosition().y, -60, 21);
    PlayTo(seq, 0.4 + 1.31);
    EXPECT_FLOAT_EQ(stone->GetShadow()->Alpha(), 0);
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().y, -120);
    EXPECT_TRUE(seq->IsActive()) << "the sink keeps its place in the timeline to 3.86 s";
    PlayTo(seq, 10);
    EXPECT_FALSE(seq->IsActive());
    // Another 30 frames after the end show that nothing brings the stone back once the sequence is
    // gone; it takes a Reset.
    app.Step(30);
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().y, -120);
    EXPECT_FLOAT_EQ(stone->GetShadow()->Alpha(), 0);

    stone->Reset();
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(stone->GetShadow()->Alpha(), 1);

    // The stone's offset is measured from its own place, wherever the mask was moved.
    stone->GetMask()->SetAnchoredPosition({5, 7});
    // The mask's shift is taken off the wanted offset: 1 - 5 = -4 and 1 - 7 = -6 inside the mask,
    // so seen from outside the stone stands at (1, 1).
    stone->SetStoneOffset({1, 1});
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().x, -4);
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().y, -6);
}

TEST_F(LavaWidgetsTest, StandAndDropPointsByIndexAndARandomOneForAnIndexOutside) {
    LavaStoneNode* stone = MakeStone(StoneTemplate);
    ASSERT_NE(stone, nullptr);
    engine::Transform* root = stone->transform();
    // Positions are rounded to tenths and made into integer pairs, so that they can be compared
    // exactly and collected in sets in spite of small float errors.
    auto key = [](engine::Vector3 v) { return std::make_pair(std::lround(v.x * 10), std::lround(v.y * 10)); };
    std::set<std::pair<long, long>> stands;
    for (int i = 0; i < 12; ++i) {
        const engine::Vector3 expected = root->Find("stand_pos")->GetChild(i)->Position();
        EXPECT_EQ(key(stone->GetStandPos(i)), key(expected)) << i;
        stands.insert(key(expected));
    }
    std::set<std::pair<long, long>> drops;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(key(stone->GetDropPos(i)), key(root->Find("drop_pos")->GetChild(i)->Position())) << i;
        drops.insert(key(root->Find("drop_pos")->GetChild(i)->Position()));
    }
    // The fixed seed makes the random picks the same on every run, so the set sizes checked at the
    // end do not vary.
    game::GameRandom::Seed(7);
    std::set<std::pair<long, long>> pickedStands;
    std::set<std::pair<long, long>> pickedDrops;
    for (int n = 0; n < 60; ++n) {
        for (int i : {-1, 12, 40}) {
            pickedStands.insert(key(stone->GetStandPos(i)));
            // The first index outside differs between the two lists, 12 for stand points and 3 for
            // drop points. The template has a child at each of these indexes, far away from the
            // others, so a lookup that counted the children would be found out.
            pickedDrops.insert(key(stone->GetDropPos(i == 12 ? 3 : i)));
        }
    }
    for (const auto& at : pickedStands) EXPECT_TRUE(stands.count(at)) << "only the first twelve stand points";
    for (const auto& at : pickedDrops) EXPECT_TRUE(drops.count(at)) << "only the first three drop points";
    // With 180 picks over twelve points more than half of them must turn up, which a fallback to
    // one fixed point would not manage.
    EXPECT_GT(pickedStands.size(), 6U);
    EXPECT_EQ(pickedDrops.size(), 3U);
}

TEST_F(LavaWidgetsTest, AStoneWithoutShadowOrHidePointStillSinksInPlace) {
    LavaStoneNode* stone = MakeStone(BareStoneTemplate);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetShadow(), nullptr);
    EXPECT_FLOAT_EQ(stone->HidePoint().x, 0);
    EXPECT_FLOAT_EQ(stone->HidePoint().y, 0);
    auto seq = engine::Tweens::CreateSequence();
    // The sink keeps its full length of 3.86 s although there is no shadow to fade and the hide
    // offset is zero, so the timeline does not depend on the stone's parts.
    EXPECT_NEAR(stone->PlaySink(seq, 0), 3.86, 1e-4);
    PlayTo(seq, 0.45);
    EXPECT_NE(stone->GetStone()->AnchoredPosition().x, 0) << "it shakes";
    PlayTo(seq, 10);
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(stone->GetStone()->AnchoredPosition().y, 0);
    // Nothing is checked after these two calls; they have to get through without a shadow to work
    // on.
    stone->SetSunk();
    stone->Reset();
    // With no stand points a stand lookup gives the stone's own position.
    EXPECT_FLOAT_EQ(stone->GetStandPos(3).x, stone->transform()->Position().x);
}

}  // namespace
}  // namespace homeviews
