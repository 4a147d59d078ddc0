#pragma once

#include <functional>
#include <string>

#include "state/LobbyHooks.h"

class CharacterData;
class CharacterInfoUI;
class Pet;
class PopupControlUI;
class ProfileUserInfo;
class VikingListUI;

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
    /// Sets the open-popup flag and shows the two-button confirmation; `act` runs on confirm
    /// only.
    virtual void OpenCheckPopup(const std::string& str, const std::string& BtnStr,
                                const std::string& BtnStr2, std::function<void()> act) = 0;
    /// Shows the shared failure notice (the "request failed" text, then `errorText`, with an OK
    /// button).
    virtual void OpenRequestFailedNotice(const std::string& errorText = {}) = 0;
    /// Redraws the top bar's balances and, on the home tab, the home badges.
    virtual void ResetLobbyTopUI() = 0;
    /// Lays the guild window out again for the player's guild record, shown or hidden.
    virtual void RefreshGuildUI() = 0;
    /// Makes the guild window's member tab load its members and applications again.
    virtual void ResetGuildMember() = 0;
    /// The guild chat panel is shown (the one-line ticker leaves guild packets to it).
    virtual bool GuildChatOn() const = 0;
    virtual void SetGuildChatOn(bool on) = 0;
    /// Opens the Shop tab on its gold (or jewel) section.
    virtual void OnShopToGold() = 0;
    virtual void OnShopToJewel() = 0;
    /// Recomputes the badge of the home screen's attendance button.
    virtual void LobbyNoticeReset() = 0;

    // --- The character screens ----------------------------------------------------------------

    /// The collection tab, or nullptr when the lobby has none.
    virtual VikingListUI* GetVikingListUI() const = 0;
    /// The character detail screen, or nullptr when the lobby has none.
    virtual CharacterInfoUI* GetCharacterInfoUI() const = 0;
    /// Hides the character detail screen while the collection tab is the current main tab.
    virtual void OffCharacterInfoUI() = 0;
    /// Shows the pet detail screen, then fills it.
    virtual void OnPetInfoUI(const Pet& pet, bool isHave) = 0;
    /// Has the collection rebuild its pet tab.
    virtual void RefreshPetScroll() = 0;
    /// Switches the hero upgrade popup to its before/after view.
    virtual void SetHeroUpgradeStat(const CharacterData& beforeData,
                                    const CharacterData& afterData) = 0;
    /// After an equip: redraws the home portrait and has the profile reload itself and reopen
    /// the customisation tab of `profileType` (1 icon, 2 frame, 3 mark).
    virtual void ChangeProfile(int profileType) = 0;
    /// After a nickname change: the home name label, the top bar and the profile's name.
    virtual void NameChange() = 0;
    /// Hides the own profile panel.
    virtual void ClosePlayerInfo() = 0;

    // --- What the reward windows (missions, growth guide, mailbox, level pass) ask ----------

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
    /// Shows or hides the top bar.
    virtual void OnOffLobbyTopUI(bool on) = 0;
    /// Shows the loading overlay; after `time` seconds of game time it runs `act` and hides
    /// itself. With `open` false it hides and `act` never runs.
    virtual void SetLoadingScreenWithAction(bool open, float time, std::function<void()> act) = 0;
    /// Shows the arena chooser, the panel of the Arena tab.
    virtual void OpenArenaSelectUI() = 0;
    /// Shows the lobby's one other-player profile popup, filled with `info`.
    virtual void ShowAnotherPlayerInfo(const ProfileUserInfo& info) = 0;
    /// Passes a season-reward state (1 claimed, 0 claimable, -1 none due) to the reward mark of
    /// the arena screen, or of the hero-arena screen.
    virtual void ArenaRewardGot(int got) = 0;
    virtual void HeroArenaRewardGot(int got) = 0;
    /// The adventure hub runs its badge checks again (finished expedition, daily-dungeon event,
    /// secret shop).
    virtual void ExpeditionCompleteCheck() = 0;
    /// The shop screen's pending jump to its jewel (or gold) section, without a tab switch: the
    /// jump is made at once and again at the shop's next build.
    virtual void InShopToJewel() = 0;
    virtual void InShopToGold() = 0;
    /// The one-more price of the lobby's gacha result screen (GachaUI::SetPrice).
    virtual void GachaOneMorePrice(int price, bool isTicket, bool isEventTicket, bool isTen) = 0;

    // --- What the event window's pages ask ---------------------------------------------------

    /// The event window refills its daily attendance (grow-up, hero gacha, new pick-up) page
    /// from event information read again, and recomputes its tab badges.
    virtual void EventDailyReset() = 0;
    virtual void EventGrowUpReset() = 0;
    virtual void EventHeroGachaReset() = 0;
    virtual void EventNewPickUpReset() = 0;
    /// Hides the event window.
    virtual void CloseAttendanceUI() = 0;

    /// The hub of the loaded lobby scene, or nullptr.
    static LobbyHub* Find();
    /// Releases a hold of the hub in the scene (nothing without one).
    static void ReleaseFlag(Flag flag, const void* holder);
    /// Clears the open-popup flag of the hub in the scene, when there is one.
    static void ClearPopupOn();

protected:
    ~LobbyHub() = default;
};
