/*
 * Reads an AudioClip out of JSON text: only the numeric length is taken, other keys are ignored,
 * and the constructor turns a negative or NaN length into 0.
 */
#include "engine/anim/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromText(std::string_view json) {
    const auto d = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (d.is_discarded() || !d.is_object())
        throw std::runtime_error("a clip description is a JSON object");
    const auto length = d.find("length");
    if (length == d.end() || !length->is_number())
        throw std::runtime_error("a clip description needs a numeric length");
    return std::make_shared<AudioClip>(length->get<float>());
}

}  // namespace engine
