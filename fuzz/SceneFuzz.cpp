// Scene documents: loaded as a scene of the resource folder, with every component type of the
// game registered and the content's prefabs beside it. A malformed document changes nothing and
// is reported.
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto resources = [] {
        const auto folder = fuzz::ScratchFolder() / "scene-resources";
        std::filesystem::create_directories(folder);
        std::filesystem::copy(fuzz::BuiltResources(), folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        return folder;
    }();
    fuzz::WriteFile(resources / "scenes" / "Fuzz.scene", fuzz::Text(data, size));
    const auto engine = fuzz::MakeEngine(resources);
    engine::SceneManager::LoadScene("Fuzz");
    engine->StepFrame(1.0 / 60);
    if (!engine::SceneManager::TakeLoadErrors().empty())
        FUZZ_CHECK(engine::SceneManager::GetActiveScene().RootObjects().empty());
    engine->StepFrame(1.0 / 60);
    return 0;
}
