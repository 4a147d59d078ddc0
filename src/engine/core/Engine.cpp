/*
 * Builds the engine's services, steps them through each frame and takes them down in a fixed
 * order. StepFrame first updates the clocks, then runs the world's phases, the modules and the
 * routines, with RunFixedSteps consuming the scaled time gathered in the accumulator. Run repeats
 * StepFrame at the target rate until quit is requested or the frame limit is reached. Shutdown
 * ends all objects and routines, after which StepFrame throws; the destructor does the same
 * teardown if Shutdown has not run.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TeardownHook.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

namespace engine {

Resources& Resources::Current() {
    return Engine::Current().GetResources();
}

Engine::Engine(EngineConfig config) {
    if (current_)
        throw std::logic_error("only one engine may run at a time");
    input_ = config.input ? std::move(config.input) : std::make_unique<NoInput>();
    resources_ = std::make_unique<Resources>(config.resourceFolder);
    preferences_ =
        config.preferences ? std::move(config.preferences) : std::make_unique<PreferenceStore>();
    application_ = config.application ? std::move(config.application)
                                      : std::make_unique<ApplicationServices>();
    routines_ = std::make_unique<RoutineScheduler>();
    world_ = std::make_unique<World>();
    // Set only once the services exist, and before the modules are installed, so module setup can
    // use Current(). The constructors above cannot.
    current_ = this;
    InstallStandardModules(*this);
}

Engine::~Engine() {
    if (!shutDown_) {
        world_->DestroyAll();
        routines_->EndEverything();
    }
    // Modules go first, while the world and the scheduler still exist. current_ is cleared after
    // all three, so their destructors can still call Current().
    modules_.clear();
    world_.reset();
    routines_.reset();
    current_ = nullptr;
    // The process-wide state whose lifetime is the engine's goes with it.
    TeardownHook::RunAll();
}

void Engine::NoCurrent() {
    throw std::logic_error("no engine is running");
}

void Engine::RunFixedSteps() {
    FrameTime& t = time_;
    if (t.timeScale <= 0.0f)
        return;
    int steps = 0;
    // The small slack lets a step run when rounding leaves the accumulator a hair short. A 0.05 s
    // frame with 0.02 s steps runs two and carries about 0.01 s into the next frame.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        if (steps++ >= t.maxFixedStepsPerFrame) {
            t.fixedAccumulator = 0;  // too far behind: drop the rest
            break;
        }
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        const float frameDelta = t.deltaTime;
        // Code inside the step reads the fixed step length as deltaTime; the frame's own value is
        // put back afterwards.
        t.deltaTime = t.fixedDeltaTime;
        world_->FixedUpdatePhase();
        for (auto& m : modules_)
            m->FixedStep();
        routines_->FixedStepPhase();
        t.deltaTime = frameDelta;
        t.inFixedStep = false;
    }
}

void Engine::StepFrame(double deltaSeconds) {
    if (shutDown_)
        throw std::logic_error("the engine has shut down");
    FrameTime& t = time_;
    const double real = std::max(0.0, deltaSeconds);
    // The cap limits scaled time only. After a 2 s stall with a cap of 1/3 s and a time scale of
    // 1, `time` moves on by 1/3 s but `unscaledTime` by the full 2 s. A negative delta counts as
    // 0.
    const double capped = std::min(real, static_cast<double>(t.maximumDeltaTime));
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(real);
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.unscaledTime += real;
    t.time += capped * t.timeScale;
    t.fixedAccumulator += capped * t.timeScale;

    inputState_.Advance(input_->Sample());
    world_->ApplyPendingScene();
    world_->StartPhase();
    RunFixedSteps();
    for (auto& m : modules_)
        m->PointerPhase();
    world_->UpdatePhase();
    routines_->RoutinePhase();
    for (auto& m : modules_)
        m->Advance();
    world_->LateUpdatePhase();
    world_->ProcessEndOfFrameDestruction();
    for (auto& m : modules_)
        m->EndOfFrame();
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto last = clock::now();
    while (!application_->quitRequested && (maxFrames == 0 || frames < maxFrames)) {
        const int fps = application_->targetFrameRate > 0 ? application_->targetFrameRate : 60;
        const auto frameLength = std::chrono::duration<double>(1.0 / fps);
        const auto now = clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // No earlier frame has been measured on the first pass, so it gets the nominal length.
        // Later deltas run from frame start to frame start and include the sleep.
        StepFrame(frames == 0 ? 1.0 / fps : dt);
        ++frames;
        const auto spent = clock::now() - now;
        if (spent < frameLength)
            std::this_thread::sleep_for(frameLength - spent);
    }
    return frames;
}

void Engine::SetPaused(bool paused) {
    // Listeners are told before the save, so preferences they change in the pause callback are
    // included.
    world_->BroadcastPause(paused);
    if (paused)
        preferences_->Save();
}

void Engine::Shutdown() {
    if (shutDown_)
        return;
    // The quit callbacks run while all objects still exist, and before the save, so what they
    // store in the preferences is kept.
    world_->BroadcastQuit();
    preferences_->Save();
    world_->DestroyAll();
    routines_->EndEverything();
    shutDown_ = true;
}

std::vector<std::exception_ptr> Engine::TakeRoutineErrors() {
    std::vector<std::exception_ptr> out;
    out.swap(routineErrors_);
    return out;
}

}  // namespace engine
