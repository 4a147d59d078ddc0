/*
 * Turns a model description into a prefab by editing its JSON. The keys clips and defaultState are
 * checked, taken off the root and written into the first Animator entry among the root's
 * components, which is added if there is none. What remains becomes the root of the prefab
 * document, and Register applies the same conversion to the bytes of a resource.
 */
#include "engine/anim/ModelLoader.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/io/Resources.h"

namespace engine {

std::shared_ptr<Prefab> ModelLoader::FromText(std::string_view json) {
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("a model is a JSON object");
    nlohmann::json clips = nlohmann::json::array();
    if (auto c = root.find("clips"); c != root.end()) {
        if (!c->is_array())
            throw std::runtime_error("a model's \"clips\" is not an array");
        // The results are dropped: this pass only makes a bad clip stop the load, and the JSON
        // itself is passed on.
        for (const auto& entry : *c)
            RuntimeAnimatorController::ReadClip(entry);  // throws on a bad description
        // The copy must come before the erase, since c points into root.
        clips = *c;
        root.erase("clips");
    }
    nlohmann::json defaultState;
    if (auto d = root.find("defaultState"); d != root.end()) {
        if (!d->is_string())
            throw std::runtime_error("a model's \"defaultState\" is not a name");
        defaultState = *d;
        root.erase("defaultState");
    }
    // Indexing inserts null for a missing key, so a missing list and an explicit null both become
    // an empty array. This reference and the animator pointer reach into root, which may be moved
    // only after the last edit.
    auto& components = root["components"];
    if (components.is_null())
        components = nlohmann::json::array();
    if (!components.is_array())
        throw std::runtime_error("a model's \"components\" is not an array");
    nlohmann::json* animator = nullptr;
    for (auto& e : components)
        if (e.is_object() && e.value("type", std::string()) == "Animator") {
            animator = &e;
            break;
        }
    if (!animator) {
        components.push_back({{"type", "Animator"}});
        // Taken after push_back, which may move the array's elements.
        animator = &components.back();
    }
    // Each key is decided separately: an entry with its own clips can still receive the model's
    // default state.
    if (!animator->contains("clips"))
        (*animator)["clips"] = clips;
    if (!defaultState.is_null() && !animator->contains("defaultState"))
        (*animator)["defaultState"] = defaultState;

    auto doc = std::make_shared<PrefabDocument>();
    doc->root = std::move(root);
    return std::make_shared<Prefab>(std::move(doc));
}

void ModelLoader::Register(Resources& resources) {
    resources.RegisterLoader(
        ".model", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(FromText(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        });
}

}  // namespace engine
