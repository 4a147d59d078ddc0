#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"

namespace engine {

// How a surface is drawn: its main texture and tint colour. A material is shared by every
// renderer that uses it until one asks for its own copy (MeshRenderer::GetMaterial). The name
// is the last segment of the resource path; a copy keeps its source's name. Description file
// ".mat": {"mainTexture": "textures/x", "color": [1, 1, 1, 1]} (both optional).
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture> texture) : mainTexture(std::move(texture)) {}
    Material(const Material& source) = default;
    Material& operator=(const Material&) = delete;

    std::shared_ptr<Texture> mainTexture;
    Color color = Color::White();

    // Parses a material description, loading its texture by path (a missing texture leaves
    // none); throws std::runtime_error when it is not a description.
    static std::shared_ptr<Material> FromText(std::string_view json);
};

}  // namespace engine
