#pragma once

/// Registers the battle screens' component types with the engine, so scene and prefab documents
/// can place them (idempotent).
void RegisterBattleUIComponents();
