/*
 * Turns a file name into a playing sound in two steps: FindClip gets the clip from SoundList or
 * the resource folders, and a channel is taken or created to play it. The channel is created even
 * when the clip is missing, and playing is then skipped. Both music tracks go through PlayLooped
 * and differ just in the names and references they pass. The volume setters reach the channels
 * that exist at that moment, so starting a clip passes a volume again.
 */
#include "services/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

ENGINE_REGISTER_COMPONENT(SoundManager);

namespace {

// Read when the music and interface channels start a clip.
constexpr const char* kVolumePreference = "SoundVolume";

// The part after the last slash: "Battle/Hit" gives "Hit", and a name without a slash comes back
// unchanged.
std::string BareName(const std::string& filename) {
    const auto slash = filename.find_last_of('/');
    return slash == std::string::npos ? filename : filename.substr(slash + 1);
}

void ApplyVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (source)
        source->SetVolume(volume);
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundManager::FindClip(const char* folder,
                                                          const std::string& filename) {
    // Keyed by the bare name both ways, so that a name given with a folder finds its entry
    // instead of loading and adding it a second time.
    const std::string key = BareName(filename);
    if (auto it = SoundList.find(key); it != SoundList.end())
        return it->second;
    // The load path keeps a folder given in the name, which the key has dropped. Clips in
    // different folders therefore need different bare names to be told apart.
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string(folder) + filename);
    if (clip)
        SoundList.emplace(key, clip);  // a missing clip is not remembered
    return clip;
}

engine::AudioSource* SoundManager::CreateChannel(const char* name,
                                                 engine::Ref<engine::GameObject>& object) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->SetParent(GetGameObject(), false);
    child->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* source = child->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    object = child;
    return source;
}

void SoundManager::PlayLooped(const std::string& filename, const char* channelName,
                              engine::Ref<engine::GameObject>& object,
                              engine::Ref<engine::AudioSource>& source) {
    auto clip = FindClip(BGMPath, filename);
    if (!source)
        source = CreateChannel(channelName, object);
    if (!clip)
        return;
    source->clip = clip;
    source->SetVolume(engine::PlayerPrefs::GetFloat(kVolumePreference, BGMVolum));
    source->loop = true;
    source->Play();
}

void SoundManager::PlayBGM(const std::string& filename) {
    PlayLooped(filename, "BGMSound", BGMObj, BgmAudioSource);
}

void SoundManager::PlaySubBGM(const std::string& filename) {
    PlayLooped(filename, "SubBGMSound", SubBGMObj, SubBgmAudioSource);
}

void SoundManager::StopSubBGM() {
    if (!SubBGMObj)
        return;
    engine::Object::Destroy(SubBGMObj.Get());
    // Destruction completes at the end of the frame; forget the channel now so that a
    // PlaySubBGM in the same frame builds a fresh one instead of the doomed one.
    SubBGMObj.Reset();
    // PlayLooped decides by the source reference whether to create a channel, so clearing the
    // object alone would not bring a new one.
    SubBgmAudioSource.Reset();
}

void SoundManager::PlayUISound(const std::string& filename) {
    auto clip = FindClip(UIPath, filename);
    if (!UIAudioSource)
        UIAudioSource = CreateChannel("UISound", UIObj);
    if (!clip)
        return;
    UIAudioSource->clip = clip;
    UIAudioSource->SetVolume(engine::PlayerPrefs::GetFloat(kVolumePreference, EffectVolune));
    UIAudioSource->loop = false;
    UIAudioSource->Play();
}

void SoundManager::PlayEffectSound(const std::string& filename) {
    auto clip = FindClip(EffectPath, filename);
    const int created = static_cast<int>(Effect_Obj_List.size());
    // The first five calls each add a channel, missing clip or not, while Effect_Index moves on
    // only after a sound was played. The index therefore stays below the number of channels, and
    // the slot it points to has been filled.
    if (created < EFFECT_MAX_COUNT) {
        engine::Ref<engine::GameObject> object;
        engine::AudioSource* source = CreateChannel("EffectSound", object);
        source->loop = false;
        Effect_Obj_List.push_back(object);
        Effect_Source_List[static_cast<std::size_t>(created)] = source;
    }
    if (!clip)
        return;
    const engine::Ref<engine::AudioSource>& channel =
        Effect_Source_List[static_cast<std::size_t>(Effect_Index)];
    if (!channel)
        return;
    // A channel created after EffectSoundSwitch has not had the option applied to its source, so
    // the volume is passed with each shot.
    channel->PlayOneShot(clip, EffectVolune);
    // After slot 4 comes (4 + 1) % 5 = 0, the slot used longest ago.
    Effect_Index = (Effect_Index + 1) % EFFECT_MAX_COUNT;
}

void SoundManager::SetVolume(float volume) {
    ApplyVolume(BgmAudioSource, volume);
    ApplyVolume(SubBgmAudioSource, volume);
    ApplyVolume(UIAudioSource, volume);
    for (const auto& source : Effect_Source_List)
        ApplyVolume(source, volume);
    UIVolum = volume;
}

void SoundManager::BGMSoundSwitch(bool on) {
    BGMVolum = on ? 1.0f : 0.0f;
    ApplyVolume(BgmAudioSource, BGMVolum);
    ApplyVolume(SubBgmAudioSource, BGMVolum);
}

void SoundManager::EffectSoundSwitch(bool on) {
    EffectVolune = on ? 1.0f : 0.0f;
    for (const auto& source : Effect_Source_List)
        ApplyVolume(source, EffectVolune);
    ApplyVolume(UIAudioSource, EffectVolune);
}

// SetVolume writes to the channels and UIVolum but not to BGMVolum, so the music volume is still
// there to return to when the mute ends.
void SoundManager::SoundOnOff(bool mute) {
    SetVolume(mute ? 0.0f : BGMVolum);
}
