#pragma once

/// What the main-screen update hook is asked to redraw.
enum class UpdateUIType : int {
    TopUI = 1,
};
