/*
 * Drives the chat panel of the player's own guild. Enabling it requests the history and raises the
 * lobby's guild chat flag; the reply fills the bubble list, and Update adds pending packets from
 * ChatData. ClickSend does not send by itself: it takes sendLock_, runs the membership check, and
 * SendMessageToServer follows only when that check succeeds. Disabling the panel clears the input,
 * lowers the flag and destroys the bubbles, so each opening starts from an empty list.
 */
#include "guild/GuildChat.h"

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

ENGINE_REGISTER_COMPONENT(GuildChat);

namespace {

ChatData* PanelChatClient() {
    return GameData::GetInstance()->_chatData.get();
}

// Does nothing when no lobby hub is found, so it can also be called while the lobby is being torn
// down.
void SetGuildChatFlag(bool on) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->SetGuildChatOn(on);
}

}  // namespace

void GuildChat::Reflect(engine::TypeBuilder<GuildChat>& builder) {
    builder.Field("_chatTrans", &GuildChat::_chatTrans)
        .Field("_chatItem_MyChat", &GuildChat::_chatItem_MyChat)
        .Field("_chatItem_OtherChat", &GuildChat::_chatItem_OtherChat)
        .Field("_chatItem_GuildEvent", &GuildChat::_chatItem_GuildEvent)
        .Field("_chatItem_System", &GuildChat::_chatItem_System)
        .Field("_input", &GuildChat::_input)
        .Field("_sendButton", &GuildChat::_sendButton);
}

void GuildChat::Awake() {
    _guildChatItemList.clear();
    if (ChatData* chat = PanelChatClient())
        chat->ResetCurChat();
}

void GuildChat::OnEnable() {
    if (_sendButton)
        BindWhileEnabled(_sendButton->onClick, [this] { ClickSend(); });
    const auto& guild = GameData::GetInstance()->UserGuild();
    // The reply can arrive after the panel is destroyed; the Ref is then empty and the reply is
    // dropped.
    engine::Ref<GuildChat> self = this;
    GameData::GetInstance()->Send(
        GuildRequests::GetGuildChat{.guildNum = guild ? guild->guild_num : 0},
        [self](const WebRequestPtr& request) {
            if (GuildChat* panel = self.Get())
                panel->ChatLoadCallback(request);
        });
    if (_input)
        if (engine::GameObject* hint = _input->GetGameObject()->Find("Placeholder"))
            if (auto* text = hint->GetComponent<engine::Text>())
                text->text = LocalManager::GetStr("20548");
    SetGuildChatFlag(true);
}

void GuildChat::OnDisable() {
    if (_input)
        _input->SetTextWithoutNotify("");
    // Must pair with the call in OnEnable, or the flag would still be on with the panel hidden.
    SetGuildChatFlag(false);
    ResetItemList();
}

void GuildChat::OnDestroy() {
    // Lowers the flag on destruction too; after OnDisable this only repeats the same value.
    SetGuildChatFlag(false);
}

void GuildChat::Update() {
    ChatData* chat = PanelChatClient();
    if (!chat)
        return;
    const auto head = chat->PeekCurChat();
    if (!head)
        return;
    // World lines and lines of other guilds get no bubble but are still removed below, so they
    // cannot block the head of the queue. With guild 12, a packet with guildId "0" is taken off
    // unseen.
    if (head->chat.guildId == ChatLines::OwnGuildId())
        MakeChatItem(head->chat);
    chat->RemoveCurChat(head->serial);
}

void GuildChat::ChatLoadCallback(const WebRequestPtr& request) {
    // Stays false when the request failed, since GuildHistory is then not called; lines is empty
    // and _chatArray keeps the last history read.
    bool read = false;
    const std::vector<Chat> lines = request && request->Succeeded()
                                        ? ChatLines::GuildHistory(request->Text(), read)
                                        : std::vector<Chat>{};
    if (read)
        if (const auto history = GuildRequests::ReadChatHistory(request->Text()))
            _chatArray = *history;
    for (const Chat& line : lines)
        MakeChatItem(line);
    // Reached after a failed or unreadable reply as well, so a bad answer does not leave the
    // loading screen up.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->SetLoadingScreen(false);
}

void GuildChat::MakeChatItem(const Chat& chat) {
    if (GuildChatItem* bubble = ChatLines::MakeBubble(
            chat, {_chatItem_MyChat, _chatItem_OtherChat, _chatItem_GuildEvent, _chatItem_System},
            _chatTrans.Get()))
        _guildChatItemList.emplace_back(bubble);
}

// Destroys the bubble objects first and then drops the references; clearing the vector alone would
// leave the objects under _chatTrans.
void GuildChat::ResetItemList() {
    for (const auto& bubble : _guildChatItemList)
        if (bubble)
            engine::Object::Destroy(bubble->GetGameObject());
    _guildChatItemList.clear();
}

void GuildChat::ClickSend() {
    // These tests come before the lock is taken, so a tap that has nothing to send never leaves
    // the button locked. The user id is needed because the packet names its sender by it.
    if (!_input || _input->GetText().empty() || !GameData::GetInstance()->userId)
        return;
    // One tap, one check: a second tap before the answer is refused.
    if (!sendLock_.Take(_sendButton.Get()))
        return;
    engine::Ref<GuildChat> self = this;
    // Used for both outcomes of the check. The lock has to be released on each path, or later taps
    // would be refused.
    const auto release = [self] {
        if (GuildChat* panel = self.Get())
            panel->sendLock_.Release();
    };
    GuildMembershipCheck::Run(
        GuildMembershipCheck::User::GuildChatSend,
        [self, release] {
            if (GuildChat* panel = self.Get())
                panel->SendMessageToServer();
            // Released only after the send, when the input is already empty; a tap that follows
            // stops at the empty-input test in ClickSend.
            release();
        },
        release);
}

void GuildChat::SendMessageToServer() {
    // The input as it is now: an empty line (sent meanwhile, or cleared by a hide) goes nowhere,
    // and nor does a line while the record names no guild.
    if (!_input || _input->GetText().empty())
        return;
    const std::string guildId = ChatLines::OwnGuildId();
    if (guildId == "0")
        return;
    // A typed line of 70 ASCII characters is cut to 60, masked, and then packed with the guild id.
    // The input is read here, so it must not be cleared earlier.
    const std::string packet =
        ChatLines::UserLinePacket(ChatLines::PrepareLine(_input->GetText()), guildId);
    _input->SetTextWithoutNotify("");
    if (ChatData* chat = PanelChatClient())
        chat->SendMsg(packet);
}
