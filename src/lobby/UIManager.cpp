/*
 * Acts as the hub of the lobby: it holds the panels, switches between the tabs and passes calls
 * from one screen on to the panel that handles them. Awake links the panels, raises the loading
 * overlay and sends the first requests; Start sets the sound, opens the tab that fits the mode
 * last played and lowers the overlay. Server answers look the hub up in the scene again, because
 * it may be gone by then. Popups are tracked by a flag and by holders, and the frame in which
 * either is cleared is kept for the back key.
 */
#include "lobby/UIManager.h"

#include <algorithm>
#include <exception>

#include "arena/AnotherPlayerInfoUI.h"
#include "arena/ArenaSelectUI.h"
#include "arena/ArenaUI.h"
#include "arena/HeroArenaUI.h"
#include "characters/CharacterInfoUI.h"
#include "characters/HeroUpgradeUI.h"
#include "characters/PetInfoUI.h"
#include "characters/PlayerInfoUI.h"
#include "characters/VikingListUI.h"
#include "common_ui/LoadingFullScreen.h"
#include "common_ui/PopupControlUI.h"
#include "common_ui/TextFontChangeInChildren.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "events/AttendenceUI.h"
#include "events/LevelPassUI.h"
#include "events/PostUI.h"
#include "lobby/AdventureUI.h"
#include "lobby/HeroInShipControl.h"
#include "lobby/LobbyBottomUI.h"
#include "lobby/LobbyTopUI.h"
#include "lobby/MainLobbyUI.h"
#include "platform/WebRequest.h"
#include "services/MaxSDKRewardedAds.h"
#include "services/SoundManager.h"
#include "shop/GachaUI.h"
#include "shop/ShopUI.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/ShopData.h"
#include "state/ShopRequests.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(UIManager);

namespace {

// The core and the screens below the hub find it through this lookup, as they would search the
// scene for it.
const bool kHubLookup =
    LobbyHooks::SetFinder([]() -> LobbyHooks* { return UIManager::FindInScene(); });

}  // namespace

void UIManager::Reflect(engine::TypeBuilder<UIManager>& builder) {
    // Any of these panels may be absent from a scene, so the methods below test a panel before
    // using it.
    constexpr engine::ChildRule optional{.optional = true};
    builder.Child("_lobbyTopUI", &UIManager::_lobbyTopUI, "TopUI", optional)
        .Child("_lobbyBottomUI", &UIManager::_lobbyBottomUI, "BottomUI", optional)
        .Child("_mainLobbyUI", &UIManager::_mainLobbyUI, "MainLobby", optional)
        .Child("_shopUI", &UIManager::_shopUI, "ShopUI", optional)
        .Child("_vikingUI", &UIManager::_vikingUI, "VikingListUI", optional)
        .Child("_arenaSelectUI", &UIManager::_arenaSelectUI, "ArenaSelectUI", optional)
        .Child("_adventureUI", &UIManager::_adventureUI, "AdventureUI", optional)
        .Child("_postUI", &UIManager::_postUI, "PostUI", optional)
        .Child("_levelPassUI", &UIManager::_levelPassUI, "LevelPassUI", optional)
        .Child("_playerInfoUI", &UIManager::_playerInfoUI, "PlayerInfoUI", optional)
        .Child("_characterInfoUI", &UIManager::_characterInfoUI, "CharacterInfoUI", optional)
        .Child("_petInfoUI", &UIManager::_petInfoUI, "PetInfoUI", optional)
        .Child("_heroUpgradeUI", &UIManager::_heroUpgradeUI, "HeroUpgradeUI", optional)
        .Child("_anotherPlayerInfoUI", &UIManager::_anotherPlayerInfoUI, "AnotherPlayerInfoUI",
               optional)
        .Child("_gachaUI", &UIManager::_gachaUI, "GachaUI", optional)
        .Child("_popupUI", &UIManager::_popupUI, "PopupUI", optional)
        .Field("_lobby3dObj", &UIManager::_lobby3dObj)
        .Field("_loadingObj", &UIManager::_loadingObj)
        .Field("_heroInShipCtrl", &UIManager::_heroInShipCtrl)
        .Field("_fontChange", &UIManager::_fontChange)
        .Field("isPopupOn", &UIManager::isPopupOn);
}

void UIManager::Awake() {
    engine::LinkChildren(*this);
    // A font changer set on the hub wins; the one on the same object is only the fallback.
    if (!_fontChange)
        _fontChange = GetGameObject()->GetComponent<TextFontChangeInChildren>();
    // Each lobby entry starts with the overlay up until the first tab is chosen, the money
    // asked for (the top bar redraws when it arrives); the server clock runs by itself.
    SetLoadingScreen(true);
    // Captures nothing and finds the hub when the answer comes, since the lobby may have been left
    // in the meantime.
    GameData::GetInstance()->GetMoneyInfoFromServer([](const WebRequestPtr& www, bool ok) {
        if (UIManager* hub = FindInScene())
            hub->ResetTopUI(www, ok);
    });
    // The shop list, then the daily deal; the home screen's top-right buttons wait for both.
    // Signed out there is no player's shop to ask for.
    if (GameData::GetInstance()->userId)
        GameData::GetInstance()->Send(ShopRequests::RequestGetShopList{},
                                      [](const WebRequestPtr& www) { CallbackLoadShopList(www); });
    // The video buttons of the lobby and of the battles after it find a video loaded.
    MaxSDKRewardedAds::GetInstance()->InitializeRewardedAds();
}

// First step of the shop chain. A missing response is read as empty text, and an unreadable list
// ends the chain: the daily deal is not asked for and the held shop data stays.
void UIManager::CallbackLoadShopList(const WebRequestPtr& www) {
    auto list = ShopRequests::ReadShopList(www ? std::string_view(www->Text()) : "");
    if (!list)
        return;
    GameData::GetInstance()->SetShopData(std::move(list));
    // Sent only after the list is stored, because the deal is written into that list.
    GameData::GetInstance()->Send(ShopRequests::RequestGetDailyDeal{},
                                  [](const WebRequestPtr& deal) { CallbackDailyDeal(deal); });
}

// Second step of the shop chain. Without a readable deal or a held list nothing changes and the
// buttons are not switched on.
void UIManager::CallbackDailyDeal(const WebRequestPtr& www) {
    auto deal = ShopRequests::ReadDailyDeal(www ? std::string_view(www->Text()) : "");
    GameData* data = GameData::GetInstance();
    if (!deal || !data->_shopListData)
        return;
    data->_shopListData->dailyItem = std::move(*deal);
    // The deal is kept even when the lobby is gone; only showing the buttons needs the hub.
    UIManager* hub = FindInScene();
    if (hub && hub->_mainLobbyUI) {
        engine::GameObject* panel = hub->_mainLobbyUI->GetGameObject();
        if (engine::GameObject* buttons = panel->FindChild("TopRightButtons"))
            buttons->SetActive(true);
    }
}

// Fetches the shop list again without asking for the daily deal, then runs act. If the list cannot
// be read, the old one stays and act does not run.
void UIManager::ReloadShopData(std::function<void()> act) {
    GameData::GetInstance()->Send(
        ShopRequests::RequestGetShopList{}, [act = std::move(act)](const WebRequestPtr& www) {
            auto list = ShopRequests::ReadShopList(www ? std::string_view(www->Text()) : "");
            if (!list)
                return;
            GameData* data = GameData::GetInstance();
            // The daily deal of the list held before stays.
            if (data->_shopListData)
                list->dailyItem = data->_shopListData->dailyItem;
            // Comes after the deal was copied, because this call replaces the list it was copied
            // from.
            data->SetShopData(std::move(list));
            // Runs with the new list in place, so it can read the shop data straight away.
            if (act)
                act();
        });
}

void UIManager::Start() {
    SoundManager* sound = SoundManager::GetInstance();
    sound->PlayBGM("BGM_Main");
    // The saved switches are applied after the music has been started; without saved settings the
    // sound is left as it is.
    if (const auto& settings = GameData::mySettingData) {
        sound->BGMSoundSwitch(settings->GetBGM());
        sound->EffectSoundSwitch(settings->GetEffect());
    }
    // The first tab is chosen while the overlay is still up, and the overlay goes down only
    // afterwards.
    UIFirstViewPoint();
    SetLoadingScreen(false);
}

// Picks the first tab from the mode the player comes back from by pressing the bottom bar's
// buttons, so the choice takes the same way as a tap. The boss and daily modes go one step further
// and press a button inside the adventure panel.
void UIManager::UIFirstViewPoint() {
    ModeManager* mode = ModeManager::GetInstance();
    using ZUG::eIngameModeType;
    LobbyBottomUI* bar = _lobbyBottomUI.Get();
    switch (mode->ModeType) {
        case eIngameModeType::Non:
        case eIngameModeType::Normal:
            if (bar)
                bar->ClickHomeBtn();
            break;
        case eIngameModeType::ArenaAtt:
        case eIngameModeType::ArenaDef:
        case eIngameModeType::HeroBattle:
            if (bar)
                bar->ClickArenaBtn();
            // 2 leads to the hero arena and 1 to the ordinary one, for attack and defence alike.
            if (_arenaSelectUI)
                _arenaSelectUI->shortCut = mode->ModeType == eIngameModeType::HeroBattle ? 2 : 1;
            break;
        case eIngameModeType::BossRaid:
            // The tab is pressed first, then the button of the panel that belongs to it.
            if (bar)
                bar->ClickAdventureBtn();
            if (_adventureUI)
                _adventureUI->ClickBossBtn();
            break;
        case eIngameModeType::DailyGold:
        case eIngameModeType::DailyGem:
        case eIngameModeType::Event:
            if (bar)
                bar->ClickAdventureBtn();
            if (_adventureUI)
                _adventureUI->ClickDailyBtn();
            break;
        default:
            // Any other value presses no tab: the panels stay as the scene gives them.
            break;
    }
    // The mode is used up here, so a later lobby entry without a new battle starts on the home
    // tab.
    mode->ModeType = eIngameModeType::Non;
}

// --- Flags ------------------------------------------------------------------------------------

void UIManager::HoldFlag(Flag flag, const void* holder) {
    (flag == Flag::Popup ? popupHolds_ : clickOffHolds_).insert(holder);
}

// Removes one holder from the flag it held. The frame is noted only if the holder really was in
// the set, so a needless release does not block the back key.
void UIManager::ReleaseHold(Flag flag, const void* holder) {
    if (flag == Flag::Popup) {
        if (popupHolds_.erase(holder) > 0)
            popupClearedFrame_ = engine::Time::FrameCount();
    } else {
        clickOffHolds_.erase(holder);
    }
}

// Keeps one key press from doing two things. If a popup closes in frame 500, this is still false
// for other code asking in frame 500 and turns true in frame 501, provided no other popup is open.
bool UIManager::BackKeyFree() const {
    return !IsPopupOn() && popupClearedFrame_ != engine::Time::FrameCount();
}

// --- Tabs -------------------------------------------------------------------------------------

engine::GameObject* UIManager::PanelOf(CurrentMainUI tab) const {
    // The one place that ties a tab to its panel; a new tab needs a case here for SwitchTab and
    // OnLanguageReset to reach it. The result is null when the scene lacks the panel.
    engine::Component* panel = nullptr;
    switch (tab) {
        case CurrentMainUI::CU_Home:
            panel = _mainLobbyUI.Get();
            break;
        case CurrentMainUI::CU_Shop:
            panel = _shopUI.Get();
            break;
        case CurrentMainUI::CU_Viking:
            panel = _vikingUI.Get();
            break;
        case CurrentMainUI::CU_Adventure:
            panel = _adventureUI.Get();
            break;
        case CurrentMainUI::CU_Arena:
            panel = _arenaSelectUI.Get();
            break;
    }
    return panel ? panel->GetGameObject() : nullptr;
}

// Hides the old panel before showing the new one. Choosing the current tab again does not switch
// its panel off first, it only makes sure it is on. The tab is recorded even when its panel is
// absent.
void UIManager::SwitchTab(CurrentMainUI target) {
    if (_currentUI != target) {
        if (engine::GameObject* current = PanelOf(_currentUI))
            current->SetActive(false);
    }
    if (engine::GameObject* panel = PanelOf(target))
        panel->SetActive(true);
    _currentUI = target;
}

void UIManager::OnMainLobby() {
    SwitchTab(CurrentMainUI::CU_Home);
    if (_lobby3dObj)
        _lobby3dObj->SetActive(true);
    // The pet list is asked for on each return to the home tab, and ShowPet works from the result.
    GameData::GetInstance()->Send(UserRequests::RequestGetPetList{}, [](const WebRequestPtr& www) {
        if (UIManager* hub = FindInScene())
            hub->ShowPet(www);
    });
}

void UIManager::OnShop() {
    SwitchTab(CurrentMainUI::CU_Shop);
}

void UIManager::OnVikingLIst() {
    SwitchTab(CurrentMainUI::CU_Viking);
}

void UIManager::OnAdventure() {
    SwitchTab(CurrentMainUI::CU_Adventure);
}

void UIManager::OnArena() {
    SwitchTab(CurrentMainUI::CU_Arena);
}

// Switching the open panel off and on runs its enable step again, so it can redraw in the new
// language. Panels of other tabs are not touched; the bottom bar is always in view and gets its
// own call.
void UIManager::OnLanguageReset() {
    if (engine::GameObject* panel = PanelOf(_currentUI)) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    if (_lobbyBottomUI)
        _lobbyBottomUI->SetTextLocal();
}

void UIManager::OnOffLobbyTopUI(bool on) {
    if (_lobbyTopUI)
        _lobbyTopUI->GetGameObject()->SetActive(on);
}

void UIManager::OnOffLobbyBottomUI(bool on) {
    if (_lobbyBottomUI)
        _lobbyBottomUI->GetGameObject()->SetActive(on);
}

// Shows the panel without SwitchTab, so the current tab and its panel stay as they are.
void UIManager::OpenArenaSelectUI() {
    if (_arenaSelectUI)
        _arenaSelectUI->GetGameObject()->SetActive(true);
}

// --- Message boxes and the overlay ------------------------------------------------------------

void UIManager::OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                                 std::function<void()> act) {
    // The flag goes up before the box opens and stays up until ClearPopupFlag is called.
    isPopupOn = true;
    if (_popupUI)
        _popupUI->OnNoticePopup(str, BtnStr, std::move(act));
}

void UIManager::OpenNopticePopupOnTitle(const std::string& str, const std::string& titleStr,
                                        const std::string& BtnStr, std::function<void()> act) {
    isPopupOn = true;
    if (_popupUI)
        _popupUI->OnNoticePopupOnTitle(str, titleStr, BtnStr, std::move(act));
}

void UIManager::OpenCheckPopup(const std::string& str, const std::string& BtnStr,
                               const std::string& BtnStr2, std::function<void()> act) {
    isPopupOn = true;
    if (_popupUI)
        _popupUI->OnCheckPopup(str, BtnStr, BtnStr2, std::move(act));
}

// Puts the request's error text directly behind the general failure message. No action is given,
// so the button has nothing further to run.
void UIManager::OpenRequestFailedNotice(const std::string& errorText) {
    OpenNopticePopup(LocalManager::GetStr(kRequestFailedKey) + errorText,
                     LocalManager::GetStr("20001"), nullptr);
}

void UIManager::SetLoadingScreen(bool open) {
    // Recorded even when the scene has no overlay object, so the state can still be read.
    loadingScreenOpen = open;
    if (_loadingObj)
        _loadingObj->GetGameObject()->SetActive(open);
}

// The time and the action matter only when opening with an overlay present; in other cases act is
// not used.
void UIManager::SetLoadingScreenWithAction(bool open, float time, std::function<void()> act) {
    SetLoadingScreen(open);
    if (open && _loadingObj)
        _loadingObj->EndTimeSet(time, std::move(act));
}

// --- Pass-through operations ------------------------------------------------------------------

void UIManager::ResetTopUI(const WebRequestPtr&, bool) {
    // The response and its result are not looked at: a failed request refreshes the bars as well.
    ResetTopUI();
}

// The full refresh: currencies, the mail check and, on the home tab, the event marks. The home
// panel is left alone while another tab is open.
void UIManager::ResetTopUI() {
    ++topUIRefreshes;
    if (_lobbyTopUI) {
        _lobbyTopUI->SetTopUI();
        _lobbyTopUI->MailCheck();
    }
    if (IsCurrentUIHome() && _mainLobbyUI)
        _mainLobbyUI->EventReceivableCheck();
}

// The same refresh without the mail check, and not counted in topUIRefreshes.
void UIManager::ResetLobbyTopUI() {
    if (_lobbyTopUI)
        _lobbyTopUI->SetTopUI();
    if (IsCurrentUIHome() && _mainLobbyUI)
        _mainLobbyUI->EventReceivableCheck();
}

void UIManager::RefreshGuildUI() {
    if (_adventureUI)
        _adventureUI->RefreshGuildUI();
}

void UIManager::ResetGuildMember() {
    if (_adventureUI)
        _adventureUI->ResetGuildMember();
}

void UIManager::LobbyNoticeReset() {
    if (_mainLobbyUI)
        _mainLobbyUI->AttendenceBtnNotice();
}

// Goes further than ResetLobbyTopUI: on the home tab it also requests the reward boxes.
void UIManager::ResetMainLobbyCurrency() {
    if (_lobbyTopUI)
        _lobbyTopUI->SetTopUI();
    if (IsCurrentUIHome() && _mainLobbyUI) {
        _mainLobbyUI->EventReceivableCheck();
        _mainLobbyUI->RequestRewardBox();
    }
}

// For a mail list that must be fetched anew. PostResetNotRequest is its counterpart for redrawing
// the posts already held; both refresh the currencies afterwards and keep separate counts.
void UIManager::PostReset() {
    ++mailListReloads;
    if (_postUI)
        _postUI->RequestRecieveOne();
    ResetMainLobbyCurrency();
}

void UIManager::PostResetNotRequest() {
    ++mailListRedraws;
    if (_postUI)
        _postUI->ResetPosts();
    ResetMainLobbyCurrency();
}

// Opens the mail panel through its own Open instead of only switching its object on.
void UIManager::OnPostUI() {
    if (_postUI)
        _postUI->Open(true);
}

void UIManager::MissionReset() {
    if (_mainLobbyUI)
        _mainLobbyUI->MissionRefresh();
}

void UIManager::GrowthGuideRefresh(int missionGroup) {
    if (_mainLobbyUI)
        _mainLobbyUI->GrowthGuideRefresh(missionGroup);
}

void UIManager::ResetLevelPassUI() {
    if (_levelPassUI)
        _levelPassUI->ReloadUI();
}

void UIManager::LevelRewardCheck() {
    if (_mainLobbyUI)
        _mainLobbyUI->LevelRewardCheck();
}

void UIManager::OpenLevelPass(bool fromPlayerInfo) {
    if (!_levelPassUI)
        return;
    // Each screen holds its own tap block: the profile's stays when the level pass closes.
    _levelPassUI->SetOnPlayerInfo(fromPlayerInfo);
    // Opened only after it knows whether it was called from the profile.
    _levelPassUI->Open(true);
}

void UIManager::ExpeditionCompleteCheck() {
    if (_adventureUI)
        _adventureUI->ExpeditionCompleteCheck();
}

// The target section and the shortcut mark are set before any move, so they are in place when the
// shop opens. With the shop tab already open it moves at once; otherwise the shop button of the
// bottom bar is pressed.
void UIManager::OnShopToGold() {
    if (!_shopUI)
        return;
    _shopUI->_shopGoto = ShopUI::ShopGoTo::Gold;
    _shopUI->isShortcut = true;
    if (_currentUI == CurrentMainUI::CU_Shop)
        _shopUI->MoveInShop();
    else if (_lobbyBottomUI)
        _lobbyBottomUI->ClickShopBtn();
}

// Works like OnShopToGold, with the jewel section as the target.
void UIManager::OnShopToJewel() {
    if (!_shopUI)
        return;
    _shopUI->_shopGoto = ShopUI::ShopGoTo::Jewel;
    _shopUI->isShortcut = true;
    if (_currentUI == CurrentMainUI::CU_Shop)
        _shopUI->MoveInShop();
    else if (_lobbyBottomUI)
        _lobbyBottomUI->ClickShopBtn();
}

// For callers already inside the shop: it moves straight to the section, without checking the
// current tab or pressing the shop button.
void UIManager::InShopToJewel() {
    if (!_shopUI)
        return;
    _shopUI->_shopGoto = ShopUI::ShopGoTo::Jewel;
    _shopUI->isShortcut = true;
    _shopUI->MoveInShop();
}

void UIManager::InShopToGold() {
    if (!_shopUI)
        return;
    _shopUI->_shopGoto = ShopUI::ShopGoTo::Gold;
    _shopUI->isShortcut = true;
    _shopUI->MoveInShop();
}

void UIManager::EventReceivableCheck() {
    if (_mainLobbyUI)
        _mainLobbyUI->EventReceivableCheck();
}

// RewardBox passes on what its Chest() finds, so chest can be null; it is handed over unchanged.
void UIManager::OpenRewardBox(RewardChest* chest) {
    if (_mainLobbyUI)
        _mainLobbyUI->OpenBoxRewardUI(chest);
}

void UIManager::OpenBuyPopup(const ShopData& data, std::function<void()> act) {
    if (_shopUI)
        _shopUI->OpenBuyPopup(data, std::move(act));
}

void UIManager::OpenIdleRewardBox() {
    if (_mainLobbyUI)
        _mainLobbyUI->OpenIdleBoxUI();
}

void UIManager::EventShortCut(int eventId) {
    if (_mainLobbyUI)
        _mainLobbyUI->EventShortCut(eventId);
}

// The attendance window belongs to the home panel, so both must exist. The three event resets
// after this one reach it in the same way.
void UIManager::EventDailyReset() {
    if (AttendenceUI* window = _mainLobbyUI ? _mainLobbyUI->_attendenceUI.Get() : nullptr)
        window->EventDailyReset();
}

void UIManager::EventGrowUpReset() {
    if (AttendenceUI* window = _mainLobbyUI ? _mainLobbyUI->_attendenceUI.Get() : nullptr)
        window->EventGrowUpReset();
}

void UIManager::EventHeroGachaReset() {
    if (AttendenceUI* window = _mainLobbyUI ? _mainLobbyUI->_attendenceUI.Get() : nullptr)
        window->EventHeroGachaReset();
}

void UIManager::EventNewPickUpReset() {
    if (AttendenceUI* window = _mainLobbyUI ? _mainLobbyUI->_attendenceUI.Get() : nullptr)
        window->EventNewPickUpReset();
}

void UIManager::CloseAttendanceUI() {
    if (_mainLobbyUI)
        _mainLobbyUI->CloseAttendanceUI();
}

void UIManager::SetHeroOnShip() {
    ++shipCrewPlacements;
    if (_heroInShipCtrl)
        _heroInShipCtrl->Initialize();
}

// Speed 0 freezes the ship's animation without switching it off, and ResumeShipAnim sets it back
// to 1. The crew is paused separately by its own control.
void UIManager::PauseShipAnim() {
    shipPaused = true;
    if (_shipAnim)
        _shipAnim->speed = 0.0f;
    if (_heroInShipCtrl)
        _heroInShipCtrl->PauseAnims();
}

void UIManager::ResumeShipAnim() {
    // The state is kept even when neither ship nor crew is in the scene, as in PauseShipAnim.
    shipPaused = false;
    if (_shipAnim)
        _shipAnim->speed = 1.0f;
    if (_heroInShipCtrl)
        _heroInShipCtrl->ResumeAnims();
}

void UIManager::OpenWebView(const std::string& url) {
    if (_mainLobbyUI)
        _mainLobbyUI->OpenWebView(url);
}

void UIManager::ChangeOneFontToThai(engine::Text* txt) {
    if (_fontChange)
        _fontChange->ChangeOneFontToThai(txt);
}

// Opens the upgrade window for a hero and wraps the caller's action so that the hero list is shown
// again once it has run.
void UIManager::OpenHeroUpgrade(const CharacterData* charData, std::function<void()> act) {
    // Keeps the pointer and no copy, so the row has to outlive its use here.
    heroUpgradeShown = charData;
    if (!_heroUpgradeUI)
        return;
    std::function<void()> confirm;
    // Without an action the window receives an empty function, and the hero tab is not pressed
    // either.
    if (act) {
        confirm = [act = std::move(act)] {
            act();
            // Looked up when the button is pressed and after act has run, as the hub may have
            // changed since the window opened.
            if (UIManager* hub = FindInScene(); hub && hub->_vikingUI)
                hub->_vikingUI->ClickHeroTab();
        };
    }
    // Switched on before it is filled, so whatever the panel does on enabling cannot undo the hero
    // drawn next. The pet, gacha and other player's panels below follow the same order.
    _heroUpgradeUI->GetGameObject()->SetActive(true);
    _heroUpgradeUI->SetHeroInfo(charData, std::move(confirm));
}

void UIManager::SetHeroUpgradeStat(const CharacterData& beforeData,
                                   const CharacterData& afterData) {
    if (_heroUpgradeUI)
        _heroUpgradeUI->SetBeforeStat(beforeData, afterData);
}

// --- The character screens --------------------------------------------------------------------

VikingListUI* UIManager::GetVikingListUI() const {
    return _vikingUI.Get();
}

CharacterInfoUI* UIManager::GetCharacterInfoUI() const {
    return _characterInfoUI.Get();
}

// Has an effect only on the Viking tab; on other tabs an open character window stays.
void UIManager::OffCharacterInfoUI() {
    if (_currentUI == CurrentMainUI::CU_Viking && _characterInfoUI)
        _characterInfoUI->GetGameObject()->SetActive(false);
}

void UIManager::OnPetInfoUI(const Pet& pet, bool isHave) {
    if (!_petInfoUI)
        return;
    _petInfoUI->GetGameObject()->SetActive(true);
    // The pet goes on by address, so it must live for as long as the panel uses it.
    _petInfoUI->SetStatusPet(&pet, isHave);
}

void UIManager::RefreshPetScroll() {
    if (_vikingUI)
        _vikingUI->RefreshPetScroll();
}

// The profile appears on both the home panel and the player window; the type matters only to the
// latter.
void UIManager::ChangeProfile(int profileType) {
    if (_mainLobbyUI)
        _mainLobbyUI->SetProfile();
    if (_playerInfoUI)
        _playerInfoUI->ResetPlayerInfo(profileType);
}

// The name is refreshed in three places: home panel, top bar and player window. A new place that
// shows it needs a call here.
void UIManager::NameChange() {
    if (_mainLobbyUI)
        _mainLobbyUI->NameChange();
    if (_lobbyTopUI)
        _lobbyTopUI->SetTopUI();
    if (_playerInfoUI)
        _playerInfoUI->ChangedName();
}

void UIManager::ClosePlayerInfo() {
    if (_playerInfoUI)
        _playerInfoUI->GetGameObject()->SetActive(false);
}

void UIManager::OpenCharacterGacha(const CharacterData* data, std::function<void()> act,
                                   std::function<void()> cancleAct) {
    // Emptied first, so a call without a character leaves no codes from the draw before.
    gachaShown.clear();
    if (data) {
        gachaShown.push_back(data->characterIndex);
    }
    if (GachaUI* gacha = _gachaUI.Get()) {
        gacha->GetGameObject()->SetActive(true);
        gacha->OpenGachaObj(data, std::move(act), std::move(cancleAct));
    }
}

void UIManager::OpenCharacterGachaTen(const std::vector<int>& codes, std::function<void()> act) {
    // Recorded before the panel is looked for, so the codes are known even in a scene without it.
    gachaShown = codes;
    if (GachaUI* gacha = _gachaUI.Get()) {
        gacha->GetGameObject()->SetActive(true);
        gacha->OpenGachaTenObj(codes, std::move(act));
    }
}

void UIManager::GachaOneMorePrice(int price, bool isTicket, bool isEventTicket, bool isTen) {
    if (GachaUI* gacha = _gachaUI.Get())
        gacha->SetPrice(price, isTicket, isEventTicket, isTen);
}

// Picks the pet with the highest unit group from the held data, not from the response: groups 3, 7
// and 5 give 7.
void UIManager::ShowPet(const WebRequestPtr&) {
    const auto& pets = GameData::GetInstance()->_userPetData;
    // With no pets the group shown before stays. The check is also needed because the highest of
    // an empty list would be its end, which must not be read.
    if (!pets || pets->userPetList.empty()) {
        return;
    }
    const auto highest = std::max_element(
        pets->userPetList.begin(), pets->userPetList.end(),
        [](const ::UserPet& a, const ::UserPet& b) { return a.pet_unit_group < b.pet_unit_group; });
    shownPetGroup = highest->pet_unit_group;
}

// An open shop reloads through its own panel, so its view follows. On other tabs only the data is
// fetched, with nothing to run afterwards.
void UIManager::ResetVip() {
    ++vipResets;
    if (_currentUI == CurrentMainUI::CU_Shop && _shopUI)
        _shopUI->LoadShopList(true);
    else
        ReloadShopData(nullptr);
}

void UIManager::ShowAnotherPlayerInfo(const ProfileUserInfo& info) {
    if (!_anotherPlayerInfoUI)
        return;
    _anotherPlayerInfoUI->GetGameObject()->SetActive(true);
    _anotherPlayerInfoUI->SetPlayerInfo(info);
}

// The arena panel sits inside the selection panel, so both are tested; HeroArenaRewardGot does the
// same for the hero arena.
void UIManager::ArenaRewardGot(int got) {
    if (_arenaSelectUI && _arenaSelectUI->_arenaUI)
        _arenaSelectUI->_arenaUI->SetRewardIcon(got);
}

void UIManager::HeroArenaRewardGot(int got) {
    if (_arenaSelectUI && _arenaSelectUI->_heroArenaUI)
        _arenaSelectUI->_heroArenaUI->SetRewardIcon(got);
}

void UIManager::SaveNoticeFlags() {
    // A failed save must not interrupt the screen that asked for it.
    try {
        GameData::GetInstance()->SaveNoticeDataLocal();
    } catch (const std::exception&) {
        // The flags stay in memory for this run; the next save tries again.
    }
}

// The hub has no clock of its own: this and SetLobbyTime both work on the one in GameData, so
// every reader of it sees a changed time.
platform::DateTime UIManager::GetServerTime() const {
    return GameData::GetInstance()->ServerTime();
}

void UIManager::SetLobbyTime(platform::DateTime dTime) {
    GameData::GetInstance()->SetServerTime(dTime);
}

// Gives nullptr when no hub is in the scene, for instance when an answer arrives after the lobby
// was left. Callers test for that.
UIManager* UIManager::FindInScene() {
    return engine::Object::FindObjectOfType<UIManager>();
}

void UIManager::ClearPopupFlag() {
    // Checked before the flag is lowered: the frame is noted only if a popup was really open, so
    // calling this without one does not hold up the back key.
    if (isPopupOn)
        popupClearedFrame_ = engine::Time::FrameCount();
    isPopupOn = false;
}
