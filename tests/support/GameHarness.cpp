#include "support/GameHarness.h"

namespace testsupport {

namespace {

HarnessOptions EngineOptions(const GameHarnessOptions& options) {
    HarnessOptions engine;
    engine.resources = options.resources;
    engine.filePreferences = options.filePreferences;
    engine.dataPath = options.dataPath;
    return engine;
}

}  // namespace

GameHarness::GameHarness(const GameHarnessOptions& options)
    : EngineHarness(EngineOptions(options)) {
    booted_ = GameBoot::Boot(options.boot);
    if (options.boot.tables && !booted_.tablesLoaded)
        ADD_FAILURE() << "the static tables of " << options.resources << " did not load";
}

}  // namespace testsupport
