// The daily missions window as the home screen's mission button opens it: rows merged by mission
// index, progress and receive states, the three point boxes, their bubbles and claims, the
// hero-arena token badge, the countdown to 03:00 and the claims' reloads.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"
#include "events/MissionUI.h"
#include "events/RewardWindowFixture.h"
#include "platform/DateTime.h"
#include "state/BonusEvent.h"
#include "state/BonusEventData.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

namespace {

// Parent object of the mission rows. A row's index follows the first appearance of its mission in
// the reply, not the mission's own index.
constexpr const char* kMissionList = "MissionUI/Scroll/Content";

// One entry of the "point" or "mission" array. The goal of 5 is fixed here, but a row shows the
// goal of the matching Progress entry: mission 2 below reads 3/3.
std::string MissionEntry(int idx, int item, int count, int point = 10) {
    return R"({"mission_group":1,"mission_idx":)" + std::to_string(idx) +
           R"(,"mission_goal":5,"mission_point":)" + std::to_string(point) +
           R"(,"reward_item_code":)" + std::to_string(item) + R"(,"reward_item_count":)" +
           std::to_string(count) + R"(,"string_code":20035})";
}

// The user's side of a mission, tied to its entry by idx alone. Goal 5 with progress 2 reads
// "2/5"; taken is 1 once the reward has been claimed.
std::string Progress(int idx, int goal, int progress, int taken) {
    return R"({"mission_idx":)" + std::to_string(idx) + R"(,"mission_goal":)" +
           std::to_string(goal) + R"(,"user_progress":)" + std::to_string(progress) +
           R"(,"is_take_reward":)" + std::to_string(taken) + "}";
}

// Puts commas between JSON objects. The separator depends on whether anything was written yet, so
// parts must not be empty strings. No parts give an empty text and thus an empty array.
std::string JoinMissions(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ",") + part;
    return out;
}

// Written as a short list in the tests: {70, 1} means 70 points with the first box claimed, and
// what is left out stays 0.
struct MissionPoints {
    int current = 0;
    int taken1 = 0, taken2 = 0, taken3 = 0;
};

// Builds the whole reply of a mission load. The three box rewards are fixed, so tests vary only
// the missions, the user's progress and the points. Missions and progress are separate lists and
// need not match, which the merging test makes use of.
std::string Missions(const std::vector<std::string>& missions,
                     const std::vector<std::string>& progress, MissionPoints points = {}) {
    return R"({"point":[)" +
           JoinMissions({MissionEntry(101, 3300041, 1), MissionEntry(102, 3300042, 2),
                         MissionEntry(103, 3300021, 3)}) +
           R"(],"mission":[)" + JoinMissions(missions) +
           R"(],"userInfo":{"point":{"current_point":)" + std::to_string(points.current) +
           R"(,"take_reward_idx_1":)" + std::to_string(points.taken1) + R"(,"take_reward_idx_2":)" +
           std::to_string(points.taken2) + R"(,"take_reward_idx_3":)" +
           std::to_string(points.taken3) + R"(},"mission":[)" + JoinMissions(progress) + "]}}";
}

// Drives the missions window by taps, with the mission load and the claims left open until a test
// answers them.
class MissionUITest : public RewardWindowFixture {
protected:
    // Returns while the mission load is still unanswered, so a test can set the clock between
    // opening the window and its reply.
    void Open() {
        Enter();
        TapPath("MainLobby/TopLeftButtons/MissionButton");
        ASSERT_TRUE(Shown("MissionUI"));
    }
    /// Lets the waiting mission load arrive without moving the clock.
    void AnswerMissions(const std::optional<std::string>& body) {
        if (body) {
            transport_->Script({.urlContains = "mission/info/", .body = *body});
        } else {
            // A transfer without an answer. Its error text appears at the end of the notice, which
            // lets tests tell this failure from others.
            transport_->Script({.urlContains = "mission/info/",
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError,
                                .error = "no route"});
        }
        // Frames of zero length deliver the reply but leave the countdown and the server clock
        // where the test put them.
        H().StepFrames(2, 0.0);
    }
    engine::GameObject* MissionRow(std::size_t i) { return Row(kMissionList, i); }
    // The boxes are numbered from 1, and the claim address of a box uses the same number.
    std::string Box(int n) { return "MissionUI/Progress/Box" + std::to_string(n); }
    // Needs a code that is in the item table, as the entry is used unchecked.
    static std::string ItemName(int code) {
        return LocalManager::GetStr(GameBalance::itemData->GetItem(code)->stringIndex);
    }
};

TEST_F(MissionUITest, RowsMergeByIndexInFirstOrderAndShowTheirProgress) {
    Open();
    EXPECT_EQ(SentCount("mission/info/77"), 1);
    EXPECT_TRUE(Hub()->shipPaused);
    // Five entries with four different indices. Mission 3 has no progress, and the progress for
    // index 9 belongs to no mission and must not add a row.
    AnswerMissions(Missions(
        {MissionEntry(1, 2010006, 1000), MissionEntry(2, 2020007, 10, 15),
         MissionEntry(1, 2040001, 5), MissionEntry(3, 2050001, 7), MissionEntry(4, 2010006, 300)},
        {Progress(1, 5, 5, 0), Progress(2, 3, 3, 1), Progress(4, 5, 2, 0), Progress(9, 1, 1, 0)}));
    ASSERT_EQ(RowCount(kMissionList), 4u);

    // Mission 1 appears once, with the later entry as its second reward.
    engine::GameObject* first = MissionRow(0);
    EXPECT_EQ(TextIn(first, "Name"), Str("20035"));
    EXPECT_EQ(TextIn(first, "Point"), "10");
    EXPECT_EQ(TextIn(first, "Reward_1/Count"), "1000");
    EXPECT_TRUE(ShownIn(first, "Reward_2"));
    EXPECT_EQ(TextIn(first, "Reward_2/Count"), "5");
    // Mission 2 has a single entry, so its second reward must be hidden and not left over from the
    // template.
    EXPECT_FALSE(ShownIn(MissionRow(1), "Reward_2"));
    EXPECT_EQ(TextIn(MissionRow(1), "Point"), "15");
    // The icon keeps its height and takes the sprite's proportions.
    auto* icon = first->FindChild("Reward_1/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite, nullptr);
    const auto rect = icon->GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(rect.height, 80.0f);
    // Width is the sprite's width times 80 over its height: a sprite twice as wide as high would
    // come out 160 wide.
    EXPECT_FLOAT_EQ(rect.width, static_cast<float>(icon->sprite->Width()) * 80.0f /
                                    static_cast<float>(icon->sprite->Height()));

    // The row numbers skip 2, which is mission 3 without progress; it is checked on its own
    // afterwards.
    struct Case {
        std::size_t row;
        const char* progress;
        const char* label;
        bool enabled, cleared, notice;
        float fill;
    };
    // The button is enabled only when the goal is reached and the reward not yet taken. The gauge
    // shows progress over goal, so 2 of 5 fills 0.4.
    for (const Case& c : {
             Case{0, "5/5", "20043", true, false, true, 1.0f},    // claimable
             Case{1, "3/3", "30010", false, true, false, 1.0f},   // claimed
             Case{3, "2/5", "30014", false, false, false, 0.4f},  // in progress
         }) {
        engine::GameObject* row = MissionRow(c.row);
        EXPECT_EQ(TextIn(row, "Progress/Text"), c.progress) << c.row;
        EXPECT_EQ(TextIn(row, "ReceiveBtn/Text"), Str(c.label)) << c.row;
        EXPECT_EQ(row->FindChild("ReceiveBtn")->GetComponent<engine::Button>()->interactable,
                  c.enabled)
            << c.row;
        EXPECT_EQ(ShownIn(row, "CleardObj"), c.cleared) << c.row;
        EXPECT_EQ(ShownIn(row, "ReceiveBtn/Notice"), c.notice) << c.row;
        EXPECT_FLOAT_EQ(
            row->FindChild("Progress/Gauge")->GetComponent<engine::Image>()->FillAmount(), c.fill)
            << c.row;
    }

    // A row without progress keeps the template's look, and its button sends nothing.
    engine::GameObject* bare = MissionRow(2);
    EXPECT_EQ(TextIn(bare, "Progress/Text"), "");
    // Taken before the taps, so the comparison afterwards shows that none of the three rows sent a
    // claim.
    const int claims = SentCount("mission/reward/");
    TapIn(bare, "ReceiveBtn");
    TapIn(MissionRow(1), "ReceiveBtn");  // claimed
    TapIn(MissionRow(3), "ReceiveBtn");  // in progress
    EXPECT_EQ(SentCount("mission/reward/"), claims);
}

// The badge needs a token as the first reward and a bonus of mode 7 that is running at the
// server's time. Each case breaks or bends one of these conditions.
TEST_F(MissionUITest, TheTokenBadgeShowsWhileAHeroArenaTokenBonusRuns) {
    const platform::DateTime now{2026, 12, 28, 10, 0, 0};
    // Type 1 is shown as a flat amount, "+10", and type 2 as a percentage, "+10%".
    auto bonus = [](int mode, int type, int value, const char* start, const char* end) {
        BonusEvent event;
        event.bonus_mode_type = mode;
        event.bonus_type = type;
        event.bonus_value = value;
        event.start_date = start;
        event.end_date = end;
        return event;
    };
    // tokenFirst chooses whether item 2030001 is the mission's first reward or follows another
    // item.
    struct Case {
        const char* name;
        std::vector<BonusEvent> events;
        bool tokenFirst;
        bool shown;
        const char* text;
    };
    const char* started = "2026-12-20 00:00:00";
    // Both ends of the period are tested to the second: a bonus ending at 10:00:00 still counts at
    // 10:00:00, one ending at 09:59:59 does not. With three bonuses, the flat 99 has ended and is
    // passed over, and of the two still running the later in the list gives "+20%".
    for (const Case& c : {
             Case{"running, flat",
                  {bonus(7, 1, 10, started, "2026-12-31 00:00:00")},
                  true,
                  true,
                  "+10"},
             Case{"running, percent",
                  {bonus(7, 2, 10, started, "2026-12-31 00:00:00")},
                  true,
                  true,
                  "+10%"},
             Case{"ends this very second",
                  {bonus(7, 1, 10, started, "2026-12-28 10:00:00")},
                  true,
                  true,
                  "+10"},
             Case{"ended a second ago",
                  {bonus(7, 1, 10, started, "2026-12-28 09:59:59")},
                  true,
                  false,
                  ""},
             // A bonus that has not started yet is not running either.
             Case{"starts tomorrow",
                  {bonus(7, 1, 10, "2026-12-29 00:00:00", "2026-12-31 00:00:00")},
                  true,
                  false,
                  ""},
             Case{"another mode",
                  {bonus(8, 1, 10, started, "2026-12-31 00:00:00")},
                  true,
                  false,
                  ""},
             Case{"the last running one wins",
                  {bonus(7, 1, 5, started, "2026-12-31 00:00:00"),
                   bonus(7, 2, 20, started, "2026-12-30 00:00:00"),
                   bonus(7, 1, 99, started, "2026-12-01 00:00:00")},
                  true,
                  true,
                  "+20%"},
             Case{"the token as the second reward",
                  {bonus(7, 1, 10, started, "2026-12-31 00:00:00")},
                  false,
                  false,
                  ""},
             Case{"no bonus list", {}, true, false, ""},
         }) {
        Restart();
        // Called by hand because GoogleTest runs it once per test, while each case needs a game
        // without the previous case's bonuses.
        SetUp();
        data_->SetServerTime(now);
        // For the last case nothing is set at all, so the window has to cope without a bonus list
        // and not just with an empty one.
        if (!c.events.empty()) {
            BonusEventData list;
            list._bonusEvent = c.events;
            data_->SetCurrentBonusEventData(list);
        }
        Open();
        // Both entries carry index 1, so they merge into one row with the token as second reward,
        // which must not show the badge.
        const std::vector<std::string> missions =
            c.tokenFirst ? std::vector<std::string>{MissionEntry(1, 2030001, 3)}
                         : std::vector<std::string>{MissionEntry(1, 2010006, 100),
                                                    MissionEntry(1, 2030001, 3)};
        // Put back to 10:00:00 right before the rows are built. One second later, the bonus that
        // ends this very second would be over.
        data_->SetServerTime(now);
        AnswerMissions(Missions(missions, {Progress(1, 5, 0, 0)}));
        engine::GameObject* row = MissionRow(0);
        EXPECT_EQ(ShownIn(row, "Bonus"), c.shown) << c.name;
        // The text is compared only while the badge is visible; for a hidden one the table states
        // no expected text.
        if (c.shown) {
            EXPECT_EQ(TextIn(row, "Bonus/Text"), c.text) << c.name;
        }
    }
}

// The boxes open at 35, 70 and 100 points. The cases sit on both sides of each limit, and the
// claim flags decide between claimable and claimed.
TEST_F(MissionUITest, PointBoxesFollowThePointsAndTheirClaimFlags) {
    struct Case {
        MissionPoints points;
        const char* label;
        bool marker;
        float fill;
        // Per box: 'c' claimed, 's' short of points, 'o' claimable.
        const char* boxes;
    };
    // At 34 points all boxes are short, at 35 the first opens. With 120 points the label and gauge
    // stop at 100 and 1.0, and the marker shows from 100 on. "ooo" shows that reached boxes stay
    // claimable side by side until they are taken.
    for (const Case& c : {
             Case{{0}, "0", false, 0.0f, "sss"},
             Case{{34}, "34", false, 0.34f, "sss"},
             Case{{35}, "35", false, 0.35f, "oss"},
             Case{{69, 1}, "69", false, 0.69f, "css"},
             Case{{70, 1}, "70", false, 0.7f, "cos"},
             Case{{99, 1, 1}, "99", false, 0.99f, "ccs"},
             Case{{100}, "100", true, 1.0f, "ooo"},
             Case{{120, 1, 1, 1}, "100", true, 1.0f, "ccc"},
         }) {
        Restart();
        SetUp();
        Open();
        // The single mission without progress is only there to fill the list; the points come from
        // the reply's user part.
        AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {}, c.points));
        const std::string name = "points " + std::to_string(c.points.current);
        EXPECT_EQ(TextOf("MissionUI/Progress/PointText"), c.label) << name;
        EXPECT_EQ(Shown("MissionUI/Progress/GaugePoint"), c.marker) << name;
        EXPECT_FLOAT_EQ(Get<engine::Image>("MissionUI/Progress/Gauge")->FillAmount(), c.fill)
            << name;
        for (int n = 1; n <= 3; ++n) {
            // Boxes count from 1 but the letters from 0, hence the minus one.
            const char state = c.boxes[n - 1];
            const std::string box = Box(n);
            // Only a claimed box changes its picture. Short and claimable boxes share one and
            // differ by the notice and the animation.
            EXPECT_EQ(SpriteOf(box), state == 'c' ? "Sprites/Mission/Mission_RewardBox2"
                                                  : "Sprites/Mission/Mission_RewardBox")
                << name << " box " << n;
            EXPECT_EQ(Shown(box + "/Check"), state == 'c') << name << " box " << n;
            EXPECT_EQ(Shown(box + "/Notice"), state == 'o') << name << " box " << n;
            auto* anim = Get<engine::Animation>(box);
            // Either a disabled or a stopped animation counts as still, so the check does not
            // depend on how the box is brought to rest.
            EXPECT_EQ(anim->Enabled() && anim->IsPlaying(), state == 'o') << name << " box " << n;
            if (state == 'c') {
                // A claimed box must also stand at the start of its animation; stopping midway
                // would leave it in a tilted or scaled pose.
                EXPECT_FLOAT_EQ(anim->PlayingTime(), 0.0f) << name << " box " << n;
            }
        }
    }
}

// Goes through the boxes in all three states with one reply, then follows a claim up to the reload
// that shows it as taken.
TEST_F(MissionUITest, ABubbleShowsWhileABoxIsPressedAndOnlyAClaimableBoxClaimsOnce) {
    data_->SetServerTime({2026, 12, 28, 10, 0, 0});
    Open();
    // 70 points with the first box taken: box 1 is claimed, box 2 claimable and box 3 still short
    // of 100.
    AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {}, {70, 1}));

    // The bubble of the claimed box shows while the finger rests on it; nothing is sent.
    engine::GameObject* box1 = Obj(Box(1));
    // A press without a release keeps the finger down over the following step, which a tap would
    // not do.
    H().GetInput().Press(H().ScreenPointOf(*box1));
    H().StepQueuedInput();
    EXPECT_TRUE(Shown(Box(1) + "/Bubble"));
    EXPECT_EQ(TextOf(Box(1) + "/Bubble/Text"), ItemName(3300041) + " x1");
    H().GetInput().Release();
    H().StepQueuedInput();
    EXPECT_FALSE(Shown(Box(1) + "/Bubble"));
    TapPath(Box(3));  // short of points
    // Covers both the claimed box that was held and the short one that was tapped.
    EXPECT_EQ(SentTo("mission/reward/point/"), std::vector<std::string>{});

    // Box 2: one claim with the server clock, however often it is tapped until the reload.
    TapPath(Box(2));
    // The expected request is put together before the second tap, so that its time is that of the
    // first claim. Method, path and body are compared as one text.
    const std::string claim =
        "PUT mission/reward/point/77/2 {\"slotTimeLong\":\"" + FileTimeNow() + "\"}";
    TapPath(Box(2));
    EXPECT_EQ(SentTo("mission/reward/point/"), std::vector<std::string>{claim});
    // The counts before the answer, so that the checks below see only the requests the claim
    // itself sets off.
    const int loads = SentCount("mission/info/77");
    const int money = SentCount("users/currency/all/77");
    // The answer sets off everything below: the sound, a fresh read of the currency, a new mission
    // load and the request under gacha/box/info.
    ASSERT_TRUE(AnswerHeld("mission/reward/point/77/2", "1"));
    EXPECT_EQ(Plays("LOBBY_getitem"), 1);
    EXPECT_EQ(SentCount("users/currency/all/77"), money + 1);
    EXPECT_EQ(SentCount("mission/info/77"), loads + 1);
    EXPECT_TRUE(IsHeld("gacha/box/info/77"));
    EXPECT_EQ(Notice(), "");
    // The reload has not answered: the box still shows claimable but sends nothing.
    TapPath(Box(2));
    // The claim is answered but the box state is still the old one, so the lock has to last until
    // the mission load arrives and not just until the claim's answer.
    EXPECT_EQ(SentTo("mission/reward/point/").size(), 1u);
    AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {}, {70, 1, 1}));
    EXPECT_EQ(SpriteOf(Box(2)), "Sprites/Mission/Mission_RewardBox2");
    EXPECT_TRUE(Shown(Box(2) + "/Check"));
}

// Runs both kinds of claim, each with an answer and with a failed transfer. The reloads are
// expected in all four, the sound only after an answer and the notice only after a failure.
TEST_F(MissionUITest, AClaimPlaysTheRewardOnlyWhenItWentThroughAndReloadsEitherWay) {
    struct Case {
        const char* name;
        bool boxClaim;
        bool succeeds;
    };
    for (const Case c :
         {Case{"mission, answered", false, true}, Case{"mission, failed", false, false},
          Case{"box, answered", true, true}, Case{"box, failed", true, false}}) {
        Restart();
        SetUp();
        Open();
        // One reply serves both kinds: mission 1 stands at 5/5 unclaimed, and 35 points are just
        // enough for the first box.
        AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {Progress(1, 5, 5, 0)}, {35}));
        // The last number is the box in one address and the mission's index in the other; both
        // happen to be 1 here.
        const std::string claim =
            c.boxClaim ? "mission/reward/point/77/1" : "mission/reward/daily/77/1";
        if (c.boxClaim) {
            TapPath(Box(1));
        } else {
            TapIn(MissionRow(0), "ReceiveBtn");
            // The button is out of use from the tap on.
            EXPECT_FALSE(MissionRow(0)
                             ->FindChild("ReceiveBtn")
                             ->GetComponent<engine::Button>()
                             ->interactable)
                << c.name;
            // This further press on the disabled button must not add a request, which the count of
            // 1 below confirms.
            TapIn(MissionRow(0), "ReceiveBtn");
        }
        EXPECT_EQ(SentCount(claim), 1) << c.name;
        if (!c.boxClaim) {
            // A mission's claim is a GET of its index, without a body.
            EXPECT_EQ(SentTo("mission/reward/daily/"),
                      std::vector<std::string>{"GET mission/reward/daily/77/1"});
        }
        const int loads = SentCount("mission/info/77");
        const int money = SentCount("users/currency/all/77");
        // Without a body the claim's transfer fails with "no route", the text the notice is then
        // expected to end with.
        ASSERT_TRUE(AnswerHeld(claim, c.succeeds ? std::optional<std::string>("1") : std::nullopt));
        EXPECT_EQ(Plays("LOBBY_getitem"), c.succeeds ? 1 : 0) << c.name;
        EXPECT_EQ(Notice(), c.succeeds ? "" : Str("20036") + "no route") << c.name;
        // Currency and missions are read again after a failure too, so the window ends up showing
        // the server's state either way.
        EXPECT_EQ(SentCount("users/currency/all/77"), money + 1) << c.name;
        EXPECT_EQ(SentCount("mission/info/77"), loads + 1) << c.name;
        // The rows go at the reload and come back from its answer.
        EXPECT_EQ(RowCount(kMissionList), 0u) << c.name;
        // Marks both the mission and the first box as taken, so the row's label can be checked the
        // same way for all four cases.
        AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {Progress(1, 5, 5, 1)}, {35, 1}));
        ASSERT_EQ(RowCount(kMissionList), 1u) << c.name;
        EXPECT_EQ(TextIn(MissionRow(0), "ReceiveBtn/Text"), Str("30010")) << c.name;
    }
}

// Looks at a failure on the first load and at one after a good load, where older data is still on
// display.
TEST_F(MissionUITest, AFailedLoadShowsTheNoticeAnEmptyListAndBoxesThatDoNothing) {
    Open();
    AnswerMissions(std::nullopt);
    EXPECT_EQ(Notice(), Str("20036") + "no route");
    EXPECT_EQ(RowCount(kMissionList), 0u);
    TapPath("PopupUI/NoticePopup/CheckBtn");
    EXPECT_EQ(Notice(), "");

    // A reload that fails after a good load keeps the point area but empties the list, and the
    // boxes wait for a load that succeeds.
    TapPath("MissionUI/ExitBtn");
    TapPath("MainLobby/TopLeftButtons/MissionButton");
    // With 40 points the first box would be claimable, which makes the last check of this test
    // meaningful.
    AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {Progress(1, 5, 5, 0)}, {40}));
    ASSERT_EQ(RowCount(kMissionList), 1u);
    TapIn(MissionRow(0), "ReceiveBtn");
    ASSERT_TRUE(AnswerHeld("mission/reward/daily/77/1", "1"));
    // The claim itself went through; only the mission load that follows it fails.
    AnswerMissions(std::nullopt);
    EXPECT_EQ(Notice(), Str("20036") + "no route");
    EXPECT_EQ(RowCount(kMissionList), 0u);
    // The points of the last good load stay on display although the list has been emptied.
    EXPECT_EQ(TextOf("MissionUI/Progress/PointText"), "40");
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // The box still has its 40 points behind it, yet the tap must send nothing until a load
    // succeeds.
    TapPath(Box(1));
    EXPECT_EQ(SentCount("mission/reward/point/"), 0);
}

// The label counts to the next 03:00 on the server's clock. Before three that is the same day,
// after it the following one: from 23:30 it is three and a half hours.
TEST_F(MissionUITest, TheCountdownRunsToTheNextResetAndRestsAtZero) {
    struct Case {
        platform::DateTime clock;
        const char* shown;
    };
    for (const Case& c : {
             Case{{2026, 12, 28, 2, 59, 59}, "00h 00m 01s"},  // today's reset
             Case{{2026, 12, 28, 3, 0, 1}, "23h 59m 59s"},    // tomorrow's
             Case{{2026, 12, 28, 23, 30, 0}, "03h 30m 00s"},
             Case{{2026, 12, 31, 23, 0, 0}, "04h 00m 00s"},  // across the year
         }) {
        Restart();
        SetUp();
        Open();
        // Set after opening and right before the reply, as the label is compared to the second and
        // any time spent opening would show.
        data_->SetServerTime(c.clock);
        AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {}));
        EXPECT_EQ(TextOf("MissionUI/TimeText"), c.shown) << c.clock.ToString();
    }

    // One step a second; past the reset the label rests at zero.
    Restart();
    SetUp();
    Open();
    data_->SetServerTime({2026, 12, 28, 2, 59, 58});
    AnswerMissions(Missions({MissionEntry(1, 2010006, 1)}, {}));
    EXPECT_EQ(TextOf("MissionUI/TimeText"), "00h 00m 02s");
    // Sixty frames make one second, so the label drops from 02s to 01s.
    H().StepFrames(60);
    EXPECT_EQ(TextOf("MissionUI/TimeText"), "00h 00m 01s");
    // Five more seconds pass with only one left to count. The label must stop at zero and neither
    // go negative nor jump to the next day's reset.
    H().StepFrames(300);
    EXPECT_EQ(TextOf("MissionUI/TimeText"), "00h 00m 00s");
}

// Leaving has to give back what opening took: the rows, the blocked lobby and the paused ship. It
// also asks the server for the event state again.
TEST_F(MissionUITest, LeavingDestroysTheRowsFreesTheLobbyAndChecksTheBadges) {
    Open();
    // Checked while the window is open, so that the opposite result after leaving shows a real
    // change.
    EXPECT_TRUE(Hub()->ObjClickOff());
    AnswerMissions(Missions({MissionEntry(1, 2010006, 1), MissionEntry(2, 2010006, 1)}, {}));
    ASSERT_EQ(RowCount(kMissionList), 2u);
    // Counted just before leaving, because entering the lobby may already have sent such requests.
    const int checks = SentCount("event/info/user/77");
    TapPath("MissionUI/ExitBtn");
    // Gives the removal of the rows a frame to take effect before they are counted.
    H().StepFrames(1);
    EXPECT_FALSE(Shown("MissionUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_FALSE(Hub()->shipPaused);
    EXPECT_EQ(SentCount("event/info/user/77"), checks + 1);
    EXPECT_EQ(RowCount(kMissionList), 0u);
    EXPECT_EQ(Plays("LOBBY_subclick"), 2);  // the mission button and the exit
}

}  // namespace
