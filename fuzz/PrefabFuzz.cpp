// Prefab documents: instantiated with every component type of the game registered, on the
// built resources (so nested prefabs and sprites resolve). A malformed document must be a
// runtime_error that builds nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto engine = fuzz::MakeEngine();
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = engine::Prefab::FromText(fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    try {
        engine::Object::Instantiate(prefab);
    } catch (const std::runtime_error&) {
        FUZZ_CHECK(engine::SceneManager::GetActiveScene().RootObjects().empty());
        return 0;
    }
    engine->StepFrame(1.0 / 60);
    return 0;
}
