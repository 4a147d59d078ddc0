#pragma once

#include <functional>
#include <string>

#include "state/LobbyHooks.h"

class PopupControlUI;
class ProfileUserInfo;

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
    /// Shows or hides the top bar.
    virtual void OnOffLobbyTopUI(bool on) = 0;
    /// Shows the loading overlay; after `time` seconds of game time it runs `act` and hides
    /// itself. With `open` false it hides and `act` never runs.
    virtual void SetLoadingScreenWithAction(bool open, float time, std::function<void()> act) = 0;
    /// Shows the shared failure notice (the "request failed" text, then `errorText`, and OK).
    virtual void OpenRequestFailedNotice(const std::string& errorText = {}) = 0;
    /// Shows the arena chooser, the panel of the Arena tab.
    virtual void OpenArenaSelectUI() = 0;
    /// Shows the lobby's one other-player profile popup, filled with `info`.
    virtual void ShowAnotherPlayerInfo(const ProfileUserInfo& info) = 0;
    /// Passes a season-reward state (1 claimed, 0 claimable, -1 none due) to the reward mark of
    /// the arena screen, or of the hero-arena screen.
    virtual void ArenaRewardGot(int got) = 0;
    virtual void HeroArenaRewardGot(int got) = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
