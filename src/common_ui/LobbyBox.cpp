/*
 * Passes a message box's showing, hiding and back-key checks to the PopupControlUI above it, which
 * is looked up again on each call. RunAction works apart from that, by comparing fill counts.
 */
#include "common_ui/LobbyBox.h"

#include <utility>

#include "common_ui/PopupControlUI.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace {

PopupControlUI* ControlOf(engine::Component& box) {
    return box.GetComponentInParent<PopupControlUI>(true);
}

}  // namespace

void LobbyBox::Shown() {
    if (PopupControlUI* control = ControlOf(box_))
        control->PopupShown(&box_);
}

void LobbyBox::Hidden() {
    if (PopupControlUI* control = ControlOf(box_))
        control->PopupHidden(&box_);
}

bool LobbyBox::TakeBackKey() {
    if (PopupControlUI* control = ControlOf(box_))
        return control->TakeBackKey(&box_);
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

bool LobbyBox::RunAction(std::function<void()> act) {
    // `act` is a copy: the action may fill the box again with a new action.
    const std::uint64_t filled = fillCount_;
    if (act)
        act();
    // Filled raises the count, so an action that refills the box moves it from, say, 3 to 4 and
    // the result is false: the caller leaves the box open.
    return fillCount_ == filled;
}
