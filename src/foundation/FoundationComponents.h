#pragma once

/// Registers the foundation's component types with the engine, so scene and prefab documents
/// can place them and live copies reproduce them (idempotent).
void RegisterFoundationComponents();
