// The event, attendance, mission and growth requests: what each sends, the guards, what the
// badge, attendance and mission routines do with their reply, the attendance operations and the
// readers of the replies.

#include "state/EventRequests.h"
#include "state/RequestFamilyFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends EventRequests routines through the fixture's GameData and a scripted transport, then
// checks the request that went out, what the callback received and what GameData holds afterwards.
// Replies are given as a status and a text, so that a table can set a good reply beside an
// unreadable one and a failed transfer. The badge and attendance routines store what they read,
// while the mission routine only hands its record to the callback. The last tests call the
// attendance operations and the readers directly, with no request in between.
constexpr std::int64_t kFileTime = 133585920000000000;

// An attendance reply with `rewards` reward rows (days 1 on) and today's state.
std::string Attendance(int rewards,
                       const char* userInfo = R"([{"serialCount":3,"isTakeReward":0}])") {
    // Day d gets serial_count d and item_count 10 times d, so Attendance(3) holds the counts 10,
    // 20 and 30.
    std::string items;
    for (int day = 1; day <= rewards; ++day) {
        items += (day > 1 ? "," : "") + std::string(R"({"item_code":2010101,"item_count":)") +
                 std::to_string(day * 10) + R"(,"serial_count":)" + std::to_string(day) + "}";
    }
    std::string out = R"({"items":[)" + items + "]";
    // A null pointer leaves the key out, while the text "null" writes the key with a null value.
    // The attendance test uses both.
    if (userInfo) {
        out += std::string(R"(,"userInfo":)") + userInfo;
    }
    return out + "}";
}

class EventRequestsTest : public RequestFamilyFixture {};

TEST_F(EventRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    // A row gives its name, the call, the expected method and path, and the expected body, with
    // nullopt for a request that has none. The 77 in the paths is the user id.
    ExpectSent({
        {"events", [&](RequestFixture&) { d.Send(EventRequests::RequestGetEventInfo{}); },
         "GET event/info/77", std::nullopt},
        {"event badges",
         [&](RequestFixture&) { d.Send(EventRequests::RequestGetEventReceivableInfo{}); },
         "GET event/info/user/77", std::nullopt},
        {"event attendance claim",
         [&](RequestFixture&) {
             // The claims and the attendance routines return whether they sent something, so true
             // is checked here and false in the test without a user id.
             EXPECT_TRUE(d.Send(EventRequests::ReceiveEventAttendanceRewardFromServer{}));
         },
         "GET event/accept/attendance/77", std::nullopt},
        {"grow-up step claim",
         [&](RequestFixture&) {
             // The numbers 1 and 30 go out as the texts "1" and "30".
             EXPECT_TRUE(
                 d.Send(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 1, .reqLevel = 30}));
         },
         "PUT event/accept/growup/77", R"({"unitOrHero":"1","reqLevel":"30"})"},
        {"attendance",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(EventRequests::GetAttendanceInfoFromServer{}));
         },
         "GET users/attendance/info/77", std::nullopt},
        {"attendance claim",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(EventRequests::ReceiveAttendanceRewardFromServer{}));
         },
         "GET users/attendance/reward/77", std::nullopt},
        {"missions", [&](RequestFixture&) { d.Send(EventRequests::RequestGetMission{}); },
         "GET mission/info/77", std::nullopt},
        {"mission claim",
         [&](RequestFixture&) { d.Send(EventRequests::RequestGetMissionClear{.missionIdx = 4}); },
         "GET mission/reward/daily/77/4", std::nullopt},
        {"point box 2: the file time quoted",
         [&](RequestFixture&) {
             // The time is past 2^53, where a JSON number read as a double can lose digits. Sent
             // as text it keeps all of them.
             d.Send(EventRequests::RequestGetMissionPointClear{.missionIdx = 2,
                                                               .slotTimeLong = kFileTime});
         },
         "PUT mission/reward/point/77/2", R"({"slotTimeLong":"133585920000000000"})"},
        {"idle chest collected",
         [&](RequestFixture&) { d.Send(EventRequests::RequestGetMissionIdleBox{}); },
         "GET mission/idle/77", std::nullopt},
        {"rewarded ad", [&](RequestFixture&) { d.Send(EventRequests::RequestGetMissionAd{}); },
         "GET mission/ad/77", std::nullopt},
        {"growth guide",
         [&](RequestFixture&) { d.Send(EventRequests::RequestGetGrowthMissionInfo{}); },
         "GET growth/info/77", std::nullopt},
        {"growth claim: the key slotTime",
         [&](RequestFixture&) {
             // The group and the id travel in the path, in that order, and only the time is in the
             // body. Its key differs from the field's name and from the key the point box uses, so
             // the two bodies cannot share one record.
             d.Send(EventRequests::RequestGetGrowthRewardReceive{
                 .missionGroup = 3, .missionId = 12, .slotTimeLong = kFileTime});
         },
         "PUT growth/reward/77/3/12", R"({"slotTime":"133585920000000000"})"},
        {"level pass", [&](RequestFixture&) { d.Send(EventRequests::RequestGetGrowUpShopData{}); },
         "GET shop/growup/77", std::nullopt},
    });
}

TEST_F(EventRequestsTest, WithoutAUserIdTheClaimsAndTheAttendanceSendNothing) {
    // Empties the optional itself, which is not the same as an id with an empty text.
    data_->userId.reset();
    EXPECT_FALSE(data_->Send(EventRequests::ReceiveEventAttendanceRewardFromServer{}));
    EXPECT_FALSE(
        data_->Send(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 0, .reqLevel = 10}));
    EXPECT_FALSE(data_->Send(EventRequests::GetAttendanceInfoFromServer{}));
    EXPECT_FALSE(data_->Send(EventRequests::ReceiveAttendanceRewardFromServer{}));
    // A false result alone would not show that nothing left, so the transport's list of requests
    // is checked as well.
    EXPECT_TRUE(transport_->Requests().empty());
}

TEST_F(EventRequestsTest, TheBadgesAreReplacedOnlyByAReadableReply) {
    const struct {
        long status;
        const char* reply;
        bool flag;
        int attendance;
    } cases[] = {
        {200, R"({"eventAttendance":1,"growthClear":1})", true, 1},
        {200, "[1]", false, 5},
        {500, R"({"eventAttendance":1})", false, 5},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh record with the value 5, which no reply contains. A 5
        // afterwards therefore means that the earlier record was kept.
        data_->_eventNotice = EventNewInfo{};
        data_->_eventNotice->eventAttendance = 5;
        std::vector<bool> flags;
        Answer(
            [&] {
                data_->Send(EventRequests::RequestGetEventReceivableInfo{},
                            [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
            },
            c.status, c.reply);
        // Comparing the whole list also checks that the callback ran exactly once, in the failing
        // cases too.
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.reply;
        EXPECT_EQ(data_->_eventNotice->eventAttendance, c.attendance) << c.reply;
    }
}

TEST_F(EventRequestsTest, AnUnusableAttendanceReplyClearsTheRecordAndAFailedTransferKeepsIt) {
    // Seven reward rows are the fewest accepted here: 7 pass and 6 do not. The user rows must be
    // present but may be an empty list. Unlike the badges, where an unreadable reply with status
    // 200 keeps the earlier record, such a reply clears this one; only the failed transfer leaves
    // it alone.
    const struct {
        const char* name;
        long status;
        std::string reply;
        bool flag;
        std::optional<std::size_t> rows;  // of myAttendance afterwards; the earlier one has 30
    } cases[] = {
        {"seven rewards", 200, Attendance(7), true, 7},
        {"six rewards", 200, Attendance(6), false, std::nullopt},
        {"no user rows", 200, Attendance(30, nullptr), false, std::nullopt},
        {"null user rows", 200, Attendance(30, "null"), false, std::nullopt},
        {"an empty user list still counts as present", 200, Attendance(8, "[]"), true, 8},
        {"not readable", 200, "<html>", false, std::nullopt},
        {"failed transfer", 500, Attendance(7), false, 30},
    };
    for (const auto& c : cases) {
        // The earlier record has 30 rows and the accepted replies 7 or 8, so the number of rows
        // tells a kept record from a replaced one.
        data_->myAttendance = EventRequests::ReadAttendance(Attendance(30));
        std::vector<bool> flags;
        Answer(
            [&] {
                data_->Send(EventRequests::GetAttendanceInfoFromServer{},
                            [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
            },
            c.status, c.reply);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
        if (c.rows) {
            // Stops the test here if the record is missing, since the next line dereferences it.
            ASSERT_TRUE(data_->myAttendance) << c.name;
            EXPECT_EQ(data_->myAttendance->items->size(), *c.rows) << c.name;
        } else {
            EXPECT_FALSE(data_->myAttendance) << c.name;
        }
    }
}

TEST_F(EventRequestsTest, TheMissionCallbackGetsTheReadRecordOrNullAndNothingIsStored) {
    const struct {
        long status;
        const char* reply;
        int point;  // the current point handed over; -1: null
    } cases[] = {
        {200, R"({"userInfo":{"point":{"current_point":40}}})", 40},
        {200, "not json", -1},
        {200, "", -1},
        {500, R"({"userInfo":{"point":{"current_point":40}}})", -1},
    };
    for (const auto& c : cases) {
        std::vector<int> points;
        Answer(
            [&] {
                data_->Send(EventRequests::RequestGetMission{},
                            [&](const WebRequestPtr& request, const MissionData* m) {
                                EXPECT_TRUE(request);
                                // Takes the number out during the call and does not hold on to the
                                // pointer, as the routine stores no record in GameData. No reply
                                // has a point of -1, so that value can stand for null.
                                points.push_back(m ? m->userInfo.point.current_point : -1);
                            });
            },
            c.status, c.reply);
        EXPECT_EQ(points, std::vector<int>{c.point}) << c.status << " " << c.reply;
    }
    transport_->Script({.body = "{}"});
    data_->Send(EventRequests::RequestGetMission{});  // a null callback is skipped
    // The reply is handled over later frames. Stepping them brings the routine to the place where
    // it would call the callback, and an exception there would show among the routine errors.
    H().StepFrames(3);
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(EventRequestsTest, TheAttendanceRewardsOfADayAndTheLocalBookingOfAClaim) {
    auto attendance = *EventRequests::ReadAttendance(Attendance(7));
    // Index 2 is day 3, so the copy is a second reward for day 3 and the list grows to eight rows.
    // The count 99 set on it marks the copy.
    attendance.items->push_back(attendance.items->at(2));
    attendance.items->back().item_count = 99;
    const auto day3 = attendance.GetAttendanceRewards(3);
    ASSERT_TRUE(day3);
    ASSERT_EQ(day3->size(), 2u);
    // The copy comes second because the rewards of a day keep the order of the list.
    EXPECT_EQ((*day3)[1].item_count, 99);
    // No row has day 31, so the result is empty rather than an empty list.
    EXPECT_FALSE(attendance.GetAttendanceRewards(31));

    // ReceiveReward lowers attendenceNotice in this shared record, so it has to exist before the
    // first claim.
    GameData::myNoticeData = std::make_unique<TutorialData>();
    // A serialCount of 8 is booked and 9 is not, which fits the eight rows now in the list,
    // although its highest day is 7. Day 0 and a reward already taken are refused.
    const struct {
        const char* name;
        int serialCount;
        int isTakeReward;
        bool booked;
    } cases[] = {
        {"today's reward", 3, 0, true}, {"already taken", 3, 1, false},    {"day 0", 0, 0, false},
        {"the last day", 8, 0, true},   {"past the rewards", 9, 0, false},
    };
    for (const auto& c : cases) {
        // Raised again for each case, because a booking lowers it and the next case would
        // otherwise start with it down.
        GameData::myNoticeData->attendenceNotice = true;
        attendance.userInfo->front().serialCount = c.serialCount;
        attendance.userInfo->front().isTakeReward = c.isTakeReward;
        EXPECT_EQ(attendance.ReceiveReward(), c.booked) << c.name;
        // A booking sets the mark to 1, and a refusal leaves it as it was: 1 for the reward
        // already taken, 0 for day 0.
        EXPECT_EQ(attendance.userInfo->front().isTakeReward, c.booked ? 1 : c.isTakeReward)
            << c.name;
        EXPECT_EQ(GameData::myNoticeData->attendenceNotice, !c.booked) << c.name;
    }
    // Without a user row there is no front element to read, so the claim has to answer false
    // before it looks at one.
    attendance.userInfo->clear();
    EXPECT_FALSE(attendance.ReceiveReward());
}

TEST_F(EventRequestsTest, TheReadersReadTheirReplyShapes) {
    // The same text is the input and the expected output, so its keys stand in the order in which
    // the records are written. When a field is added to a record, its key belongs at the matching
    // place here.
    const std::string events =
        R"({"type1":{"type1Info":[{"reward_item_code":2010101,"reward_item_count":2,)"
        R"("serial_count":1}],"type1UserInfo":{"serialCount":3,"isTakeReward":1,"intervalDay":1,)"
        R"("isGetSpecial":0},"isEventAble":1},"type2":{"type2Info":{"unit":[{"char_level":10,)"
        R"("unit_reward_item_code":11,"unit_reward_item_count":12,"hero_reward_item_code":13,)"
        R"("hero_reward_item_count":14}],"hero":[]},"type2UserInfo":[{"unit_or_hero":1,)"
        R"("char_level":10,"is_take_reward":1}],"isEventAble":1},"type3":{"type3Info":{)"
        R"("pickup_hero_char_code":101,"pickup_hero_gacha_code":8001,)"
        R"("pickup_hero_gacha_10_code":8002,"pickup_unit_char_code":1001,)"
        R"("pickup_unit_gacha_code":8003,"pickup_unit_gacha_10_code":8004},"isEventAble":0},)"
        R"("type7":{"type7Info":{"gachaCode":{"pickup_hero_gacha_code":8101,)"
        R"("pickup_hero_gacha_10_code":8102},"ceilingReward":[{"gacha_count":50,)"
        R"("reward_item_code":2010101,"reward_item_count":1}]},"type7UserInfo":[{)"
        R"("pick_count_idx":50,"is_take_reward":0}],"type7UserCount":[{"picked_count":37}],)"
        R"("isEventAble":1},"type8":{"type8Info":{"gachaCode":{"pickup_hero_char_code":102,)"
        R"("pickup_hero_gacha_code":8201,"pickup_hero_gacha_10_code":8202},"ceilingReward":[]},)"
        R"("type8UserInfo":[],"type8UserCount":[],"isEventAble":1}})";
    const std::string badges =
        R"({"eventAttendance":1,"eventGrowup":0,"userCanGetMission":1,"army":0,"battle":1,)"
        R"("growthClear":0})";
    const std::string missions =
        R"({"point":[{"mission_group":1,"mission_idx":1,"mission_goal":35,"mission_point":0,)"
        R"("reward_item_code":2010101,"reward_item_count":100,"string_code":93001}],)"
        R"("mission":[{"mission_group":2,"mission_idx":4,"mission_goal":3,"mission_point":10,)"
        R"("reward_item_code":2010102,"reward_item_count":5,"string_code":93004}],)"
        R"("userInfo":{"point":{"current_point":40,"take_reward_idx_1":1,"take_reward_idx_2":0,)"
        R"("take_reward_idx_3":0},"mission":[{"mission_idx":4,"mission_goal":3,)"
        R"("user_progress":3,"is_take_reward":0}]}})";
    const std::string growth =
        R"({"growth":[{"usn":77,"growth_idx":1,"mission_group":3,"mission_idx":2,)"
        R"("mission_number":5,"reward_item_code":2010101,"reward_item_count":100,)"
        R"("mission_goal":10,"user_progress":4,"string_code_title":94001,)"
        R"("string_code_text":94002,"is_take_reward":0}]})";
    // The level pass is one flat object, which is why the same object inside a list serves below
    // as the wrong shape.
    const std::string pass =
        R"({"item_code":3200019,"item_type":"p","pay_type":"r","price":980,"max_pay":1,)"
        R"("item_category":1,"sub_category":0,"sell_status":1,"ui_order":1,"event_icon":0,)"
        R"("bonus":0,"thumbnail":"pass","string_title":95001,"string_desc":95002,)"
        R"("is_purchased_growup":1})";
    // A row gives the reader, a reply, the text expected after reading and writing it back, and a
    // reply of the wrong shape. The wrong ones are close to real replies: a list for an object, an
    // object for a list, a quoted number, or six attendance rewards where seven are needed.
    ExpectReaders({
        {"events", &WrittenBy<&EventRequests::ReadEventInfo>, events, events, R"({"type1":[]})"},
        {"badges", &WrittenBy<&EventRequests::ReadEventNotice>, badges, badges, R"({"army":"1"})"},
        {"attendance", &WrittenBy<&EventRequests::ReadAttendance>, Attendance(7), Attendance(7),
         Attendance(6)},
        {"missions", &WrittenBy<&EventRequests::ReadMission>, missions, missions,
         R"({"userInfo":[]})"},
        {"growth guide", &WrittenBy<&EventRequests::ReadGrowthMissions>, growth, growth,
         R"({"growth":{}})"},
        {"growth claim", &WrittenBy<&EventRequests::ReadGrowthReward>,
         R"({"ret":1,"itemCode":2010101,"itemCount":100})",
         R"({"ret":1,"itemCode":2010101,"itemCount":100})", "1"},
        {"level pass", &WrittenBy<&EventRequests::ReadGrowUpShopData>, pass, pass,
         "[" + pass + "]"},
    });
}

}  // namespace
