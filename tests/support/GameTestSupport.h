#pragma once

// Test helpers for the game library (kept apart from the engine harness, which links only the
// engine).

namespace testsupport {

// Drops every static table GameBalance holds, so a test starts with nothing loaded.
void ClearStaticTables();

// Makes the build settings of the built resource folder current (the cipher key and vector).
void UseBuiltSettings();

// Forgets the process-wide local state tests touch: the loaded language table, the settings
// record and the recording push stand-in.
void ResetLocalState();

}  // namespace testsupport
