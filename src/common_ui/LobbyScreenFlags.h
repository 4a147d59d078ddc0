#pragma once

/// How a lobby screen holds the hub's two blocking flags: the open-popup flag (the back key and
/// the idle-chest tap wait) and the click-off flag (the idle-chest tap waits). A screen raises
/// them while it is shown and lowers them when it closes; the hub reads a flag as set while any
/// screen holds it. Whatever way the screen goes away (its close button, hidden with a parent,
/// destroyed with the scene), `Lower()` from its `OnDisable` and the destructor give the flags
/// back, so a screen that is gone never leaves the back key dead.
///
///     LobbyScreenFlags flags_;
///     void BoxPopup::Open() { flags_.RaisePopup(); flags_.RaiseClickOff(); ... }
///     void BoxPopup::OnDisable() { flags_.Lower(); }
class LobbyScreenFlags {
public:
    LobbyScreenFlags() = default;
    ~LobbyScreenFlags();
    LobbyScreenFlags(const LobbyScreenFlags&) = delete;
    LobbyScreenFlags& operator=(const LobbyScreenFlags&) = delete;

    /// Holds the open-popup flag of the lobby's hub (nothing without a hub).
    void RaisePopup();
    /// Holds the click-off flag of the lobby's hub (nothing without a hub).
    void RaiseClickOff();
    void LowerPopup();
    void LowerClickOff();
    /// Gives back both flags this screen holds.
    void Lower();

    bool HoldsPopup() const { return popup_; }
    bool HoldsClickOff() const { return clickOff_; }

private:
    bool popup_ = false;
    bool clickOff_ = false;
};
