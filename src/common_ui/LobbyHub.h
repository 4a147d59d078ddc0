#pragma once

#include "state/LobbyHooks.h"

class PopupControlUI;

/// What the shared popups, the lobby's windows and the settings windows ask of the lobby's hub,
/// besides what the user state asks (LobbyHooks). The hub (UIManager) lies above them and
/// implements it; they reach it only through Find. Main thread only.
class LobbyHub : public LobbyHooks {
public:
    /// The hub's two blocking flags: the open-popup flag (the back key and taps wait) and the
    /// click-off flag (taps on the 3D lobby wait).
    enum class Flag { Popup, ClickOff };

    /// Marks the flag as held by `holder` until it releases it.
    virtual void HoldFlag(Flag flag, const void* holder) = 0;
    /// Releases a hold of `holder`; a released open-popup hold counts as a popup closed in this
    /// frame.
    virtual void ReleaseHold(Flag flag, const void* holder) = 0;
    /// The back key may act for the lobby in this frame.
    virtual bool BackKeyFree() const = 0;
    /// Sets or clears the open-popup flag.
    virtual void SetIsPopupOn(bool on) = 0;
    /// Clears the open-popup flag and remembers the frame in which it was cleared.
    virtual void ClearPopupFlag() = 0;
    /// Shows or hides the bottom bar.
    virtual void OnOffLobbyBottomUI(bool on) = 0;
    /// The hub's message boxes; nullptr when the scene has none.
    virtual PopupControlUI* PopupUI() const = 0;
    /// Sets the open-popup flag and shows the two-button confirmation; `act` runs on confirm only.
    virtual void OpenCheckPopup(const std::string& str, const std::string& BtnStr,
                                const std::string& BtnStr2, std::function<void()> act) = 0;
    /// Shows the shared failure notice ("20036", followed by `errorText` when given) with an OK
    /// button.
    virtual void OpenRequestFailedNotice(const std::string& errorText = {}) = 0;
    /// Redraws the top bar's balances and, on the home tab, the home badges.
    virtual void ResetLobbyTopUI() = 0;
    /// Opens the Shop tab on its gold (or jewel) section.
    virtual void OnShopToGold() = 0;
    virtual void OnShopToJewel() = 0;
    /// The adventure hub runs its badge checks again (finished expedition, daily-dungeon event,
    /// secret shop).
    virtual void ExpeditionCompleteCheck() = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
