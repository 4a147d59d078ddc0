#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

/// The prefabs of the battle's screens that the battle core places itself: the HP bar and the
/// tier star of a unit, the level-up label, the active-skill button and the stage lesson. The
/// core makes one only when its screen is part of the program: each screen registers its prefab
/// where the screen is defined, as component types register. In a program without screens (the
/// core's tests, the local server) nothing is registered, so the core places no screen and a
/// battle runs alone.
namespace ScreenPrefabs {

/// Registers the prefab at `path` as one the core may place; returns true so that a screen's
/// source file can initialise a constant with it.
bool Register(std::string_view path);
/// Whether a screen registered `path`.
bool IsRegistered(std::string_view path);
/// A new object of the prefab (through ResourceManager::Instantiate), or nullptr when no screen
/// registered it or it cannot be loaded.
engine::GameObject* Instantiate(const std::string& path);

}  // namespace ScreenPrefabs
