/*
 * Turns a list of clips into states that can be looked up by name, and reads single clips from
 * JSON. The constructor moves each clip into a shared read-only object and then settles the
 * default state through the same name lookup that callers use. ReadClip stands apart from any
 * instance: it checks one description and returns a plain clip, ready to go into the list for a
 * constructor.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

RuntimeAnimatorController::RuntimeAnimatorController(std::vector<AnimationClip> clips,
                                                     std::string defaultState)
    : requestedDefault_(std::move(defaultState)) {
    for (auto& c : clips)
        clips_.push_back(std::make_shared<const AnimationClip>(std::move(c)));
    // The lookup reads the clip list, so this must follow the loop above. An empty request yields
    // -1 and falls through to the first clip; with no clips the default stays empty.
    if (StateIndex(requestedDefault_) >= 0)
        defaultState_ = requestedDefault_;
    else if (!clips_.empty())
        defaultState_ = clips_.front()->name;
}

int RuntimeAnimatorController::StateIndex(std::string_view stateName) const {
    if (stateName.empty())
        return -1;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->name == stateName)
            return static_cast<int>(i);
    return -1;
}

std::vector<AnimationClip> RuntimeAnimatorController::ClipValues() const {
    std::vector<AnimationClip> out;
    for (const auto& c : clips_)
        out.push_back(*c);
    return out;
}

AnimationClip RuntimeAnimatorController::ReadClip(const nlohmann::json& d) {
    if (!d.is_object())
        throw std::runtime_error("a clip is a JSON object");
    AnimationClip clip;
    auto name = d.find("name");
    if (name == d.end() || !name->is_string() || name->get<std::string>().empty())
        throw std::runtime_error("a clip needs a name");
    clip.name = name->get<std::string>();
    auto length = d.find("length");
    if (length == d.end() || !length->is_number() || length->get<double>() < 0.0)
        throw std::runtime_error("clip \"" + clip.name + "\" needs a length of 0 or more");
    clip.length = length->get<float>();
    // An absent optional key leaves the clip's own default in place; a key that is present with a
    // wrong type is an error.
    if (auto fr = d.find("frameRate"); fr != d.end()) {
        if (!fr->is_number() || fr->get<double>() <= 0.0)
            throw std::runtime_error("clip \"" + clip.name + "\" has a bad frame rate");
        clip.frameRate = fr->get<float>();
    }
    if (auto loop = d.find("loop"); loop != d.end()) {
        if (!loop->is_boolean())
            throw std::runtime_error("clip \"" + clip.name + "\": \"loop\" is not a boolean");
        clip.isLooping = loop->get<bool>();
    }
    return clip;
}

}  // namespace engine
