/*
 * Plays one clip at a time, holding an index into clips and a clock in seconds. Play sets both,
 * Step moves the clock and ends a clip that does not loop, and Stop returns the index to -1. Since
 * clips is public and can change during play, PlayingClip checks the index against the list's
 * current size.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationClipCodec.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

void Animation::Reflect(TypeBuilder<Animation>& b) {
    b.Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically);
}

// With duplicate names the first clip wins; -1 means no match.
int Animation::Index(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = Index(name);
    return i >= 0 ? &clips[static_cast<std::size_t>(i)] : nullptr;
}

const AnimationClip* Animation::PlayingClip() const {
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size())
               ? &clips[static_cast<std::size_t>(playing_)]
               : nullptr;
}

bool Animation::Play(std::string_view name) {
    const int i = Index(name);
    if (i < 0)
        return false;
    playing_ = i;
    time_ = 0;
    return true;
}

bool Animation::Play() {
    // A default name that matches no clip gives false, without falling back to the first one.
    if (!clip.empty())
        return Play(clip);
    return !clips.empty() && Play(clips.front().name);
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name))
        Stop();
}

void Animation::Rewind() {
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationClip* c = PlayingClip();
    return c && c->name == name;
}

void Animation::Step(float scaledDeltaTime) {
    const AnimationClip* c = PlayingClip();
    if (!c) {
        playing_ = -1;  // the clip list changed under it
        return;
    }
    time_ += scaledDeltaTime;
    // The clock of a looping clip is not wrapped: 5 seconds into a 2-second clip, time_ is 5.
    if (!c->isLooping && time_ >= c->length)
        Stop();
}

void Animation::OnEnable() {
    if (playAutomatically)
        Play();
}

}  // namespace engine
