#include "support/EngineHarness.h"

#include <atomic>
#include <random>
#include <system_error>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("zug-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directories(path_, ec))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineHarness::EngineHarness(HarnessOptions options) {
    if (options.dataPath.empty()) {
        tempData_ = std::make_unique<TempDir>();
        dataPath_ = tempData_->Path();
    } else {
        dataPath_ = options.dataPath;
    }
    engine::EngineConfig config;
    config.resourceFolder = options.resources;
    auto input = std::make_unique<engine::ScriptedInput>();
    input_ = input.get();
    config.input = std::move(input);
    auto app = std::make_unique<engine::ApplicationServices>();
    app->persistentDataPath = dataPath_.string();
    config.application = std::move(app);
    if (options.filePreferences)
        config.preferences =
            std::make_unique<engine::FilePreferenceStore>((dataPath_ / "prefs.json").string());
    engine_ = std::make_unique<engine::Engine>(std::move(config));
}

EngineHarness::~EngineHarness() {
    engine_.reset();
}

void EngineHarness::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine_->StepFrame(dt);
}

bool EngineHarness::StepUntil(const std::function<bool()>& predicate, int frameLimit, double dt) {
    for (int i = 0; i < frameLimit; ++i) {
        engine_->StepFrame(dt);
        if (predicate())
            return true;
    }
    return false;
}

void EngineHarness::LoadScene(std::string_view name) {
    engine::SceneManager::LoadScene(name);
    StepFrames(1);
}

engine::GameObject* EngineHarness::Instantiate(std::string_view prefabPath,
                                               engine::GameObject* parent) {
    auto prefab = engine::Resources::Load<engine::Prefab>(prefabPath);
    return prefab ? engine::Object::Instantiate(prefab, parent) : nullptr;
}

}  // namespace testsupport
