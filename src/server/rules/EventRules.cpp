// The event family: the event window's events (the daily attendance event, the grow-up event,
// the gacha events' state), the event badges, the 30-day attendance, the daily missions with
// their point boxes, the growth guide and the level-pass package. Windows come from the event
// rows; a claim outside its window, before its goal or a second time is refused.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/EventRequests.h"
#include "tables/GameBalance.h"

namespace event_rules {

using namespace ruleparts;

constexpr int kAttendanceEventType = 1;
constexpr int kGrowUpEventType = 2;
// The 30-day attendance's kind in the attendance table; the event's kind is its window's start.
constexpr std::int64_t kThirtyDays = 0;
// The point boxes' thresholds.
constexpr int kBoxPoints[] = {35, 70, 100};
// The growth guide's groups: merges of army units, and battles won.
constexpr int kGrowthArmy = 3;
constexpr int kGrowthBattle = 4;

// --- Attendance -------------------------------------------------------------------------------

struct AttendanceState {
    /// The day the next claim takes (1 first).
    int serial = 1;
    /// Today's reward is taken.
    bool taken = false;
};

// The state of an attendance of `days` rows: claims count on from 1 a game day at a time; a
// cycling attendance starts again after its last day.
AttendanceState Attendance(RuleCall& call, std::int64_t kind, int days, bool cycles) {
    const auto rows = call.db.Query(
        "SELECT serial, last_day FROM attendance WHERE usn = ? AND kind = ?", {call.usn, kind});
    AttendanceState state;
    // No row means the player has not claimed this kind yet, so the default state offers day 1.
    if (rows.empty()) {
        return state;
    }
    const int serial = Int(rows[0][0]);
    // When today is already claimed, the serial returned is the day just taken, not the next one,
    // so callers have to read it together with the taken flag.
    if (ServerDatabase::Integer(rows[0][1]) == call.Day()) {
        return AttendanceState{serial, true};
    }
    // The gap since the last claim is not looked at: after day 5 the next claim is day 6, whether
    // one day or ten have passed.
    state.serial = serial + 1;
    // With 30 days, a stored 30 becomes 31 and a cycling attendance wraps to 1. Without cycling 31
    // is returned as it is, and callers compare it with the number of days to see that the
    // attendance is finished.
    if (state.serial > days && cycles) {
        state.serial = 1;
    }
    return state;
}

// Claims today's attendance; the day claimed, or no value (taken, or past the last day).
std::optional<int> ClaimAttendance(RuleCall& call, std::int64_t kind, int days, bool cycles) {
    const AttendanceState state = Attendance(call, kind, days, cycles);
    // The second test also refuses an attendance without reward rows: its day count is 0, and the
    // first serial, 1, is already past it.
    if (state.taken || state.serial > days) {
        return std::nullopt;
    }
    // There is one row for a user and kind, moved forward in place. Storing today as the last day
    // is what makes a second claim today come back as taken. The reward itself is left to the
    // caller, which gets the day number to look up.
    call.db.Query(
        "INSERT INTO attendance (usn, kind, serial, last_day) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (usn, kind) DO UPDATE SET serial = excluded.serial, last_day = "
        "excluded.last_day",
        {call.usn, kind, std::int64_t{state.serial}, call.Day()});
    return state.serial;
}

// The length is the highest day number, not the number of rows, because a day may have several
// reward rows. An empty table gives 0.
int ThirtyDays(const RuleCall& call) {
    int days = 0;
    for (const AttendanceReward& row : call.content.attendance) {
        days = std::max(days, row.serial_count);
    }
    return days;
}

ServerReply AttendanceInfo(RuleCall& call) {
    UserAttendance attendance;
    attendance.items = call.content.attendance;
    // The arguments match those of ReceiveAttendance, so the day shown is the day a claim would
    // pay. Change them in both places together.
    const AttendanceState state = Attendance(call, kThirtyDays, ThirtyDays(call), true);
    attendance.userInfo =
        std::vector<AttendanceUserInfo>{AttendanceUserInfo{state.serial, state.taken ? 1 : 0}};
    return Ok(platform::RecordToJson(attendance));
}

ServerReply ReceiveAttendance(RuleCall& call) {
    const auto day = ClaimAttendance(call, kThirtyDays, ThirtyDays(call), true);
    if (!day) {
        return Ok("0");
    }
    // The loop runs on after a match, so a day with several rows grants them one after another.
    // Grant is reached for matching rows alone, as the day test stands before it.
    for (const AttendanceReward& row : call.content.attendance) {
        if (row.serial_count == *day &&
            !call.Grant(call.usn, row.item_code, row.item_count, "attendance")) {
            return ServerReply{500, "the attendance reward does not grant"};
        }
    }
    return Ok("1");
}

int EventDays(const RuleCall& call) {
    int days = 0;
    for (const EventDailyInfo& row : call.content.events.type1.type1Info) {
        days = std::max(days, row.serial_count);
    }
    return days;
}

ServerReply ReceiveEventAttendance(RuleCall& call) {
    const auto window = RunningEvent(call, kAttendanceEventType);
    if (!window) {
        return Ok("0");
    }
    // The window's start is the kind under which claims are counted, so a later window begins
    // again at day 1 without clearing old rows. A start of 0 would share the 30-day attendance's
    // row. There is no cycling here: after the last day nothing more is paid.
    const auto day = ClaimAttendance(call, window->start, EventDays(call), false);
    if (!day) {
        return Ok("0");
    }
    for (const EventDailyInfo& row : call.content.events.type1.type1Info) {
        if (row.serial_count == *day && !call.Grant(call.usn, row.reward_item_code,
                                                    row.reward_item_count, "event attendance")) {
            return ServerReply{500, "the attendance reward does not grant"};
        }
    }
    return Ok("1");
}

// --- Grow-up event ----------------------------------------------------------------------------

// The highest tier the player's army units (or heroes) have reached.
int HighestTier(RuleCall& call, bool heroes) {
    // Stays 0 for a player without matching units, which leaves steps that ask for tier 1 or more
    // out of reach.
    int best = 0;
    for (const auto& row :
         call.db.Query("SELECT DISTINCT char_code FROM units WHERE usn = ?", {call.usn})) {
        const CharacterData* character = call.content.characters.GetCharacter(Int(row[0]));
        // Unit type 2 is counted as a hero and other types as army units; comparing the two truth
        // values lets one test serve both calls. Codes that the character table lacks are skipped.
        if (character && (character->unitType == 2) == heroes) {
            best = std::max(best, character->tier);
        }
    }
    return best;
}

// The claim kind carries the window's start, so the same step can be claimed again in a later
// window, and heroes and army units are claimed apart. A window starting at 1000 gives "growup
// unit@1000".
std::string GrowUpKind(const EventWindow& window, bool hero) {
    return std::string(hero ? "growup hero@" : "growup unit@") + std::to_string(window.start);
}

std::vector<EventGrowUpUserInfo> GrowUpSteps(RuleCall& call, const EventWindow& window) {
    std::vector<EventGrowUpUserInfo> out;
    const EventGrowUpInfoKind& info = call.content.events.type2.type2Info;
    for (const bool hero : {false, true}) {
        const int tier = HighestTier(call, hero);
        for (const EventGrowUpInfo& step : hero ? info.hero : info.unit) {
            // Steps above the reached tier are left out altogether: at tier 4, steps 3 and 4 are
            // listed and step 5 is not. Badges relies on this and treats a listed step that is not
            // taken as claimable.
            if (step.char_level <= tier) {
                out.push_back(EventGrowUpUserInfo{
                    hero ? 1 : 0, step.char_level,
                    Claimed(call, call.usn, GrowUpKind(window, hero), step.char_level) ? 1 : 0});
            }
        }
    }
    return out;
}

ServerReply ReceiveGrowUp(RuleCall& call) {
    const auto window = RunningEvent(call, kGrowUpEventType);
    const auto kind = call.Number("unitOrHero");
    const auto level = call.Number("reqLevel");
    // The kind is limited to 0 and 1 here because the lines below read anything other than 1 as an
    // army unit.
    if (!window || !kind || !level || (*kind != 0 && *kind != 1)) {
        return Ok("0");
    }
    const bool hero = *kind == 1;
    const EventGrowUpInfoKind& info = call.content.events.type2.type2Info;
    const EventGrowUpInfo* step = nullptr;
    for (const EventGrowUpInfo& row : hero ? info.hero : info.unit) {
        if (row.char_level == *level) {
            step = &row;
        }
    }
    // Claim stands last so that it is attempted only for a step that exists and whose tier is
    // reached. Put earlier, it could use up a claim that is then refused.
    if (!step || HighestTier(call, hero) < step->char_level ||
        !Claim(call, call.usn, GrowUpKind(*window, hero), *level)) {
        return Ok("0");
    }
    const int code = hero ? step->hero_reward_item_code : step->unit_reward_item_code;
    const int count = hero ? step->hero_reward_item_count : step->unit_reward_item_count;
    // An item code of 0 means the step has nothing to grant; the claim still counts and the reply
    // is "1".
    if (code != 0 && !call.Grant(call.usn, code, count, "grow-up event")) {
        return ServerReply{500, "the grow-up reward does not grant"};
    }
    return Ok("1");
}

// --- Event window and badges ----------------------------------------------------------------

std::vector<EventGachaUserInfo> CeilingClaims(RuleCall& call, int type, const EventWindow& window,
                                              const std::vector<EventCeilingReward>& ceilings) {
    std::vector<EventGachaUserInfo> out;
    // Both the event type and the window's start are in the kind, so the same pull count is
    // claimed separately for types 7 and 8 and for another window.
    const std::string kind = "ceiling " + std::to_string(type) + "@" + std::to_string(window.start);
    for (const EventCeilingReward& row : ceilings) {
        out.push_back(EventGachaUserInfo{row.gacha_count,
                                         Claimed(call, call.usn, kind, row.gacha_count) ? 1 : 0});
    }
    return out;
}

std::vector<EventGachaUserCount> PickedCount(RuleCall& call, int type, const EventWindow& window) {
    // Pulls are counted per window, so a player without a row for this window has 0. The record
    // wants a list, hence the single entry.
    return {EventGachaUserCount{static_cast<int>(
        call.db
            .QueryInteger("SELECT picked FROM event_pulls WHERE usn = ? AND event_type = ? AND "
                          "window_start = ?",
                          {call.usn, std::int64_t{type}, window.start})
            .value_or(0))}};
}

ServerReply EventInfo(RuleCall& call) {
    // The shared content is copied first, because the player's own state is written into the
    // record below.
    EventInfoData info = call.content.events;
    // The flags are cleared before the windows are looked up, so a value that came with the
    // content cannot show an event as open outside its window.
    info.type1.isEventAble = 0;
    info.type2.isEventAble = 0;
    info.type3.isEventAble = RunningEvent(call, 3) ? 1 : 0;
    info.type7.isEventAble = 0;
    info.type8.isEventAble = 0;
    if (const auto window = RunningEvent(call, kAttendanceEventType)) {
        info.type1.isEventAble = 1;
        // These are the same arguments that ReceiveEventAttendance claims with, which keeps the
        // day shown and the day paid the same.
        const AttendanceState state = Attendance(call, window->start, EventDays(call), false);
        info.type1.type1UserInfo.serialCount = state.serial;
        info.type1.type1UserInfo.isTakeReward = state.taken ? 1 : 0;
    }
    if (const auto window = RunningEvent(call, kGrowUpEventType)) {
        info.type2.isEventAble = 1;
        info.type2.type2UserInfo = GrowUpSteps(call, *window);
    }
    if (const auto window = RunningEvent(call, 7)) {
        info.type7.isEventAble = 1;
        info.type7.type7UserInfo =
            CeilingClaims(call, 7, *window, info.type7.type7Info.ceilingReward);
        info.type7.type7UserCount = PickedCount(call, 7, *window);
    }
    if (const auto window = RunningEvent(call, 8)) {
        info.type8.isEventAble = 1;
        info.type8.type8UserInfo =
            CeilingClaims(call, 8, *window, info.type8.type8Info.ceilingReward);
        info.type8.type8UserCount = PickedCount(call, 8, *window);
    }
    return Ok(platform::RecordToJson(info));
}

// --- Daily missions ---------------------------------------------------------------------------

struct MissionState {
    std::int64_t progress = 0;
    bool taken = false;
};

// Rows are keyed by game day, so progress starts over with a new day without a reset. No row reads
// as progress 0 and not taken.
MissionState MissionToday(RuleCall& call, int idx) {
    const auto rows = call.db.Query(
        "SELECT progress, taken FROM missions WHERE usn = ? AND day = ? AND mission_idx = ?",
        {call.usn, call.Day(), std::int64_t{idx}});
    if (rows.empty()) {
        return {};
    }
    return MissionState{ServerDatabase::Integer(rows[0][0]),
                        ServerDatabase::Integer(rows[0][1]) == 1};
}

// Today's points: those of the missions whose rewards were taken.
int PointsToday(RuleCall& call) {
    // Points are worked out from the taken flags and stored nowhere: with missions of 10 and 20
    // points taken and one of 30 merely finished, the sum is 30. Claiming a mission is therefore
    // what moves the boxes forward.
    int points = 0;
    for (const Mission& mission : call.content.missions.mission) {
        if (MissionToday(call, mission.mission_idx).taken) {
            points += mission.mission_point;
        }
    }
    return points;
}

std::string BoxKind(const RuleCall& call) {
    // The game day in the kind makes the three boxes claimable anew each day.
    return "mission box@" + std::to_string(call.Day());
}

ServerReply Missions(RuleCall& call) {
    MissionData data;
    data.point = call.content.missions.point;
    data.mission = call.content.missions.mission;
    data.userInfo.point.current_point = PointsToday(call);
    // The record has three separate fields for the boxes; the pointers let the loop fill them by
    // box number, box 1 at index 0.
    int* boxes[] = {&data.userInfo.point.take_reward_idx_1, &data.userInfo.point.take_reward_idx_2,
                    &data.userInfo.point.take_reward_idx_3};
    for (int box = 1; box <= 3; ++box) {
        *boxes[box - 1] = Claimed(call, call.usn, BoxKind(call), box) ? 1 : 0;
    }
    for (const Mission& mission : data.mission) {
        const MissionState state = MissionToday(call, mission.mission_idx);
        data.userInfo.mission.push_back(UserMission{mission.mission_idx, mission.mission_goal,
                                                    static_cast<int>(state.progress),
                                                    state.taken ? 1 : 0});
    }
    return Ok(platform::RecordToJson(data));
}

ServerReply ClaimMission(RuleCall& call) {
    const std::int64_t idx = call.numbers.at(1);
    const Mission* mission = nullptr;
    for (const Mission& row : call.content.missions.mission) {
        if (row.mission_idx == idx) {
            mission = &row;
        }
    }
    if (!mission) {
        return Ok("0");
    }
    const MissionState state = MissionToday(call, mission->mission_idx);
    // A mission without a row today has progress 0, so for a goal above 0 the update below finds
    // an existing row to mark.
    if (state.taken || state.progress < mission->mission_goal) {
        return Ok("0");
    }
    call.db.Query("UPDATE missions SET taken = 1 WHERE usn = ? AND day = ? AND mission_idx = ?",
                  {call.usn, call.Day(), idx});
    if (!call.Grant(call.usn, mission->reward_item_code, mission->reward_item_count, "mission")) {
        return ServerReply{500, "the mission reward does not grant"};
    }
    return Ok("1");
}

ServerReply ClaimMissionBox(RuleCall& call) {
    const std::int64_t box = call.numbers.at(1);
    const auto& rows = call.content.missions.point;
    // The order matters: the range test guards the index into the thresholds, the size test guards
    // the reward row read below, and Claim comes last so that too few points cost no claim. With
    // 70 points boxes 1 and 2 open; with 69 only box 1 does.
    if (box < 1 || box > 3 || static_cast<std::size_t>(box) > rows.size() ||
        PointsToday(call) < kBoxPoints[box - 1] || !Claim(call, call.usn, BoxKind(call), box)) {
        return Ok("0");
    }
    const Mission& reward = rows[static_cast<std::size_t>(box - 1)];
    if (!call.Grant(call.usn, reward.reward_item_code, reward.reward_item_count, "mission box")) {
        return ServerReply{500, "the box reward does not grant"};
    }
    return Ok("1");
}

ServerReply IdleChestSeen(RuleCall&) {
    // The collection itself counted for the missions.
    return Ok("1");
}

ServerReply AdSeen(RuleCall& call) {
    MissionProgress(call, call.usn, kMissionAds, 1);
    return Ok("1");
}

// --- Growth guide -----------------------------------------------------------------------------

std::int64_t GrowthProgress(RuleCall& call, int group) {
    // Two groups have a counter behind them. Another group reads as 0, so its missions stay
    // unclaimable as long as their goal is above 0.
    return group == kGrowthArmy     ? Counter(call, call.usn, "merges")
           : group == kGrowthBattle ? Counter(call, call.usn, "victories")
                                    : 0;
}

ServerReply Growth(RuleCall& call) {
    GrowthMissionData data;
    // The mission is taken by value because the player's progress and claim are written into it; a
    // reference would not allow that on the shared content.
    for (GrowthMission mission : call.content.growth) {
        mission.usn = static_cast<int>(call.usn);
        // Progress is capped at the goal while still 64 bits wide, and narrowed afterwards: 73
        // merges against a goal of 50 show as 50.
        mission.user_progress = static_cast<int>(std::min<std::int64_t>(
            GrowthProgress(call, mission.mission_group), mission.mission_goal));
        mission.is_take_reward = Claimed(call, call.usn, "growth", mission.growth_idx) ? 1 : 0;
        data.growth.push_back(mission);
    }
    return Ok(platform::RecordToJson(data));
}

ServerReply ClaimGrowth(RuleCall& call) {
    const std::int64_t group = call.numbers.at(1);
    const std::int64_t idx = call.numbers.at(2);
    const GrowthMission* mission = nullptr;
    for (const GrowthMission& row : call.content.growth) {
        if (row.mission_group == group && row.mission_idx == idx) {
            mission = &row;
        }
    }
    // A mission is found by group and index but claimed under its growth_idx, the number that
    // Growth and Badges ask for too. A refusal answers with an empty record instead of the "0"
    // used by the other claims.
    if (!mission || GrowthProgress(call, mission->mission_group) < mission->mission_goal ||
        !Claim(call, call.usn, "growth", mission->growth_idx)) {
        return Ok(platform::RecordToJson(MissionRet{}));
    }
    if (!call.Grant(call.usn, mission->reward_item_code, mission->reward_item_count, "growth")) {
        return ServerReply{500, "the growth reward does not grant"};
    }
    return Ok(platform::RecordToJson(
        MissionRet{1, mission->reward_item_code, mission->reward_item_count}));
}

// --- Badges and the level-pass package ------------------------------------------------------

ServerReply Badges(RuleCall& call) {
    EventNewInfo badges;
    if (const auto window = RunningEvent(call, kAttendanceEventType)) {
        const AttendanceState state = Attendance(call, window->start, EventDays(call), false);
        // After the last day the state is not taken, yet nothing is left to claim: in a 7-day
        // event the serial is then 8, and the second test keeps the badge off.
        badges.eventAttendance = !state.taken && state.serial <= EventDays(call) ? 1 : 0;
    }
    if (const auto window = RunningEvent(call, kGrowUpEventType)) {
        for (const EventGrowUpUserInfo& step : GrowUpSteps(call, *window)) {
            badges.eventGrowup |= step.is_take_reward == 0 ? 1 : 0;
        }
    }
    for (const Mission& mission : call.content.missions.mission) {
        const MissionState state = MissionToday(call, mission.mission_idx);
        // The condition is evaluated before the combined assignment, so one claimable mission sets
        // the badge and later ones cannot clear it. The boxes below add to the same badge.
        badges.userCanGetMission |= !state.taken && state.progress >= mission.mission_goal ? 1 : 0;
    }
    const int points = PointsToday(call);
    for (int box = 1; box <= 3; ++box) {
        badges.userCanGetMission |=
            points >= kBoxPoints[box - 1] && !Claimed(call, call.usn, BoxKind(call), box) ? 1 : 0;
    }
    // Starts true and falls with the first mission not taken. An empty guide would leave it true,
    // so the badge also asks for at least one mission.
    bool allTaken = true;
    for (const GrowthMission& mission : call.content.growth) {
        const bool taken = Claimed(call, call.usn, "growth", mission.growth_idx);
        allTaken = allTaken && taken;
        const bool claimable =
            !taken && GrowthProgress(call, mission.mission_group) >= mission.mission_goal;
        if (claimable && mission.mission_group == kGrowthArmy) {
            badges.army = 1;
        }
        if (claimable && mission.mission_group == kGrowthBattle) {
            badges.battle = 1;
        }
    }
    badges.growthClear = allTaken && !call.content.growth.empty() ? 1 : 0;
    return Ok(platform::RecordToJson(badges));
}

ServerReply LevelPassPackage(RuleCall& call) {
    ShopData package;
    // If several rows carry the package's code the last one is used; if none does, a default
    // record goes out with just the purchase flag filled in.
    for (const ShopData& row : call.content.shop.list) {
        if (row.item_code == GameBalance::PACKAGE_GROWUP) {
            package = row;
        }
    }
    package.is_purchased_growup = static_cast<int>(
        call.db.QueryInteger("SELECT is_purchased_growup FROM users WHERE usn = ?", {call.usn})
            .value_or(0));
    return Ok(platform::RecordToJson(package));
}

}  // namespace event_rules

// Pairs each request with its handler and the access it needs. Handlers that claim, grant or count
// are entered with Write; a handler entered with Read has to be moved to Write before it may
// change the store.
void AddEventRules(RuleTable& table) {
    using namespace event_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&EventRequests::RequestGetEventInfo::declaration, &EventInfo, R::Read, 0},
            {&EventRequests::RequestGetEventReceivableInfo::declaration, &Badges, R::Read, 0},
            {&EventRequests::ReceiveEventAttendanceReward::declaration, &ReceiveEventAttendance,
             R::Write, 0},
            {&EventRequests::ReceiveEventGrowUpReward::declaration, &ReceiveGrowUp, R::Write, 0},
            {&EventRequests::RequestGetAttendanceInfo::declaration, &AttendanceInfo, R::Read, 0},
            {&EventRequests::ReceiveAttendanceReward::declaration, &ReceiveAttendance, R::Write, 0},
            {&EventRequests::RequestGetMission::declaration, &Missions, R::Read, 0},
            {&EventRequests::RequestGetMissionClear::declaration, &ClaimMission, R::Write, 0},
            {&EventRequests::RequestGetMissionPointClear::declaration, &ClaimMissionBox, R::Write,
             0},
            {&EventRequests::RequestGetMissionIdleBox::declaration, &IdleChestSeen, R::Read, 0},
            {&EventRequests::RequestGetMissionAd::declaration, &AdSeen, R::Write, 0},
            {&EventRequests::RequestGetGrowthMissionInfo::declaration, &Growth, R::Read, 0},
            {&EventRequests::RequestGetGrowthRewardReceive::declaration, &ClaimGrowth, R::Write, 0},
            {&EventRequests::RequestGetGrowUpShopData::declaration, &LevelPassPackage, R::Read, 0},
        });
}
