/*
 * Carries chat text in both directions for the chat screens. Typed text is cut, masked and packed
 * into JSON with the player's profile, while a guild history reply is decoded into Chat records
 * that become filled copies of a template bubble. The functions are static and keep no state: the
 * player's data is read from GameData at each call.
 */
#include "guild/ChatLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "guild/GuildChatItem.h"
#include "platform/JsonRecord.h"
#include "state/GameData.h"
#include "state/GuildChatArray.h"
#include "state/GuildRequests.h"
#include "tables/BanwordData.h"
#include "tables/GameBalance.h"

#include <exception>

std::string ChatLines::CutTo60Bytes(std::string_view text) {
    constexpr std::size_t kLimit = 60;
    if (text.size() <= kLimit)
        return std::string(text);
    std::string_view head = text.substr(0, kLimit);
    // Where the last character starts, and how long its lead byte says it is.
    std::size_t start = head.size();
    // Continuation bytes have the form 10xxxxxx; stepping back over them leaves head[start - 1] as
    // the last byte that begins a character.
    while (start > 0 && (static_cast<unsigned char>(head[start - 1]) & 0xC0) == 0x80)
        --start;
    // Nothing but continuation bytes: there is no character start to judge, so the bytes go back
    // as they are.
    if (start == 0)
        return std::string(head);
    const auto lead = static_cast<unsigned char>(head[start - 1]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Twenty 3-byte characters end whole: the last starts at 57 and 60 - 57 = 3 bytes are there.
    // After 59 ASCII bytes, a 3-byte character has just 60 - 59 = 1 byte, so it is dropped and the
    // 3-byte U+FFFD makes the result 62 bytes long.
    if (head.size() - (start - 1) >= length)
        return std::string(head);
    return std::string(head.substr(0, start - 1)) + "\xEF\xBF\xBD";
}

std::string ChatLines::PrepareLine(std::string_view typed) {
    std::string line = CutTo60Bytes(typed);
    if (GameBalance::banwordData)
        line = GameBalance::banwordData->IsFobiddenChat(line);
    return line;
}

std::string ChatLines::OwnGuildId() {
    const auto& guild = GameData::GetInstance()->UserGuild();
    // "0" is also the id of world chat, so a caller that means a guild line must test for it
    // before sending.
    return std::to_string(guild ? guild->guild_num : 0);
}

std::string ChatLines::UserLinePacket(const std::string& text, const std::string& guildId) {
    const GameData* data = GameData::GetInstance();
    Chat chat;
    chat.usn = data->userId.value_or("");
    chat.nickname = data->UserNick();
    chat.text = text;
    chat.icon = std::to_string(data->ProfileIcon());
    chat.frame = std::to_string(data->ProfileFrame());
    chat.mark = std::to_string(data->ProfileMark());
    chat.guildId = guildId;
    chat.chatFlag = 0;
    chat.packetType = 0;
    return platform::RecordToJson(chat);
}

std::vector<Chat> ChatLines::GuildHistory(std::string_view reply, bool& read) {
    std::vector<Chat> out;
    const auto history = GuildRequests::ReadChatHistory(reply);
    // Tells an empty history (true, no lines) from a reply that could not be read (false, no
    // lines).
    read = history.has_value();
    if (!history)
        return out;
    for (auto it = history->_chat.rbegin(); it != history->_chat.rend(); ++it) {
        try {
            out.push_back(platform::JsonToRecord<Chat>(*it));
        } catch (const std::exception&) {
            // Not a packet: skipped, the others are shown.
        }
    }
    return out;
}

GuildChatItem* ChatLines::MakeBubble(const Chat& chat, const Templates& templates,
                                     engine::GameObject* parent) {
    const GuildChatItem* source = nullptr;
    switch (chat.chatFlag) {
        case 0:
            source = chat.usn == GameData::GetInstance()->userId.value_or("")
                         ? templates.myChat.Get()
                         : templates.otherChat.Get();
            break;
        case 1:
        case 4:
        case 5:
            source = templates.guildEvent.Get();
            break;
        case 2:
            source = templates.system.Get();
            break;
        default:
            return nullptr;
    }
    if (!source || !parent)
        return nullptr;
    engine::GameObject* made = engine::Object::Instantiate(source->GetGameObject(), parent);
    auto* bubble = made ? made->GetComponent<GuildChatItem>() : nullptr;
    if (!bubble)
        return nullptr;
    // The copy is activated before SetItem, which writes to the child texts and images that
    // GuildChatItem links in its Awake.
    made->SetActive(true);
    made->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    bubble->SetItem(chat);
    return bubble;
}
