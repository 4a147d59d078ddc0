#pragma once

// The requests of the reward screens: the event window, the event badges, the attendance, the daily
// missions with their point boxes, the growth guide and the level-pass package.

#include "state/EventInfoData.h"
#include "state/EventNewInfo.h"
#include "state/GrowthMissionData.h"
#include "state/MissionData.h"
#include "state/MissionRet.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"
#include "state/ShopData.h"
#include "state/UserAttendance.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The event, attendance, mission and growth requests, one struct each (its arguments, its callback
/// type and its declaration, started with GameData::Send), and the readers of their
/// replies. The event badge and attendance requests store their reply in GameData (their flag says
/// that they did) and the mission request hands its callback the read record; the other replies are
/// read by the reward screens with the readers below.
struct EventRequests {
    /// The event definitions and state. GET "event/info/"{userId}; ok. Reply: ReadEventInfo.
    struct RequestGetEventInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The event badges. GET "event/info/user/"{userId}. A reply that reads (ReadEventNotice)
    /// replaces GameData's _eventNotice and the flag is true; otherwise nothing is stored and the
    /// flag is false.
    struct RequestGetEventReceivableInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The claim of today's event attendance reward. GET "event/accept/attendance/"{userId}; ok;
    /// the reply is not read.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct ReceiveEventAttendanceReward {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give ReceiveEventAttendanceReward.
    using ReceiveEventAttendanceRewardFromServer = ReceiveEventAttendanceReward;

    /// The claim of a grow-up event step. PUT "event/accept/growup/"{userId} with unitOrHero (1
    /// hero, 0 army unit) and reqLevel; ok; the reply is not read.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct ReceiveEventGrowUpReward {
        int unitOrHero = 0;
        int reqLevel = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The attendance state. GET "users/attendance/info/"{userId}. After a successful transfer a
    /// usable reply (ReadAttendance: both lists present and at least seven reward rows) becomes
    /// GameData's myAttendance and the flag is true; any other reply clears myAttendance and the
    /// flag is false. A failed transfer leaves it as it was.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetAttendanceInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetAttendanceInfo.
    using GetAttendanceInfoFromServer = RequestGetAttendanceInfo;

    /// The claim of today's attendance reward. GET "users/attendance/reward/"{userId}; ok; the
    /// reply is not read.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct ReceiveAttendanceReward {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give ReceiveAttendanceReward.
    using ReceiveAttendanceRewardFromServer = ReceiveAttendanceReward;

    /// The daily missions. GET "mission/info/"{userId}; the callback receives the reply read as
    /// missions (ReadMission), or nullptr when the transfer failed or the reply did not read.
    /// Nothing is stored.
    struct RequestGetMission {
        using Callback = MissionCallback;
        static const RequestDeclaration declaration;
        /// The routine's record callback: `callback` with the missions read, or nullptr.
        static RequestCallback RoutineCallback(MissionCallback callback, const RequestGetMission&);
    };

    /// The claim of a daily mission's reward. GET "mission/reward/daily/"{userId}"/"{missionIdx};
    /// plain; the reply is not read.
    struct RequestGetMissionClear {
        int missionIdx = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The opening of a mission point box (1 to 3). PUT
    /// "mission/reward/point/"{userId}"/"{missionIdx} with slotTimeLong (a Windows file time);
    /// plain; the reply is not read.
    struct RequestGetMissionPointClear {
        int missionIdx = 0;
        std::int64_t slotTimeLong = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The idle chest was collected. GET "mission/idle/"{userId}; plain; the reply is not read.
    struct RequestGetMissionIdleBox {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A rewarded ad paid out. GET "mission/ad/"{userId}; plain; the reply is not read.
    struct RequestGetMissionAd {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The growth guide. GET "growth/info/"{userId}; plain. Reply: ReadGrowthMissions.
    struct RequestGetGrowthMissionInfo {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The claim of a growth mission. PUT "growth/reward/"{userId}"/"{missionGroup}"/"{missionId}
    /// with slotTime (a Windows file time); plain. Reply: ReadGrowthReward.
    struct RequestGetGrowthRewardReceive {
        int missionGroup = 0;
        int missionId = 0;
        std::int64_t slotTimeLong = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The level-pass package. GET "shop/growup/"{userId}; ok. Reply: ReadGrowUpShopData.
    struct RequestGetGrowUpShopData {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The event definitions and state.
    static std::optional<EventInfoData> ReadEventInfo(std::string_view reply);
    /// The event badges.
    static std::optional<EventNewInfo> ReadEventNotice(std::string_view reply);
    /// The attendance state, only when usable: both lists present and at least seven reward rows.
    static std::optional<UserAttendance> ReadAttendance(std::string_view reply);
    /// The daily missions.
    static std::optional<MissionData> ReadMission(std::string_view reply);
    /// The growth guide.
    static std::optional<GrowthMissionData> ReadGrowthMissions(std::string_view reply);
    /// The answer of a growth mission claim.
    static std::optional<MissionRet> ReadGrowthReward(std::string_view reply);
    /// The level-pass package.
    static std::optional<ShopData> ReadGrowUpShopData(std::string_view reply);
};
