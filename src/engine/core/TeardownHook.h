#pragma once

namespace engine {

/// The owner of the process-wide state that must not outlive an engine: static tables, loaded
/// texts, the current settings, stand-ins of platform services, managers' static records. Each
/// piece registers how to forget itself once, with a static hook in the .cpp that defines it:
///
///     namespace {
///     const engine::TeardownHook kForget([] { GameBalance::characterData.reset(); });
///     }
///
/// and every hook runs when an engine is destroyed, after its objects are gone, so the next
/// engine starts from a clean world. The state keeps its static name; only its lifetime gets an
/// owner. A reset forgets its own state only, must not throw and must not depend on another
/// reset having run (the order across files is not fixed).
class TeardownHook {
public:
    using Reset = void (*)();

    /// Registers `reset` for every later engine teardown.
    explicit TeardownHook(Reset reset);
    TeardownHook(const TeardownHook&) = delete;
    TeardownHook& operator=(const TeardownHook&) = delete;

    /// Runs every registered reset, the latest registered first. The engine's destructor calls
    /// it; a program without an engine may call it to end a run the same way.
    static void RunAll();
};

}  // namespace engine
