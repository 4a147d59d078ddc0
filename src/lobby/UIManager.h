#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common_ui/LobbyHub.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/DateTime.h"
#include "state/ProfileUserInfo.h"
#include "state/RequestCallback.h"
#include "tables/MonoSingleton.h"

class AdventureUI;
class AnotherPlayerInfoUI;
class ArenaSelectUI;
class CharacterData;
class CharacterInfoUI;
class GachaUI;
class HeroInShipControl;
class HeroUpgradeUI;
class LobbyBottomUI;
class LobbyTopUI;
class LoadingFullScreen;
class MainLobbyUI;
class PopupControlUI;
class PetInfoUI;
class PlayerInfoUI;
class PostUI;
class LevelPassUI;
class RewardChest;
class ShopData;
class ShopUI;
class TextFontChangeInChildren;
class VikingListUI;

/// The hub of the lobby scene, placed in it and gone with it: a new hub at every lobby entry,
/// its flags cleared. It holds the lobby's panels, switches the five main tabs the bottom bar
/// offers (one current, its panel shown), carries the flags with which screens block the back
/// key and the taps on the 3D lobby, hosts the message boxes and the loading overlay, and passes
/// the refresh calls of one screen on to another. It keeps no stack of screens: a screen over a
/// tab is hidden by its own close button. Main thread only.
class UIManager : public MonoSingleton<UIManager>, public LobbyHub {
    ENGINE_COMPONENT(UIManager)
public:
    static void Reflect(engine::TypeBuilder<UIManager>& builder);

    /// The lobby's main tabs.
    enum class CurrentMainUI : int {
        CU_Home = 0,
        CU_Shop = 1,
        CU_Viking = 2,
        CU_Adventure = 3,
        CU_Arena = 4
    };

    // --- Panels: each found under the hub by its name when the scene does not link it --------

    engine::Ref<LobbyTopUI> _lobbyTopUI;        ///< "TopUI"
    engine::Ref<LobbyBottomUI> _lobbyBottomUI;  ///< "BottomUI"
    engine::Ref<MainLobbyUI> _mainLobbyUI;      ///< "MainLobby", the Home tab
    engine::Ref<ShopUI> _shopUI;                ///< "ShopUI", the Shop tab
    engine::Ref<VikingListUI> _vikingUI;        ///< "VikingListUI", the Viking tab
    engine::Ref<ArenaSelectUI> _arenaSelectUI;  ///< "ArenaSelectUI", the Arena tab
    engine::Ref<AdventureUI> _adventureUI;      ///< "AdventureUI", the Adventure tab
    engine::Ref<PostUI> _postUI;                ///< "PostUI", the mailbox
    engine::Ref<LevelPassUI> _levelPassUI;      ///< "LevelPassUI"
    engine::Ref<PlayerInfoUI> _playerInfoUI;    ///< "PlayerInfoUI", the own profile
    /// The character screens the hub opens.
    engine::Ref<CharacterInfoUI> _characterInfoUI;  ///< "CharacterInfoUI", character detail
    engine::Ref<PetInfoUI> _petInfoUI;              ///< "PetInfoUI", pet detail
    engine::Ref<HeroUpgradeUI> _heroUpgradeUI;      ///< "HeroUpgradeUI", gain and upgrade popup
    /// "AnotherPlayerInfoUI": the one popup with another player's profile.
    engine::Ref<AnotherPlayerInfoUI> _anotherPlayerInfoUI;
    engine::Ref<GachaUI> _gachaUI;  ///< "GachaUI", the lobby's gacha result screen
    /// The message boxes; taken from the child "PopupUI" when the scene does not link them.
    engine::Ref<PopupControlUI> _popupUI;
    /// The lobby's 3D objects, shown with the Home tab ("Lobby3D").
    engine::Ref<engine::GameObject> _lobby3dObj;
    /// The ship's crew and the ship's own animator.
    engine::Ref<HeroInShipControl> _heroInShipCtrl;
    engine::Ref<engine::Animator> _shipAnim;
    /// The loading overlay ("LoadingFullScreen").
    engine::Ref<LoadingFullScreen> _loadingObj;
    /// The font switcher over the hub's texts; taken from the hub's own object when the scene
    /// does not link it.
    engine::Ref<TextFontChangeInChildren> _fontChange;

    /// The current main tab; Home with every new hub.
    CurrentMainUI _currentUI = CurrentMainUI::CU_Home;

    // --- Flags --------------------------------------------------------------------------------

    /// A message box is open (set by the popup operations, cleared by the boxes).
    bool isPopupOn = false;
    /// A screen covers the home tab (set and cleared by screens directly).
    bool _objClickOff = false;
    /// The guild chat is shown.
    bool _guildChatOn = false;

    /// A lobby popup is open: the flag, or a screen holding it (LobbyScreenFlags).
    bool IsPopupOn() const { return isPopupOn || !popupHolds_.empty(); }
    void SetIsPopupOn(bool on) override { isPopupOn = on; }
    /// A screen covers the home tab: the flag, or a screen holding it.
    bool ObjClickOff() const { return _objClickOff || !clickOffHolds_.empty(); }
    void SetObjClickOff(bool on) override { _objClickOff = on; }
    bool GuildChatOn() const override { return _guildChatOn; }
    void SetGuildChatOn(bool on) override { _guildChatOn = on; }

    /// Marks the flag as held by `holder` until it releases it.
    void HoldFlag(Flag flag, const void* holder) override;
    void ReleaseHold(Flag flag, const void* holder) override;
    /// The back key may act for the lobby in this frame: no popup is open, and none was closed
    /// in this frame (a press that closes a notice is not also a back key for the lobby).
    bool BackKeyFree() const override;
    void ClearPopupFlag() override;
    PopupControlUI* PopupUI() const override { return _popupUI.Get(); }

    // --- Tabs ---------------------------------------------------------------------------------

    void OnMainLobby();
    void OnShop();
    void OnVikingLIst();
    void OnAdventure();
    void OnArena();
    bool IsCurrentUIHome() const { return _currentUI == CurrentMainUI::CU_Home; }
    CurrentMainUI GetCurrentUI() const { return _currentUI; }
    /// Hides and shows the current tab's panel again and relabels the bottom bar.
    void OnLanguageReset() override;
    /// Shows or hides the top bar or the bottom bar.
    void OnOffLobbyTopUI(bool on) override;
    void OnOffLobbyBottomUI(bool on) override;
    /// Shows the arena chooser (after an arena screen went back to it).
    void OpenArenaSelectUI() override;

    // --- Message boxes and the overlay ----------------------------------------------------

    /// Sets the open-popup flag and shows the one-button notice without title; its button (or
    /// the back key) runs `act` when given, clears the flag and hides the notice.
    void OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                          std::function<void()> act) override;
    /// The same notice with a title line.
    void OpenNopticePopupOnTitle(const std::string& str, const std::string& titleStr,
                                 const std::string& BtnStr, std::function<void()> act);
    /// Sets the flag and shows the two-button confirmation; `act` runs on confirm only; either
    /// button clears the flag and hides the box.
    void OpenCheckPopup(const std::string& str, const std::string& BtnStr,
                        const std::string& BtnStr2, std::function<void()> act) override;
    /// The text key of the one notice every lobby screen shows when a request failed.
    static constexpr const char* kRequestFailedKey = "20036";
    /// Shows the shared failure notice: the "request failed" text (followed by the error text
    /// when one is given) with an OK button.
    void OpenRequestFailedNotice(const std::string& errorText = {}) override;
    /// Shows or hides the lobby's loading overlay.
    void SetLoadingScreen(bool open) override;
    bool loadingScreenOpen = false;
    /// Shows the overlay and lets it close itself after `time` seconds, running `act` first;
    /// with `open` false it hides and `act` never runs.
    void SetLoadingScreenWithAction(bool open, float time, std::function<void()> act) override;

    // --- Pass-through operations ----------------------------------------------------------

    /// Redraws the top bar (balances and mail badge) and, on the home tab, the home badges;
    /// both arguments are ignored, it has the shape of a request callback.
    void ResetTopUI(const WebRequestPtr& www, bool isSuccess) override;
    void ResetTopUI();
    int topUIRefreshes = 0;
    /// Redraws the top bar's balances and, on the home tab, the home badges.
    void ResetLobbyTopUI() override;
    /// Recomputes the home screen's attendance badge.
    void LobbyNoticeReset() override;
    /// Redraws the balances and, on the home tab, the home badges and the reward chests.
    void ResetMainLobbyCurrency() override;
    /// The mail screen requests its list again; then ResetMainLobbyCurrency.
    void PostReset() override;
    int mailListReloads = 0;
    /// The mail screen redraws its rows from the stored list; then ResetMainLobbyCurrency.
    void PostResetNotRequest() override;
    int mailListRedraws = 0;
    /// Shows the mailbox and holds the click-off flag.
    void OnPostUI();
    /// The daily missions window reloads (through the home panel), the home mission badge
    /// redraws from the held flags and the reward chests are read again.
    void MissionReset() override;
    /// The growth-guide button redraws from the held flags; the flags are read again and, on
    /// their arrival, the growth guide reloads the missions of `missionGroup` and the button
    /// redraws once more.
    void GrowthGuideRefresh(int missionGroup) override;
    /// The level pass reads its claim lists again (nothing without the panel).
    void ResetLevelPassUI() override;
    /// The home panel reads the level-pass claims again and decides its level button.
    void LevelRewardCheck() override;
    /// Shows the level pass holding the click-off flag; from the profile it is marked so
    /// (`LevelPassUI::OnPlayerInfo`), and the profile keeps its own hold when it closes.
    void OpenLevelPass(bool fromPlayerInfo) override;
    /// Opens the Shop tab on its gold (or jewel) section; on the Shop tab it only scrolls.
    void OnShopToGold() override;
    void OnShopToJewel() override;
    /// The adventure hub runs its badge checks again (nothing without the hub's panel).
    void ExpeditionCompleteCheck() override;
    /// The shop's jump to its jewel (or gold) section without a tab switch: it is made at once
    /// and again when the Shop tab is next shown.
    void InShopToJewel() override;
    void InShopToGold() override;
    /// The home screen's badge check.
    void EventReceivableCheck() override;
    /// Opens the timed chest popup (through the home screen).
    void OpenRewardBox(RewardChest* chest);
    /// Shows the shop screen's package popup for the row and fills it; `act` runs after a
    /// purchase.
    void OpenBuyPopup(const ShopData& data, std::function<void()> act);
    /// Opens the idle chest popup (through the home screen).
    void OpenIdleRewardBox();
    /// Opens the attendance window on the tab of `eventId`.
    void EventShortCut(int eventId);
    void EventDailyReset() override;
    void EventGrowUpReset() override;
    void EventHeroGachaReset() override;
    void EventNewPickUpReset() override;
    /// Hides the event window.
    void CloseAttendanceUI() override;
    /// Places the ship's crew again (counted in `shipCrewPlacements`).
    void SetHeroOnShip();
    int shipCrewPlacements = 0;
    /// Freeze and resume the ship diorama.
    void PauseShipAnim() override;
    void ResumeShipAnim() override;
    bool shipPaused = false;
    /// Opens a page in the lobby's web view panel (the home panel's).
    void OpenWebView(const std::string& url) override;
    /// Gives the text the Thai font of the hub's font switcher.
    void ChangeOneFontToThai(engine::Text* txt) override;

    /// Shows the hero gain and upgrade popup in its gain view for the character. With an
    /// action, the popup's confirm runs it and then rebuilds the collection's hero tab; without
    /// one the popup gets none.
    void OpenHeroUpgrade(const CharacterData* charData, std::function<void()> act) override;
    /// The character the hero upgrade popup was last opened for; nullptr before.
    const CharacterData* heroUpgradeShown = nullptr;
    /// Switches the hero upgrade popup to its before/after view.
    void SetHeroUpgradeStat(const CharacterData& beforeData,
                            const CharacterData& afterData) override;

    // --- The character screens ----------------------------------------------------------------

    VikingListUI* GetVikingListUI() const override;
    CharacterInfoUI* GetCharacterInfoUI() const override;
    /// Hides the character detail screen, but only while the collection tab is current.
    void OffCharacterInfoUI() override;
    void OnPetInfoUI(const Pet& pet, bool isHave) override;
    void RefreshPetScroll() override;
    /// Redraws the home portrait and has the profile reload itself on tab `profileType`.
    void ChangeProfile(int profileType) override;
    /// The home name label, the top bar and the profile's name after a nickname change.
    void NameChange() override;
    void ClosePlayerInfo() override;
    /// Shows the lobby's gacha result screen with the single reveal of one character: `act` is
    /// its one-more action, `cancleAct` runs when it is closed (either may be empty).
    void OpenCharacterGacha(const CharacterData* data, std::function<void()> act,
                            std::function<void()> cancleAct) override;
    /// Shows the result screen with the ten-pull grid of the codes; `act` is the one-more action.
    void OpenCharacterGachaTen(const std::vector<int>& codes, std::function<void()> act) override;
    /// The one-more price of the result screen (GachaUI::SetPrice).
    void GachaOneMorePrice(int price, bool isTicket, bool isEventTicket, bool isTen) override;
    /// The character codes of the last gacha presentation, one or several (also kept by a hub
    /// without a result screen).
    std::vector<int> gachaShown;
    /// Ignores the request; when GameData's pet list is not empty, shows the model of the pet
    /// with the highest pet group.
    void ShowPet(const WebRequestPtr& www) override;
    /// The pet group whose model is shown; 0 for none.
    int shownPetGroup = 0;
    /// Requests the shop list again; the reply replaces GameData's list, keeping the daily deal
    /// held before, then `act` runs (a reply that does not read keeps the list and runs nothing).
    void ReloadShopData(std::function<void()> act);
    /// The two steps of the shop load at creation: the list, then the daily deal, after which
    /// the home screen's top-right buttons show. A reply that does not read ends the load.
    static void CallbackLoadShopList(const WebRequestPtr& www);
    static void CallbackDailyDeal(const WebRequestPtr& www);
    /// Reloads the shop list when the Shop tab is current, otherwise the shop data.
    void ResetVip() override;
    int vipResets = 0;

    /// Lays the adventure hub's guild window out again (AdventureUI::RefreshGuildUI), shown or
    /// hidden.
    void RefreshGuildUI() override;
    /// Makes the guild window's member tab reload (AdventureUI::ResetGuildMember).
    void ResetGuildMember() override;
    /// The other-player profile popup; nullptr when the scene has none.
    AnotherPlayerInfoUI* GetAnotherPlayerInfo() const { return _anotherPlayerInfoUI.Get(); }
    /// Shows the other-player profile popup and fills it with `info`.
    void ShowAnotherPlayerInfo(const ProfileUserInfo& info) override;
    /// Passes the season-reward state to the arena screen's (hero-arena screen's) reward mark.
    void ArenaRewardGot(int got) override;
    void HeroArenaRewardGot(int got) override;

    /// Writes the local notice and tutorial flags; a failed write leaves them in memory only
    /// (the lobby reports nothing about it).
    static void SaveNoticeFlags();

    /// GameData's server clock, unchanged.
    platform::DateTime GetServerTime() const;
    /// Sets GameData's server clock from the server-time reply. The clock then runs on by itself
    /// in real time, so the hub needs no ticking of its own.
    void SetLobbyTime(platform::DateTime dTime);

    /// The hub of the loaded lobby scene, or nullptr outside the lobby. Unlike GetInstance it
    /// never creates one: a hub made outside its scene would outlive it.
    static UIManager* FindInScene();

protected:
    void Awake() override;
    void Start() override;

private:
    /// Hides the current tab's panel (unless it is `target`), shows the target's and makes it
    /// current.
    void SwitchTab(CurrentMainUI target);
    engine::GameObject* PanelOf(CurrentMainUI tab) const;
    /// Chooses the first tab from the battle mode just left, then forgets the mode.
    void UIFirstViewPoint();

    std::set<const void*> popupHolds_;
    std::set<const void*> clickOffHolds_;
    std::int64_t popupClearedFrame_ = -1;
};
