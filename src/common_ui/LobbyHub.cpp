#include "common_ui/LobbyHub.h"

LobbyHub* LobbyHub::Find() {
    // The hub installs one lookup for both faces, so what it finds is always a LobbyHub.
    return dynamic_cast<LobbyHub*>(LobbyHooks::Find());
}

void LobbyHub::ReleaseFlag(Flag flag, const void* holder) {
    if (LobbyHub* hub = Find()) {
        hub->ReleaseHold(flag, holder);
    }
}

void LobbyHub::ClearPopupOn() {
    if (LobbyHub* hub = Find()) {
        hub->ClearPopupFlag();
    }
}
