#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "state/Chat.h"

class GuildChatItem;

namespace engine {
class GameObject;
}

/// What the chat window and the guild chat panel share: the typed line's cut and mask, the
/// user-line packet, the guild history reply and the making of bubbles.
class ChatLines {
public:
    /// A line's first 60 UTF-8 bytes, decoded: a character split by the cut becomes U+FFFD.
    static std::string CutTo60Bytes(std::string_view text);
    /// The typed line cut, then masked with the banned-word filter.
    static std::string PrepareLine(std::string_view typed);
    /// The JSON text of the player's user line for `guildId` ("0" for world chat).
    static std::string UserLinePacket(const std::string& text, const std::string& guildId);
    /// The player's guild number as decimal text, "0" without a guild.
    static std::string OwnGuildId();
    /// The packets of a guild chat history reply (a bare array of packet texts), last element
    /// first; elements that are not a packet are skipped. Nothing for a reply of another shape
    /// (`read` then false).
    static std::vector<Chat> GuildHistory(std::string_view reply, bool& read);

    /// The four bubble templates of a chat screen.
    struct Templates {
        const engine::Ref<GuildChatItem>& myChat;
        const engine::Ref<GuildChatItem>& otherChat;
        const engine::Ref<GuildChatItem>& guildEvent;
        const engine::Ref<GuildChatItem>& system;
    };
    /// A copy of the template for the packet's kind and sender, shown under `parent` as its last
    /// child and filled; nullptr for a kind that shows nothing (3 and unknown flags).
    static GuildChatItem* MakeBubble(const Chat& chat, const Templates& templates,
                                     engine::GameObject* parent);
};
