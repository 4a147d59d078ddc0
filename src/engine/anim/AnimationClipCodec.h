#pragma once

// Reading clip descriptions in component documents (include from .cpp files only).

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Reflection.h"

namespace engine {

template <>
struct FieldCodec<AnimationClip> {
    static void Read(const DocJson& j, AnimationClip& out, ReadContext&) {
        out = RuntimeAnimatorController::ReadClip(j);
    }
    static void Copy(const AnimationClip& f, AnimationClip& t, CopyContext&) { t = f; }
};

}  // namespace engine
