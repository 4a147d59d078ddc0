#pragma once

#include <functional>
#include <string>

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
    /// Sets the open-popup flag and shows the two-button confirmation; `act` runs on confirm.
    virtual void OpenCheckPopup(const std::string& str, const std::string& BtnStr,
                                const std::string& BtnStr2, std::function<void()> act) = 0;
    /// Shows the shared failure notice ("20036", then `errorText` when given, and an OK button).
    virtual void OpenRequestFailedNotice(const std::string& errorText = {}) = 0;
    /// Opens a page in the lobby's in-app web view.
    virtual void OpenWebView(const std::string& url) = 0;
    /// The shop screen's pending jump to its jewel (or gold) section, without a tab switch: the
    /// jump is made at once and again at the shop's next build.
    virtual void InShopToJewel() = 0;
    virtual void InShopToGold() = 0;
    /// The one-more price of the lobby's gacha result screen (GachaUI::SetPrice).
    virtual void GachaOneMorePrice(int price, bool isTicket, bool isEventTicket, bool isTen) = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
