#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "foundation/MonoSingleton.h"
#include "platform/DateTime.h"
#include "state/RequestCallback.h"

class CharacterData;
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

    // --- What the server requests ask of the lobby -----------------------------------------
    // The top bar, the mail screen, the hero upgrade screen, the gacha presentations, the pet
    // model and the shop are not built yet: until they are, each operation keeps what it was
    // asked to show in the plain fields after it.

    /// Redraws the top bar (and re-checks the home screen's badges); both arguments are ignored,
    /// it has the shape of a request callback.
    void ResetTopUI(const WebRequestPtr& www, bool isSuccess);
    int topUIRefreshes = 0;
    /// The mail screen requests its list again; the top bar redraws.
    void PostReset();
    int mailListReloads = 0;
    /// The mail screen redraws its rows from the stored list, without a request; the top bar
    /// redraws.
    void PostResetNotRequest();
    int mailListRedraws = 0;
    /// Shows the hero upgrade screen for the character; `act` goes to the screen when given.
    void OpenHeroUpgrade(const CharacterData* charData, std::function<void()> act);
    /// The character the hero upgrade screen was last opened for; nullptr before.
    const CharacterData* heroUpgradeShown = nullptr;
    /// Shows the gacha presentation of one character.
    void OpenCharacterGacha(const CharacterData* data, std::function<void()> act,
                            std::function<void()> cancleAct);
    /// Shows the presentation of several character codes.
    void OpenCharacterGachaTen(const std::vector<int>& codes, std::function<void()> act);
    /// The character codes of the last gacha presentation, one or several.
    std::vector<int> gachaShown;
    /// Ignores the request; when GameData's pet list is not empty, shows the model of the pet
    /// with the highest pet group.
    void ShowPet(const WebRequestPtr& www);
    /// The pet group whose model is shown; 0 for none.
    int shownPetGroup = 0;
    /// Reloads the shop list or the shop data, which VIP changes.
    void ResetVip();
    int vipResets = 0;
    /// Shows or hides the lobby's loading overlay.
    void SetLoadingScreen(bool open);
    bool loadingScreenOpen = false;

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
