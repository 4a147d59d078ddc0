#include "common_ui/LobbyScreenFlags.h"

#include "lobby/UIManager.h"

LobbyScreenFlags::~LobbyScreenFlags() {
    Lower();
}

void LobbyScreenFlags::RaisePopup() {
    if (UIManager* hub = UIManager::FindInScene()) {
        hub->HoldFlag(UIManager::Flag::Popup, this);
        popup_ = true;
    }
}

void LobbyScreenFlags::RaiseClickOff() {
    if (UIManager* hub = UIManager::FindInScene()) {
        hub->HoldFlag(UIManager::Flag::ClickOff, this);
        clickOff_ = true;
    }
}

void LobbyScreenFlags::LowerPopup() {
    if (popup_)
        UIManager::ReleaseFlag(UIManager::Flag::Popup, this);
    popup_ = false;
}

void LobbyScreenFlags::LowerClickOff() {
    if (clickOff_)
        UIManager::ReleaseFlag(UIManager::Flag::ClickOff, this);
    clickOff_ = false;
}

void LobbyScreenFlags::Lower() {
    LowerPopup();
    LowerClickOff();
}
