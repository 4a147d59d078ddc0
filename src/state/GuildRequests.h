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
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"
#include "state/RetCodeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The guild requests, one struct each (its arguments, its callback type and its declaration,
/// started with GameData::Send), and the readers of their replies. No routine of these
/// reads its reply; the guild and chat screens read them with the readers below. Text the player
/// typed goes out JSON-escaped in a body, form-encoded in a form and as one percent-encoded segment
/// in a path.
struct GuildRequests {
    /// Whether the player belongs to a guild. GET "guild/isMember/"{userId}; plain. Reply: "1" when
    /// they do (ReadJoined).
    struct RequestGetGuildJoinedCheck {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The guild list. GET "guild/list" (no user id); plain. Reply: ReadGuildList.
    struct RequestGetGuildList {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetGuildList.
    using GetGuildList = RequestGetGuildList;

    /// The guilds matching a search text. GET "guild/list/"{guildName}, the text as one
    /// percent-encoded path segment; plain. Reply: ReadGuildList.
    struct RequestGetGuildListSearch {
        std::string guildName{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetGuildListSearch.
    using GetGuildListSearch = RequestGetGuildListSearch;

    /// One guild's information. GET "guild/info/"{guildNum}; plain. Reply: ReadGuildInformation.
    struct RequestGetGuildInformation {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetGuildInformation.
    using GetGuildInformation = RequestGetGuildInformation;

    /// A guild's members. GET "guild/list/member/"{guildNum}; plain. Reply: ReadMembers.
    struct RequestGetGuildMember {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetGuildMember.
    using GetGuildMember = RequestGetGuildMember;

    /// A guild's applications. GET "guild/join/grant/list/"{guildNum}; plain. Reply:
    /// ReadApplicants.
    struct RequestGetGuildJoinApplyList {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A guild's chat history. GET "guild/chat/"{guildNum}; plain. Reply: ReadChatHistory.
    struct RequestGetGuildChat {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetGuildChat.
    using GetGuildChat = RequestGetGuildChat;

    /// The founding of a guild. POST "guild/create/"{userId} with the form fields "guildName",
    /// "guildShortName", "termsOfJoin"; plain. Reply: "-3" refused name, "-1" name in use, anything
    /// else founded.
    struct UpdateCreateGuild {
        std::string guildName{};
        std::string guildShortName{};
        int termsOfJoin = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateCreateGuild.
    using RequestUpdateCreateGuild = UpdateCreateGuild;

    /// The renaming of a guild. PUT "guild/name/"{userId}"/"{guildNum} with newName and
    /// newShortName; plain. Reply: "-1" or "-3" refused name, "-2" name in use, anything else
    /// renamed.
    struct UpdateGuildNameChange {
        int guildNum = 0;
        std::string newName{};
        std::string newShortName{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateGuildNameChange.
    using RequestUpdateGuildNameChange = UpdateGuildNameChange;

    /// The guild notice. PUT "guild/notice/"{userId}"/"{guildNum} with newNotice; plain. Reply:
    /// "1" changed (ReadJoined).
    struct UpdateGuildNotice {
        int guildNum = 0;
        std::string newNotice{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The join terms: 0 anyone joins at once, 1 the master grants. PUT
    /// "guild/terms/"{userId}"/"{guildNum} with guildJoinTerms (a digit inside a JSON string);
    /// plain. Reply: "1" changed (ReadJoined).
    struct UpdateGuildJoinAutoChange {
        int guildNum = 0;
        int guildJoinTerms = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateGuildJoinAutoChange.
    using RequestUpdateGuildJoinAutoChange = UpdateGuildJoinAutoChange;

    /// Joining or applying to a guild. POST "guild/join/apply/"{userId} with the form field
    /// "guildNum"; plain. Reply: "1" joined or applied (ReadJoined).
    struct UpdateJoinGuild {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateJoinGuild.
    using RequestUpdateJoinGuild = UpdateJoinGuild;

    /// The grant of an application. POST "guild/join/grant/"{guildNum} with the form fields
    /// "appliedUsn" and "usn" (the granting master, GameData's userId); plain. Reply: "1" granted
    /// (ReadJoined).
    struct UpdateGuildJoinApply {
        int guildNum = 0;
        int appliedUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateGuildJoinApply.
    using RequestUpdateGuildJoinApply = UpdateGuildJoinApply;

    /// The rejection of an application. POST "guild/join/reject/"{guildNum} with the form fields
    /// "appliedUsn" and "usn" (the rejecting master, GameData's userId); plain. Reply: "1"
    /// rejected (ReadJoined).
    struct UpdateGuildJoinReject {
        int guildNum = 0;
        int appliedUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateGuildJoinReject.
    using RequestUpdateGuildJoinReject = UpdateGuildJoinReject;

    /// The kick of a member. POST "guild/kick/"{guildNum}"/"{userId} (the kicking master last) with
    /// the form field "kickedUsn"; plain. Reply: "1" kicked (ReadJoined).
    struct RequestKickGuildMember {
        int guildNum = 0;
        int kickUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// Leaving the guild. POST "guild/withdraw/"{userId} with the form field "guildNum"; plain.
    /// Reply: "1" left (ReadJoined).
    struct RequestDropOutGuild {
        int guildNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether the guild season reward can be received. GET "guild/reward/check/"{userId}; ok.
    /// Reply: ReadRewardCheck.
    struct RequestGetGuildRewardCheck {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The guild season reward table. GET "guild/list/reward/"{guildNum}, the guild number being
    /// that of GameData's _userGuildData when the request is built (0 without one); ok. Reply:
    /// ReadRewardList.
    struct RequestGetGuildRewardList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The guild season reward claim. GET "guild/reward/"{userId}"/"{guildNum}, the guild number as
    /// for the reward table; ok. Reply: ReadRewardClaim.
    struct RequestGetGuildReward {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The membership check and the guild changes that answer "1" when done (the join, grant,
    /// rejection, kick, withdrawal, notice and join terms): true only for exactly "1".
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
