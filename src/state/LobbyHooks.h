#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/RequestCallback.h"

class CharacterData;

/// What the user state and its requests ask of the lobby's hub: the refreshes after a change and
/// the screens that present what a request brought. The hub (UIManager, a screen) implements it;
/// the core reaches it only through Find, and with no hub (outside the lobby, or in a program
/// without screens) it skips the call. Main thread only.
class LobbyHooks {
public:
    /// The mail screen requests its list again; then the lobby's balances redraw.
    virtual void PostReset() = 0;
    /// The mail screen redraws its rows from the stored list; then the lobby's balances redraw.
    virtual void PostResetNotRequest() = 0;
    /// The shop's rows are asked for again after a VIP change.
    virtual void ResetVip() = 0;
    /// Shows or hides the lobby's loading overlay.
    virtual void SetLoadingScreen(bool open) = 0;
    /// Shows the one-button notice; its button runs `act` when given.
    virtual void OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                                  std::function<void()> act) = 0;
    /// Redraws the top bar; it has the shape of a request callback and ignores both arguments.
    virtual void ResetTopUI(const WebRequestPtr& www, bool isSuccess) = 0;
    /// Shows the hero upgrade screen for the character.
    virtual void OpenHeroUpgrade(const CharacterData* charData, std::function<void()> act) = 0;
    /// Shows the gacha presentation of one character.
    virtual void OpenCharacterGacha(const CharacterData* data, std::function<void()> act,
                                    std::function<void()> cancleAct) = 0;
    /// Shows the presentation of several character codes.
    virtual void OpenCharacterGachaTen(const std::vector<int>& codes,
                                       std::function<void()> act) = 0;
    /// Shows the newest pet of the player's pet list.
    virtual void ShowPet(const WebRequestPtr& www) = 0;

    /// How the hub is found: the lobby's hub while its scene runs, else nullptr.
    using Finder = LobbyHooks* (*)();
    /// The hub of the loaded lobby scene, or nullptr: outside the lobby, and always in a program
    /// that links no screen (no finder is installed there).
    static LobbyHooks* Find();
    /// Installs the hub's lookup. The hub's own source file does it once, at start-up, as
    /// component types register; returns true so that it can initialise a constant.
    static bool SetFinder(Finder finder);

protected:
    ~LobbyHooks() = default;
};
