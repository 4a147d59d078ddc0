#pragma once

/// Why the login scene is being entered: after a logout or an account withdrawal it skips the
/// game-platform initialisation.
enum class LoginSceneLoadParam : int {
    None = 0,
    Logout = 1,
};
