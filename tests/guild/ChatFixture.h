#pragma once

// The lobby with the chat client on a fake socket that opens when asked: packets the server
// relays are delivered through it, and what the screens send is read from it.

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "guild/ChatUI.h"
#include "guild/GuildChatItem.h"
#include "lobby/LobbyFixture.h"
#include "platform/JsonRecord.h"
#include "platform/WebText.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/UserGuildData.h"
#include "support/FakeWebSocket.h"

class ChatFixture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The once-per-run start makes the chat client and connects it.
        ASSERT_TRUE(data_->InitData());
        ASSERT_TRUE(data_->_chatData && sockets_.Last());
    }

    void JoinGuild(int guild) {
        data_->_userGuildData =
            UserGuildData{.guild_num = guild, .guild_short_name = "", .is_master = 0};
    }
    testsupport::FakeWebSocket& Socket() { return *sockets_.Last(); }

    static std::string Packet(int flag, const std::string& usn, const std::string& text,
                              const std::string& guildId, const std::string& nickname = "Kim",
                              const std::string& text2 = "") {
        Chat chat;
        chat.usn = usn;
        chat.nickname = nickname;
        chat.text = text;
        chat.text2 = text2;
        chat.guildId = guildId;
        chat.chatFlag = flag;
        return platform::RecordToJson(chat);
    }
    /// A guild chat history reply: a bare array of packet texts.
    static std::string History(const std::vector<std::string>& packets) {
        std::string out = "[";
        for (const std::string& packet : packets)
            out += (out.size() > 1 ? "," : "") + platform::JsonQuote(packet);
        return out + "]";
    }
    /// A line relayed by the server, taken by the screens in the next frame.
    void Relay(const std::string& packet, int frames = 1) {
        Socket().Deliver(packet);
        H().StepFrames(frames);
    }
    /// The texts the packets sent so far carry, and their guilds.
    std::vector<std::string> SentLines() {
        std::vector<std::string> out;
        for (const std::string& sent : Socket().sent) {
            const Chat chat = platform::JsonToRecord<Chat>(sent);
            if (chat.packetType == 0)
                out.push_back(chat.guildId + ":" + chat.text);
        }
        return out;
    }
    static std::vector<std::string> Lines(const std::vector<engine::Ref<GuildChatItem>>& bubbles) {
        std::vector<std::string> out;
        for (const auto& bubble : bubbles)
            if (bubble && bubble->_mainText)
                out.push_back(bubble->_mainText->text);
        return out;
    }
    /// Types into an input as a player does: a tap to focus it, then the keys.
    void Type(engine::InputField& input, const std::string& text) {
        H().Tap(input);
        input.AppendText(text);
    }

    testsupport::FakeWebSockets sockets_;
};
