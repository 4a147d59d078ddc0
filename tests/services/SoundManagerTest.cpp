/*
 * Checks how SoundManager spreads sounds over its channels: one for music, one for a second music,
 * one for the interface and five that effects use in turn. The tests play clips from the real
 * content directory by bare name, then read the manager's public fields and the history, voices
 * and volumes of its audio sources. Channels are made on first use, so a test has to play
 * something before it may look at a source. Volumes come from the music and effect switches, the
 * overall mute and a stored preference, and the later tests check which of these wins. The fixture
 * and the local harnesses start an engine before the manager is fetched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "services/SoundManager.h"
#include "support/EngineHarness.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// The harness reads its resources from the game's content, so the names played below have to exist
// there, and a renamed clip breaks these tests.
testsupport::HarnessOptions ContentAssets() {
    testsupport::HarnessOptions o;
    o.resources = ZUG_CONTENT_DIR "/assets";
    return o;
}

class SoundTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine is up before the next
    // member fetches the manager.
    testsupport::EngineHarness h{ContentAssets()};
    SoundManager* sound = SoundManager::GetInstance();

    // How many starts each effect channel has had (0 for a channel not made yet).
    std::vector<std::size_t> EffectStarts() const {
        // The result has one number per entry of the source list. The first test reads five
        // numbers before anything has played, so that list has to hold its five entries, still
        // empty, from the start, while the object list grows with use.
        std::vector<std::size_t> out;
        for (const auto& source : sound->Effect_Source_List)
            out.push_back(source ? source->History().size() : 0);
        return out;
    }
};

// Every channel that exists, in field order.
std::vector<AudioSource*> Channels(const SoundManager& sound) {
    // Channels not made yet are skipped, so the size of the result tells how many exist.
    std::vector<AudioSource*> out;
    for (AudioSource* s :
         {sound.BgmAudioSource.Get(), sound.SubBgmAudioSource.Get(), sound.UIAudioSource.Get()})
        if (s)
            out.push_back(s);
    for (const auto& s : sound.Effect_Source_List)
        if (s)
            out.push_back(s.Get());
    return out;
}

// Plays something on every channel: music, second music, interface, five effects.
void FillEveryChannel(SoundManager& sound) {
    sound.PlayBGM("BGM_Main");
    sound.PlaySubBGM("INGAME_battlet");
    sound.PlayUISound("INGAME_cancel");
    // A played effect moves the turn on by one, so it takes as many plays as there are effect
    // channels to create them all.
    for (int i = 0; i < SoundManager::EFFECT_MAX_COUNT; ++i)
        sound.PlayEffectSound("LOBBY_subclick");
}

// Checks that a channel is a child of the manager's own object at its origin, carries the very
// source the manager remembers and does not start by itself. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void ExpectChannelObject(const engine::Ref<GameObject>& object, const AudioSource* source,
                         const SoundManager& owner, const std::string& name) {
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Name(), name);
    EXPECT_EQ(object->Parent(), owner.GetGameObject());
    EXPECT_EQ(object->GetTransform()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(object->GetComponent<AudioSource>(), source);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
}

}  // namespace

TEST_F(SoundTest, EffectSoundsTakeTheFiveChannelsInTurnCreatingEachOnFirstUse) {
    // The sixth call comes back to channel 0.
    const int expectedChannel[] = {0, 1, 2, 3, 4, 0};
    std::vector<std::size_t> before = EffectStarts();
    for (int call = 0; call < 6; ++call) {
        sound->PlayEffectSound("LOBBY_subclick");
        // The list grows from 1 to 5 over the first five calls and stays at 5 on the sixth, which
        // reuses an object.
        EXPECT_EQ(sound->Effect_Obj_List.size(), static_cast<std::size_t>(std::min(call + 1, 5)));
        const std::vector<std::size_t> after = EffectStarts();
        // Comparing with the counts before the call shows one new start on the expected channel
        // and none on the others. On the sixth call channel 0 goes from 1 to 2 while channels 1 to
        // 4 stay at 1.
        for (int c = 0; c < SoundManager::EFFECT_MAX_COUNT; ++c)
            EXPECT_EQ(after[c] - before[c], c == expectedChannel[call] ? 1u : 0u)
                << "call " << call << ", channel " << c;
        before = after;
    }
    EXPECT_EQ(sound->Effect_Index, 1);
    for (int c = 0; c < SoundManager::EFFECT_MAX_COUNT; ++c) {
        ExpectChannelObject(sound->Effect_Obj_List[c], sound->Effect_Source_List[c].Get(), *sound,
                            "EffectSound");
        EXPECT_FALSE(sound->Effect_Source_List[c]->loop);
    }
    // The sixth sound is layered over the first on channel 0.
    const auto voices = sound->Effect_Source_List[0]->Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].oneShot && voices[1].oneShot);
}

TEST_F(SoundTest, MissingClipsAreSilentAndNotRemembered) {
    sound->PlayEffectSound("NoSuchSound");
    EXPECT_EQ(sound->Effect_Obj_List.size(), 1u) << "the channel is made all the same";
    EXPECT_EQ(sound->Effect_Index, 0) << "nothing played, the turn stays";
    EXPECT_TRUE(sound->Effect_Source_List[0]->History().empty());
    // The turn did not move, so this sound goes to the channel made for the missing one and not to
    // channel 1.
    sound->PlayEffectSound("LOBBY_subclick");
    EXPECT_EQ(sound->Effect_Source_List[0]->History().size(), 1u);

    sound->PlayBGM("BGM_Main");
    // The failed lookup has to leave the source alone, or the running track would be cut off for
    // nothing.
    sound->PlayBGM("NoSuchMusic");
    ASSERT_TRUE(sound->BgmAudioSource);
    EXPECT_EQ(sound->BgmAudioSource->clip->Name(), "BGM_Main") << "the music plays on";
    EXPECT_TRUE(sound->BgmAudioSource->IsPlaying());

    sound->PlayUISound("NoSuchClick");
    ASSERT_TRUE(sound->UIAudioSource);
    EXPECT_TRUE(sound->UIAudioSource->History().empty());

    sound->PlayEffectSound("NoSuchSound");
    // The index still counts only the one effect that played; neither of the two missing names
    // moved it.
    EXPECT_EQ(sound->Effect_Index, 1);
    // The two entries are LOBBY_subclick and BGM_Main. The three missing names left none.
    EXPECT_EQ(sound->SoundList.size(), 2u);
    EXPECT_EQ(sound->SoundList.count("NoSuchSound"), 0u) << "a missing clip is not remembered";
}

TEST_F(SoundTest, OneCacheByBareNameServesMusicAndEffectsAlike) {
    auto& resources = h.GetEngine().GetResources();

    // No effect clip of that name exists: silent until the music of that name is cached.
    sound->PlayEffectSound("BGM_Main");
    EXPECT_EQ(sound->Effect_Index, 0);
    sound->PlayBGM("BGM_Main");
    ASSERT_EQ(sound->SoundList.count("BGM_Main"), 1u);

    // The counter is read once the music is cached, so an unchanged count after the effect proves
    // that its clip came from SoundList and not from a second load.
    const std::size_t loads = resources.LoadCount();
    sound->PlayEffectSound("BGM_Main");
    EXPECT_EQ(resources.LoadCount(), loads);
    ASSERT_EQ(sound->Effect_Source_List[0]->History().size(), 1u);
    EXPECT_EQ(sound->Effect_Source_List[0]->Voices().at(0).clip, sound->BgmAudioSource->clip);

    // The interface and the effect channels share a clip found once.
    sound->PlayUISound("INGAME_upgrade");
    // The first interface play may load the clip, so the count is taken after it. The effect and
    // the second interface play must then add nothing.
    const std::size_t afterUi = resources.LoadCount();
    sound->PlayEffectSound("INGAME_upgrade");
    sound->PlayUISound("INGAME_upgrade");
    EXPECT_EQ(resources.LoadCount(), afterUi);
    EXPECT_EQ(sound->SoundList.at("INGAME_upgrade"), sound->UIAudioSource->clip);
}

TEST_F(SoundTest, MusicLoopsOnItsChannelAndRestartsWithEachTrack) {
    sound->PlayBGM("BGM_Main");
    ExpectChannelObject(sound->BGMObj, sound->BgmAudioSource.Get(), *sound, "BGMSound");
    EXPECT_TRUE(sound->BgmAudioSource->loop);
    EXPECT_FLOAT_EQ(sound->BgmAudioSource->Volume(), 1.0f);

    // The play position is moved well past zero first, so that the zero read after the next track
    // can only come from a restart.
    h.StepFrames(120);
    EXPECT_GT(sound->BgmAudioSource->GetTime(), 1.5f);
    sound->PlayBGM("BGM_Battle");
    EXPECT_EQ(sound->BgmAudioSource->clip->Name(), "BGM_Battle");
    EXPECT_FLOAT_EQ(sound->BgmAudioSource->GetTime(), 0.0f);

    sound->PlaySubBGM("INGAME_battlet");
    ExpectChannelObject(sound->SubBGMObj, sound->SubBgmAudioSource.Get(), *sound, "SubBGMSound");
    EXPECT_TRUE(sound->SubBgmAudioSource->loop);
    EXPECT_TRUE(sound->SubBgmAudioSource->IsPlaying());
    EXPECT_TRUE(sound->BgmAudioSource->IsPlaying()) << "laid over the music, not in its place";
}

TEST_F(SoundTest, AnInterfaceSoundBeforeAnyMusicIsHeard) {
    sound->PlayUISound("INGAME_position");
    ExpectChannelObject(sound->UIObj, sound->UIAudioSource.Get(), *sound, "UISound");
    // Playing an interface sound must not create the music channel as a side effect, nor depend on
    // it.
    EXPECT_FALSE(sound->BGMObj);
    EXPECT_FALSE(sound->UIAudioSource->loop);
    const auto voices = sound->UIAudioSource->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].audible, 1.0f);
    // Played once: gone after its length.
    h.StepFrames(30);
    EXPECT_FALSE(sound->UIAudioSource->IsPlaying());
}

TEST_F(SoundTest, StopSubBGMRemovesOnlyAnExistingSecondChannel) {
    GameObject* host = sound->GetGameObject();
    // Without a second channel the stop does nothing, and in particular does not create one to
    // stop.
    sound->StopSubBGM();
    EXPECT_EQ(host->ChildCount(), 0);

    sound->PlayBGM("BGM_Battle");
    sound->PlaySubBGM("INGAME_battlet");
    ASSERT_EQ(host->ChildCount(), 2);
    sound->StopSubBGM();
    EXPECT_FALSE(sound->SubBGMObj);
    EXPECT_FALSE(sound->SubBgmAudioSource);
    // The manager's references are empty at once, but the child count is read after a frame, when
    // the object's removal has taken effect.
    h.StepFrames(1);
    ASSERT_EQ(host->ChildCount(), 1);
    EXPECT_EQ(host->GetChild(0)->Name(), "BGMSound");
    EXPECT_TRUE(sound->BgmAudioSource->IsPlaying());

    // Stopped and started again in one frame: the new channel outlives the old one's end.
    sound->PlaySubBGM("INGAME_battlet");
    // The stop and the new start fall into the same frame, so the second play has to make a new
    // object and not pick up the one on its way out.
    sound->StopSubBGM();
    sound->PlaySubBGM("INGAME_battlet");
    h.StepFrames(1);
    ASSERT_TRUE(sound->SubBgmAudioSource);
    EXPECT_TRUE(sound->SubBgmAudioSource->IsPlaying());
    // The two children are the music channel and the new second channel; the stopped one is gone.
    EXPECT_EQ(host->ChildCount(), 2);
}

TEST(SoundSwitches, SetMusicAndEffectVolumes) {
    struct Case {
        bool music;
        bool effects;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects);
        // A harness per case starts the manager without channels, which the first half needs.
        // Channels left from an earlier case would hide whether new ones take the chosen volume.
        testsupport::EngineHarness local(ContentAssets());
        SoundManager* s = SoundManager::GetInstance();
        const float music = c.music ? 1.0f : 0.0f;
        const float effects = c.effects ? 1.0f : 0.0f;

        // Switched before the channels exist: the channels start at the chosen volumes.
        s->BGMSoundSwitch(c.music);
        s->EffectSoundSwitch(c.effects);
        EXPECT_FLOAT_EQ(s->BGMVolum, music);
        EXPECT_FLOAT_EQ(s->EffectVolune, effects);
        s->PlayBGM("BGM_Battle");
        s->PlaySubBGM("INGAME_battlet");
        s->PlayUISound("INGAME_cancel");
        // Six plays over five channels create them all, which the loops below rely on when they
        // use each source unchecked, and leave the turn at 1.
        for (int i = 0; i < 6; ++i)
            s->PlayEffectSound("LOBBY_getitem");
        EXPECT_EQ(s->Effect_Index, 1) << "silent or not, the effect channels take their turns";

        EXPECT_FLOAT_EQ(s->BgmAudioSource->Voices().at(0).audible, music);
        EXPECT_FLOAT_EQ(s->SubBgmAudioSource->Voices().at(0).audible, music);
        EXPECT_FLOAT_EQ(s->UIAudioSource->Voices().at(0).audible, effects);
        // Effects are judged by the loudness recorded at their start, which can be read whether or
        // not the short sound is still playing.
        for (const auto& source : s->Effect_Source_List)
            for (const auto& played : source->History())
                EXPECT_FLOAT_EQ(played.loudness, effects);

        // Switched the other way while everything plays: applied to the channels at once.
        s->BGMSoundSwitch(!c.music);
        s->EffectSoundSwitch(!c.effects);
        // The opposite of a switch is one minus its old volume: music that was on goes from 1 to
        // 0, and music that was off from 0 to 1.
        EXPECT_FLOAT_EQ(s->BgmAudioSource->Volume(), 1.0f - music);
        EXPECT_FLOAT_EQ(s->SubBgmAudioSource->Volume(), 1.0f - music);
        EXPECT_FLOAT_EQ(s->UIAudioSource->Volume(), 1.0f - effects);
        for (const auto& source : s->Effect_Source_List)
            EXPECT_FLOAT_EQ(source->Volume(), 1.0f - effects);
    }
}

// The argument means mute: true silences the channels and false brings the sound back.
TEST(SoundSwitches, SoundOnOffMutesEverythingAndRestoresTheMusicVolumeEverywhere) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(testing::Message() << "music on " << musicOn);
        testsupport::EngineHarness local(ContentAssets());
        SoundManager* sound = SoundManager::GetInstance();
        FillEveryChannel(*sound);
        sound->BGMSoundSwitch(musicOn);
        sound->EffectSoundSwitch(false);
        // Three single channels and five effect channels make eight, so the loops below leave none
        // out.
        ASSERT_EQ(Channels(*sound).size(), 8u);

        sound->SoundOnOff(true);
        EXPECT_FLOAT_EQ(sound->UIVolum, 0.0f);
        for (AudioSource* channel : Channels(*sound))
            EXPECT_FLOAT_EQ(channel->Volume(), 0.0f) << channel->Name();

        // Back to the music volume on every channel, effect channels included.
        sound->SoundOnOff(false);
        EXPECT_FLOAT_EQ(sound->UIVolum, sound->BGMVolum);
        // The comparison is with the music volume and not with the effect volume. The effect
        // switch was turned off above, yet the effect channels follow the music here.
        for (AudioSource* channel : Channels(*sound))
            EXPECT_FLOAT_EQ(channel->Volume(), sound->BGMVolum) << channel->Name();
    }
}

TEST_F(SoundTest, TheVolumePreferenceLeadsMusicAndInterfaceButNotEffects) {
    // With 0.4 stored, music and interface play at 0.4 although both switches are off. An effect
    // still starts at 0, as its switch says.
    engine::PlayerPrefs::SetFloat("SoundVolume", 0.4f);
    sound->BGMSoundSwitch(false);
    sound->EffectSoundSwitch(false);
    sound->PlayBGM("BGM_Main");
    sound->PlayUISound("INGAME_cancel");
    sound->PlayEffectSound("LOBBY_subclick");
    EXPECT_FLOAT_EQ(sound->BgmAudioSource->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->UIAudioSource->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->Effect_Source_List[0]->History().at(0).loudness, 0.0f);
}

TEST(SoundContent, EveryClipTheGamePlaysExistsWithALength) {
    testsupport::EngineHarness h(ContentAssets());
    const char* music[] = {"BGM_Main", "BGM_Battle", "INGAME_battlet"};
    const char* effects[] = {
        "INGAME_cancel",      "INGAME_choicegacha", "INGAME_position",   "INGAME_upgrade",
        "INGAME_Victory",     "INGAME_battlestart", "INGAME_lose",       "LOBBY_boxopen",
        "LOBBY_gachaboxopen", "LOBBY_getitem",      "LOBBY_mainclick",   "LOBBY_subclick",
        "UI_Gacha2",          "LOBBY_Gachaopen",    "LOBBY_GachaLegend", "sfx_arrow",
        "sfx_bloom",          "sfx_claw",           "sfx_focus",         "sfx_frost",
        "sfx_lance",          "sfx_quake",          "sfx_rally",         "sfx_roar",
        "sfx_slash"};
    // A failed ASSERT returns only from this lambda, so one missing clip is reported and the names
    // after it are still checked. A clip of length zero also counts as a failure.
    auto expectClip = [](const std::string& path) {
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Length(), 0.0f) << path;
    };
    // INGAME_battlet belongs to this list in spite of its prefix: it is played as second music and
    // is looked up under the music path.
    for (const char* name : music)
        expectClip(std::string(SoundManager::BGMPath) + name);
    for (const char* name : effects)
        expectClip(std::string(SoundManager::EffectPath) + name);
}
