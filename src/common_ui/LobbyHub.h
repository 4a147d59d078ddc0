#pragma once

#include <string>

#include "state/LobbyHooks.h"

class PopupControlUI;

namespace engine {
class Text;
}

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
    /// Sets or clears the click-off flag (a screen covers the home tab, so the 3D lobby takes
    /// no tap).
    virtual void SetObjClickOff(bool on) = 0;
    /// Freezes the ship diorama (and its crew) while a full-screen window is open; Resume lets
    /// it move again.
    virtual void PauseShipAnim() = 0;
    virtual void ResumeShipAnim() = 0;
    /// After a language change: the current tab's panel is shown again (it relabels itself) and
    /// the bottom bar relabelled.
    virtual void OnLanguageReset() = 0;
    /// Gives one text widget the lobby's Thai font (nothing when the lobby sets none).
    virtual void ChangeOneFontToThai(engine::Text* txt) = 0;
    /// Opens a page in the lobby's web view panel.
    virtual void OpenWebView(const std::string& url) = 0;
    /// Shows the shared failure notice (the "request failed" text, then `errorText`, with an OK
    /// button).
    virtual void OpenRequestFailedNotice(const std::string& errorText) = 0;
    /// Lays the guild window out again for the player's guild record, shown or hidden.
    virtual void RefreshGuildUI() = 0;
    /// The guild chat panel is shown (the one-line ticker leaves guild packets to it).
    virtual bool GuildChatOn() const = 0;
    virtual void SetGuildChatOn(bool on) = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
