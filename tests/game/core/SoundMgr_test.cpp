/*
 * Plays clips through SoundMgr on simulated frames and checks which sound object each play takes,
 * when it is freed and what volume and mute state it has. Objects are kept in the order they were
 * made and reused once free, so tests name them by index. Clips finish and fades advance only as
 * the app steps, so expected results follow from clip lengths and frame length. The music, effect
 * and mute tests share one fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventSystem.h"
#include "tests/game/core/CoreServicesFixture.h"

using game::AudioName;
using game::SoundMgr;
using game::SoundObject;

namespace {

constexpr AudioName Music = AudioName::SOUND_MAIN_BG;
constexpr AudioName Click = AudioName::SOUND_COMMON_BTN;
constexpr AudioName Drop = AudioName::SOUND_ENTITY_DROP;

class SoundMgrTest : public CoreServicesTest {
protected:
    // The default argument lets gtest build the fixture without arguments, while a derived fixture
    // can pass another frame length.
    explicit SoundMgrTest(float frameSeconds = 0.1f) : CoreServicesTest(frameSeconds) {
        music = AddClip(Music, 30.0);
        click = AddClip(Click, 5.0);
        drop = AddClip(Drop, 5.0);
        sounds = &SoundMgr::GetInstance();
        app.Step();  // its tick starts with the next frame
    }

    int InUse() const {
        int n = 0;
        for (const auto& object : sounds->Objects()) n += object->InUse() ? 1 : 0;
        return n;
    }
    // The checked at() throws if a test names an object that was never made.
    SoundObject& Object(int index) const { return *sounds->Objects().at(static_cast<std::size_t>(index)); }
    float Volume(int index) const { return Object(index).Source()->Volume(); }

    // Held so that tests can compare a source's clip with the very one registered.
    std::shared_ptr<engine::AudioClip> music, click, drop;
    SoundMgr* sounds = nullptr;
};

TEST_F(SoundMgrTest, TheRepeatGuardKeepsOneClipFromStackingUp) {
    sounds->PlaySound(Click, 0.01f, 1.0f);
    sounds->PlaySound(Click, 0.01f, 1.0f);
    EXPECT_EQ(InUse(), 1) << "the second play in the same frame does nothing";
    // One frame is 0.1 s, longer than the 0.01 s guard, so the next play of the clip is let
    // through.
    app.Step();
    sounds->PlaySound(Click, 0.01f, 1.0f);
    EXPECT_EQ(InUse(), 2) << "past the guard a second instance starts on another object";
    EXPECT_EQ(sounds->Objects().size(), 2u);

    // The guard given to this play decides: the later call passes 0.01 and is still refused 4 s
    // on, because the 5 s clip has not ended.
    sounds->PlaySound(Drop, -1.0f, 1.0f);
    app.StepSeconds(4.0);
    sounds->PlaySound(Drop, 0.01f, 1.0f);
    EXPECT_EQ(InUse(), 3) << "a negative guard blocks the clip until it ends";
    // By now 5.3 s have passed since the first click and 5.2 s since the drop, so all three clips
    // of 5 s are over.
    app.StepSeconds(1.2);
    EXPECT_EQ(InUse(), 0);
    sounds->PlaySound(Drop, 0.01f, 1.0f);
    EXPECT_EQ(InUse(), 1);
    EXPECT_EQ(sounds->Objects().size(), 3u) << "free objects are reused, first made first";
    EXPECT_TRUE(Object(0).InUse());
}

class SoundMgrTimingTest : public SoundMgrTest {
protected:
    // Frames of 0.3 s never land on the clip length of 1.0 s, so it is clear which tick frees the
    // object.
    SoundMgrTimingTest() : SoundMgrTest(0.3f) {}
};

TEST_F(SoundMgrTimingTest, AFinishedOneShotFreesItsObjectOnTheTickAfterItsLength) {
    // Added after the manager was made and still found, so clips need not be known when the
    // manager is created.
    auto shortClip = AddClip(AudioName::SOUND_JUMP, 1.0);
    sounds->PlayOneShotByName("SOUND_JUMP", 0.01f, 1.0f);
    SoundObject& object = Object(0);
    ASSERT_TRUE(object.InUse());
    EXPECT_EQ(object.GetClip(), shortClip);
    EXPECT_TRUE(object.Source()->IsPlaying());
    app.Step(4);  // elapsed 0, 0.3, 0.6, 0.9 before the checks
    EXPECT_TRUE(object.InUse());
    app.Step();  // 1.2
    EXPECT_FALSE(object.InUse());
    // Freeing also drops the clip and deactivates the node, leaving nothing of the old sound for
    // the next user of the object.
    EXPECT_EQ(object.GetClip(), nullptr);
    EXPECT_FALSE(object.Source()->gameObject()->ActiveSelf());
    EXPECT_FALSE(object.Source()->IsPlaying());
}

TEST_F(SoundMgrTest, MusicFadesInAndAPlayOfTheSameMusicRestartsIt) {
    sounds->PlayMusic(Music);
    EXPECT_EQ(Volume(0), 0.0f);
    // Longer than the fade, so the volume has reached its full value and the fade has ended by
    // itself.
    app.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Volume(0), 1.0f);
    EXPECT_FALSE(Object(0).IsFading());
    EXPECT_EQ(sounds->GetMusicClip(), music);

    sounds->PlayMusic(Music);
    EXPECT_EQ(sounds->Objects().size(), 1u) << "the music was stopped, so its object is the first free one";
    EXPECT_TRUE(Object(0).InUse());
    EXPECT_EQ(Volume(0), 0.0f) << "with a new fade-in";

    sounds->FadeOutSound(Music);
    app.StepSeconds(0.6);
    EXPECT_FALSE(Object(0).InUse()) << "a fade-out ends in a stop";
    EXPECT_EQ(sounds->GetMusicObject(), nullptr);
}

TEST_F(SoundMgrTest, AFadeNeverOutlivesAStop) {
    sounds->PlayMusic(Music);
    // Leaves the fade-in 0.2 s old and unfinished, so the stop has a running fade to cancel.
    app.Step(2);
    sounds->StopSound(Music);
    EXPECT_FALSE(Object(0).IsFading());
    sounds->PlaySound(Click, 0.01f, 0.7f);
    // The click must take over the object the music had, or a leftover fade would act on another
    // object and the volume check would show nothing.
    ASSERT_EQ(sounds->Objects().size(), 1u);
    app.StepSeconds(1.0);
    EXPECT_TRUE(Object(0).InUse());
    EXPECT_FLOAT_EQ(Volume(0), 0.7f) << "the old fade-in does not re-volume the new clip";

    sounds->StopSound(Click);
    sounds->PlayMusic(Music);
    app.StepSeconds(0.6);
    sounds->FadeOutSound(Music);
    // One frame into the fade-out. If it outlived the stop, its end would stop the drop clip,
    // which takes over the same object next.
    app.Step();
    sounds->StopSound(Music);
    sounds->PlaySound(Drop, 0.01f, 1.0f);
    app.StepSeconds(1.0);
    EXPECT_TRUE(Object(0).InUse()) << "the old fade-out does not stop the new clip";
    EXPECT_EQ(Object(0).GetClip(), drop);
    EXPECT_FLOAT_EQ(Volume(0), 1.0f);
}

TEST_F(SoundMgrTest, MuteKeysApplyToNewPlaysAndSetMuteAnnouncesTheChange) {
    // The key is set before the plays: a new play takes its mute state from the stored setting,
    // and this key affects music but not effects.
    prefs["MuteMusic"] = 1;
    sounds->PlayMusic(Music);
    sounds->PlaySound(Click, 0.01f, 1.0f);
    EXPECT_TRUE(Object(0).Source()->Mute());
    EXPECT_FALSE(Object(1).Source()->Mute());

    int announced = 0;
    // Only the address of this variable matters. It identifies the registration and is used again
    // to remove it.
    int owner = 0;
    game::ZEventSystem::Regist(game::ZEventType::OnMuteChanged, &owner,
                               game::ZeventHandler(&owner, [&](const engine::Args& args) {
                                   EXPECT_EQ(args.Size(), 0);
                                   ++announced;
                               }));
    prefs["MuteMusic"] = 0;
    // The first argument chooses music when true and effects when false. The second is the new
    // state, read back from the setting changed just above, so the playing music becomes audible
    // at once.
    sounds->SetMute(true, sounds->IsMusicMuted());
    EXPECT_FALSE(Object(0).Source()->Mute());
    sounds->SetMute(false, true);
    EXPECT_TRUE(Object(1).Source()->Mute());
    EXPECT_FALSE(Object(0).Source()->Mute()) << "muting effects leaves the music alone";
    EXPECT_EQ(announced, 2);
    // The handler refers to local variables, so it has to be removed before the test returns.
    game::ZEventSystem::UnRegist(game::ZEventType::OnMuteChanged, &owner);
}

TEST_F(SoundMgrTest, FindPlayingTakesTheLatestMadeObjectNotTheLatestStarted) {
    sounds->PlaySound(Drop, 0.01f, 1.0f);   // object 0
    sounds->PlaySound(Click, 0.01f, 1.0f);  // object 1
    // Takes the next click past its repeat guard. In the same frame it would be refused and object
    // 0 would stay free.
    app.Step();
    sounds->StopSound(Drop);
    sounds->PlaySound(Click, 0.01f, 1.0f);  // object 0 again
    // Object 0 started its click later, but object 1 was made later, and that is what counts.
    EXPECT_EQ(sounds->FindPlaying(Click), &Object(1));
    EXPECT_EQ(sounds->FindPlaying(Drop), nullptr);
    EXPECT_EQ(sounds->FindPlaying(AudioName::SOUND_WIN), nullptr) << "a name without a clip";
}

TEST_F(SoundMgrTest, UnknownNamesAreLoggedAndIgnored) {
    sounds->PlaySound(AudioName::SOUND_WIN, 0.01f, 1.0f);
    sounds->PlayMusicByName("no_such_music");
    sounds->PlayOneShotByName("", 0.01f, 1.0f);
    // A failed lookup ends the play before a sound object is taken, so no object is made for it.
    EXPECT_TRUE(sounds->Objects().empty());
    // PlaySound reports under the same SoundMgr.PlayMusic text as the music call, so a search of
    // the log for that text finds both.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SoundMgr.PlayMusic failed, invalid resName SOUND_WIN"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SoundMgr.PlayMusic failed, invalid resName no_such_music"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SoundMgr.PlayMusic failed"), 2);
}

}  // namespace
