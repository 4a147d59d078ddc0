// The engine's own component types and modules, in one place.
#include <string_view>

#include "engine/Animation.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ModelLoader.h"
#include "engine/ParticleModule.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Reflection.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TweenModule.h"

namespace engine {

namespace {
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void RegisterEngineComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Transform>();
    r.Register<Camera>();
    r.Register<SphereCollider>();
    r.Register<BoxCollider>();
    r.Register<Rigidbody>();
    r.Register<Animator>();
    r.Register<Animation>();
    r.Register<ParticleSystem>();
    r.Register<AudioSource>();
    r.Register<MeshRenderer>();
}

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
    engine.AddModule<Physics>();
    engine.AddModule<AnimationSystem>();
    engine.AddModule<ParticleModule>();
    engine.AddModule<TweenModule>();
}

}  // namespace engine
