#include "state/EventRequests.h"

#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"

#include <cstddef>
#include <utility>

namespace {

// The fewest reward rows of an attendance reply that the calendar can show.
constexpr std::size_t kFewestAttendanceRewards = 7;

std::optional<UserAttendance> UsableAttendance(std::string_view reply) {
    std::optional<UserAttendance> attendance = ReadRecord<UserAttendance>("", reply);
    if (attendance && attendance->items && attendance->userInfo &&
        attendance->items->size() >= kFewestAttendanceRewards) {
        return attendance;
    }
    return std::nullopt;
}

// A usable attendance reply replaces GameData's record; any other one clears it.
bool StoreAttendance(RequestContext& context) {
    GameData::GetInstance()->myAttendance = UsableAttendance(context.Reply());
    return GameData::GetInstance()->myAttendance.has_value();
}

}  // namespace

// --- Reply readers ---------------------------------------------------------------------------

std::optional<EventInfoData> EventRequests::ReadEventInfo(std::string_view reply) {
    return ReadRecord<EventInfoData>("", reply);
}

std::optional<EventNewInfo> EventRequests::ReadEventNotice(std::string_view reply) {
    return ReadRecord<EventNewInfo>("", reply);
}

std::optional<UserAttendance> EventRequests::ReadAttendance(std::string_view reply) {
    return UsableAttendance(reply);
}

std::optional<MissionData> EventRequests::ReadMission(std::string_view reply) {
    return ReadRecord<MissionData>("", reply);
}

std::optional<GrowthMissionData> EventRequests::ReadGrowthMissions(std::string_view reply) {
    return ReadRecord<GrowthMissionData>("", reply);
}

std::optional<MissionRet> EventRequests::ReadGrowthReward(std::string_view reply) {
    return ReadRecord<MissionRet>("", reply);
}

std::optional<ShopData> EventRequests::ReadGrowUpShopData(std::string_view reply) {
    return ReadRecord<ShopData>("", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration EventRequests::GetEventInfo{
    .name = "RequestGetEventInfo",
    .path = {"event/info/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration EventRequests::GetEventReceivableInfo{
    .name = "RequestGetEventReceivableInfo",
    .path = {"event/info/user/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<EventNewInfo>("",
                                          [](GameData& data, EventNewInfo& notice) {
                                              data._eventNotice = notice;
                                              return true;
                                          })},
};

const RequestDeclaration EventRequests::ReceiveEventAttendanceReward{
    .name = "ReceiveEventAttendanceReward",
    .path = {"event/accept/attendance/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration EventRequests::ReceiveEventGrowUpReward{
    .name = "ReceiveEventGrowUpReward",
    .method = RequestMethod::Put,
    .path = {"event/accept/growup/", UserId()},
    .body = {{"unitOrHero", Arg(0)}, {"reqLevel", Arg(1)}},
    .completion = Completion::Ok,
};

const RequestDeclaration EventRequests::GetAttendanceInfo{
    .name = "RequestGetAttendanceInfo",
    .path = {"users/attendance/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {StoreAttendance},
};

const RequestDeclaration EventRequests::ReceiveAttendanceReward{
    .name = "ReceiveAttendanceReward",
    .path = {"users/attendance/reward/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration EventRequests::GetMission{
    .name = "RequestGetMission",
    .path = {"mission/info/", UserId()},
    .completion = Completion::Record,
    .onSuccess = {KeepReply(&EventRequests::ReadMission)},
};

const RequestDeclaration EventRequests::GetMissionClear{
    .name = "RequestGetMissionClear",
    .path = {"mission/reward/daily/", UserId(), "/", Arg(0)},
};

const RequestDeclaration EventRequests::GetMissionPointClear{
    .name = "RequestGetMissionPointClear",
    .method = RequestMethod::Put,
    .path = {"mission/reward/point/", UserId(), "/", Arg(0)},
    .body = {{"slotTimeLong", Arg(1)}},
};

const RequestDeclaration EventRequests::GetMissionIdleBox{
    .name = "RequestGetMissionIdleBox",
    .path = {"mission/idle/", UserId()},
};

const RequestDeclaration EventRequests::GetMissionAd{
    .name = "RequestGetMissionAd",
    .path = {"mission/ad/", UserId()},
};

const RequestDeclaration EventRequests::GetGrowthMissionInfo{
    .name = "RequestGetGrowthMissionInfo",
    .path = {"growth/info/", UserId()},
};

const RequestDeclaration EventRequests::GetGrowthRewardReceive{
    .name = "RequestGetGrowthRewardReceive",
    .method = RequestMethod::Put,
    .path = {"growth/reward/", UserId(), "/", Arg(0), "/", Arg(1)},
    .body = {{"slotTime", Arg(2)}},
};

const RequestDeclaration EventRequests::GetGrowUpShopData{
    .name = "RequestGetGrowUpShopData",
    .path = {"shop/growup/", UserId()},
    .completion = Completion::Ok,
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetEventInfo(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::GetEventInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetEventReceivableInfo(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::GetEventReceivableInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::ReceiveEventAttendanceReward(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::ReceiveEventAttendanceReward, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::ReceiveEventGrowUpReward(FlagCallback callback, int unitOrHero,
                                                     int reqLevel) {
    return RequestRoutine::Create(EventRequests::ReceiveEventGrowUpReward, {unitOrHero, reqLevel},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetAttendanceInfo(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::GetAttendanceInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::ReceiveAttendanceReward(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::ReceiveAttendanceReward, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMission(MissionCallback callback) {
    return RequestRoutine::Create(EventRequests::GetMission, {},
                                  RecordCallbackOf(std::move(callback)));
}

RequestRoutine GameNetwork::RequestGetMissionClear(PlainCallback callback, int missionIdx) {
    return RequestRoutine::Create(EventRequests::GetMissionClear, {missionIdx},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMissionPointClear(PlainCallback callback, int missionIdx,
                                                        std::int64_t slotTimeLong) {
    return RequestRoutine::Create(EventRequests::GetMissionPointClear, {missionIdx, slotTimeLong},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMissionIdleBox(PlainCallback callback) {
    return RequestRoutine::Create(EventRequests::GetMissionIdleBox, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMissionAd(PlainCallback callback) {
    return RequestRoutine::Create(EventRequests::GetMissionAd, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGrowthMissionInfo(PlainCallback callback) {
    return RequestRoutine::Create(EventRequests::GetGrowthMissionInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGrowthRewardReceive(PlainCallback callback, int missionGroup,
                                                          int missionId,
                                                          std::int64_t slotTimeLong) {
    return RequestRoutine::Create(EventRequests::GetGrowthRewardReceive,
                                  {missionGroup, missionId, slotTimeLong}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGrowUpShopData(FlagCallback callback) {
    return RequestRoutine::Create(EventRequests::GetGrowUpShopData, {}, std::move(callback));
}

// --- GameData's wrappers ---------------------------------------------------------------------

void GameData::RequestGetEventInfo(FlagCallback callback) {
    GameNetwork::RequestGetEventInfo(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetEventReceivableInfo(FlagCallback callback) {
    GameNetwork::RequestGetEventReceivableInfo(std::move(callback)).StartOn(*this);
}

bool GameData::ReceiveEventAttendanceRewardFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::ReceiveEventAttendanceReward(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::ReceiveEventGrowUpReward(FlagCallback callback, int unitOrHero, int reqLevel) {
    if (!userId) {
        return false;
    }
    GameNetwork::ReceiveEventGrowUpReward(std::move(callback), unitOrHero, reqLevel).StartOn(*this);
    return true;
}

bool GameData::GetAttendanceInfoFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetAttendanceInfo(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::ReceiveAttendanceRewardFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::ReceiveAttendanceReward(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::RequestGetMission(MissionCallback callback) {
    GameNetwork::RequestGetMission(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetMissionClear(PlainCallback callback, int missionIdx) {
    GameNetwork::RequestGetMissionClear(std::move(callback), missionIdx).StartOn(*this);
}

void GameData::RequestGetMissionPointClear(PlainCallback callback, int missionIdx,
                                           std::int64_t slotTimeLong) {
    GameNetwork::RequestGetMissionPointClear(std::move(callback), missionIdx, slotTimeLong)
        .StartOn(*this);
}

void GameData::RequestGetMissionIdleBox(PlainCallback callback) {
    GameNetwork::RequestGetMissionIdleBox(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetMissionAd(PlainCallback callback) {
    GameNetwork::RequestGetMissionAd(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetGrowthMissionInfo(PlainCallback callback) {
    GameNetwork::RequestGetGrowthMissionInfo(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetGrowthRewardReceive(PlainCallback callback, int missionGroup,
                                             int missionId, std::int64_t slotTimeLong) {
    GameNetwork::RequestGetGrowthRewardReceive(std::move(callback), missionGroup, missionId,
                                               slotTimeLong)
        .StartOn(*this);
}

void GameData::RequestGetGrowUpShopData(FlagCallback callback) {
    GameNetwork::RequestGetGrowUpShopData(std::move(callback)).StartOn(*this);
}
