/*
 * Builds a material from JSON text, starting from the defaults and overwriting only the fields
 * present.
 */
#include "engine/scene/Material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

std::shared_ptr<Material> Material::FromText(std::string_view json) {
    // Malformed text gives a discarded value instead of a parse exception, so it ends in the same
    // runtime_error as JSON that is not an object.
    const auto d = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (d.is_discarded() || !d.is_object())
        throw std::runtime_error("a material description is a JSON object");
    auto m = std::make_shared<Material>();
    if (auto t = d.find("mainTexture"); t != d.end() && !t->is_null()) {
        if (!t->is_string())
            throw std::runtime_error("mainTexture is a resource path");
        m->mainTexture = Resources::Load<Texture>(t->get<std::string>());
    }
    if (auto c = d.find("color"); c != d.end()) {
        ReadContext ctx;
        FieldCodec<Color>::Read(*c, m->color, ctx);
    }
    return m;
}

}  // namespace engine
