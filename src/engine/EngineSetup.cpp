// The engine's own modules and asset kinds, in one place.
#include <string_view>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AudioClip.h"
#include "engine/anim/ModelLoader.h"
#include "engine/anim/ParticleModule.h"
#include "engine/anim/TweenModule.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/scene/Material.h"
#include "engine/scene/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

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
