// The engine's own component types and modules, in one place.
#include "engine/Animation.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ModelLoader.h"
#include "engine/Physics.h"
#include "engine/Reflection.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace engine {

void RegisterEngineComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Transform>();
    r.Register<Camera>();
    r.Register<SphereCollider>();
    r.Register<BoxCollider>();
    r.Register<Rigidbody>();
    r.Register<Animator>();
    r.Register<Animation>();
}

void InstallStandardModules(Engine& engine) {
    engine.AddModule<Physics>();
    engine.AddModule<AnimationSystem>();
    ModelLoader::Register(engine.GetResources());
}

}  // namespace engine
