// The event family's rules over TLS with the client's routines and readers: attendance across
// the 03:00 reset, events inside their windows, daily missions and their boxes, the growth
// guide and the level pass, each claim once.
#include <gtest/gtest.h>

#include "TlsRequestFixture.h"
#include "platform/JsonRecord.h"
#include "state/EventRequests.h"
#include "state/RecievedLevel.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"

namespace {

using servertest::kBeforeReset;
using servertest::kMorning;
using servertest::kReset;
using servertest::TlsRequestTest;

// Signs in one user per test, sets the server's clock through store_.now, sends requests with
// Reply and checks both the reply text and what the store then holds. Claims answer "1" when paid
// and "0" when refused, and a refused claim is usually followed by a check that the balance stayed
// put. The steps of a test build on one another, since gold, points and taken rewards carry over
// from line to line. Gold sums start from the 1000 a new user holds.
class EventRulesTest : public TlsRequestTest {
protected:
    // Sends the same winning report for stage 1 on each call. The daily missions count repeats, so
    // three calls make three wins even though the stage was already cleared by the first.
    void WinStage() {
        Reply(StageRequests::UpdateClearedStage{
            ._stage = 1, ._normalcount = 3, ._herocount = 0, ._isBattleResult = 1.0f});
    }
};

TEST_F(EventRulesTest, AttendanceIsOneClaimEachGameDay) {
    const auto usn = SignIn("attendance");
    struct Case {
        const char* name;
        std::int64_t now;
        const char* reply;
        std::int64_t gold;
    };
    // The rows run in order on one user and the gold column is cumulative: 3100 after day 1,
    // unchanged through two refusals, then 3100 + 2200 = 5300 once the clock reaches 03:00. Moving
    // a row changes what the later ones must expect.
    const Case cases[] = {
        {"day 1", kMorning, "1", 1000 + 2100},
        {"day 1 again", kMorning + 3600, "0", 1000 + 2100},
        {"just before the reset", kBeforeReset, "0", 1000 + 2100},
        {"day 2 from 03:00", kReset, "1", 1000 + 2100 + 2200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.now = c.now;
        // The state is read before the claim, because the claim itself marks the day as taken.
        const auto before =
            EventRequests::ReadAttendance(Reply(EventRequests::RequestGetAttendanceInfo{}));
        ASSERT_TRUE(before);
        // The flag is the reverse of the coming reply: 0 (not taken) where the claim will answer
        // "1", and 1 where it will answer "0". The std::string makes this a comparison of text,
        // not of two pointers.
        EXPECT_EQ(before->userInfo->front().isTakeReward, c.reply == std::string("1") ? 0 : 1);
        EXPECT_EQ(Reply(EventRequests::ReceiveAttendanceReward{}), c.reply);
        EXPECT_EQ(store_.Gold(usn), c.gold);
    }
}

TEST_F(EventRulesTest, TheEventAttendanceCountsOnlyInsideItsWindow) {
    const auto usn = SignIn("event attendance");
    store_.now = kMorning;
    auto info = EventRequests::ReadEventInfo(Reply(EventRequests::RequestGetEventInfo{}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type1.isEventAble, 1);
    // The count already stands at 1 before the first claim, so it names the day on offer and not
    // the number of rewards taken.
    EXPECT_EQ(info->type1.type1UserInfo.serialCount, 1);
    EXPECT_EQ(Reply(EventRequests::ReceiveEventAttendanceReward{}), "1");
    EXPECT_EQ(store_.Gold(usn), 1000 + 5000);
    EXPECT_EQ(Reply(EventRequests::ReceiveEventAttendanceReward{}), "0");
    info = EventRequests::ReadEventInfo(Reply(EventRequests::RequestGetEventInfo{}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type1.type1UserInfo.isTakeReward, 1);
    // After the window (it ends with February) the event is gone and claims are refused.
    store_.now = 1'806'000'000;  // 2027-03-26
    // Outside the window the info request still answers with a readable record; only isEventAble
    // drops to 0. The claim is then refused and the gold stays at 6000.
    info = EventRequests::ReadEventInfo(Reply(EventRequests::RequestGetEventInfo{}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type1.isEventAble, 0);
    EXPECT_EQ(Reply(EventRequests::ReceiveEventAttendanceReward{}), "0");
    EXPECT_EQ(store_.Gold(usn), 1000 + 5000);
}

TEST_F(EventRulesTest, AGrowUpStepNeedsItsTierAndPaysOnce) {
    const auto usn = SignIn("grow up");
    store_.now = kMorning;
    EXPECT_EQ(Reply(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 0, .reqLevel = 3}), "0")
        << "no army unit of tier 3 yet";
    // Turns the user's 100101 units into 100103 directly in the store, which gives the army a tier
    // 3 unit without playing for it. The request before and after is identical, so the change from
    // "0" to "1" comes from the unit alone.
    store_.Db().Query("UPDATE units SET char_code = 100103 WHERE usn = ? AND char_code = 100101",
                      {usn});
    EXPECT_EQ(Reply(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 0, .reqLevel = 3}), "1");
    EXPECT_EQ(store_.Gold(usn), 1000 + 3000);
    EXPECT_EQ(Reply(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 0, .reqLevel = 3}), "0");
    EXPECT_EQ(Reply(EventRequests::ReceiveEventGrowUpReward{.unitOrHero = 0, .reqLevel = 4}), "0")
        << "no such step";
    const auto info = EventRequests::ReadEventInfo(Reply(EventRequests::RequestGetEventInfo{}));
    // The size is checked together with the pointer because element 0 is read next; && keeps an
    // unreadable reply from being dereferenced.
    ASSERT_TRUE(info && info->type2.type2UserInfo.size() == 1u);
    EXPECT_EQ(info->type2.type2UserInfo[0].is_take_reward, 1);
}

TEST_F(EventRulesTest, DailyMissionsCountWhatTheServerSeesAndTheirBoxesOpenAtTheirPoints) {
    const auto usn = SignIn("missions");
    store_.now = kMorning;
    WinStage();
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionClear{.missionIdx = 1}), "0") << "1 of 3 wins";
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionClear{.missionIdx = 2}), "1");
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionClear{.missionIdx = 2}), "0") << "once";
    WinStage();
    WinStage();
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionClear{.missionIdx = 1}), "1");
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionPointClear{.missionIdx = 1}), "0")
        << "25 points are short of 35";
    // Mission 5 is claimed after this ad report. Its claim lifts the points from 25 to 50, which
    // passes box 1's 35 but does not yet open box 2.
    Reply(EventRequests::RequestGetMissionAd{});
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionClear{.missionIdx = 5}), "1");
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionPointClear{.missionIdx = 1}), "1");
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionPointClear{.missionIdx = 1}), "0");
    EXPECT_EQ(Reply(EventRequests::RequestGetMissionPointClear{.missionIdx = 2}), "0");
    auto missions = EventRequests::ReadMission(Reply(EventRequests::RequestGetMission{}));
    ASSERT_TRUE(missions);
    // Opening box 1 does not spend points: the total is still 50 afterwards.
    EXPECT_EQ(missions->userInfo.point.current_point, 50);
    EXPECT_EQ(missions->userInfo.point.take_reward_idx_1, 1);
    EXPECT_EQ(
        store_.Integer("SELECT count FROM chest_slots WHERE usn = ? AND chest_code = 3300041", usn),
        1)
        << "box 1's chest";
    // The day's missions start again at 03:00.
    store_.now = kReset;
    // Only the clock has moved since the last read, so the read alone must show the new day, with
    // no claim or win to trigger it.
    missions = EventRequests::ReadMission(Reply(EventRequests::RequestGetMission{}));
    ASSERT_TRUE(missions);
    EXPECT_EQ(missions->userInfo.point.current_point, 0);
    for (const UserMission& mission : missions->userInfo.mission) {
        EXPECT_EQ(mission.user_progress, 0);
        EXPECT_EQ(mission.is_take_reward, 0);
    }
}

TEST_F(EventRulesTest, GrowthMissionsFollowTheProgressTheServerHolds) {
    const auto usn = SignIn("growth");
    // Gives -1 when the reply cannot be read, which keeps a broken reply apart from a refusal,
    // which is 0.
    const auto claim = [&](int group, int id) {
        const auto ret = EventRequests::ReadGrowthReward(Reply(
            EventRequests::RequestGetGrowthRewardReceive{.missionGroup = group, .missionId = id}));
        return ret ? ret->ret : -1;
    };
    EXPECT_EQ(claim(4, 1), 0) << "no battle won yet";
    WinStage();
    EXPECT_EQ(claim(4, 1), 1);
    // The win and the claim together bring 2333, so the balance is 3333.
    EXPECT_EQ(store_.Gold(usn), 1000 + 333 + 2000);
    EXPECT_EQ(claim(4, 1), 0) << "once";
    EXPECT_EQ(claim(3, 1), 0) << "no merge yet";
    const auto growth =
        EventRequests::ReadGrowthMissions(Reply(EventRequests::RequestGetGrowthMissionInfo{}));
    ASSERT_TRUE(growth);
    for (const GrowthMission& mission : growth->growth) {
        EXPECT_EQ(mission.usn, usn);
        // The comparison yields 1 for group 4, mission 1, the one claimed above, and 0 for the
        // rest, so a claim that marked a second mission would fail here.
        EXPECT_EQ(mission.is_take_reward, mission.mission_group == 4 && mission.mission_idx == 1);
    }
    const auto badges =
        EventRequests::ReadEventNotice(Reply(EventRequests::RequestGetEventReceivableInfo{}));
    ASSERT_TRUE(badges);
    EXPECT_EQ(badges->growthClear, 0);
}

TEST_F(EventRulesTest, TheLevelPassPaysReachedLevelsAndItsPaidTrackOnlyWhenBought) {
    const auto usn = SignIn("level pass");
    // Sends the request anew on each call, so every check sees the lists as they stand at that
    // moment.
    const auto levels = [&] {
        return platform::JsonToRecord<RecievedLevel>(
            Reply(UserRequests::RequestGetRecievedRewardLevelList{}));
    };
    EXPECT_EQ(Reply(UserRequests::UpdateLevelReward{.level = 2}), "0") << "level 2 not reached";
    EXPECT_EQ(Reply(UserRequests::UpdateLevelReward{.level = 1}), "1");
    EXPECT_EQ(store_.Integer("SELECT count FROM chest_slots WHERE usn = ?", usn), 1);
    EXPECT_EQ(Reply(UserRequests::UpdateLevelReward{.level = 1}), "0") << "once, the pass unbought";
    EXPECT_EQ(levels().free, std::vector<int>{1});
    EXPECT_TRUE(levels().paid.empty());
    EXPECT_EQ(EventRequests::ReadGrowUpShopData(Reply(EventRequests::RequestGetGrowUpShopData{}))
                  ->is_purchased_growup,
              0);
    // Marks the pass as bought directly in the store. Level 1 can then be claimed a second time
    // because the free and paid tracks are remembered separately: this claim adds 20 gems and one
    // ticket, and the next one finds both tracks taken.
    store_.Db().Query("UPDATE users SET is_purchased_growup = 1 WHERE usn = ?", {usn});
    EXPECT_EQ(Reply(UserRequests::UpdateLevelReward{.level = 1}), "1");
    EXPECT_EQ(store_.Cash(usn), 100 + 20);
    EXPECT_EQ(store_.Integer("SELECT pvp_ticket FROM money WHERE usn = ?", usn), 5 + 1);
    EXPECT_EQ(levels().paid, std::vector<int>{1});
    EXPECT_EQ(Reply(UserRequests::UpdateLevelReward{.level = 1}), "0");
}

}  // namespace
