/*
 * Ties a lobby window's side effects to its game object being shown. Open activates the object and
 * then raises the flags asked for; OnEnable binds the close button and may hide the bottom bar.
 * Closing only deactivates the object, and OnDisable undoes the rest.
 */
#include "common_ui/LobbyWindow.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "services/SoundManager.h"

ENGINE_REGISTER_COMPONENT(LobbyWindow);

void LobbyWindow::Reflect(engine::TypeBuilder<LobbyWindow>& builder) {
    builder.Child("_closeBtn", &LobbyWindow::_closeBtn, "CloseBtn", {.optional = true})
        .Field("hidesBottomBar", &LobbyWindow::hidesBottomBar);
}

void LobbyWindow::Awake() {
    engine::LinkChildren(*this);
}

void LobbyWindow::OnEnable() {
    ++openCount;
    if (_closeBtn)
        BindWhileEnabled(_closeBtn->onClick, [this] { ClickCloseBtn(); });
    if (hidesBottomBar) {
        if (LobbyHub* hub = LobbyHub::Find()) {
            hub->OnOffLobbyBottomUI(false);
            // Remembers that this showing hid the bar, so OnDisable brings it back only then, even
            // if hidesBottomBar has changed meanwhile.
            barHidden_ = true;
        }
    }
}

void LobbyWindow::OnDisable() {
    flags_.Lower();
    if (barHidden_) {
        barHidden_ = false;
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OnOffLobbyBottomUI(true);
    }
}

void LobbyWindow::Update() {
    if (!hidesBottomBar || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    LobbyHub* hub = LobbyHub::Find();
    // The hub can hold the key back, for instance for a popup above the window; without a hub
    // nothing blocks it.
    if (hub && !hub->BackKeyFree())
        return;
    OnBackKey();
}

void LobbyWindow::OnBackKey() {
    ClickCloseBtn();
}

void LobbyWindow::Open(bool clickOff, bool popup) {
    GetGameObject()->SetActive(true);
    // A window that closed itself while it was being shown holds nothing.
    if (!IsShown())
        return;
    // Raised only once the window is known to be shown, since OnDisable is what lowers the flags
    // on closing.
    if (clickOff)
        flags_.RaiseClickOff();
    if (popup)
        flags_.RaisePopup();
}

void LobbyWindow::ClickCloseBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}

bool LobbyWindow::IsShown() const {
    // Also false when the window itself is active but a parent is hidden.
    return GetGameObject()->ActiveInHierarchy();
}
