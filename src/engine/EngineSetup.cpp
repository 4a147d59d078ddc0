// The engine's own modules and asset kinds, in one place.
#include <string_view>

#include "engine/AnimationSystem.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Material.h"
#include "engine/ModelLoader.h"
#include "engine/ParticleModule.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/TweenModule.h"

namespace engine {

namespace {
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void InstallStandardModules(Engine& engine) {
    Resources& resources = engine.GetResources();
    resources.RegisterLoader(
        ".clip", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(AudioClip::FromText(AsText(bytes)));
        });
    resources.RegisterLoader(
        ".mat", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(Material::FromText(AsText(bytes)));
        });
    ModelLoader::Register(resources);
    // Contacts run in the fixed step; the advance phase goes animators, particles, tweens.
    engine.AddModule<EventSystem>();      // pointer phase
    engine.AddModule<LayoutRebuilder>();  // end of frame
    engine.AddModule<Physics>();
    engine.AddModule<AnimationSystem>();
    engine.AddModule<ParticleModule>();
    engine.AddModule<TweenModule>();
}

}  // namespace engine
