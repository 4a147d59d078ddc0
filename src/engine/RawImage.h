#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/Graphic.h"

namespace engine {

class Texture;

// A texture widget; uvRect (x, y, width, height in 0..1) picks the part of the texture shown.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    static void Reflect(TypeBuilder<RawImage>& builder);

    std::shared_ptr<Texture> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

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
