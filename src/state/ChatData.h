#pragma once

#include <string>
#include <vector>

/// The world and guild chat client; GameData holds the one instance of the run. In this form it
/// never connects: it records that it was set up, asked to connect or disconnect, the greeting
/// packets it built and the packets handed to it to send. The socket, the receive lists and the
/// reconnection come with the chat subsystem.
class ChatData {
public:
    /// The chat port "15000"; the chat host comes with the chat subsystem's settings.
    ChatData();

    /// The chat host.
    std::string IP;
    /// The chat port.
    std::string PORT;

    /// Reconnecting is allowed while it is set: set by InitChat, cleared when the game quits.
    bool IsLogined() const { return _isLogined; }
    void SetIsLogined(bool logined) { _isLogined = logined; }

    /// Sets the client up (no connection yet): counts the call and sets IsLogined.
    void InitChat();
    /// Connects when the socket is not alive; here it only counts the call.
    void ConnectServer();
    /// Closes the connection when it is alive; here it only counts the call.
    void DisconncectServer();
    /// Connects again when the socket is not alive (ConnectServer); in this form the socket is
    /// never alive, so it always asks for the connection.
    void ConnectionCheck();
    /// Builds the greeting packet: packetType 1, usn = GameData's user id, guildId = the guild
    /// number of GameData's guild record as decimal text ("0" without a guild), chatFlag 0, every
    /// other text empty. Its JSON is kept as the start information; here nothing is sent.
    void SendMessageToServerFirst();

    /// Sends the JSON text of one packet as one text frame when the socket is alive, else drops
    /// it; nothing is reported to the caller either way. In this form the socket is never alive:
    /// the packet is recorded in `sentMessages` and dropped.
    void SendMsg(const std::string& msg);

    /// The JSON text of the last greeting.
    std::string _startInfo;

    /// What the client was asked to do so far.
    int initChatCalls = 0;
    int connectServerCalls = 0;
    int disconnectServerCalls = 0;
    /// The JSON text of every greeting built, in order.
    std::vector<std::string> greetings;
    /// Every text handed to SendMsg, in order.
    std::vector<std::string> sentMessages;
    int connectionChecks = 0;

private:
    bool _isLogined = false;
};
