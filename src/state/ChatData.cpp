/*
 * Records what the chat client is asked to do, in counters and lists, without opening a
 * connection. A connection check goes through ConnectServer and so raises both counters. The
 * greeting reads GameData's user id and guild when it is built; an absent id becomes empty text.
 */
#include "state/ChatData.h"

#include "platform/JsonRecord.h"
#include "state/Chat.h"
#include "state/GameData.h"

ChatData::ChatData() : PORT("15000") {}

void ChatData::InitChat() {
    ++initChatCalls;
    _isLogined = true;
}

void ChatData::ConnectServer() {
    ++connectServerCalls;
}

void ChatData::DisconncectServer() {
    ++disconnectServerCalls;
}

void ChatData::ConnectionCheck() {
    ++connectionChecks;
    ConnectServer();
}

void ChatData::SendMsg(const std::string& msg) {
    sentMessages.push_back(msg);
}

void ChatData::SendMessageToServerFirst() {
    const GameData* data = GameData::GetInstance();
    Chat greeting;
    greeting.packetType = 1;
    greeting.usn = data->userId.value_or("");
    greeting.guildId = std::to_string(data->UserGuild() ? data->UserGuild()->guild_num : 0);
    greeting.chatFlag = 0;
    _startInfo = platform::RecordToJson(greeting);
    greetings.push_back(_startInfo);
}
