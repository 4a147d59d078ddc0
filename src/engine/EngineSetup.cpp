// The engine's own component types and modules, in one place.
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace engine {

void RegisterEngineComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Transform>();
    r.Register<Camera>();
}

void InstallStandardModules(Engine& engine) {
    (void)engine;
}

}  // namespace engine
