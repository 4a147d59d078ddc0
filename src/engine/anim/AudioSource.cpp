/*
 * Keeps playback as bookkeeping on the unscaled clock: starting a sound stores its clip, loudness
 * and start time, and nothing ticks afterwards. Queries work out whether a voice still runs by
 * comparing the clock with that start time. Play and PlayOneShot also append to the history, which
 * Stop leaves as it is.
 */
#include "engine/anim/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Property<float>(
            "volume", [](const AudioSource& s) { return s.Volume(); },
            [](AudioSource& s, float v) { s.SetVolume(v); })
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

double AudioSource::Now() {
    return Time::UnscaledTime();
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp would hand it back unchanged.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Record(const AudioClip& c, float loudness, bool oneShot) {
    history_.push_back(PlayRecord{c.Name(), loudness, mute, Now(), oneShot});
}

void AudioSource::Play() {
    if (!clip)
        return;
    main_ = Running{clip, volume_, Now()};
    mainPlaying_ = true;
    Record(*clip, volume_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot)
        return;
    // The scale has no upper limit, so loudness can pass 1: volume 0.5 at scale 3 gives 1.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const float loudness = volume_ * scale;
    oneShots_.push_back(Running{oneShot, loudness, Now()});
    Record(*oneShot, loudness, true);
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    main_ = Running{};
    oneShots_.clear();
}

bool AudioSource::Ended(const Running& v, double now) const {
    return now - v.startTime >= static_cast<double>(v.clip->Length());
}

bool AudioSource::IsPlaying() const {
    if (!mainPlaying_)
        return false;
    // mainPlaying_ stays true when a clip runs out, so the elapsed time has to decide here.
    return loop || !Ended(main_, Now());
}

float AudioSource::GetTime() const {
    if (!IsPlaying())
        return 0.0f;
    const double elapsed = Now() - main_.startTime;
    const double length = main_.clip->Length();
    // A 1.5 second clip that has looped for 4 seconds is at 1.0. The length test keeps fmod from
    // dividing by 0 and giving NaN.
    if (loop)
        return length > 0 ? static_cast<float>(std::fmod(elapsed, length)) : 0.0f;
    return static_cast<float>(elapsed);
}

std::vector<AudioSource::Voice> AudioSource::Voices() const {
    const double now = Now();
    // One-shots that have ended stay in the list until this call or Stop removes them, hence the
    // mutable member in a const query.
    std::erase_if(oneShots_, [&](const Running& v) { return Ended(v, now); });
    std::vector<Voice> out;
    if (IsPlaying())
        out.push_back(Voice{main_.clip, volume_, mute ? 0.0f : volume_, main_.startTime, false});
    for (const Running& v : oneShots_)
        out.push_back(Voice{v.clip, v.loudness, mute ? 0.0f : v.loudness, v.startTime, true});
    return out;
}

}  // namespace engine
