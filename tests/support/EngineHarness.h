#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/io/Resources.h"

namespace testsupport {

// A unique temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct HarnessOptions {
    std::filesystem::path resources = ZUG_TEST_RESOURCES;
    // Preferences persisted under the data path (FilePreferenceStore) instead of in memory.
    bool filePreferences = false;
    // Use this data path instead of a fresh temporary one (for restart tests).
    std::filesystem::path dataPath;
};

// A headless engine with a manual clock and scripted input. Frames step only when asked.
class EngineHarness {
public:
    explicit EngineHarness(HarnessOptions options = {});
    ~EngineHarness();

    engine::Engine& GetEngine() { return *engine_; }
    engine::ScriptedInput& GetInput() { return *input_; }
    const std::filesystem::path& DataPath() const { return dataPath_; }

    static constexpr double kFrame = 1.0 / 60.0;
    void StepFrames(int frames, double dt = kFrame);
    // Steps until the predicate holds (checked after each frame); false when the limit ran out.
    bool StepUntil(const std::function<bool()>& predicate, int frameLimit, double dt = kFrame);

    // Requests the scene and steps the frame that loads it.
    void LoadScene(std::string_view name);
    engine::GameObject* Find(std::string_view path) { return engine::GameObject::Find(path); }
    // Instantiates the prefab at the resource path; nullptr when it is missing.
    engine::GameObject* Instantiate(std::string_view prefabPath,
                                    engine::GameObject* parent = nullptr);

    // --- The pointer path, as a player uses it ---------------------------------------------
    // Each queues scripted input and steps the frames that take it, so the press goes through
    // the event system and its ray cast: whatever lies on top at the point gets it.

    // Taps the centre of the widget's rectangle (press in one frame, release in the next). A
    // failure of the running test when something else is the topmost hit there: a covered
    // button does not click.
    void Tap(const engine::GameObject& widget);
    void Tap(const engine::Component& widget) { Tap(*widget.GetGameObject()); }
    // Taps a screen point (pixels, origin bottom left), whatever lies there.
    void TapAt(glm::vec2 screenPoint);
    // Presses at `from`, moves to `to` in `steps` frames and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5);
    // The screen point of the centre of a widget's rectangle (a failure for a non-widget).
    glm::vec2 ScreenPointOf(const engine::GameObject& widget);
    // Steps until every queued input state has been taken.
    void StepQueuedInput();

private:
    std::unique_ptr<TempDir> tempData_;
    std::filesystem::path dataPath_;
    engine::ScriptedInput* input_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
