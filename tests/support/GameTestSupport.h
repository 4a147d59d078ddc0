#pragma once

// Test helpers for the game library (kept apart from the engine harness, which links only the
// engine).

namespace testsupport {

// Drops every static table GameBalance holds, so a test starts with nothing loaded.
void ClearStaticTables();

}  // namespace testsupport
