/*
 * Describes each guild request as a static declaration and decodes the replies separately. Paths
 * and bodies are built from constant text, UserId(), MyGuildNum() and Field sources that point at
 * members of the request struct, so the declarations hold no argument values themselves. No
 * declaration names a reader: the caller passes the reply text to the one that matches its
 * request.
 */
#include "state/GuildRequests.h"

#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"

#include <utility>

namespace {

// The player's guild number when the request is built; 0 without a guild record.
RequestSource MyGuildNum() {
    // Returned as a function so that the guild is looked up at each evaluation; reading it
    // directly would freeze the value at static initialisation, when the declarations below are
    // built.
    return [](const RequestContext&) {
        const auto& guild = GameData::GetInstance()->_userGuildData;
        return RequestValue(guild ? guild->guild_num : 0);
    };
}

}  // namespace

// --- Reply readers ---------------------------------------------------------------------------

bool GuildRequests::ReadJoined(std::string_view reply) {
    // Does not fit the create and rename requests, where success is any text outside their refusal
    // codes: a founding answered with "7" would read as false here.
    return ReplyIsOne(reply);
}

std::optional<GuildInfoData> GuildRequests::ReadGuildList(std::string_view reply) {
    // The key names the member that receives the bare array, so `[...]` is read like
    // `{"guildInfo": [...]}`. It must match the member in GuildInfoData's JSON definition.
    return ReadRecord<GuildInfoData>("guildInfo", reply);
}

std::optional<GuildInfromation> GuildRequests::ReadGuildInformation(std::string_view reply) {
    return ReadRecord<GuildInfromation>("", reply);
}

std::optional<GuildMemberInfoData> GuildRequests::ReadMembers(std::string_view reply) {
    return ReadRecord<GuildMemberInfoData>("all", reply);
}

std::optional<GuildApplicantInfoData> GuildRequests::ReadApplicants(std::string_view reply) {
    // Same key as ReadMembers; only the record type separates the two, so the caller must pick the
    // reader that belongs to its request.
    return ReadRecord<GuildApplicantInfoData>("all", reply);
}

std::optional<GuildChatArray> GuildRequests::ReadChatHistory(std::string_view reply) {
    // Only the outer array is decoded. Each element stays JSON text, and the caller parses the
    // packets in a second step.
    return ReadRecord<GuildChatArray>("_chat", reply);
}

std::optional<RetCodeData> GuildRequests::ReadRewardCheck(std::string_view reply) {
    return ReadRecord<RetCodeData>("", reply);
}

std::optional<GuildRewardData> GuildRequests::ReadRewardList(std::string_view reply) {
    return ReadRecord<GuildRewardData>("", reply);
}

std::optional<ReceivedRewardData> GuildRequests::ReadRewardClaim(std::string_view reply) {
    return ReadRecord<ReceivedRewardData>("rewards", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration GuildRequests::RequestGetGuildJoinedCheck::declaration{
    .name = "RequestGetGuildJoinedCheck",
    .path = {"guild/isMember/", UserId()},
};

const RequestDeclaration GuildRequests::RequestGetGuildList::declaration{
    .name = "RequestGetGuildList",
    .path = {"guild/list"},
};

// The typed text forms one segment, so `a/b` gives guild/list/a%2Fb and adds no path level.
const RequestDeclaration GuildRequests::RequestGetGuildListSearch::declaration{
    .name = "RequestGetGuildListSearch",
    .path = {"guild/list/", Field(&RequestGetGuildListSearch::guildName)},
};

const RequestDeclaration GuildRequests::RequestGetGuildInformation::declaration{
    .name = "RequestGetGuildInformation",
    .path = {"guild/info/", Field(&RequestGetGuildInformation::guildNum)},
};

const RequestDeclaration GuildRequests::RequestGetGuildMember::declaration{
    .name = "RequestGetGuildMember",
    .path = {"guild/list/member/", Field(&RequestGetGuildMember::guildNum)},
};

const RequestDeclaration GuildRequests::RequestGetGuildJoinApplyList::declaration{
    .name = "RequestGetGuildJoinApplyList",
    .path = {"guild/join/grant/list/", Field(&RequestGetGuildJoinApplyList::guildNum)},
};

const RequestDeclaration GuildRequests::RequestGetGuildChat::declaration{
    .name = "RequestGetGuildChat",
    .path = {"guild/chat/", Field(&RequestGetGuildChat::guildNum)},
};

const RequestDeclaration GuildRequests::UpdateCreateGuild::declaration{
    .name = "UpdateCreateGuild",
    .method = RequestMethod::Post,
    .path = {"guild/create/", UserId()},
    .body = {{"guildName", Field(&UpdateCreateGuild::guildName)},
             {"guildShortName", Field(&UpdateCreateGuild::guildShortName)},
             {"termsOfJoin", Field(&UpdateCreateGuild::termsOfJoin)}},
};

// Both names are sent even if just one changes; a member left at its default goes out as empty
// text.
const RequestDeclaration GuildRequests::UpdateGuildNameChange::declaration{
    .name = "UpdateGuildNameChange",
    .method = RequestMethod::Put,
    .path = {"guild/name/", UserId(), "/", Field(&UpdateGuildNameChange::guildNum)},
    .body = {{"newName", Field(&UpdateGuildNameChange::newName)},
             {"newShortName", Field(&UpdateGuildNameChange::newShortName)}},
};

const RequestDeclaration GuildRequests::UpdateGuildNotice::declaration{
    .name = "UpdateGuildNotice",
    .method = RequestMethod::Put,
    .path = {"guild/notice/", UserId(), "/", Field(&UpdateGuildNotice::guildNum)},
    .body = {{"newNotice", Field(&UpdateGuildNotice::newNotice)}},
};

// The integer is sent as quoted text: 1 becomes {"guildJoinTerms":"1"}.
const RequestDeclaration GuildRequests::UpdateGuildJoinAutoChange::declaration{
    .name = "UpdateGuildJoinAutoChange",
    .method = RequestMethod::Put,
    .path = {"guild/terms/", UserId(), "/", Field(&UpdateGuildJoinAutoChange::guildNum)},
    .body = {{"guildJoinTerms", Field(&UpdateGuildJoinAutoChange::guildJoinTerms)}},
};

const RequestDeclaration GuildRequests::UpdateJoinGuild::declaration{
    .name = "UpdateJoinGuild",
    .method = RequestMethod::Post,
    .path = {"guild/join/apply/", UserId()},
    .body = {{"guildNum", Field(&UpdateJoinGuild::guildNum)}},
};

// The path holds the guild, so the acting master travels in the body. Guild 12, applicant 34 and
// master 56 give guild/join/grant/12 with appliedUsn=34 and usn=56.
const RequestDeclaration GuildRequests::UpdateGuildJoinApply::declaration{
    .name = "UpdateGuildJoinApply",
    .method = RequestMethod::Post,
    .path = {"guild/join/grant/", Field(&UpdateGuildJoinApply::guildNum)},
    .body = {{"appliedUsn", Field(&UpdateGuildJoinApply::appliedUsn)}, {"usn", UserId()}},
};

const RequestDeclaration GuildRequests::UpdateGuildJoinReject::declaration{
    .name = "UpdateGuildJoinReject",
    .method = RequestMethod::Post,
    .path = {"guild/join/reject/", Field(&UpdateGuildJoinReject::guildNum)},
    .body = {{"appliedUsn", Field(&UpdateGuildJoinReject::appliedUsn)}, {"usn", UserId()}},
};

// Guild first, then user, the reverse of the rename, notice and terms paths: guild 12 and master
// 56 give guild/kick/12/56. The member is kickUsn, but the field sent is kickedUsn.
const RequestDeclaration GuildRequests::RequestKickGuildMember::declaration{
    .name = "RequestKickGuildMember",
    .method = RequestMethod::Post,
    .path = {"guild/kick/", Field(&RequestKickGuildMember::guildNum), "/", UserId()},
    .body = {{"kickedUsn", Field(&RequestKickGuildMember::kickUsn)}},
};

// The guild comes from the caller here, not from MyGuildNum(); left unset, it is sent as 0.
const RequestDeclaration GuildRequests::RequestDropOutGuild::declaration{
    .name = "RequestDropOutGuild",
    .method = RequestMethod::Post,
    .path = {"guild/withdraw/", UserId()},
    .body = {{"guildNum", Field(&RequestDropOutGuild::guildNum)}},
};

// Completion::Ok goes with this request's FlagCallback, whereas the requests above leave
// completion out and use PlainCallback; keep the two in step.
const RequestDeclaration GuildRequests::RequestGetGuildRewardCheck::declaration{
    .name = "RequestGetGuildRewardCheck",
    .path = {"guild/reward/check/", UserId()},
    .completion = Completion::Ok,
};

// Without a guild record the request still has a complete path, guild/list/reward/0.
const RequestDeclaration GuildRequests::RequestGetGuildRewardList::declaration{
    .name = "RequestGetGuildRewardList",
    .path = {"guild/list/reward/", MyGuildNum()},
    .completion = Completion::Ok,
};

// Although sent as a GET, this is the claim itself and not a query. User 56 in guild 12 gives
// guild/reward/56/12.
const RequestDeclaration GuildRequests::RequestGetGuildReward::declaration{
    .name = "RequestGetGuildReward",
    .path = {"guild/reward/", UserId(), "/", MyGuildNum()},
    .completion = Completion::Ok,
};
