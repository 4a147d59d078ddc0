#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "enums/HomeScreenEnums.h"
#include "state/UpdateUIType.h"

class HomeUIController;
class PopupSimple;

/// The shell of the older home screen: its own top and bottom bar objects, the currency labels,
/// a message box, the scene fade and the exit confirmation on the back key. It sits on the
/// scene's root canvas "Canvas", which is where the exit confirmation is placed.
class MainLobbyUIController : public engine::Component {
    ENGINE_COMPONENT(MainLobbyUIController)
public:
    static void Reflect(engine::TypeBuilder<MainLobbyUIController>& builder);

    engine::Ref<engine::GameObject> TopUI;     ///< "TopUI"
    engine::Ref<engine::GameObject> BottomUI;  ///< "BottomUI"
    engine::Ref<PopupSimple> popup;            ///< "PopupSimple"
    /// Carries a FadeIn and a FadeOut.
    engine::Ref<engine::GameObject> MoveScene;  ///< "MoveScene"
    /// Parent of the panels' popups; the centre panels as the scene sets them.
    engine::Ref<engine::GameObject> popupUICanvas;
    engine::Ref<engine::GameObject> CenterUIStore;
    engine::Ref<engine::GameObject> CenterUIArmy;
    engine::Ref<HomeUIController> CenterUIHome;
    engine::Ref<engine::GameObject> CenterUIChallenge;
    engine::Ref<engine::GameObject> CenterUIArena;
    engine::Ref<engine::Text> textCoin;  ///< "TopUI/Coin/Text"
    engine::Ref<engine::Text> textCash;  ///< "TopUI/Cash/Text"
    /// The exit confirmation is open.
    bool IsAppExitPopupActive = false;
    /// The exit confirmation while it exists.
    engine::Ref<PopupSimple> ExitPopup;
    /// The centre panel shown.
    CenterMenuType currentMenu = CenterMenuType::None;
    /// The currency labels are redrawn in the next frame.
    bool isNeedUpdateTopUI = true;

    CenterMenuType CurrentMenu() const { return currentMenu; }
    void SetCurrentMenu(CenterMenuType value) { currentMenu = value; }
    bool IsNeedUpdateTopUI() const { return isNeedUpdateTopUI; }
    void SetIsNeedUpdateTopUI(bool value) { isNeedUpdateTopUI = value; }

    /// Show or hide the bar objects.
    void ShowTopUI();
    void HideTopUI();
    void ShowBottomUI();
    void HideBottomUI();
    void ShowTopBottomUI();
    void HideTopBottomUI();
    /// TopUI: the currency labels are redrawn in the next frame.
    void NeedUpdateUI(UpdateUIType type);
    /// Restarts the scene fade-in (no text, no automatic fade-out).
    void StartLobbyFadeIn();
    /// Restarts the scene fade-out (no text).
    void StartLobbyFadeOut();
    /// Quits the application.
    void Quit();
    /// Removes the exit confirmation.
    void Quitcancle();
    // The shell's share of these is nothing: the home panel does the work.
    void AdSuccess() {}
    void AdFailed() {}
    void CreateIdleChestPopup() {}
    void CreateBasicChestPopup() {}
    void CreateEpicChestPopup() {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowExitPopup();
};
