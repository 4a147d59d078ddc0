#pragma once

/// Registers the lobby's component types with the engine, so scene and prefab documents can
/// place them (idempotent).
void RegisterLobbyComponents();
