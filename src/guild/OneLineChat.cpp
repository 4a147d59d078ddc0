/*
 * Shows pending chat packets as a single line that hides itself after a while. Update looks at the
 * head of ChatData's list, MakeChatItem turns the packet into text by its chatFlag, and Display
 * sets the text and restarts the EndTimer coroutine, which shows and hides the line. Showing a
 * packet and removing it are decided separately, since other chat screens take packets from the
 * same list.
 */
#include "guild/OneLineChat.h"

#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "guild/ChatUI.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/Format.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"

ENGINE_REGISTER_COMPONENT(OneLineChat);

namespace {

constexpr double kTickerSeconds = 10.0;

// With no settings data the ticker counts as on, while other players' lines, tested below, count
// as off.
bool TickerSettingOn() {
    return !GameData::mySettingData || GameData::mySettingData->GetOneLineChat();
}

bool TickerUserLinesOn() {
    return GameData::mySettingData && GameData::mySettingData->GetUserChat();
}

}  // namespace

void OneLineChat::Reflect(engine::TypeBuilder<OneLineChat>& builder) {
    builder.Field("_lineObj", &OneLineChat::_lineObj)
        .Field("_text", &OneLineChat::_text)
        .Field("_chatOnBtn", &OneLineChat::_chatOnBtn)
        .Field("_chatUI", &OneLineChat::_chatUI)
        .Field("_isIngame", &OneLineChat::_isIngame);
}

void OneLineChat::OnEnable() {
    if (_chatOnBtn)
        BindWhileEnabled(_chatOnBtn->onClick, [this] { ClickChatOnBtn(); });
}

void OneLineChat::ClickChatOnBtn() {
    if (_chatUI)
        _chatUI->GetGameObject()->SetActive(true);
}

void OneLineChat::Update() {
    ChatData* chat = GameData::GetInstance()->_chatData.get();
    if (!chat || !TickerSettingOn())
        return;
    const auto head = chat->PeekCurChat();
    if (!head)
        return;
    // A guildId of "0" marks a packet that belongs to no guild. A guildless player is not shown
    // guild packets, but they can still be removed below, so they do not hold up the ones behind
    // them.
    const bool guildPacket = head->chat.guildId != "0";
    if (GuildMembershipCheck::HasGuild() || !guildPacket)
        MakeChatItem(head->chat);

    const bool windowShown = _chatUI && _chatUI->IsShown();
    bool removes = !windowShown;
    // With guild chat on in the lobby, this replaces the rule above: a packet with guildId "0" is
    // removed even while the chat window is shown, and a guild packet stays.
    if (!_isIngame) {
        const LobbyHub* hub = LobbyHub::Find();
        if (hub && hub->GuildChatOn())
            removes = !guildPacket;  // the guild panel takes the guild's packets
    }
    if (removes)
        chat->RemoveCurChat(head->serial);
}

void OneLineChat::MakeChatItem(const Chat& chat) {
    const auto key = [](const std::string& k) { return LocalManager::GetStr(k); };
    switch (chat.chatFlag) {
        case 0:
            if (TickerUserLinesOn())
                Display(chat.nickname + ":" + chat.text, false);
            break;
        // Here text and text2 are string keys: text gives the format, filled with the name and the
        // translated text2. The colour tag needs the rich text that `true` switches on.
        case 4:
            Display(platform::Format(key(chat.text), OtherPlayerText::Quoted(chat.nickname),
                                     "<color=#51FAF9>" + key(chat.text2) + "</color>"),
                    true);
            break;
        case 5:
            Display(platform::Format(key(chat.text), OtherPlayerText::Quoted(chat.nickname),
                                     key(chat.text2)),
                    true);
            break;
        default:
            break;
    }
}

void OneLineChat::Display(const std::string& line, bool markup) {
    if (markup) {
        if (_text) {
            _text->supportRichText = true;
            _text->text = line;
        }
    } else {
        OtherPlayerText::Show(_text.Get(), line);
    }
    // Stopping the old timer gives the new line its full time: with lines at 0 s and 4 s the
    // ticker stays up until 14 s, where the first timer would have hidden it at 10 s.
    StopCoroutine("EndTimer");
    StartCoroutine("EndTimer", EndTimer());
}

engine::Routine OneLineChat::EndTimer() {
    if (_lineObj)
        _lineObj->SetActive(true);
    co_await engine::WaitForSeconds(kTickerSeconds);
    if (_lineObj)
        _lineObj->SetActive(false);
}
