#pragma once

// The guild requests: membership, lists and search, information, members and applicants, joining
// and its grants, kicking and leaving, founding and renaming, the notice, the join terms, the chat
// history and the season guild reward.

#include "state/GuildApplicantInfoData.h"
#include "state/GuildChatArray.h"
#include "state/GuildInfoData.h"
#include "state/GuildInfromation.h"
#include "state/GuildMemberInfoData.h"
#include "state/GuildRewardData.h"
#include "state/ReceivedRewardData.h"
#include "state/RequestDeclaration.h"
#include "state/RetCodeData.h"

#include <optional>
#include <string_view>

/// The declarations of the guild requests, and the readers of their replies. No routine of these
/// reads its reply; the guild and chat screens read them with the readers below. Text the player
/// typed goes out JSON-escaped in a body, form-encoded in a form and as one percent-encoded segment
/// in a path.
struct GuildRequests {
    /// Whether the player belongs to a guild. GET "guild/isMember/"{userId}; plain. Reply: "1" when
    /// they do (ReadJoined).
    static const RequestDeclaration GetGuildJoinedCheck;
    /// The guild list. GET "guild/list" (no user id); plain. Reply: ReadGuildList.
    static const RequestDeclaration GetGuildList;
    /// The guilds matching a search text. GET "guild/list/"{guildName}, the text as one
    /// percent-encoded path segment; plain. Reply: ReadGuildList.
    static const RequestDeclaration GetGuildListSearch;
    /// One guild's information. GET "guild/info/"{guildNum}; plain. Reply: ReadGuildInformation.
    static const RequestDeclaration GetGuildInformation;
    /// A guild's members. GET "guild/list/member/"{guildNum}; plain. Reply: ReadMembers.
    static const RequestDeclaration GetGuildMember;
    /// A guild's applications. GET "guild/join/grant/list/"{guildNum}; plain. Reply:
    /// ReadApplicants.
    static const RequestDeclaration GetGuildJoinApplyList;
    /// A guild's chat history. GET "guild/chat/"{guildNum}; plain. Reply: ReadChatHistory.
    static const RequestDeclaration GetGuildChat;
    /// The founding of a guild. POST "guild/create/"{userId} with the form fields "guildName",
    /// "guildShortName", "termsOfJoin"; plain. Reply: "-3" refused name, "-1" name in use, anything
    /// else founded.
    static const RequestDeclaration UpdateCreateGuild;
    /// The renaming of a guild. PUT "guild/name/"{userId}"/"{guildNum} with newName and
    /// newShortName; plain. Reply: "-1" or "-3" refused name, "-2" name in use, anything else
    /// renamed.
    static const RequestDeclaration UpdateGuildNameChange;
    /// The guild notice. PUT "guild/notice/"{userId}"/"{guildNum} with newNotice; plain; the reply
    /// is not read.
    static const RequestDeclaration UpdateGuildNotice;
    /// The join terms: 0 anyone joins at once, 1 the master grants. PUT
    /// "guild/terms/"{userId}"/"{guildNum} with guildJoinTerms; plain; the reply is not read.
    static const RequestDeclaration UpdateGuildJoinAutoChange;
    /// Joining or applying to a guild. POST "guild/join/apply/"{userId} with the form field
    /// "guildNum"; plain. Reply: "1" joined or applied (ReadJoined).
    static const RequestDeclaration UpdateJoinGuild;
    /// The grant of an application. POST "guild/join/grant/"{guildNum} with the form fields
    /// "appliedUsn" and "usn" (the granting master, GameData's userId); plain; the reply is not
    /// read.
    static const RequestDeclaration UpdateGuildJoinApply;
    /// The rejection of an application. POST "guild/join/reject/"{guildNum} with the form fields
    /// "appliedUsn" and "usn" (the rejecting master, GameData's userId); plain; the reply is not
    /// read.
    static const RequestDeclaration UpdateGuildJoinReject;
    /// The kick of a member. POST "guild/kick/"{guildNum}"/"{userId} (the kicking master last) with
    /// the form field "kickedUsn"; plain; the reply is not read.
    static const RequestDeclaration KickGuildMember;
    /// Leaving the guild. POST "guild/withdraw/"{userId} with the form field "guildNum"; plain; the
    /// reply is not read.
    static const RequestDeclaration DropOutGuild;
    /// Whether the guild season reward can be received. GET "guild/reward/check/"{userId}; ok.
    /// Reply: ReadRewardCheck.
    static const RequestDeclaration GetGuildRewardCheck;
    /// The guild season reward table. GET "guild/list/reward/"{guildNum}, the guild number being
    /// that of GameData's _userGuildData when the request is built (0 without one); ok. Reply:
    /// ReadRewardList.
    static const RequestDeclaration GetGuildRewardList;
    /// The guild season reward claim. GET "guild/reward/"{userId}"/"{guildNum}, the guild number as
    /// for the reward table; ok. Reply: ReadRewardClaim.
    static const RequestDeclaration GetGuildReward;

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The membership check and the join: true only for exactly "1".
    static bool ReadJoined(std::string_view reply);
    /// A guild list or search result: a bare array of guilds.
    static std::optional<GuildInfoData> ReadGuildList(std::string_view reply);
    /// One guild's information.
    static std::optional<GuildInfromation> ReadGuildInformation(std::string_view reply);
    /// The members: a bare array.
    static std::optional<GuildMemberInfoData> ReadMembers(std::string_view reply);
    /// The applications: a bare array.
    static std::optional<GuildApplicantInfoData> ReadApplicants(std::string_view reply);
    /// The chat history: a bare array of texts, each one chat packet as JSON.
    static std::optional<GuildChatArray> ReadChatHistory(std::string_view reply);
    /// The reward check.
    static std::optional<RetCodeData> ReadRewardCheck(std::string_view reply);
    /// The guild season reward table.
    static std::optional<GuildRewardData> ReadRewardList(std::string_view reply);
    /// The rewards of the claim: a bare array.
    static std::optional<ReceivedRewardData> ReadRewardClaim(std::string_view reply);
};
