#include "common_ui/PressLock.h"

bool PressLock::Take(engine::Button* button) {
    if (held_)
        return false;
    held_ = true;
    button_ = engine::Ref<engine::Button>(button);
    if (button)
        button->interactable = false;
    return true;
}

void PressLock::Release() {
    if (!held_)
        return;
    held_ = false;
    if (button_)
        button_->interactable = true;
    button_ = {};
}
