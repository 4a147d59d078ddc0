/*
 * Plays clips through AudioSource objects and reads back two lists: the voices sounding now and
 * the history of what was started. Nothing is listened to; loudness, mute state and playing time
 * are compared as numbers. A source has one main clip, started with Play, and any number of
 * one-shots layered over it, and the tests show where the two differ. Frames are stepped by 0.1 s
 * against clips of 2 s (Music) and 1.5 s (Hit).
 */
#include <gtest/gtest.h>

#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "support/EngineHarness.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Resources;

namespace {

// Play-on-activation is switched off so that hiding or showing the object adds no voices and each
// history entry comes from a call in the test.
AudioSource* MakeSource() {
    auto* s = GameObject::Create("Channel")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

}  // namespace

TEST(AudioClipLoading, DescriptionsByPath) {
    testsupport::EngineHarness h;
    auto hit = Resources::Load<AudioClip>("sounds/Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "Hit");
    EXPECT_FLOAT_EQ(hit->Length(), 1.5f);
    // Damaged descriptions and missing files both read as no clip.
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/NotAnObject"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/Nothing"), nullptr);
    // A negative length is raised to 0.
    EXPECT_FLOAT_EQ(AudioClip(-3.0f).Length(), 0.0f);
}

TEST(AudioSourcePlayback, OneShotLoudnessIsVolumeTimesScaleKeptPerVoice) {
    struct Case {
        // Loudness is the volume held to 0..1 times the scale, with a negative scale counted as 0.
        // For example, volume 1.5 at scale 0.5 gives 1 x 0.5 = 0.5, not 0.75.
        float volume, scale, loudness;
    };
    const Case cases[] = {
        {0.5f, 0.4f, 0.2f},  {1.0f, 1.0f, 1.0f},
        {0.8f, 0.0f, 0.0f},  {1.5f, 0.5f, 0.5f},  // volume held at 1
        {-1.0f, 1.0f, 0.0f},                      // and at 0
        {0.5f, -2.0f, 0.0f},                      // a negative scale is silence
    };
    testsupport::EngineHarness h;
    auto hit = Resources::Load<AudioClip>("sounds/Hit");
    for (const Case& c : cases) {
        // A new source for each row, so its history holds exactly one entry, at index 0.
        AudioSource* s = MakeSource();
        s->SetVolume(c.volume);
        s->PlayOneShot(hit, c.scale);
        ASSERT_EQ(s->History().size(), 1u);
        EXPECT_NEAR(s->History()[0].loudness, c.loudness, 1e-6) << c.volume << " x " << c.scale;
        EXPECT_TRUE(s->History()[0].oneShot);
        EXPECT_EQ(s->History()[0].clip, "Hit");
    }

    // A later volume change leaves a playing one-shot as it started; the main clip follows.
    AudioSource* s = MakeSource();
    s->clip = Resources::Load<AudioClip>("sounds/Music");
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(hit, 0.5f);
    s->PlayOneShot(hit);  // layered, not replacing
    s->SetVolume(1.0f);
    // The main clip comes first, followed by the one-shots in the order they were started. The
    // one-shots keep 0.5 x 0.5 = 0.25 and 0.5 x 1 = 0.5 from the old volume, while the main clip
    // moves to 1.
    const auto voices = s->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].loudness, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].loudness, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].loudness, 0.5f);
}

TEST(AudioSourcePlayback, MuteSilencesEverythingWithoutStopping) {
    testsupport::EngineHarness h;
    AudioSource* s = MakeSource();
    s->clip = Resources::Load<AudioClip>("sounds/Music");
    s->Play();
    s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"), 0.5f);
    s->mute = true;
    // Started while muted, yet it still becomes a voice. The history notes the mute state at the
    // moment of starting, so only this third entry is marked.
    s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"));
    auto voices = s->Voices();
    ASSERT_EQ(voices.size(), 3u);
    for (const auto& v : voices)
        EXPECT_EQ(v.audible, 0.0f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->History()[1].muted);
    EXPECT_TRUE(s->History()[2].muted);

    s->mute = false;
    // Voices gives a list as of the call, so it is read again after the mute flag changes. The
    // loudness was kept while muted, which is why the former levels return.
    voices = s->Voices();
    EXPECT_FLOAT_EQ(voices[0].audible, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].audible, 0.5f);
}

TEST(AudioSourcePlayback, StopEndsMainClipAndEveryOneShot) {
    testsupport::EngineHarness h;
    AudioSource* s = MakeSource();
    s->clip = Resources::Load<AudioClip>("sounds/Music");
    // Looping, so the main clip could not have ended by itself; only Stop explains the silence.
    s->loop = true;
    s->Play();
    s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"));
    s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"));
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->Voices().empty());
    EXPECT_EQ(s->History().size(), 3u);  // what played stays recorded
}

TEST(AudioSourcePlayback, IsPlayingReportsTheMainClip) {
    testsupport::EngineHarness h;
    AudioSource* s = MakeSource();
    s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"));
    EXPECT_FALSE(s->IsPlaying());  // one-shots do not count
    s->Play();                     // no clip: nothing
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->History().size(), 1u);

    s->clip = Resources::Load<AudioClip>("sounds/Music");  // 2 s
    s->Play();
    // 19 frames are 1.9 s, just short of the end of the 2 s clip.
    h.StepFrames(19, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 1.9f, 1e-4);
    s->Play();  // restarts
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
    h.StepFrames(19, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    // Two frames rather than one: the total is 2.1 s, clear of rounding in the sum of 0.1 steps
    // around the exact end.
    h.StepFrames(2, 0.1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);

    s->loop = true;
    s->Play();
    // 2.5 s into a clip of 2 s leaves 0.5 s in the second pass, so the time of a looping clip
    // wraps.
    h.StepFrames(25, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-4);  // second pass
}

TEST(AudioSourcePlayback, VoicesRunOnTheRealClock) {
    // Repeats the same timeline at a stopped, a normal and a tripled time scale; the results must
    // not differ.
    for (const float scale : {0.0f, 1.0f, 3.0f}) {
        testsupport::EngineHarness h;
        engine::Time::SetTimeScale(scale);
        AudioSource* s = MakeSource();
        s->clip = Resources::Load<AudioClip>("sounds/Music");  // 2 s
        s->Play();
        s->PlayOneShot(Resources::Load<AudioClip>("sounds/Hit"));  // 1.5 s
        // The checks fall on either side of each end: at 1.4 s both voices sound, at 1.6 s Hit
        // (1.5 s) is gone, and at 2.1 s Music (2 s) is over too.
        h.StepFrames(14, 0.1);
        EXPECT_EQ(s->Voices().size(), 2u) << scale;
        h.StepFrames(2, 0.1);
        EXPECT_EQ(s->Voices().size(), 1u) << scale;
        EXPECT_TRUE(s->IsPlaying()) << scale;
        h.StepFrames(5, 0.1);
        EXPECT_FALSE(s->IsPlaying()) << scale;
    }
}

TEST(AudioSourcePlayback, PlaysOnActivationAndStopsWhenHidden) {
    testsupport::EngineHarness h;
    GameObject* speaker = h.Instantiate("prefab/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* s = speaker->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(s->History().size(), 1u);
    EXPECT_EQ(s->History()[0].clip, "Music");
    EXPECT_FLOAT_EQ(s->History()[0].loudness, 0.25f);

    speaker->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    speaker->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // Showing the speaker starts the clip afresh and adds a second entry, while the entry from
    // before it was hidden remains.
    EXPECT_EQ(s->History().size(), 2u);

    // Without play-on-activation, showing plays nothing.
    s->playOnAwake = false;
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_FALSE(s->IsPlaying());
}
