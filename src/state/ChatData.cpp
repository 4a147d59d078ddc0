#include "state/ChatData.h"

#include "platform/BuildSettings.h"
#include "platform/JsonRecord.h"
#include "platform/WebSocket.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"

#include <exception>
#include <utility>

namespace {

std::string ChatSetting(const char* key) {
    if (!platform::BuildSettings::HasCurrent()) {
        return "";
    }
    return platform::BuildSettings::Current().GetString(key, "");
}

std::string ChatHostOf(ServerType type, const std::string& liveHost) {
    switch (type) {
        case ServerType::Dev:
        case ServerType::DevSSL:
            return ChatSetting("chatHostDev");
        case ServerType::Review:
            return ChatSetting("chatHostReview");
        case ServerType::Local:
            return "127.0.0.1";
        case ServerType::Live:
        case ServerType::LiveSSL:
        case ServerType::QA:
        case ServerType::Custom:
            break;
    }
    return liveHost;
}

Chat GreetingPacket(const std::string& usn, const std::string& guildId) {
    Chat greeting;
    greeting.packetType = 1;
    greeting.usn = usn;
    greeting.guildId = guildId;
    greeting.chatFlag = 0;
    return greeting;
}

}  // namespace

ChatData::ChatData() : IP(ChatSetting("chatHostLive")), PORT("15000") {}

ChatData::~ChatData() {
    _webSocket.reset();
}

void ChatData::InitChat() {
    try {
        IP = ChatHostOf(GameNetwork::GetServerType(), IP);
        const std::string port = ChatSetting("chatPort");
        if (!port.empty()) {
            PORT = port;
        }
        const std::string url = "wss://" + IP + ":" + PORT;
        platform::WebSocketHandlers handlers;
        handlers.onOpen = [this] { OnOpen(); };
        handlers.onMessage = [this](const std::string& message) { Recv(message); };
        handlers.onClose = [this](int closeCode) { CloseConnect(closeCode); };
        _webSocket = platform::MakeWebSocket(
            platform::WebSocketOptions::FromSettings(platform::BuildSettings::Current(), url),
            std::move(handlers));
        if (_webSocket) {
            _isLogined = true;
        }
    } catch (const std::exception&) {
        // Settings that do not read: no socket, and the chat stays silent.
    }
    std::lock_guard<std::mutex> lock(_lock);
    _curChatList.clear();
    _chatList.clear();
}

bool ChatData::Alive() const {
    return _webSocket && _webSocket->IsAlive();
}

void ChatData::ConnectServer() {
    if (_webSocket && !_webSocket->IsAlive()) {
        _webSocket->Connect();
    }
}

void ChatData::ConnectionCheck() {
    if (!Alive()) {
        ConnectServer();
    }
}

void ChatData::DisconncectServer() {
    // Also an attempt under way or a scheduled one ends: a quit leaves no connection behind.
    if (_webSocket) {
        _webSocket->Close();
    }
}

void ChatData::SendMessageToServerFirst() {
    const GameData* data = GameData::GetInstance();
    const std::string usn = data->userId.value_or("");
    const std::string guildId =
        std::to_string(data->UserGuild() ? data->UserGuild()->guild_num : 0);
    {
        std::lock_guard<std::mutex> lock(_lock);
        _snapshot = {true, usn, guildId};
    }
    SendMsg(platform::RecordToJson(GreetingPacket(usn, guildId)));
}

void ChatData::SendMsg(const std::string& msg) {
    if (Alive()) {
        _webSocket->Send(msg);
    }
}

void ChatData::ResetCurChat() {
    std::lock_guard<std::mutex> lock(_lock);
    _curChatList.clear();
}

void ChatData::OnOpen() {
    Snapshot snapshot;
    {
        std::lock_guard<std::mutex> lock(_lock);
        snapshot = _snapshot;
    }
    // Before the first user record the greeting waits for the one its load sends.
    if (snapshot.stored && _webSocket) {
        _webSocket->Send(platform::RecordToJson(GreetingPacket(snapshot.usn, snapshot.guildId)));
    }
}

void ChatData::Recv(const std::string& message) {
    Chat chat;
    try {
        chat = platform::JsonToRecord<Chat>(message);
    } catch (const std::exception&) {
        return;  // not one packet: dropped
    }
    std::lock_guard<std::mutex> lock(_lock);
    _curChatList.push_back(Pending{_nextSerial++, chat});
    if (_curChatList.size() > kPendingLimit) {
        _curChatList.pop_front();
    }
    _chatList.push_back(std::move(chat));
    if (_chatList.size() > kHistoryLimit) {
        _chatList.pop_front();
    }
}

void ChatData::CloseConnect(int) {
    if (_isLogined && _webSocket) {
        _webSocket->ReconnectLater();
    }
}

std::optional<ChatData::Pending> ChatData::PeekCurChat() const {
    std::lock_guard<std::mutex> lock(_lock);
    if (_curChatList.empty()) {
        return std::nullopt;
    }
    return _curChatList.front();
}

bool ChatData::RemoveCurChat(std::uint64_t serial) {
    std::lock_guard<std::mutex> lock(_lock);
    if (_curChatList.empty() || _curChatList.front().serial != serial) {
        return false;
    }
    _curChatList.pop_front();
    return true;
}

std::size_t ChatData::CurChatCount() const {
    std::lock_guard<std::mutex> lock(_lock);
    return _curChatList.size();
}

std::vector<Chat> ChatData::ChatList() const {
    std::lock_guard<std::mutex> lock(_lock);
    return {_chatList.begin(), _chatList.end()};
}
