#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One chat packet, written as one compact JSON object with its keys in this order; a text never
/// set is written as "".
class Chat {
public:
    /// 1 for the greeting, 0 for every other packet.
    int packetType = 0;
    /// User number of the player the packet is about.
    std::string usn;
    std::string nickname;
    std::string text;
    std::string text2;
    std::string text3;
    std::string icon;
    std::string frame;
    std::string mark;
    /// "0" for world chat, else the guild number.
    std::string guildId;
    /// The kind of line.
    int chatFlag = 0;
};
ZUG_JSON_DECLARE(Chat)
