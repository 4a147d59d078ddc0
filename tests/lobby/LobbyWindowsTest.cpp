// The shipped lobby scene links every window its hub, its bars and its panels open to an object
// carrying that window's component: a stand-in object without the window, or a window field
// left empty, would open nothing (or a blank panel) when the player taps its entry.

#include <string>

#include "arena/ArenaSelectUI.h"
#include "arena/RankingUI.h"
#include "characters/PlayerInfoUI.h"
#include "characters/VikingListUI.h"
#include "common_ui/LoadingFullScreen.h"
#include "common_ui/UrgentNotice.h"
#include "events/AttendenceUI.h"
#include "events/BossRaidUI.h"
#include "events/DailyBattleUI.h"
#include "events/ExpeditionUI.h"
#include "events/GrowthGuideUI.h"
#include "events/LevelPassUI.h"
#include "events/MissionUI.h"
#include "events/PostUI.h"
#include "guild/ChatUI.h"
#include "guild/GuildUI.h"
#include "lobby/AdventureUI.h"
#include "lobby/BoxRewardUI.h"
#include "lobby/HeroInShipControl.h"
#include "lobby/IdleBoxRewardUI.h"
#include "lobby/LobbyBottomUI.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyTopUI.h"
#include "lobby/MainLobbyUI.h"
#include "login/OptionUI.h"
#include "login/WebViewUI.h"
#include "shop/SecretShopUI.h"
#include "shop/ShopUI.h"

namespace {

class LobbyWindowsTest : public LobbyFixture {};

TEST_F(LobbyWindowsTest, EveryWindowTheHubTheBarsAndThePanelsOpenIsThatWindow) {
    Enter();
    for (const std::string& error : engine::SceneManager::TakeLoadErrors())
        ADD_FAILURE() << error;
    UIManager* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->_lobbyTopUI.Get(), nullptr);
    ASSERT_NE(hub->_mainLobbyUI.Get(), nullptr);
    ASSERT_NE(hub->_adventureUI.Get(), nullptr);
    const LobbyTopUI& top = *hub->_lobbyTopUI;
    const MainLobbyUI& home = *hub->_mainLobbyUI;
    const AdventureUI& adventure = *hub->_adventureUI;

    struct Window {
        const char* field;
        const engine::Component* window;
    };
    const Window windows[] = {
        {"UIManager._lobbyTopUI", hub->_lobbyTopUI.Get()},
        {"UIManager._lobbyBottomUI", hub->_lobbyBottomUI.Get()},
        {"UIManager._mainLobbyUI", hub->_mainLobbyUI.Get()},
        {"UIManager._shopUI", hub->_shopUI.Get()},
        {"UIManager._vikingUI", hub->_vikingUI.Get()},
        {"UIManager._arenaSelectUI", hub->_arenaSelectUI.Get()},
        {"UIManager._adventureUI", hub->_adventureUI.Get()},
        {"UIManager._postUI", hub->_postUI.Get()},
        {"UIManager._levelPassUI", hub->_levelPassUI.Get()},
        {"UIManager._playerInfoUI", hub->_playerInfoUI.Get()},
        {"UIManager._popupUI", hub->_popupUI.Get()},
        {"UIManager._loadingObj", hub->_loadingObj.Get()},
        {"UIManager._heroInShipCtrl", hub->_heroInShipCtrl.Get()},
        // The settings window's own popups are its children, looked up when it wakes (the
        // content documents' check covers those).
        {"LobbyTopUI._optionUI", top._optionUI.Get()},
        {"MainLobbyUI._boxRewardUI", home._boxRewardUI.Get()},
        {"MainLobbyUI._idleBoxRewardUI", home._idleBoxRewardUI.Get()},
        {"MainLobbyUI._attendenceUI", home._attendenceUI.Get()},
        {"MainLobbyUI._missionUI", home._missionUI.Get()},
        {"MainLobbyUI._rankingUI", home._rankingUI.Get()},
        {"MainLobbyUI._growthGuideUI", home._growthGuideUI.Get()},
        {"MainLobbyUI._chatUI", home._chatUI.Get()},
        {"MainLobbyUI._webViewUI", home._webViewUI.Get()},
        {"MainLobbyUI._urgentNotice", home._urgentNotice.Get()},
        {"AdventureUI._bossRaidUI", adventure._bossRaidUI.Get()},
        {"AdventureUI._guildUI", adventure._guildUI.Get()},
        {"AdventureUI._dailyUI", adventure._dailyUI.Get()},
        {"AdventureUI._expeditionUI", adventure._expeditionUI.Get()},
        {"AdventureUI._secretShopUI", adventure._secretShopUI.Get()},
    };
    for (const Window& w : windows) {
        EXPECT_NE(w.window, nullptr) << w.field << " opens nothing";
        // A window is an object of its own, not the panel that opens it.
        if (w.window != nullptr) {
            EXPECT_NE(w.window->GetGameObject(), hub->GetGameObject()) << w.field;
        }
    }
    // The panels linked by name are the hub's own children: the scene holds no stand-in of the
    // same name beside them.
    for (const char* name : {"OptionUI", "WebViewUI", "PopupUI"}) {
        int found = 0;
        const engine::GameObject* root = hub->GetGameObject();
        for (int i = 0; i < root->ChildCount(); ++i)
            found += root->GetChild(i)->Name() == name ? 1 : 0;
        EXPECT_EQ(found, 1) << name;
    }
}

}  // namespace
