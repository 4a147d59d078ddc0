#pragma once

#include <vector>

#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "state/GuildChatArray.h"
#include "state/RequestCallback.h"

class GuildChatItem;
class Chat;

/// The chat window with its two tabs, world chat and guild chat: the lobby's (opened by the
/// home screen and the one-line ticker) and the battle's (`_isIngame`, opened by the battle
/// screen's chat button and its ticker). A tab opens on its history (the client's for world
/// chat, the server's for guild chat); while shown, the window takes one pending packet a frame.
/// Typed lines are cut to 60 bytes, masked and sent; they appear when the server relays them.
class ChatUI : public LobbyWindow {
    ENGINE_COMPONENT(ChatUI)
public:
    static void Reflect(engine::TypeBuilder<ChatUI>& builder);

    enum class CurrentChatState { CCS_AllChat = 0, CCS_GuildChat = 1 };

    /// The bubble list's content object; bubbles are its children in order.
    engine::Ref<engine::GameObject> _chatTrans;
    /// Hidden templates: own line, another player's line, events and announcements, system.
    engine::Ref<GuildChatItem> _chatItem_MyChat, _chatItem_OtherChat, _chatItem_GuildEvent,
        _chatItem_System;
    /// The bubbles made, in order.
    std::vector<engine::Ref<GuildChatItem>> _guildChatItemList;
    engine::Ref<engine::InputField> _input;
    /// The send button (a variant may have none).
    engine::Ref<engine::Button> _sendButton;
    /// The exit button "ExitBtn", when the window has one.
    engine::Ref<engine::Button> _exitBtn;
    /// The tab looks and buttons "ChatTab" and "GuildChatTab".
    engine::Ref<GeneralTabUI> _allChatTab, _guildChatTab;
    engine::Ref<engine::Button> _allChatBtn, _guildChatBtn;
    /// The cover over the guild tab while the player has no guild.
    engine::Ref<engine::GameObject> _guildChatJail;
    /// Kept while hidden: the window reopens on the last tab.
    CurrentChatState _chatState = CurrentChatState::CCS_AllChat;
    /// The battle's instance: leaving it gives the battle screen its field overlays back.
    bool _isIngame = false;
    /// The last guild history read.
    GuildChatArray _chatArray;

    void ClickAllChatTab();
    void ClickGuildChatTab();
    void ClickSend();
    /// Sends the input as a world line; SendMessageToServerGuild as a line of the player's guild
    /// (nothing while the player has no guild: a guild line never goes to world chat).
    void SendMessageToServer();
    void SendMessageToServerGuild();
    /// Empties the list and hides the window; the battle's instance also shows the battle
    /// screen's field overlays again (they are hidden while the chat covers the field).
    void ClickExitBtn();
    void ChatLoadCallback(const WebRequestPtr& request);
    void MakeChatItem(const Chat& chat);
    /// Bubbles for the world lines of the client's history, oldest first.
    void MakeItemInit();
    void ResetItemList();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowAllChatLook();
    void SetUpGuildless();
    void RequestGuildHistory();
    void Send(const std::string& guildId);
};
