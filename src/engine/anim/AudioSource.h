#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A sound channel. No sound device is needed: the source keeps what it plays (its main clip and
// any one-shot voices layered over it) and a history of every start, which tests read.
//
// Voices run on the real clock: the time scale never speeds up, slows or holds sound. A voice
// ends once its clip's length has passed; the main clip repeats while `loop` is set. A one-shot
// keeps the loudness it started with (source volume x its scale); the main clip follows the
// source volume. Mute silences everything without stopping it. Leaving the active state stops
// every voice; becoming active plays the main clip when `playOnAwake` is set.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    static void Reflect(TypeBuilder<AudioSource>& builder);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // held within 0..1

    // (Re)starts the main clip from its beginning; without a clip nothing happens.
    void Play();
    // Plays a clip once over whatever plays, at volume x scale; without a clip nothing happens.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot.
    void Stop();
    // Whether the main clip plays (one-shots do not count).
    bool IsPlaying() const;
    // Seconds into the main clip (0 when it does not play).
    float GetTime() const;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float loudness = 0;    // volume x scale; for the main clip, the source volume now
        float audible = 0;     // what is heard: 0 while muted
        double startTime = 0;  // real clock when it started
        bool oneShot = false;
    };
    // What plays now: the main clip first, then the one-shots in start order.
    std::vector<Voice> Voices() const;

    struct PlayRecord {
        std::string clip;  // the clip's name
        float loudness = 0;
        bool muted = false;
        double startTime = 0;
        bool oneShot = false;
    };
    // Every start, in order.
    const std::vector<PlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Running {
        std::shared_ptr<AudioClip> clip;
        float loudness;
        double startTime;
    };
    static double Now();
    bool Ended(const Running& v, double now) const;
    void Record(const AudioClip& c, float loudness, bool oneShot);

    float volume_ = 1.0f;
    bool mainPlaying_ = false;
    Running main_{};
    mutable std::vector<Running> oneShots_;
    std::vector<PlayRecord> history_;
};

}  // namespace engine
