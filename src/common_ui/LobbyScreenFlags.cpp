/*
 * Records which of the hub's flags this object has taken, so that it gives back only those. Its
 * own address is the holder key for both taking and releasing.
 */
#include "common_ui/LobbyScreenFlags.h"

#include "common_ui/LobbyHub.h"

LobbyScreenFlags::~LobbyScreenFlags() {
    Lower();
}

void LobbyScreenFlags::RaisePopup() {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->HoldFlag(LobbyHub::Flag::Popup, this);
        // Set only when a hub took the hold; without one there is nothing to release later.
        popup_ = true;
    }
}

void LobbyScreenFlags::RaiseClickOff() {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->HoldFlag(LobbyHub::Flag::ClickOff, this);
        clickOff_ = true;
    }
}

void LobbyScreenFlags::LowerPopup() {
    if (popup_)
        LobbyHub::ReleaseFlag(LobbyHub::Flag::Popup, this);
    // Cleared with or without a hub, so Lower from OnDisable and again from the destructor
    // releases a hold once.
    popup_ = false;
}

void LobbyScreenFlags::LowerClickOff() {
    if (clickOff_)
        LobbyHub::ReleaseFlag(LobbyHub::Flag::ClickOff, this);
    clickOff_ = false;
}

void LobbyScreenFlags::Lower() {
    LowerPopup();
    LowerClickOff();
}
