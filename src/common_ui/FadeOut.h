#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// Fades an image and its text from opaque white to transparent over FadeOutTime seconds of
/// game time, then destroys its object.
class FadeOut : public engine::Component {
    ENGINE_COMPONENT(FadeOut)
public:
    static void Reflect(engine::TypeBuilder<FadeOut>& builder);

    float time = 0.0f;
    float FadeOutTime = 1.0f;
    bool FadeOutProgress = false;
    engine::Ref<engine::Image> TargetGraphic;
    engine::Ref<engine::Text> TargetText;

    /// Starts over from opaque with the image set (or the object's own) and the given text.
    void ResetAnim(engine::Text* text);
    /// The same with the given image (the object's own when absent).
    void ResetAnim(engine::Image* image, engine::Text* text);
    void StartFadeOut() { FadeOutProgress = true; }
    void StopFadeOut() { FadeOutProgress = false; }
    bool EndFadeOut() const { return time > FadeOutTime; }

protected:
    void Update() override;
};
