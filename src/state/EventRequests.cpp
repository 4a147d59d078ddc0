/*
 * Describes each reward-screen request as data and turns reply texts into typed records. A
 * declaration gives the path, the body fields taken from the request struct, how the request
 * completes and what runs on success; GameData::Send carries it out. Only the badge and attendance
 * requests write to GameData, through their onSuccess steps. The mission request passes its record
 * to the callback instead, and the remaining replies that are read at all go through the readers
 * here. Attendance has one extra rule beyond parsing, shared by its reader and its store step.
 */
#include "state/EventRequests.h"

#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"

#include <cstddef>
#include <utility>

namespace {

// The fewest reward rows of an attendance reply that the calendar can show.
constexpr std::size_t kFewestAttendanceRewards = 7;

// Parsing alone is not enough here: a record with a missing list, or with too few reward rows, is
// turned into no value. Six rows give nullopt, seven or more pass, so code holding a value may use
// both lists and the first seven rows.
std::optional<UserAttendance> UsableAttendance(std::string_view reply) {
    std::optional<UserAttendance> attendance = ReadRecord<UserAttendance>("", reply);
    // The order matters: the record is tested before its members are touched, and items before its
    // size is taken.
    if (attendance && attendance->items && attendance->userInfo &&
        attendance->items->size() >= kFewestAttendanceRewards) {
        return attendance;
    }
    return std::nullopt;
}

// A usable attendance reply replaces GameData's record; any other one clears it.
bool StoreAttendance(RequestContext& context) {
    GameData::GetInstance()->myAttendance = UsableAttendance(context.Reply());
    // The answer is taken from the record just assigned, so it is true only when this reply was
    // usable, never because of an earlier one.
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
    // Applies the same check as StoreAttendance, so a reply accepted here is also one that would
    // be stored.
    return UsableAttendance(reply);
}

std::optional<MissionData> EventRequests::ReadMission(std::string_view reply) {
    // Serves both direct callers and RequestGetMission, whose declaration passes it to KeepReply.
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

const RequestDeclaration EventRequests::RequestGetEventInfo::declaration{
    .name = "RequestGetEventInfo",
    .path = {"event/info/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration EventRequests::RequestGetEventReceivableInfo::declaration{
    .name = "RequestGetEventReceivableInfo",
    .path = {"event/info/user/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<EventNewInfo>("",
                                          [](GameData& data, EventNewInfo& notice) {
                                              // Replaces the whole notice, so no badge flag from
                                              // an earlier reply survives.
                                              data._eventNotice = notice;
                                              return true;
                                          })},
};

const RequestDeclaration EventRequests::ReceiveEventAttendanceReward::declaration{
    .name = "ReceiveEventAttendanceReward",
    .path = {"event/accept/attendance/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

// The step is named in the body, not in the path: a hero's level 30 step goes out as unitOrHero 1
// and reqLevel 30.
const RequestDeclaration EventRequests::ReceiveEventGrowUpReward::declaration{
    .name = "ReceiveEventGrowUpReward",
    .method = RequestMethod::Put,
    .path = {"event/accept/growup/", UserId()},
    .body = {{"unitOrHero", Field(&ReceiveEventGrowUpReward::unitOrHero)},
             {"reqLevel", Field(&ReceiveEventGrowUpReward::reqLevel)}},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

const RequestDeclaration EventRequests::RequestGetAttendanceInfo::declaration{
    .name = "RequestGetAttendanceInfo",
    .path = {"users/attendance/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {StoreAttendance},
    .requiresUserId = true,
};

const RequestDeclaration EventRequests::ReceiveAttendanceReward::declaration{
    .name = "ReceiveAttendanceReward",
    .path = {"users/attendance/reward/", UserId()},
    .completion = Completion::Ok,
    // The reward is booked on the server only: the top bar shows it once the money is read again.
    .followUps = {MoneyRereadWithTopBar()},
    .requiresUserId = true,
};

// Completion::Record, KeepReply and RoutineCallback belong together: the first two produce the
// record that the callback is given, so changing the record type means changing all three.
const RequestDeclaration EventRequests::RequestGetMission::declaration{
    .name = "RequestGetMission",
    .path = {"mission/info/", UserId()},
    .completion = Completion::Record,
    .onSuccess = {KeepReply(&EventRequests::ReadMission)},
};

const RequestDeclaration EventRequests::RequestGetMissionClear::declaration{
    .name = "RequestGetMissionClear",
    .path = {"mission/reward/daily/", UserId(), "/", Field(&RequestGetMissionClear::missionIdx)},
};

const RequestDeclaration EventRequests::RequestGetMissionPointClear::declaration{
    .name = "RequestGetMissionPointClear",
    .method = RequestMethod::Put,
    .path = {"mission/reward/point/", UserId(), "/",
             Field(&RequestGetMissionPointClear::missionIdx)},
    .body = {{"slotTimeLong", Field(&RequestGetMissionPointClear::slotTimeLong)}},
};

const RequestDeclaration EventRequests::RequestGetMissionIdleBox::declaration{
    .name = "RequestGetMissionIdleBox",
    .path = {"mission/idle/", UserId()},
};

const RequestDeclaration EventRequests::RequestGetMissionAd::declaration{
    .name = "RequestGetMissionAd",
    .path = {"mission/ad/", UserId()},
};

const RequestDeclaration EventRequests::RequestGetGrowthMissionInfo::declaration{
    .name = "RequestGetGrowthMissionInfo",
    .path = {"growth/info/", UserId()},
};

// Group 2 and mission 5 end the path in "/2/5". The time travels under the key slotTime, while the
// point box request uses slotTimeLong, so the two bodies are not interchangeable.
const RequestDeclaration EventRequests::RequestGetGrowthRewardReceive::declaration{
    .name = "RequestGetGrowthRewardReceive",
    .method = RequestMethod::Put,
    .path = {"growth/reward/", UserId(), "/", Field(&RequestGetGrowthRewardReceive::missionGroup),
             "/", Field(&RequestGetGrowthRewardReceive::missionId)},
    .body = {{"slotTime", Field(&RequestGetGrowthRewardReceive::slotTimeLong)}},
};

const RequestDeclaration EventRequests::RequestGetGrowUpShopData::declaration{
    .name = "RequestGetGrowUpShopData",
    .path = {"shop/growup/", UserId()},
    .completion = Completion::Ok,
};

// Adapts the typed mission callback to the general RequestCallback. The request itself is unnamed
// because it has no arguments to contribute.
RequestCallback EventRequests::RequestGetMission::RoutineCallback(MissionCallback callback,
                                                                  const RequestGetMission&) {
    return RecordCallbackOf(std::move(callback));
}
