#pragma once

// Test helpers for the game library (kept apart from the engine harness, which links only the
// engine).

#include <optional>

#include <gtest/gtest.h>

#include "support/EngineHarness.h"

namespace testsupport {

// Drops every static table GameBalance holds, so a test starts with nothing loaded.
void ClearStaticTables();

// Makes the build settings of the built resource folder current (the cipher key and vector).
void UseBuiltSettings();

// Forgets the process-wide local state tests touch: the loaded language table, the recording
// push stand-in and every static of the state layer (ResetGameStateStatics).
void ResetLocalState();

// A test on the built resource folder (real tables and texts) with its build settings current,
// a fresh data folder and no local state left from other tests.
class BuiltResourcesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::optional<EngineHarness> harness_;
};

}  // namespace testsupport
