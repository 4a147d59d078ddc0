#pragma once

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// The chat window, in its least form: the lobby's (opened by the home screen) and the battle's
/// (`isIngame`, opened by the battle screen's chat button).
class ChatUI : public LobbyWindow {
    ENGINE_COMPONENT(ChatUI)
public:
    static void Reflect(engine::TypeBuilder<ChatUI>& builder);

    /// The battle's instance: leaving it gives the battle screen its field overlays back.
    bool isIngame = false;
    /// The exit button "ExitBtn", when the window has one.
    engine::Ref<engine::Button> _exitBtn;

    /// Hides the window; the battle's instance also shows the battle screen's field overlays
    /// again (they are hidden while the chat covers the field).
    void ClickExitBtn();

protected:
    void OnEnable() override;
};
