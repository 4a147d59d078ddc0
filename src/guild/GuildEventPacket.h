#pragma once

#include <string>

/// The guild events the guild's members learn of over the chat socket: one chat packet with the
/// chat flag 1 (guild event), sent on GameData's chat client and dropped when its socket is not
/// alive (or there is no client yet). The text is the event's text key: "20475" joined, "20496"
/// applied, "20476" left, "20477" kicked.
class GuildEventPacket {
public:
    /// The player's own event (a join, an application, a withdrawal): the player's user id,
    /// nickname (also as text2) and portrait, frame and mark ids, for the guild `guildId`.
    static void SendOwn(const std::string& text, int guildId);
    /// An event about another player (a grant, a kick): that player's user number and nickname
    /// (also as text2), no picture ids, for the guild `guildId`.
    static void SendAbout(int usn, const std::string& nickname, const std::string& text,
                          int guildId);
};
