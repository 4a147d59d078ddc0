#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineConfig.h"
#include "engine/core/Input.h"

namespace engine {

class World;
class RoutineScheduler;
class Resources;

// A part of the engine that takes part in the frame (physics contacts, pointer events,
// animators, tweens, layout). Phases are called in the order of the frame, see Engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Inside each fixed step, after FixedUpdate (contacts).
    virtual void FixedStep() {}
    // Before Update (pointer events).
    virtual void PointerPhase() {}
    // After the routine phase, before LateUpdate (animators, particles, tweens).
    virtual void Advance() {}
    // After end-of-frame destruction (layout rebuild).
    virtual void EndOfFrame() {}
};

struct FrameTime {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 50;
    double time = 0;          // scaled clock at the start of this frame
    double unscaledTime = 0;  // real clock at the start of this frame
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Steps frames. One frame, in order:
//   sample input; apply a pending scene change; Start of components enabled and active at the
//   start of the frame; fixed steps (each: FixedUpdate, module contacts, routines waiting for a
//   fixed step); module pointer phase; Update; routines and delayed calls; module advance;
//   LateUpdate; end-of-frame destruction; module end of frame (layout).
// There is one running engine at a time; the static facades (Time, Input, SceneManager, ...)
// reach it through Current().
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: every engine path asks for it.
    static Engine& Current() {
        if (!current_)
            NoCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Steps one frame whose real duration is `deltaSeconds`.
    void StepFrame(double deltaSeconds);
    // Steps frames at real-time pace (sleeping to the target frame rate) until quit is
    // requested or `maxFrames` frames ran (0: no limit). Returns the frames stepped.
    std::int64_t Run(std::int64_t maxFrames = 0);

    // Sends the application-pause notification to every live component; the preferences save.
    void SetPaused(bool paused);
    // Sends the application-quit notification, saves the preferences and tears down every
    // object (OnDisable, OnDestroy). The engine is unusable for frames afterwards.
    void Shutdown();

    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        moduleIndex_[std::type_index(typeid(T))] = m.get();
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    FrameTime& GetTime() { return time_; }
    InputState& InputNow() { return inputState_; }
    World& GetWorld() { return *world_; }
    RoutineScheduler& Routines() { return *routines_; }
    Resources& GetResources() { return *resources_; }
    PreferenceStore& Preferences() { return *preferences_; }
    ApplicationServices& GetApplication() { return *application_; }
    InputSource& GetInput() { return *input_; }

    // Errors thrown out of routine bodies (the routine ends; the frame goes on). Taken once.
    std::vector<std::exception_ptr> TakeRoutineErrors();
    void RecordRoutineError(std::exception_ptr error) { routineErrors_.push_back(error); }

private:
    [[noreturn]] static void NoCurrent();
    inline static Engine* current_ = nullptr;
    void RunFixedSteps();

    FrameTime time_;
    InputState inputState_;
    std::unique_ptr<InputSource> input_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ApplicationServices> application_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    std::vector<std::exception_ptr> routineErrors_;
    bool shutDown_ = false;
};

// Adds the engine's own modules (pointer events, physics, animation, effects, tweens, layout)
// to a new engine, in frame order. Called by the Engine constructor.
void InstallStandardModules(Engine& engine);

}  // namespace engine
