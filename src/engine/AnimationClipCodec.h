#pragma once

// Reading clip descriptions in component documents (include from .cpp files only).

#include "engine/AnimationClip.h"
#include "engine/Reflection.h"
#include "engine/RuntimeAnimatorController.h"

namespace engine {

template <>
struct FieldCodec<AnimationClip> {
    static void Read(const DocJson& j, AnimationClip& out, ReadContext&) {
        out = RuntimeAnimatorController::ReadClip(j);
    }
    static void Copy(const AnimationClip& f, AnimationClip& t, CopyContext&) { t = f; }
};

}  // namespace engine
