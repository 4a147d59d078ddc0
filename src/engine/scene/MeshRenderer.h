#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace engine {

// Draws a model's mesh with a material (headless builds keep only the state). The shared
// material may be used by many renderers; GetMaterial gives this renderer its own copy on first
// use, so that switching its texture leaves the others as they are. The enabled flag says
// whether it draws.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    static void Reflect(TypeBuilder<MeshRenderer>& builder);

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the shared one is copied the first time (none: none).
    const std::shared_ptr<Material>& GetMaterial();
    // Makes `material` this renderer's own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
