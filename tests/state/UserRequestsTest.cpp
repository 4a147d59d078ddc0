// The requests of the login, the user record, the profile, money and the lobby data: what each
// sends, what its reply readers accept, what the routines write and which re-reads they start.

#include "platform/CurlTransport.h"
#include "platform/WebTransportModule.h"
#include "state/MailRequests.h"
#include "state/RequestFixture.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"
#include "support/NghttpdServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Adds nothing to the shared fixture, but gives these tests their own suite name and a base from
// which the nghttpd tests further down derive.
class UserRequestsTest : public RequestFixture {};

// Each row gives a label, a starter, the method with its path, and the body. The GET rows carry
// std::nullopt because they have no body, while the POST and PUT rows spell theirs out character
// by character, so the order of the fields and the quotes around numbers count too.
TEST_F(UserRequestsTest, EveryRoutineSendsItsPathAndBody) {
    ExpectSent({
        {"login: a form, no user id",
         [](auto& t) {
             // Both values hold characters with a meaning in a form: the space becomes +, &
             // becomes %26, / becomes %2F and = becomes %3D. Sent as it is, the & would end the
             // userid field after "G 1".
             t.Start(GameNetwork::Create(UserRequests::RequestAuthGamebaseToken{
                 ._gamebaseId = "G 1&2", ._authToken = "t/k="}));
         },
         "POST login/", "userid=G+1%262&authToken=t%2Fk%3D"},
        {"user record", [](auto& t) { t.data_->Send(UserRequests::GetUserInfoFromServer{}); },
         "GET users/getuser/77", std::nullopt},
        {"level", [](auto& t) { t.data_->Send(UserRequests::GetUserLevel{}); },
         "GET users/profile/level/77", std::nullopt},
        {"money", [](auto& t) { t.data_->GetMoneyInfoFromServer({}); }, "GET users/currency/all/77",
         std::nullopt},
        {"money change: numbers as texts",
         [](auto& t) {
             // The sign has to survive the change to text: _coin -500 goes out as "gold":"-500",
             // and _cash 30 as "cash":"30".
             t.Start(GameNetwork::Create(UserRequests::UpdateCurrency{._coin = -500, ._cash = 30}));
         },
         "PUT users/money/77", R"({"gold":"-500","cash":"30"})"},
        {"idle chest: gems come first as argument, gold first in the body",
         [](auto& t) {
             // Designated initializers must follow the order in which the members are declared, so
             // _cash stands before _coin here. The unequal amounts 5 and 1200 would show a swap of
             // the two in the body.
             t.Start(GameNetwork::Create(
                 UserRequests::UpdateIdelChestTime{._cash = 5, ._coin = 1200, .isSawAD = 1}));
         },
         "PUT users/collectTime/77", R"({"gold":"1200","cash":"5","isSawAD":"1"})"},
        {"gold chest: 64-bit gold",
         [](auto& t) {
             // 5000000000 is above both the signed and the unsigned 32-bit range. Cut to 32 bits
             // on the way it would arrive as 705032704.
             t.Start(GameNetwork::Create(
                 UserRequests::UpdateGoldChest{._coin = 5000000000, ._cash = 0}));
         },
         "PUT users/goldChest/77", R"({"gold":"5000000000","cash":"0"})"},
        {"own profile", [](auto& t) { t.data_->Send(UserRequests::GetUserProfileInfo{}); },
         "GET users/profile/77", std::nullopt},
        {"another player's profile",
         [](auto& t) { t.data_->Send(UserRequests::GetOtherUserProfileInfo{.targetUsn = 4242}); },
         "GET users/profile/4242", std::nullopt},
        {"profile item",
         [](auto& t) {
             t.data_->Send(UserRequests::UpdateUserProfile{.itemType = 2, .itemCode = 7001});
         },
         "PUT users/profile/update/77", R"({"itemType":"2","itemCode":"7001"})"},
        {"level pass list",
         [](auto& t) { t.data_->Send(UserRequests::GetRecievedRewardLevelList{}); },
         "GET users/level/reward/list/77", std::nullopt},
        {"level reward",
         [](auto& t) {
             // The slot time needs 64 bits and must go out as plain digits. Printed as a
             // floating-point number with default settings it would turn into 1.33e+17.
             t.data_->Send(
                 UserRequests::UpdateLevelReward{.level = 12, .slotTimeLong = 133000000000000000});
         },
         "PUT users/level/reward/77", R"({"level":"12","slotTimeLong":"133000000000000000"})"},
        {"nickname: JSON escaping of typed text",
         [](auto& t) {
             t.data_->Send(
                 UserRequests::ChangeUserNickname{.newNick = "Q\"\\x\n\x01", ._cash = 500});
         },
         "PUT users/changeNick/77", R"({"newNick":"Q\"\\x\n\u0001","cash":"500"})"},
        {"coupon: form encoding of typed text",
         [](auto& t) {
             // A plus typed by the player must become %2B, because a bare + in a form is read as a
             // space. The space itself is the one that becomes +.
             t.data_->Send(
                 UserRequests::RequestVerifyCoupon{.coupon = "A B&C=D/+", .storeCode = "GG"});
         },
         "POST coupon/get/77", "couponCode=A+B%26C%3DD%2F%2B&storeCode=GG"},
        {"tutorial hero", [](auto& t) { t.data_->Send(UserRequests::RequestGetTutorialHero{}); },
         "GET users/tutorial/hero/77", std::nullopt},
        {"pets", [](auto& t) { t.data_->Send(UserRequests::RequestGetPetList{}); },
         "GET users/pet/list/77", std::nullopt},
        {"urgent notice: no user id",
         [](auto& t) { t.data_->Send(UserRequests::RequestGetNotice{}); }, "GET noti",
         std::nullopt},
        {"lobby icons", [](auto& t) { t.data_->Send(UserRequests::RequestGetLobbyIcon{}); },
         "GET lobby/icon", std::nullopt},
        {"bonus events", [](auto& t) { t.data_->Send(UserRequests::RequestGetBonusEventList{}); },
         "GET lobby/bonusEvent", std::nullopt},
        {"server time", [](auto& t) { t.data_->Send(UserRequests::GetCurrentTimeFromServer{}); },
         "GET gacha/time/now", std::nullopt},
        {"mode play",
         [](auto& t) { t.data_->Send(UserRequests::UpdateModePlayCount{.modeNum = 3}); },
         "PUT users/updateMode/77", R"({"modeNum":"3"})"},
        {"mode play counts",
         [](auto& t) { t.Start(GameNetwork::Create(UserRequests::RequestGetModePlayCount{})); },
         "GET users/getMode/77", std::nullopt},
    });
}

// Puts the fields to compare into one text, so that a table row can state them together: nickname,
// level, guild number and number of events, as in "Kim 3 9 1". A record that was not read stays
// std::nullopt and cannot be mistaken for one with empty fields.
std::optional<std::string> Show(const std::optional<UserInfo>& u) {
    if (!u) {
        return std::nullopt;
    }
    return u->nickname + " " + std::to_string(u->user_level) + " " +
           std::to_string(u->guild.guild_num) + " " + std::to_string(u->eventList.size());
}
// The same for money: gold, cash and the number of hero_crypto entries. "5000000000 7 1" also
// shows that the gold was read with 64 bits.
std::optional<std::string> Show(const std::optional<Money>& m) {
    if (!m) {
        return std::nullopt;
    }
    return std::to_string(m->gold) + " " + std::to_string(m->cash) + " " +
           std::to_string(m->hero_crypto.size());
}

// Each Reader wraps one static read function and turns its result into a text, or into
// std::nullopt when the reply is refused. The readers differ in the outer shape they take: the
// user record and money want an array of exactly one object, pets and mode counts an array, and
// level, claims and profile a bare object. An empty reply is refused by each of them.
TEST_F(UserRequestsTest, ReplyReadersTakeTheirShapeAndNothingElse) {
    // The user number must be above zero and fill the whole text. A plus sign, leading zeros and
    // blanks around it are let through, so "+007" gives 7 and " 42 " gives 42, while "12abc" is
    // refused rather than read as 12.
    const Reader number = [](std::string_view r) -> std::optional<std::string> {
        const auto n = UserRequests::ReadUserNumber(r);
        return n ? std::optional<std::string>(std::to_string(*n)) : std::nullopt;
    };
    // Show already passes an empty optional on, so this reader and the one for money need no check
    // of their own.
    const Reader user = [](std::string_view r) { return Show(UserRequests::ReadUserInfo(r)); };
    const Reader money = [](std::string_view r) { return Show(UserRequests::ReadMoney(r)); };
    // Level and experience are joined by a slash, so {"user_level":4,"user_exp":50} shows as
    // "4/50".
    const Reader level = [](std::string_view r) -> std::optional<std::string> {
        const auto l = UserRequests::ReadUserLevel(r);
        return l ? std::optional<std::string>(std::to_string(l->user_level) + "/" +
                                              std::to_string(l->user_exp))
                 : std::nullopt;
    };
    // Only the number of pets is shown. That keeps an empty list, which reads as "0", apart from a
    // reply that could not be read, which gives std::nullopt.
    const Reader pets = [](std::string_view r) -> std::optional<std::string> {
        const auto p = UserRequests::ReadPetList(r);
        return p ? std::optional<std::string>(std::to_string(p->userPetList.size())) : std::nullopt;
    };
    // Shows how many count records the array held; the values inside are looked at where the
    // routine stores them.
    const Reader modes = [](std::string_view r) -> std::optional<std::string> {
        const auto m = UserRequests::ReadModePlayCounts(r);
        return m ? std::optional<std::string>(std::to_string(m->array.size())) : std::nullopt;
    };
    // Shows the sizes of the free and paid lists, "3/1" for three and one. A single text among the
    // numbers, as in [1,"2"], refuses the whole reply instead of dropping that item.
    const Reader claims = [](std::string_view r) -> std::optional<std::string> {
        const auto c = UserRequests::ReadRecievedLevel(r);
        return c ? std::optional<std::string>(std::to_string(c->free.size()) + "/" +
                                              std::to_string(c->paid.size()))
                 : std::nullopt;
    };
    // Shows nickname, best tier, number of guild entries and number of inventory entries. For "{}"
    // the missing fields keep their defaults, and the empty nickname leaves the expected text " 0
    // 0 0" with a blank in front.
    const Reader profile = [](std::string_view r) -> std::optional<std::string> {
        const auto p = UserRequests::ReadProfile(r);
        return p ? std::optional<std::string>(p->nickname + " " + std::to_string(p->bestTier) +
                                              " " + std::to_string(p->guildInfo.size()) + " " +
                                              std::to_string(p->inventory.size()))
                 : std::nullopt;
    };
    const auto none = std::nullopt;
    // The refused rows cover several kinds of damage: a text where a number belongs, a fraction
    // for whole cash, a wrong outer shape, JSON cut off before its end and, for single records,
    // none or two of them. A field the record does not know, such as "x" in the first user record,
    // does no harm.
    ExpectReads({
        {"user number", number, "2024", "2024"},
        {"user number", number, "+007", "7"},
        {"user number", number, " 42 ", "42"},
        {"user number", number, "0", none},
        {"user number", number, "-5", none},
        {"user number", number, "12abc", none},
        {"user number", number, "", none},
        {"user record", user,
         R"([{"nickname":"Kim","user_level":3,"guild":{"guild_num":9},"eventList":[{}],"x":1}])",
         "Kim 3 9 1"},
        {"user record", user, "[]", none},
        {"user record", user, R"([{"nickname":"a"},{"nickname":"b"}])", none},
        {"user record", user, R"({"nickname":"Kim"})", none},
        {"user record", user, R"([{"user_level":"3"}])", none},
        {"user record", user, R"([{"nickname":"Kim")", none},
        {"user record", user, "", none},
        {"money", money, R"([{"gold":5000000000,"cash":7,"hero_crypto":[{"crypto_code":1}]}])",
         "5000000000 7 1"},
        {"money", money, R"([{"gold":1},{"gold":2}])", none},
        {"money", money, "[]", none},
        {"money", money, R"([{"cash":1.5}])", none},
        {"money", money, "", none},
        {"level", level, R"({"user_level":4,"user_exp":50})", "4/50"},
        {"level", level, R"([{"user_level":4}])", none},
        {"level", level, "", none},
        {"pets", pets, R"([{"pet_unit_group":3,"expire_date":"2026-01-01 10:00:00"}])", "1"},
        {"pets", pets, "[]", "0"},
        {"pets", pets, R"([{"pet_unit_group":"3"}])", none},
        {"pets", pets, "", none},
        {"mode counts", modes, R"([{"mode1Count":1,"mode2Count":2,"mode3Count":3}])", "1"},
        {"mode counts", modes, R"({"mode1Count":1})", none},
        {"mode counts", modes, "", none},
        {"level claims", claims, R"({"free":[1,2,3],"paid":[1]})", "3/1"},
        {"level claims", claims, R"({"free":[],"paid":[]})", "0/0"},
        {"level claims", claims, R"({"free":[1,"2"],"paid":[]})", none},
        {"level claims", claims, R"([{"free":[1]}])", none},
        {"level claims", claims, "oops", none},
        {"level claims", claims, "", none},
        {"profile", profile,
         R"({"nickname":"Ragna","bestTier":3,"guildInfo":[{"guild_name":"Wave","guild_short_name":"WV"}],)"
         R"("inventory":[{"army_idx":5,"char_code":200101,"char_pos":100}]})",
         "Ragna 3 1 1"},
        {"profile", profile, "{}", " 0 0 0"},
        {"profile", profile, R"([{"nickname":"Ragna"}])", none},
        {"profile", profile, R"({"bestTier":"3"})", none},
        {"profile", profile, "", none},
    });
}

// The cases run in order on the same game data, and a refused or failed reply must leave what the
// last good one wrote. That is why the failing rows expect "Kim", "99" or "5/12" from the row that
// succeeded before them; moving a row changes what the next ones must expect.
TEST_F(UserRequestsTest, ParsedRoutinesWriteAWholeRecordOrNothing) {
    using Check = std::function<std::string(const GameData&)>;
    // In the checks for nickname, coins and mode counts "-" stands for data not stored yet, so a
    // missing record is reported as a plain mismatch.
    const Check nick = [](const GameData& d) { return d.userNick.value_or("-"); };
    // Asks for the money record before the amount, so that Coin is called only when there is one.
    const Check coins = [](const GameData& d) {
        return d.Money() ? std::to_string(d.Coin()) : std::string("-");
    };
    const Check levels = [](const GameData& d) {
        return std::to_string(d.level) + "/" + std::to_string(d.exp);
    };
    // Of several count records the first is kept: the reply with 4 and then 8 leaves 4.
    const Check modes = [](const GameData& d) {
        return d.myModePlayCount ? std::to_string(d.myModePlayCount->mode2Count) : "-";
    };
    using Starter = std::function<void(GameData&, FlagCallback)>;
    const Starter userRecord = [](GameData& d, FlagCallback cb) {
        d.Send(UserRequests::GetUserInfoFromServer{}, std::move(cb));
    };
    // Money has its own member function on GameData instead of going through Send with a request
    // object; the callback has the same form.
    const Starter money = [](GameData& d, FlagCallback cb) {
        d.GetMoneyInfoFromServer(std::move(cb));
    };
    const Starter level = [](GameData& d, FlagCallback cb) {
        d.Send(UserRequests::GetUserLevel{}, std::move(cb));
    };
    // The mode counts are created through GameNetwork and started on the game data explicitly, the
    // longer way around Send.
    const Starter modeCounts = [](GameData& d, FlagCallback cb) {
        GameNetwork::Create(UserRequests::RequestGetModePlayCount{}, std::move(cb)).StartOn(d);
    };
    // start and check are references to the named functions above, which live until the test ends.
    // A lambda written straight into a row would need a temporary std::function, so a new starter
    // or check should get a named local first.
    const struct {
        const char* name;
        const Starter& start;
        const Check& check;
        std::optional<std::string> reply;  // none: the transfer fails
        bool flag;
        std::string after;
    } cases[] = {
        {"user record", userRecord, nick, R"([{"nickname":"Kim"}])", true, "Kim"},
        {"two user records", userRecord, nick, R"([{"nickname":"A"},{"nickname":"B"}])", false,
         "Kim"},
        {"a user record of the wrong shape", userRecord, nick, R"([{"nickname":7}])", false, "Kim"},
        {"no user record text", userRecord, nick, "", false, "Kim"},
        {"a failed user record", userRecord, nick, std::nullopt, false, "Kim"},
        {"money", money, coins, R"([{"gold":99}])", true, "99"},
        {"money of the wrong shape", money, coins, R"([{"gold":"lots"}])", false, "99"},
        {"empty money", money, coins, "", false, "99"},
        {"level", level, levels, R"({"user_level":5,"user_exp":12})", true, "5/12"},
        {"level of the wrong shape", level, levels, R"({"user_level":true})", false, "5/12"},
        {"mode counts", modeCounts, modes, R"([{"mode2Count":4},{"mode2Count":8}])", true, "4"},
        // An empty array keeps the counts before, and the flag says they are there.
        {"no mode counts", modeCounts, modes, "[]", true, "4"},
        {"empty mode counts", modeCounts, modes, "", false, "4"},
    };
    for (const auto& c : cases) {
        // A reply that is present but empty is a transfer that succeeded with no text, which is
        // not the same as a transfer that failed. Either outcome has to be scripted before the
        // routine starts.
        if (c.reply) {
            transport_->Script({.body = *c.reply});
        } else {
            transport_->ScriptFailure();
        }
        // Collecting the flags in a list checks the number of calls as well: a callback that is
        // left out or made twice fails the comparison, not just one with the wrong flag.
        std::vector<bool> flags;
        c.start(*data_, [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
        // The routines go on frame by frame, so the reply is handled and the callback runs within
        // these steps and not inside start.
        H().StepFrames(3);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
        EXPECT_EQ(c.check(*data_), c.after) << c.name;
    }
    // Covers the whole table: a malformed or failed reply has to end in a false flag, not in an
    // error that escapes from the routine.
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(UserRequestsTest, ThePetListIsStoredWithAFreshIndex) {
    transport_->Script({.body = R"([{"pet_unit_group":3},{"pet_unit_group":5}])"});
    // This callback gets no success flag, so the test can only count its calls.
    int calls = 0;
    data_->Send(UserRequests::RequestGetPetList{}, [&](const WebRequestPtr&) { ++calls; });
    H().StepFrames(2);
    ASSERT_TRUE(data_->_userPetData);
    // Looking up group 5, the second entry, shows that the index covers more than the front of the
    // list.
    ASSERT_TRUE(data_->_userPetData->GetUserPet(5));
    EXPECT_EQ(data_->_userPetData->GetUserPet(5)->pet_unit_group, 5);
    EXPECT_FALSE(data_->_userPetData->GetUserPet(4));

    // A reply that does not read leaves the pets as they were; an empty list finds none.
    for (const char* reply : {R"([{"pet_unit_group":"x"}])", "", "[]"}) {
        // The empty array comes last on purpose: unlike the two replies before it, it is a valid
        // list and replaces the pets.
        transport_->Script({.body = reply});
        data_->Send(UserRequests::RequestGetPetList{}, [&](const WebRequestPtr&) { ++calls; });
        H().StepFrames(2);
    }
    // One call for the first reply and three from the loop, so the callback also runs after
    // replies that could not be read.
    EXPECT_EQ(calls, 4);
    // Group 3 was in the first list. An index kept from that list would still find it here, though
    // the list itself is already empty.
    EXPECT_FALSE(data_->_userPetData->GetUserPet(3));
    EXPECT_TRUE(data_->_userPetData->userPetList.empty());
}

// ExpectReReads gets a title, a starter that logs "cb" when its callback runs, the requests that
// must follow in order, and a check of the lobby's top bar. The place of "cb" in the log is what
// shows whether the re-reads were started before the callback.
TEST_F(UserRequestsTest, ChangesStartTheirReReadsBeforeTheCallbackInOrder) {
    // The lobby's UI manager counts the refreshes of its top bar, which is how the test sees a
    // refresh without drawing anything.
    UIManager* hub = Lobby();
    // Makes the check for one change: the expected number of refreshes when it succeeded and none
    // when it did not. The returned function runs after topBar has ended, so it copies hub and
    // expected, and it sets the counter back to zero so that the next run starts clean.
    const auto topBar = [hub](int expected) {
        return [hub, expected](bool succeeded) {
            EXPECT_EQ(hub->topUIRefreshes, succeeded ? expected : 0);
            hub->topUIRefreshes = 0;
        };
    };
    // The one change of the three that refreshes the top bar, once. Its money request comes before
    // the inventory request, and the list is compared in that order.
    ExpectReReads(
        "level reward: money for the top bar, then inventory",
        [this](std::vector<std::string>& log) {
            data_->Send(UserRequests::UpdateLevelReward{.level = 3, .slotTimeLong = 1},
                        [&log](const WebRequestPtr&, bool) { log.push_back("cb"); });
        },
        {"GET users/currency/all/77", "GET users/inventoryall/77"}, topBar(1));
    // The same money request as for the level reward, but here it must not refresh the top bar:
    // expected is 0 even on success.
    ExpectReReads(
        "nickname: money only",
        [this](std::vector<std::string>& log) {
            data_->Send(UserRequests::ChangeUserNickname{.newNick = "Kim", ._cash = 500},
                        [&log](const WebRequestPtr&) { log.push_back("cb"); });
        },
        {"GET users/currency/all/77"}, topBar(0));
    // The hero changes the inventory and no money, so the currency must not be asked for again.
    ExpectReReads(
        "tutorial hero: inventory only",
        [this](std::vector<std::string>& log) {
            data_->Send(UserRequests::RequestGetTutorialHero{},
                        [&log](const WebRequestPtr&) { log.push_back("cb"); });
        },
        {"GET users/inventoryall/77"}, topBar(0));
}

// A wrapper called without a user id has to answer false, send nothing and leave its callback
// alone. Callers learn of the refusal from the return value only.
TEST_F(UserRequestsTest, GuardedWrappersSendNothingWithoutAUserId) {
    data_->userId.reset();
    data_->mailList = MailList{};
    // Mail 4 is put into the list so that ReceiveMail(4) finds what it is asked for and the
    // missing user id is what stops it.
    data_->mailList->mailList.emplace_back().idx = 4;
    int calls = 0;
    // One counter serves the calls that take a callback, so a single check at the end covers them
    // together.
    const FlagCallback count = [&](const WebRequestPtr&, bool) { ++calls; };
    EXPECT_FALSE(data_->Send(UserRequests::GetUserInfoFromServer{}, count));
    EXPECT_FALSE(data_->GetMoneyInfoFromServer(count));
    EXPECT_FALSE(data_->Send(
        StageRequests::GetInventoryFromServer{.deckindex = ZUG::eDeckIndex::Normal}, count));
    EXPECT_FALSE(data_->Send(StageRequests::GetInventoryAllFromServer{}, count));
    EXPECT_FALSE(data_->Send(MailRequests::GetMailListFromServer{}, count));
    EXPECT_FALSE(data_->ReceiveMail(4, nullptr));
    // A routine that had been started by mistake gets two frames to send its request before the
    // transport is looked at.
    H().StepFrames(2);
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(calls, 0);
}

// Fills just the number that tells entries apart and the mode they are looked up by; the rest
// keeps its defaults.
BonusEvent Bonus(int idx, int mode) {
    BonusEvent bonus;
    bonus.idx = idx;
    bonus.bonus_mode_type = mode;
    return bonus;
}

// remain_time serves as a mark here, to tell two pets of the same group apart.
UserPet Pet(int group, int remainTime = 0) {
    UserPet pet;
    pet.pet_unit_group = group;
    pet.remain_time = remainTime;
    return pet;
}

// The two lookups settle duplicates in opposite ways: a bonus mode gives its last entry, a pet
// group its first. Code that fills these lists can rely on neither rule for the other type.
TEST_F(UserRequestsTest, RecordIndexesFindTheirEntries) {
    BonusEventData bonuses;
    EXPECT_FALSE(bonuses.GetEventBonusData(1));
    // The list arrives after a lookup that already found nothing, so that first miss must not be
    // remembered. Mode 2 occurs in entries 1 and 3, and the lookup returns entry 3.
    bonuses._bonusEvent = std::vector<BonusEvent>{Bonus(1, 2), Bonus(2, 3), Bonus(3, 2)};
    ASSERT_TRUE(bonuses.GetEventBonusData(2));
    EXPECT_EQ(bonuses.GetEventBonusData(2)->idx, 3);  // the last of two for one mode
    EXPECT_FALSE(bonuses.GetEventBonusData(4));

    UserPetData pets;
    pets.userPetList = {Pet(7, 1), Pet(7, 2)};
    ASSERT_TRUE(pets.GetUserPet(7));
    EXPECT_EQ(pets.GetUserPet(7)->remain_time, 1);  // of one group twice, the first
    // The list is replaced directly, behind the back of the index made by the lookups above.
    // RefreshUserPetData brings the index in line with it, so that group 7 is gone and group 8 is
    // found.
    pets.userPetList = {Pet(8)};
    pets.RefreshUserPetData();
    EXPECT_FALSE(pets.GetUserPet(7));
    EXPECT_TRUE(pets.GetUserPet(8));
}

// Real peers the client did not write: the login and the user record over HTTP/2 to nghttpd.
class UserRequestsNghttpdTest : public UserRequestsTest {
protected:
    // Puts the libcurl transport into the engine, so the requests of this class travel over a real
    // connection and replies cannot be scripted.
    void InstallTransport() override {
        platform::InstallWebTransport<platform::CurlTransport>(H().GetEngine());
    }
};

// Follows one chain: the login reply "2024" becomes the user id, the id goes into the path of the
// user record, and that record fills the nickname, the cleared stage and the mail count.
TEST_F(UserRequestsNghttpdTest, TheLoginAndTheUserRecordWorkAgainstNghttpd) {
    // The key is made for this run. The same key is pinned in the client and used for the server's
    // certificate, so the two match without a certificate authority; with a different key on one
    // side the connection would be refused.
    const auto key = testsupport::TestKey::Generate();
    UsePinnedKey(key.publicKeyHex);
    // The second path contains the number that the first one returns, so the record is found only
    // if the client really used the id from the login.
    testsupport::NghttpdServer peer(
        testsupport::IssueCertificate(key, {}),
        {{.path = "/login/", .body = "2024"},
         {.path = "/users/getuser/2024",
          .body = R"([{"nickname":"Peer","cleared_stage":4,"mail_count":2}])"}});
    // The port is known only once the server object exists, so the address is set after it and
    // before the first request.
    GameNetwork::SetServerIP("127.0.0.1:" + std::to_string(peer.Port()));
    // Drops the id the fixture gave, so the one checked below can only come from the login reply.
    data_->userId.reset();

    std::vector<bool> flags;
    Start(GameNetwork::Create(
        UserRequests::RequestAuthGamebaseToken{._gamebaseId = "gb-1", ._authToken = "tok"},
        [&](const WebRequestPtr&) {
            // Sending from inside the login callback works only if the id is stored before that
            // callback runs. Otherwise the guard for a missing user id would refuse the request
            // and return false.
            EXPECT_TRUE(data_->Send(UserRequests::GetUserInfoFromServer{},
                                    [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); }));
        }));
    // The replies come from a separate server process, so a fixed number of frames would not do;
    // the engine is stepped in real time until the second callback has run. If it never does, the
    // assertion ends the test before the checks that need the data.
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return !flags.empty(); }));
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_EQ(data_->userId, "2024");
    EXPECT_EQ(data_->UserNick(), "Peer");
    EXPECT_EQ(data_->ClearedStage(), 4);
    EXPECT_EQ(data_->MailCount(), 2);
    // The server's own log confirms what the client cannot say about itself: two requests and no
    // repeats, in this order, both over HTTP/2 and answered with 200.
    EXPECT_EQ(peer.AccessLog(), (std::vector<std::string>{"POST /login/ HTTP/2 200",
                                                          "GET /users/getuser/2024 HTTP/2 200"}));
}

}  // namespace
