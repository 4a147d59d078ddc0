#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FadeOut;

/// Fades an image and its text in from transparent white over FadeInTime seconds of game time,
/// holds them for ShowTime seconds and then, when asked, hands over to the object's FadeOut.
class FadeIn : public engine::Component {
    ENGINE_COMPONENT(FadeIn)
public:
    static void Reflect(engine::TypeBuilder<FadeIn>& builder);

    float time = 0.0f;
    float FadeInTime = 1.0f;
    bool FadeInProgress = false;
    engine::Ref<engine::Image> TargetGraphic;
    float ShowTime = 1.0f;
    engine::Ref<engine::Text> TargetText;
    bool AutoFadeOut = false;
    engine::Ref<FadeOut> MyFadeout;  // the FadeOut on the same object, found when started

    void ResetAnim(engine::Text* text, bool autofadeout);
    void StartFadeIn() { FadeInProgress = true; }
    void StopFadeIn() { FadeInProgress = false; }
    bool EndFadeIn() const { return time > FadeInTime + ShowTime; }

protected:
    void Start() override;
    void Update() override;
};
