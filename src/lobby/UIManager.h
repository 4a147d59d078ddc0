#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "foundation/MonoSingleton.h"
#include "platform/DateTime.h"

class PopupControlUI;

/// The lobby hub, placed in the lobby scene and gone with it. For now it holds what the shared
/// popups need of it (the open-popup flag and the lobby's message boxes) and its view of the
/// server clock.
class UIManager : public MonoSingleton<UIManager> {
    ENGINE_COMPONENT(UIManager)
public:
    static void Reflect(engine::TypeBuilder<UIManager>& builder);

    /// The message boxes; taken from the child "PopupUI" when the scene does not link them.
    engine::Ref<PopupControlUI> _popupUI;
    /// A lobby popup or panel is open: the lobby's back key and the idle-chest tap wait.
    bool isPopupOn = false;

    bool IsPopupOn() const { return isPopupOn; }
    void SetIsPopupOn(bool on) { isPopupOn = on; }

    /// Sets the open-popup flag and shows the one-button notice without title; its button (or
    /// the back key) runs `act` when given, clears the flag and hides the notice.
    void OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                          std::function<void()> act);

    /// GameData's server clock, unchanged.
    platform::DateTime GetServerTime() const;
    /// Sets GameData's server clock from the server-time reply. The clock then runs on by itself
    /// in real time, so the hub needs no ticking of its own.
    void SetLobbyTime(platform::DateTime dTime);

    /// The hub of the loaded lobby scene, or nullptr outside the lobby. Unlike GetInstance it
    /// never creates one: a hub made outside its scene would outlive it.
    static UIManager* FindInScene();
    /// Clears the open-popup flag of the lobby's hub, when there is one.
    static void ClearPopupOn();

protected:
    void Awake() override;
};
