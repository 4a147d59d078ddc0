/*
 * Fills a chat packet for a guild event and sends it as JSON through the chat client held by
 * GameData. SendOwn describes the local player and SendAbout another player; both finish in
 * SendGuildEvent, which sets the flag and drops the packet when there is no client.
 */
#include "guild/GuildEventPacket.h"

#include "platform/JsonRecord.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"

namespace {

void SendGuildEvent(Chat packet) {
    packet.chatFlag = 1;
    ChatData* chat = GameData::GetInstance()->_chatData.get();
    if (chat)
        chat->SendMsg(platform::RecordToJson(packet));
}

}  // namespace

void GuildEventPacket::SendOwn(const std::string& text, int guildId) {
    const GameData* data = GameData::GetInstance();
    Chat packet;
    // A player record without a user id yields an empty usn, so the packet still goes out.
    packet.usn = data->userId.value_or("");
    packet.nickname = data->UserNick();
    packet.text = text;
    packet.text2 = data->UserNick();
    packet.icon = std::to_string(data->ProfileIcon());
    packet.frame = std::to_string(data->ProfileFrame());
    packet.mark = std::to_string(data->ProfileMark());
    packet.guildId = std::to_string(guildId);
    SendGuildEvent(std::move(packet));
}

void GuildEventPacket::SendAbout(int usn, const std::string& nickname, const std::string& text,
                                 int guildId) {
    Chat packet;
    packet.usn = std::to_string(usn);
    packet.nickname = nickname;
    packet.text = text;
    packet.text2 = nickname;
    packet.guildId = std::to_string(guildId);
    SendGuildEvent(std::move(packet));
}
