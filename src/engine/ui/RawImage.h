#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A texture widget; uvRect (fractions of the texture) picks the part of it shown.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    static void Reflect(TypeBuilder<RawImage>& builder);

    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    bool HasPreferredSize() const override { return texture != nullptr; }
    void SetNativeSize() override;
    bool TakeMetricChange() override;

private:
    const Texture* seenTexture_ = nullptr;
    bool seenAny_ = false;
};

}  // namespace engine
