#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/core/Ref.h"
#include "tables/MonoSingleton.h"

// The sound channels.
enum class SoundType {
    Non = -1,
    BGM = 0,
    UI = 1,
    Effect = 2,
    End = 3,
};

// Plays all audio: a looping music track, a second looping track laid over it, interface sounds
// on their own channel and short effect sounds on five channels used in turn. Every channel is a
// child object of the manager, created on first use. Clips are loaded by file name from the
// resource folders below and kept for the run, keyed by the bare file name, so music and effects
// share one cache. The on/off options become volumes of 1 or 0.
class SoundManager : public MonoSingleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager)
public:
    static constexpr int EFFECT_MAX_COUNT = 5;
    static constexpr const char* BGMPath = "Sounds/BGM/";
    static constexpr const char* UIPath = "Sounds/Effect/";
    static constexpr const char* EffectPath = "Sounds/Effect/";

    // Plays "Sounds/BGM/" + name looped on the music channel; a missing clip leaves the channel
    // playing what it played.
    void PlayBGM(const std::string& filename);
    // The same on the second music channel.
    void PlaySubBGM(const std::string& filename);
    // Destroys the second music channel when it exists; the next PlaySubBGM creates it anew.
    void StopSubBGM();
    // Plays "Sounds/Effect/" + name once on the interface channel.
    void PlayUISound(const std::string& filename);
    // Plays "Sounds/Effect/" + name once on the next effect channel, over what it still plays.
    void PlayEffectSound(const std::string& filename);

    // Every channel's volume; kept in UIVolum.
    void SetVolume(float volume);
    // BGMVolum = 1 or 0, applied to both music channels.
    void BGMSoundSwitch(bool on);
    // EffectVolune = 1 or 0, applied to the effect channels and the interface channel.
    void EffectSoundSwitch(bool on);
    // Mute: every channel silent; otherwise every channel back at the music volume.
    void SoundOnOff(bool mute);

    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> SoundList;
    engine::Ref<engine::GameObject> BGMObj;
    engine::Ref<engine::GameObject> SubBGMObj;
    engine::Ref<engine::AudioSource> BgmAudioSource;
    engine::Ref<engine::AudioSource> SubBgmAudioSource;
    float BGMVolum = 1.0f;
    engine::Ref<engine::GameObject> UIObj;
    engine::Ref<engine::AudioSource> UIAudioSource;
    float UIVolum = 1.0f;
    int Effect_Index = 0;
    std::vector<engine::Ref<engine::GameObject>> Effect_Obj_List;
    std::array<engine::Ref<engine::AudioSource>, EFFECT_MAX_COUNT> Effect_Source_List;
    float EffectVolune = 1.0f;

private:
    // The cached clip of that name, else the clip loaded from folder + name (then cached).
    std::shared_ptr<engine::AudioClip> FindClip(const char* folder, const std::string& filename);
    // A new child channel: an object of that name at the origin with an audio source that does
    // not play by itself.
    engine::AudioSource* CreateChannel(const char* name, engine::Ref<engine::GameObject>& object);
    void PlayLooped(const std::string& filename, const char* channelName,
                    engine::Ref<engine::GameObject>& object,
                    engine::Ref<engine::AudioSource>& source);
};
