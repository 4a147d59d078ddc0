/*
 * Runs an engine for tests on a data folder, either given or temporary, with input scripted by the
 * test. Pointer actions first turn a widget into a screen point, then queue input states, then
 * step frames until the queue is empty, so a tap or drag has been taken in by the time the call
 * returns. The harness keeps a plain pointer to the input whose ownership it passes on to the
 * engine's configuration.
 */
#include "support/EngineHarness.h"

#include <atomic>
#include <random>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The counter keeps names apart within the process even if the random number repeats.
        path_ = base / ("zug-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // The result is true only when a folder was really made, so a name already in use leads to
        // another try and its contents are never adopted.
        if (std::filesystem::create_directories(path_, ec))
            break;
    }
}

TempDir::~TempDir() {
    // The error code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineHarness::EngineHarness(HarnessOptions options) {
    // A path given by the caller gets no TempDir and so survives this harness, which lets a second
    // one start on the same data.
    if (options.dataPath.empty()) {
        tempData_ = std::make_unique<TempDir>();
        dataPath_ = tempData_->Path();
    } else {
        dataPath_ = options.dataPath;
    }
    engine::EngineConfig config;
    config.resourceFolder = options.resources;
    auto input = std::make_unique<engine::ScriptedInput>();
    // The pointer has to be taken before the move empties the unique_ptr.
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
    // The engine is destroyed before the temporary folder that its data path may point into.
    engine_.reset();
}

void EngineHarness::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine_->StepFrame(dt);
}

// The frame comes before the check, so a condition that already holds still costs one frame, and a
// limit of 0 returns false without asking.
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

glm::vec2 EngineHarness::ScreenPointOf(const engine::GameObject& widget) {
    auto* rect = dynamic_cast<engine::RectTransform*>(widget.GetTransform());
    if (!rect) {
        ADD_FAILURE() << "\"" << widget.Name() << "\" is not a widget (no rect transform)";
        return {0.0f, 0.0f};
    }
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Opposite corners average to the centre: (0, 0) and (200, 80) give (100, 40).
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const auto* canvas = widget.GetComponentInParent<engine::Canvas>(true);
    // Without a canvas above the widget, the conversion gets a null camera.
    const engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
}

void EngineHarness::Tap(const engine::GameObject& widget) {
    const glm::vec2 point = ScreenPointOf(widget);
    if (const auto* events = engine::EventSystem::Current()) {
        const engine::RaycastResult top = events->Raycast(point);
        bool reached = false;
        // The hit may be a descendant, such as a label inside a button, so its parents are climbed
        // until the widget is met.
        for (const engine::GameObject* o = top.gameObject; o && !reached; o = o->Parent())
            reached = o == &widget;
        if (!reached) {
            // ADD_FAILURE does not end the test, so the tap below is still sent.
            ADD_FAILURE() << "tapping \"" << widget.Name() << "\" at (" << point.x << ", "
                          << point.y << ") reaches "
                          << (top.gameObject ? "\"" + top.gameObject->Name() + "\" on top of it"
                                             : std::string("nothing"));
        }
    }
    TapAt(point);
}

void EngineHarness::TapAt(glm::vec2 screenPoint) {
    input_->Press(screenPoint).Release();
    StepQueuedInput();
}

void EngineHarness::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    input_->Press(from);
    // Counting from 1 puts the last move exactly on the target: a drag from x = 0 to 100 in 5
    // steps visits 20, 40, 60, 80 and 100.
    for (int i = 1; i <= steps; ++i)
        input_->MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    input_->Release();
    StepQueuedInput();
}

void EngineHarness::StepQueuedInput() {
    while (input_->QueuedFrames() > 0)
        engine_->StepFrame(kFrame);
}

}  // namespace testsupport
