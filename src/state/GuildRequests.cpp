#include "state/GuildRequests.h"

#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"

#include <utility>

namespace {

// The player's guild number when the request is built; 0 without a guild record.
RequestSource MyGuildNum() {
    return [](const RequestContext&) {
        const auto& guild = GameData::GetInstance()->_userGuildData;
        return RequestValue(guild ? guild->guild_num : 0);
    };
}

}  // namespace

// --- Reply readers ---------------------------------------------------------------------------

bool GuildRequests::ReadJoined(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<GuildInfoData> GuildRequests::ReadGuildList(std::string_view reply) {
    return ReadRecord<GuildInfoData>("guildInfo", reply);
}

std::optional<GuildInfromation> GuildRequests::ReadGuildInformation(std::string_view reply) {
    return ReadRecord<GuildInfromation>("", reply);
}

std::optional<GuildMemberInfoData> GuildRequests::ReadMembers(std::string_view reply) {
    return ReadRecord<GuildMemberInfoData>("all", reply);
}

std::optional<GuildApplicantInfoData> GuildRequests::ReadApplicants(std::string_view reply) {
    return ReadRecord<GuildApplicantInfoData>("all", reply);
}

std::optional<GuildChatArray> GuildRequests::ReadChatHistory(std::string_view reply) {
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

const RequestDeclaration GuildRequests::GetGuildJoinedCheck{
    .name = "RequestGetGuildJoinedCheck",
    .path = {"guild/isMember/", UserId()},
};

const RequestDeclaration GuildRequests::GetGuildList{
    .name = "RequestGetGuildList",
    .path = {"guild/list"},
};

const RequestDeclaration GuildRequests::GetGuildListSearch{
    .name = "RequestGetGuildListSearch",
    .path = {"guild/list/", Arg(0)},
};

const RequestDeclaration GuildRequests::GetGuildInformation{
    .name = "RequestGetGuildInformation",
    .path = {"guild/info/", Arg(0)},
};

const RequestDeclaration GuildRequests::GetGuildMember{
    .name = "RequestGetGuildMember",
    .path = {"guild/list/member/", Arg(0)},
};

const RequestDeclaration GuildRequests::GetGuildJoinApplyList{
    .name = "RequestGetGuildJoinApplyList",
    .path = {"guild/join/grant/list/", Arg(0)},
};

const RequestDeclaration GuildRequests::GetGuildChat{
    .name = "RequestGetGuildChat",
    .path = {"guild/chat/", Arg(0)},
};

const RequestDeclaration GuildRequests::UpdateCreateGuild{
    .name = "UpdateCreateGuild",
    .method = RequestMethod::Post,
    .path = {"guild/create/", UserId()},
    .body = {{"guildName", Arg(0)}, {"guildShortName", Arg(1)}, {"termsOfJoin", Arg(2)}},
};

const RequestDeclaration GuildRequests::UpdateGuildNameChange{
    .name = "UpdateGuildNameChange",
    .method = RequestMethod::Put,
    .path = {"guild/name/", UserId(), "/", Arg(0)},
    .body = {{"newName", Arg(1)}, {"newShortName", Arg(2)}},
};

const RequestDeclaration GuildRequests::UpdateGuildNotice{
    .name = "UpdateGuildNotice",
    .method = RequestMethod::Put,
    .path = {"guild/notice/", UserId(), "/", Arg(0)},
    .body = {{"newNotice", Arg(1)}},
};

const RequestDeclaration GuildRequests::UpdateGuildJoinAutoChange{
    .name = "UpdateGuildJoinAutoChange",
    .method = RequestMethod::Put,
    .path = {"guild/terms/", UserId(), "/", Arg(0)},
    .body = {{"guildJoinTerms", Arg(1)}},
};

const RequestDeclaration GuildRequests::UpdateJoinGuild{
    .name = "UpdateJoinGuild",
    .method = RequestMethod::Post,
    .path = {"guild/join/apply/", UserId()},
    .body = {{"guildNum", Arg(0)}},
};

const RequestDeclaration GuildRequests::UpdateGuildJoinApply{
    .name = "UpdateGuildJoinApply",
    .method = RequestMethod::Post,
    .path = {"guild/join/grant/", Arg(0)},
    .body = {{"appliedUsn", Arg(1)}, {"usn", UserId()}},
};

const RequestDeclaration GuildRequests::UpdateGuildJoinReject{
    .name = "UpdateGuildJoinReject",
    .method = RequestMethod::Post,
    .path = {"guild/join/reject/", Arg(0)},
    .body = {{"appliedUsn", Arg(1)}, {"usn", UserId()}},
};

const RequestDeclaration GuildRequests::KickGuildMember{
    .name = "RequestKickGuildMember",
    .method = RequestMethod::Post,
    .path = {"guild/kick/", Arg(0), "/", UserId()},
    .body = {{"kickedUsn", Arg(1)}},
};

const RequestDeclaration GuildRequests::DropOutGuild{
    .name = "RequestDropOutGuild",
    .method = RequestMethod::Post,
    .path = {"guild/withdraw/", UserId()},
    .body = {{"guildNum", Arg(0)}},
};

const RequestDeclaration GuildRequests::GetGuildRewardCheck{
    .name = "RequestGetGuildRewardCheck",
    .path = {"guild/reward/check/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration GuildRequests::GetGuildRewardList{
    .name = "RequestGetGuildRewardList",
    .path = {"guild/list/reward/", MyGuildNum()},
    .completion = Completion::Ok,
};

const RequestDeclaration GuildRequests::GetGuildReward{
    .name = "RequestGetGuildReward",
    .path = {"guild/reward/", UserId(), "/", MyGuildNum()},
    .completion = Completion::Ok,
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetGuildJoinedCheck(PlainCallback callback) {
    return RequestRoutine::Create(GuildRequests::GetGuildJoinedCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildList(PlainCallback callback) {
    return RequestRoutine::Create(GuildRequests::GetGuildList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildListSearch(PlainCallback callback,
                                                      std::string guildName) {
    return RequestRoutine::Create(GuildRequests::GetGuildListSearch, {std::move(guildName)},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildInformation(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::GetGuildInformation, {guildNum},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildMember(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::GetGuildMember, {guildNum}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildJoinApplyList(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::GetGuildJoinApplyList, {guildNum},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildChat(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::GetGuildChat, {guildNum}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateCreateGuild(PlainCallback callback, std::string guildName,
                                              std::string guildShortName, int termsOfJoin) {
    return RequestRoutine::Create(GuildRequests::UpdateCreateGuild,
                                  {std::move(guildName), std::move(guildShortName), termsOfJoin},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateGuildNameChange(PlainCallback callback, int guildNum,
                                                  std::string newName, std::string newShortName) {
    return RequestRoutine::Create(GuildRequests::UpdateGuildNameChange,
                                  {guildNum, std::move(newName), std::move(newShortName)},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateGuildNotice(PlainCallback callback, int guildNum,
                                              std::string newNotice) {
    return RequestRoutine::Create(GuildRequests::UpdateGuildNotice,
                                  {guildNum, std::move(newNotice)}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateGuildJoinAutoChange(PlainCallback callback, int guildNum,
                                                      int guildJoinTerms) {
    return RequestRoutine::Create(GuildRequests::UpdateGuildJoinAutoChange,
                                  {guildNum, guildJoinTerms}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateJoinGuild(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::UpdateJoinGuild, {guildNum}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateGuildJoinApply(PlainCallback callback, int guildNum,
                                                 int appliedUsn) {
    return RequestRoutine::Create(GuildRequests::UpdateGuildJoinApply, {guildNum, appliedUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateGuildJoinReject(PlainCallback callback, int guildNum,
                                                  int appliedUsn) {
    return RequestRoutine::Create(GuildRequests::UpdateGuildJoinReject, {guildNum, appliedUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestKickGuildMember(PlainCallback callback, int guildNum,
                                                   int kickUsn) {
    return RequestRoutine::Create(GuildRequests::KickGuildMember, {guildNum, kickUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestDropOutGuild(PlainCallback callback, int guildNum) {
    return RequestRoutine::Create(GuildRequests::DropOutGuild, {guildNum}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildRewardCheck(FlagCallback callback) {
    return RequestRoutine::Create(GuildRequests::GetGuildRewardCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildRewardList(FlagCallback callback) {
    return RequestRoutine::Create(GuildRequests::GetGuildRewardList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGuildReward(FlagCallback callback) {
    return RequestRoutine::Create(GuildRequests::GetGuildReward, {}, std::move(callback));
}

// --- GameData's wrappers ---------------------------------------------------------------------

void GameData::RequestGetGuildJoinedCheck(PlainCallback callback) {
    GameNetwork::RequestGetGuildJoinedCheck(std::move(callback)).StartOn(*this);
}

void GameData::GetGuildList(PlainCallback callback) {
    GameNetwork::RequestGetGuildList(std::move(callback)).StartOn(*this);
}

void GameData::GetGuildListSearch(PlainCallback callback, std::string guildName) {
    GameNetwork::RequestGetGuildListSearch(std::move(callback), std::move(guildName))
        .StartOn(*this);
}

void GameData::GetGuildInformation(PlainCallback callback, int guildNum) {
    GameNetwork::RequestGetGuildInformation(std::move(callback), guildNum).StartOn(*this);
}

void GameData::GetGuildMember(PlainCallback callback, int guildNum) {
    GameNetwork::RequestGetGuildMember(std::move(callback), guildNum).StartOn(*this);
}

void GameData::RequestGetGuildJoinApplyList(PlainCallback callback, int guildNum) {
    GameNetwork::RequestGetGuildJoinApplyList(std::move(callback), guildNum).StartOn(*this);
}

void GameData::GetGuildChat(PlainCallback callback, int guildNum) {
    GameNetwork::RequestGetGuildChat(std::move(callback), guildNum).StartOn(*this);
}

void GameData::RequestUpdateCreateGuild(PlainCallback callback, std::string guildName,
                                        std::string guildShortName, int termsOfJoin) {
    GameNetwork::UpdateCreateGuild(std::move(callback), std::move(guildName),
                                   std::move(guildShortName), termsOfJoin)
        .StartOn(*this);
}

void GameData::RequestUpdateGuildNameChange(PlainCallback callback, int guildNum,
                                            std::string newName, std::string newShortName) {
    GameNetwork::UpdateGuildNameChange(std::move(callback), guildNum, std::move(newName),
                                       std::move(newShortName))
        .StartOn(*this);
}

void GameData::UpdateGuildNotice(PlainCallback callback, int guildNum, std::string newNotice) {
    GameNetwork::UpdateGuildNotice(std::move(callback), guildNum, std::move(newNotice))
        .StartOn(*this);
}

void GameData::RequestUpdateGuildJoinAutoChange(PlainCallback callback, int guildNum,
                                                int guildJoinTerms) {
    GameNetwork::UpdateGuildJoinAutoChange(std::move(callback), guildNum, guildJoinTerms)
        .StartOn(*this);
}

void GameData::RequestUpdateJoinGuild(PlainCallback callback, int guildNum) {
    GameNetwork::UpdateJoinGuild(std::move(callback), guildNum).StartOn(*this);
}

void GameData::RequestUpdateGuildJoinApply(PlainCallback callback, int guildNum, int appliedUsn) {
    GameNetwork::UpdateGuildJoinApply(std::move(callback), guildNum, appliedUsn).StartOn(*this);
}

void GameData::RequestUpdateGuildJoinReject(PlainCallback callback, int guildNum, int appliedUsn) {
    GameNetwork::UpdateGuildJoinReject(std::move(callback), guildNum, appliedUsn).StartOn(*this);
}

void GameData::RequestKickGuildMember(PlainCallback callback, int guildNum, int kickUsn) {
    GameNetwork::RequestKickGuildMember(std::move(callback), guildNum, kickUsn).StartOn(*this);
}

void GameData::RequestDropOutGuild(PlainCallback callback, int guildNum) {
    GameNetwork::RequestDropOutGuild(std::move(callback), guildNum).StartOn(*this);
}

void GameData::RequestGetGuildRewardCheck(FlagCallback callback) {
    GameNetwork::RequestGetGuildRewardCheck(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetGuildRewardList(FlagCallback callback) {
    GameNetwork::RequestGetGuildRewardList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetGuildReward(FlagCallback callback) {
    GameNetwork::RequestGetGuildReward(std::move(callback)).StartOn(*this);
}
