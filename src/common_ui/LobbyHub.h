#pragma once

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

    // --- What the reward windows (missions, growth guide, mailbox, level pass) ask ----------

    /// Freeze and resume the ship diorama behind a full-screen window.
    virtual void PauseShipAnim() = 0;
    virtual void ResumeShipAnim() = 0;
    /// Redraws the top bar's balances and, on the home tab, the home badges.
    virtual void ResetLobbyTopUI() = 0;
    /// Redraws the balances and, on the home tab, the home badges and the reward chests.
    virtual void ResetMainLobbyCurrency() = 0;
    /// Re-reads the badge flags and redraws the home badges.
    virtual void EventReceivableCheck() = 0;
    /// Reloads the daily missions window, redraws the home mission badge and reloads the reward
    /// chests.
    virtual void MissionReset() = 0;
    /// Redraws the growth-guide button from the held badge flags, reads the flags again and then
    /// has the growth guide reload the missions of `missionGroup`.
    virtual void GrowthGuideRefresh(int missionGroup) = 0;
    /// The level pass reads its claim lists again and re-marks its rows.
    virtual void ResetLevelPassUI() = 0;
    /// Reads the level-pass claims again and shows or hides the home level button.
    virtual void LevelRewardCheck() = 0;
    /// Shows the level pass, marked as opened from the own profile when `fromPlayerInfo`; the
    /// profile below keeps the lobby's objects blocked when the level pass closes.
    virtual void OpenLevelPass(bool fromPlayerInfo) = 0;
    /// The shared notice of a request that failed: the "request failed" text (followed by
    /// `errorText`) with an OK button.
    virtual void OpenRequestFailedNotice(const std::string& errorText) = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
