/*
 * Runs a chat window whose two tabs share one bubble list. Opening it or changing tab fills the
 * list from the client's stored world lines or from a guild history request, and Update then takes
 * pending packets from ChatData one at a time. The bubbles made are kept in _guildChatItemList so
 * that they can be destroyed before the next fill. Sending runs the other way: _chatState picks
 * the world or guild route, and Send hands a packet to ChatData without making a bubble itself.
 */
#include "guild/ChatUI.h"

#include "battle/BattleManager.h"
#include "battle_ui/StageUIController.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "guild/ChatLines.h"
#include "guild/GuildChatItem.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/WebRequest.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(ChatUI);

namespace {

// May be null; the callers here test it before use.
ChatData* WindowChatClient() {
    return GameData::GetInstance()->_chatData.get();
}

void SetChatHint(engine::InputField* input, const char* key) {
    if (!input)
        return;
    if (engine::GameObject* hint = input->GetGameObject()->Find("Placeholder"))
        if (auto* text = hint->GetComponent<engine::Text>())
            text->text = LocalManager::GetStr(key);
}

}  // namespace

// "ChatTab" and "GuildChatTab" are each bound twice, once for the tab's look and once for its
// button, so both must sit on the child of that name.
void ChatUI::Reflect(engine::TypeBuilder<ChatUI>& builder) {
    builder.Base<LobbyWindow>()
        .Field("_isIngame", &ChatUI::_isIngame)
        .Field("_chatTrans", &ChatUI::_chatTrans)
        .Field("_chatItem_MyChat", &ChatUI::_chatItem_MyChat)
        .Field("_chatItem_OtherChat", &ChatUI::_chatItem_OtherChat)
        .Field("_chatItem_GuildEvent", &ChatUI::_chatItem_GuildEvent)
        .Field("_chatItem_System", &ChatUI::_chatItem_System)
        .Field("_input", &ChatUI::_input)
        .Field("_sendButton", &ChatUI::_sendButton)
        .Field("_guildChatJail", &ChatUI::_guildChatJail)
        .Child("_exitBtn", &ChatUI::_exitBtn, "ExitBtn", {.optional = true})
        .Child("_allChatTab", &ChatUI::_allChatTab, "ChatTab", {.optional = true})
        .Child("_guildChatTab", &ChatUI::_guildChatTab, "GuildChatTab", {.optional = true})
        .Child("_allChatBtn", &ChatUI::_allChatBtn, "ChatTab", {.optional = true})
        .Child("_guildChatBtn", &ChatUI::_guildChatBtn, "GuildChatTab", {.optional = true});
}

void ChatUI::Awake() {
    LobbyWindow::Awake();
    _guildChatItemList.clear();
    if (ChatData* chat = WindowChatClient())
        chat->ResetCurChat();
}

void ChatUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (ChatData* chat = WindowChatClient()) {
        chat->ConnectionCheck();
        chat->ResetCurChat();
    }
    if (_sendButton)
        BindWhileEnabled(_sendButton->onClick, [this] { ClickSend(); });
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_allChatBtn)
        BindWhileEnabled(_allChatBtn->onClick, [this] { ClickAllChatTab(); });
    if (_guildChatBtn)
        BindWhileEnabled(_guildChatBtn->onClick, [this] { ClickGuildChatTab(); });
    SetChatHint(_input.Get(), "20600");

    // Without a guild there is no membership to ask about: the window goes straight to world chat
    // and no check is started.
    if (!GuildMembershipCheck::HasGuild()) {
        SetUpGuildless();
        return;
    }
    // The answer may come after the window is gone, so the callbacks hold a Ref and look the
    // window up again instead of capturing this.
    engine::Ref<ChatUI> self = this;
    GuildMembershipCheck::Run(
        GuildMembershipCheck::User::ChatWindow,
        [self] {
            ChatUI* window = self.Get();
            if (!window || !window->IsShown())
                return;
            if (window->_guildChatBtn)
                window->_guildChatBtn->interactable = true;
            if (window->_guildChatJail)
                window->_guildChatJail->SetActive(false);
            // _chatState outlives a hide, so a window closed on the guild tab asks for the guild
            // history here, while one closed on the world tab rebuilds its list from the client's
            // lines.
            if (window->_chatState == CurrentChatState::CCS_GuildChat) {
                window->RequestGuildHistory();
            } else {
                window->ShowAllChatLook();
                window->ResetItemList();
                window->MakeItemInit();
            }
        },
        [self] {
            // The server says the player left the guild: once the record agrees, the guild tab
            // goes with it, so nothing typed here can go to a guild the player is not in.
            ChatUI* window = self.Get();
            // The record is read again here: while it still names a guild, the window stays as it
            // is.
            if (window && window->IsShown() && !GuildMembershipCheck::HasGuild())
                window->SetUpGuildless();
        });
}

void ChatUI::OnDisable() {
    LobbyWindow::OnDisable();
    // The bubbles go but _chatState stays, so the next OnEnable fills an empty list for the same
    // tab.
    ResetItemList();
}

void ChatUI::Update() {
    LobbyWindow::Update();
    ChatData* chat = WindowChatClient();
    if (!chat)
        return;
    const auto head = chat->PeekCurChat();
    if (!head)
        return;
    const std::string& guildId = head->chat.guildId;
    // On the world tab a player with a guild sees guild packets too: one with guildId "12" gets a
    // bubble as well as one with "0". Without a guild just the "0" packets are shown. The guild
    // tab takes only packets whose id equals the player's own guild number.
    if (_chatState == CurrentChatState::CCS_AllChat) {
        if (GuildMembershipCheck::HasGuild() || guildId == "0")
            MakeChatItem(head->chat);
    } else if (guildId == ChatLines::OwnGuildId()) {
        MakeChatItem(head->chat);
    }
    // A packet that matched no rule is removed as well; otherwise it would stay at the head and
    // hold back those behind it. This comes last because guildId refers into head.
    chat->RemoveCurChat(head->serial);
}

void ChatUI::ShowAllChatLook() {
    if (_allChatTab)
        _allChatTab->TabEnable();
    if (_guildChatTab)
        _guildChatTab->TabDisable();
}

// Setting _chatState matters as much as the cover: Update and ClickSend branch on it, and it may
// still say guild chat from an earlier opening. The list is emptied before the world lines are
// added, so no guild bubbles remain among them.
void ChatUI::SetUpGuildless() {
    if (_guildChatBtn)
        _guildChatBtn->interactable = false;
    if (_guildChatJail)
        _guildChatJail->SetActive(true);
    ShowAllChatLook();
    _chatState = CurrentChatState::CCS_AllChat;
    ResetItemList();
    MakeItemInit();
}

void ChatUI::ClickAllChatTab() {
    ShowAllChatLook();
    _chatState = CurrentChatState::CCS_AllChat;
    ResetItemList();
    MakeItemInit();
}

void ChatUI::ClickGuildChatTab() {
    if (!GuildMembershipCheck::HasGuild())
        return;  // the covered tab
    if (_allChatTab)
        _allChatTab->TabDisable();
    if (_guildChatTab)
        _guildChatTab->TabEnable();
    _chatState = CurrentChatState::CCS_GuildChat;
    // The list is emptied at once, before the request goes out, so world lines do not stay under
    // the guild tab while the reply is on its way.
    ResetItemList();
    RequestGuildHistory();
}

void ChatUI::RequestGuildHistory() {
    const auto& guild = GameData::GetInstance()->UserGuild();
    engine::Ref<ChatUI> self = this;
    // Guild number 0 is sent when the record holds no guild.
    GameData::GetInstance()->Send(
        GuildRequests::GetGuildChat{.guildNum = guild ? guild->guild_num : 0},
        [self](const WebRequestPtr& request) {
            if (ChatUI* window = self.Get())
                window->ChatLoadCallback(request);
        });
}

void ChatUI::ChatLoadCallback(const WebRequestPtr& request) {
    if (!request || !request->Succeeded())
        return;
    bool read = false;
    const std::vector<Chat> lines = ChatLines::GuildHistory(request->Text(), read);
    if (!read)
        return;  // the overlay is left as it was
    // The reply is read a second time to keep the history record itself in _chatArray; lines holds
    // only the packets decoded from it.
    if (const auto history = GuildRequests::ReadChatHistory(request->Text()))
        _chatArray = *history;
    for (const Chat& chat : lines)
        MakeChatItem(chat);
    // The loading screen belongs to the lobby, so the battle's instance leaves it alone.
    if (!_isIngame)
        if (LobbyHub* hub = LobbyHub::Find())
            hub->SetLoadingScreen(false);
}

void ChatUI::MakeChatItem(const Chat& chat) {
    // MakeBubble gives nullptr for a kind without a bubble or a missing template or parent; such a
    // packet adds nothing to the list.
    if (GuildChatItem* bubble = ChatLines::MakeBubble(
            chat, {_chatItem_MyChat, _chatItem_OtherChat, _chatItem_GuildEvent, _chatItem_System},
            _chatTrans.Get()))
        _guildChatItemList.emplace_back(bubble);
}

void ChatUI::MakeItemInit() {
    if (ChatData* chat = WindowChatClient())
        for (const Chat& line : chat->ChatList())
            if (line.guildId == "0")
                MakeChatItem(line);
}

void ChatUI::ResetItemList() {
    // A Ref may already be empty if its bubble was destroyed elsewhere, hence the test before
    // Destroy.
    for (const auto& bubble : _guildChatItemList)
        if (bubble)
            engine::Object::Destroy(bubble->GetGameObject());
    _guildChatItemList.clear();
}

void ChatUI::ClickSend() {
    if (!_input || _input->GetText().empty())
        return;
    if (_chatState == CurrentChatState::CCS_AllChat)
        SendMessageToServer();
    else
        SendMessageToServerGuild();
}

void ChatUI::SendMessageToServer() {
    Send("0");
}

void ChatUI::SendMessageToServerGuild() {
    const std::string guildId = ChatLines::OwnGuildId();
    if (guildId == "0")
        return;  // never a world line in its place
    Send(guildId);
}

void ChatUI::Send(const std::string& guildId) {
    if (!_input)
        return;
    // The packet is complete before the input is cleared, because the line is taken from the input
    // itself.
    const std::string line = ChatLines::PrepareLine(_input->GetText());
    const std::string packet = ChatLines::UserLinePacket(line, guildId);
    _input->SetTextWithoutNotify("");
    if (ChatData* chat = WindowChatClient())
        chat->SendMsg(packet);
}

void ChatUI::ClickExitBtn() {
    // Hiding the window below empties the list again through OnDisable, which then finds nothing
    // left to destroy.
    ResetItemList();
    if (_isIngame) {
        if (StageUIController* screen =
                StageUIController::Of(BattleManager::GetInstance()->UIController))
            if (engine::GameObject* canvas = screen->FieldUnitUICanvas.Get())
                canvas->SetActive(true);
    }
    // The lobby's click-off hold is given back as the window hides.
    GetGameObject()->SetActive(false);
}
