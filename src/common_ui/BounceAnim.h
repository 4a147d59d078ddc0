#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// A bounce of an image and a text: their scale grows by `size` per second of game time for
/// `upsizetime` seconds, shrinks back as fast, and ends at 1.
class BounceAnim : public engine::Component {
    ENGINE_COMPONENT(BounceAnim)
public:
    static void Reflect(engine::TypeBuilder<BounceAnim>& builder);

    float time = 0.0f;
    float size = 5.0f;
    float upsizetime = 0.5f;
    engine::Ref<engine::Image> TargetImage;
    engine::Ref<engine::Text> TargetText;
    bool BounceProgress = false;

    /// Starts a bounce of the targets (either may be absent).
    void ResetAim(engine::Image* targetimage, engine::Text* TergetText);
    bool GetProgress() const { return BounceProgress; }

protected:
    void Update() override;

private:
    void SetScale(float scale);
};
