#pragma once

/// Registers the battle core's component types with the engine, so scene and prefab documents
/// can place them (idempotent).
void RegisterBattleComponents();
