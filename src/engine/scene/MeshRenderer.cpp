/*
 * Holds one material pointer and a flag telling whether it is this renderer's own, which decides
 * if GetMaterial must copy first.
 */
#include "engine/scene/MeshRenderer.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
    // Reads through SharedMaterial, since GetMaterial would make a copy as a side effect.
    b.Property<std::shared_ptr<Material>>(
        "material", [](const MeshRenderer& r) { return r.SharedMaterial(); },
        [](MeshRenderer& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); });
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The next GetMaterial copies again, even if this same material was owned before.
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (material_ && !ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

}  // namespace engine
