#pragma once

#include "common_ui/LobbyScreenFlags.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// A window that a lobby button opens over the current tab, in the form every such window
/// shares: `Open` shows it (holding the hub's click-off flag when asked), its close button
/// "CloseBtn" (when it has one) hides it, and a window that hides the bottom tab bar while it is
/// shown also closes on the back key, since the bar that would take the key is gone. However
/// the window goes away, the flags it held are given back and a hidden bar is shown again.
/// The windows of the other subsystems start from this form and add their own content.
class LobbyWindow : public engine::Component {
    ENGINE_COMPONENT(LobbyWindow)
public:
    static void Reflect(engine::TypeBuilder<LobbyWindow>& builder);

    /// The close button; a window without one is closed by its opener.
    engine::Ref<engine::Button> _closeBtn;
    /// The window covers the whole lobby: the bottom bar is hidden while it is shown and the
    /// back key closes it.
    bool hidesBottomBar = false;
    /// How many times the window was shown.
    int openCount = 0;

    /// Shows the window; with `clickOff` it holds the hub's click-off flag, with `popup` its
    /// open-popup flag, until it is hidden (nothing when it closed itself on showing).
    void Open(bool clickOff, bool popup = false);
    /// Plays the click sound and hides the window.
    void ClickCloseBtn();
    bool IsShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// What the back key does to a window that hides the bottom bar: ClickCloseBtn, unless the
    /// window's own back button does more.
    virtual void OnBackKey();

    LobbyScreenFlags flags_;

private:
    bool barHidden_ = false;
};
