#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The simple clip player: one clip plays at a time, by name. Time advances in the animation
// phase by the scaled frame delta while the component is enabled and its object active; a
// clip that does not loop stops (and rewinds) at its end. With playAutomatically the default
// clip (`clip`, or the first clip when `clip` is empty) starts whenever the component becomes
// enabled and active.
class Animation : public Component {
    ENGINE_COMPONENT(Animation)
public:
    static void Reflect(TypeBuilder<Animation>& builder);

    std::vector<AnimationClip> clips;
    std::string clip;
    bool playAutomatically = true;

    // Starts the clip from its beginning, stopping any other; false when there is no such clip.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    void Stop();  // stops and rewinds whatever plays
    void Stop(std::string_view name);
    void Rewind();  // back to the start of the playing clip, still playing
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const { return playing_ >= 0; }
    // The clip that plays (nullptr when none) and the seconds it has played.
    const AnimationClip* PlayingClip() const;
    float PlayingTime() const { return static_cast<float>(time_); }
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips.size()); }

    void Step(float scaledDeltaTime);

protected:
    void OnEnable() override;

private:
    int Index(std::string_view name) const;
    int playing_ = -1;
    double time_ = 0;
};

}  // namespace engine
