// The user state holder from its creation through the once-per-process start and the user
// record, and what it does when the game quits.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/BuildSettings.h"
#include "platform/DateTime.h"
#include "platform/GamePlatformAnalytics.h"
#include "platform/GamePlatformPush.h"
#include "platform/JsonRecord.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/TermsCheckData.h"
#include "support/FakeWebSocket.h"
#include "support/GameHarness.h"
#include "tables/GameBalance.h"
#include "tables/JsonParser.h"
#include "tables/StageDatas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::DateTime;
using platform::GamePlatformAnalytics;

class GameDataStartTest : public testsupport::GameTest {
protected:
    // SettingsOnly limits what the harness sets up, so each test decides for itself when the
    // holder is made and when the tables load. Base classes are constructed first and destroyed
    // last, so sockets_ lives entirely inside the harness's lifetime.
    GameDataStartTest() : GameTest(testsupport::SettingsOnly()) {}

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // The chat client's socket, which opens as soon as it is asked to connect.
    testsupport::FakeWebSockets sockets_;
};

TEST_F(GameDataStartTest, ANewHolderStartsAtTheDeviceTimeWithNothingReceived) {
    const DateTime created(2026, 3, 4, 5, 6, 7);
    // The lambda captures the local by reference, so the provider is replaced again before that
    // local goes away. The clock is fixed just around the first GetInstance, which is when the
    // holder takes its starting times.
    DateTime::SetNowProviderForTests([&] { return created; });
    GameData* data = GameData::GetInstance();
    DateTime::SetNowProviderForTests({});

    EXPECT_EQ(data->chestCollectTime, created);
    EXPECT_EQ(data->chestFreeTime, created);
    // The fixed clock is already gone at this point, so an equal value shows that the server time
    // was stored at creation and not read from the clock again.
    EXPECT_EQ(data->ServerTime(), created);
    // This count starts at -1, unlike the counters below, which start at 0.
    EXPECT_EQ(data->PvPModePlayCount, -1);

    // The user id has no value here, which is not the same as an empty text: GetLocalFilePath
    // takes a missing id as "before login" but throws for an empty one.
    EXPECT_FALSE(data->userId || data->userNick || data->gamebaseId || data->authToken);
    EXPECT_FALSE(data->_moneyData || data->_dailyInfo || data->_userGuildData || data->_chatData);
    EXPECT_FALSE(data->_currentMatchRival || data->_eventNotice || data->_bonusEventData);
    EXPECT_FALSE(data->myAttendance || data->_shopListData || data->_userPetData);
    EXPECT_FALSE(data->mailList || data->mailRecieveAction || data->myModePlayCount);
    EXPECT_FALSE(data->mailActionCallback || data->mainUIUpdatecallback);
    EXPECT_TRUE(data->_eventData.empty());
    EXPECT_EQ(data->moneyRefreshCallback.Count(), 0u);
    EXPECT_EQ(data->loginSceneparam, LoginSceneLoadParam::None);
    for (int value : {data->goldChestCount, data->clearedStage, data->level, data->exp,
                      data->profile_icon, data->profile_borderline, data->profile_mark,
                      data->pvpScore, data->heroPvpScore, data->battleIdx, data->mailCount}) {
        EXPECT_EQ(value, 0);
    }
    for (bool flag :
         {data->isInitialized, data->isLoadJsonLoaded, data->_logined, data->isDailyAuto,
          data->heroGetTutorialOn, data->isAdBallonWatched, data->is_changed_nick, data->isRevenge,
          data->is_saw_season_popup, data->is_purchased_begin, data->is_purchased_growup,
          data->is_purchased_vip, data->is_purchased_colloseum}) {
        EXPECT_FALSE(flag);
    }
    // These records are static members and not part of the holder, so anything an earlier test
    // left in them would show up here.
    EXPECT_FALSE(GameData::mySettingData || GameData::myNoticeData || GameData::myRewardChest ||
                 GameData::myShopData);

    // Without a money record every balance reads 0 and a local change has nowhere to go.
    EXPECT_EQ(data->Cash(), 0);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->PvpTicket(), 0);
    // The setter neither creates a money record nor remembers the 5, so the balance still reads 0
    // and the record is still absent afterwards.
    data->SetRaidTicket(5);
    EXPECT_EQ(data->RaidTicket(), 0);
    EXPECT_FALSE(data->_moneyData);
}

TEST_F(GameDataStartTest, TheNicknameFallsBackToTheUserNumber) {
    struct Case {
        std::optional<std::string> nick;
        std::string shown;
    };
    // A missing and an empty nickname both give the fixed prefix "U00" followed by the id, so
    // "1234" shows as "U001234". The prefix does not pad to a width: id "55" gives "U0055" in a
    // later test. A single space counts as a nickname, because the text is not trimmed before the
    // check.
    const Case cases[] = {{std::nullopt, "U001234"}, {"", "U001234"}, {" ", " "}, {"Neo", "Neo"}};
    GameData* data = GameData::GetInstance();
    data->userId = "1234";
    for (const auto& c : cases) {
        data->SetUserNick(c.nick);
        EXPECT_EQ(data->UserNick(), c.shown) << c.nick.value_or("(none)");
    }
}

TEST_F(GameDataStartTest, InitDataRunsOnceAndSetsUpTheTablesFilesAndChat) {
    GameData* data = GameData::GetInstance();
    // InitData returns true for the call that performs the start. The fatal assertion ends the
    // test here on failure, before the pointers below are used.
    ASSERT_TRUE(data->InitData());

    EXPECT_TRUE(data->isInitialized);
    EXPECT_TRUE(GameBalance::GetInstance()->isInitialized);
    ASSERT_TRUE(GameBalance::stageData);
    EXPECT_FALSE(GameBalance::stageData->stages.empty());
    EXPECT_TRUE(data->isLoadJsonLoaded);
    ASSERT_TRUE(GameData::mySettingData);
    ASSERT_TRUE(GameData::myNoticeData);
    // No user id is set in this test, so both files carry their bare names with no id in front.
    EXPECT_TRUE(Exists(data->GetLocalFilePath(LocalFilePath::mySetting)));
    EXPECT_TRUE(Exists(data->GetLocalFilePath(LocalFilePath::myNoticeData)));
    ASSERT_TRUE(data->_chatData);
    // The fake opens as soon as it is asked to connect, so the chat counts as logged in right
    // after InitData, without the test running any frames.
    EXPECT_EQ(sockets_.Made(), 1);
    ASSERT_TRUE(sockets_.Last());
    EXPECT_EQ(sockets_.Last()->connects, 1);
    EXPECT_TRUE(data->_chatData->IsLogined());
    ASSERT_TRUE(data->_dailyInfo);
    // Comparing the JSON of both records checks every member that is written out, without needing
    // an equality operator on DailyInfo.
    EXPECT_EQ(platform::RecordToJson(*data->_dailyInfo), platform::RecordToJson(DailyInfo{}));

    // A second start does nothing: one chat client, one push registration for the defaults.
    const ChatData* chat = data->_chatData.get();
    // False here means "already started", while in the next test it means the tables failed.
    // isInitialized tells the two apart.
    EXPECT_FALSE(data->InitData());
    EXPECT_EQ(data->_chatData.get(), chat);
    EXPECT_EQ(sockets_.Made(), 1);
    // The single registration comes from the first start, which found no settings file and created
    // the defaults. A second one would mean that the settings had been loaded again.
    EXPECT_EQ(platform::GamePlatformPush::Current().registrations.size(), 1u);
}

TEST_F(GameDataStartTest, InitDataFailsWithoutSideEffectsWhenTheTablesDoNotLoadAndCanBeRetried) {
    const auto built = platform::BuildSettings::Current();
    // The key is changed on a copy, so the untouched settings can be put back for the retry.
    auto wrongKey = built;
    wrongKey.Set("privateKey", std::string(32, 'k'));
    platform::BuildSettings::SetCurrent(wrongKey);
    // The tables are static members as well. If some were already loaded, the wrong key might
    // never be used and the failure below would not be exercised.
    ASSERT_FALSE(GameBalance::characterData);  // nothing loaded yet

    GameData* data = GameData::GetInstance();
    // The tables have to load before anything else happens. Their failure leaves no daily info,
    // chat client, settings file or push registration behind, so a later call begins from the same
    // state as the first.
    EXPECT_FALSE(data->InitData());
    EXPECT_FALSE(data->isInitialized);
    EXPECT_FALSE(GameBalance::GetInstance()->isInitialized);
    EXPECT_FALSE(data->isLoadJsonLoaded);
    EXPECT_FALSE(data->_chatData);
    EXPECT_FALSE(data->_dailyInfo);
    EXPECT_FALSE(GameData::mySettingData);
    EXPECT_FALSE(Exists(data->GetLocalFilePath(LocalFilePath::mySetting)));
    EXPECT_TRUE(platform::GamePlatformPush::Current().registrations.empty());

    platform::BuildSettings::SetCurrent(built);
    // The same holder is used again. Since isInitialized stayed false, this call runs the whole
    // start instead of returning early.
    ASSERT_TRUE(data->InitData());
    EXPECT_TRUE(data->isInitialized);
    EXPECT_TRUE(data->_chatData);
    EXPECT_TRUE(Exists(data->GetLocalFilePath(LocalFilePath::mySetting)));
}

// Members absent from the JSON take the record's defaults, so a test writes out just the ones it
// cares about. A member of the wrong type throws platform::JsonError from here, before the holder
// is involved.
UserInfo UserRecord(const std::string& json) {
    return platform::JsonToRecord<UserInfo>(json);
}

TEST_F(GameDataStartTest, TheUserRecordFillsTheUserFieldsAndGreetsTheChat) {
    GameData* data = GameData::GetInstance();
    // The id is set before the load and differs on purpose from the 9 in the record. The analytics
    // channel and the chat greeting both carry "1234", so they take the id from the holder and not
    // from the record.
    data->userId = "1234";
    ASSERT_TRUE(data->LoadUserInfoFromServer(
        UserRecord(R"({"user_id":9,"usn":9,"nickname":"Neo","user_level":12,"user_exp":340,)"
                   R"("cleared_stage":27,"profile_icon":1,"profile_borderline":2,"profile_mark":3,)"
                   R"("gold_chest":4,"chest_collect_time":"2026-05-01 10:20:30",)"
                   R"("chest_free_time":"5/2/2026 1:02:03 PM","mail_count":6,"is_changed_nick":1,)"
                   R"("is_purchased_begin":1,"is_purchased_growup":1,"is_purchased_vip":1,)"
                   R"("is_purchased_colloseum":1,"is_saw_season_popup":1,)"
                   R"("guild":{"guild_num":7,"guild_short_name":"AB","is_master":1},)"
                   R"("eventList":[{"event_type":3,"special_setting_1":2010101}],)"
                   R"("eventInfo":{"eventAttendance":1,"growthClear":1}})")));

    EXPECT_TRUE(data->isInitialized);  // the first user record starts the state
    EXPECT_EQ(data->UserNick(), "Neo");
    EXPECT_EQ(data->UserLevel(), 12);
    EXPECT_EQ(data->UserExp(), 340);
    EXPECT_EQ(data->ClearedStage(), 27);
    EXPECT_EQ(data->GoleChestCount(), 4);
    EXPECT_EQ(data->MailCount(), 6);
    EXPECT_EQ(data->ProfileIcon(), 1);
    EXPECT_EQ(data->ProfileFrame(), 2);
    EXPECT_EQ(data->ProfileMark(), 3);
    EXPECT_EQ(data->IdelChestCollectTime(), DateTime(2026, 5, 1, 10, 20, 30));
    // The second time format puts the month first and uses a twelve-hour clock: "5/2/2026 1:02:03
    // PM" becomes 2 May at 13:02:03.
    EXPECT_EQ(data->chestFreeTime, DateTime(2026, 5, 2, 13, 2, 3));
    ASSERT_TRUE(data->UserGuild());
    EXPECT_EQ(data->UserGuild()->guild_num, 7);
    EXPECT_EQ(data->UserGuild()->guild_short_name, "AB");
    ASSERT_EQ(data->CurrentEventData().size(), 1u);
    EXPECT_EQ(data->CurrentEventData()[0].special_setting_1, 2010101);
    ASSERT_TRUE(data->EventNotice());
    EXPECT_EQ(data->EventNotice()->growthClear, 1);
    EXPECT_TRUE(data->IsNickChanged() && data->IsPurchasedBegin() && data->IsPurchasedGrowup() &&
                data->IsPurchasedVIP() && data->IsPurchasedColloseum() && data->IsSawSeasonPopup());

    const auto& analytics = GamePlatformAnalytics::Current().userData;
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].userLevel, 27);  // the cleared stage, not the account level
    EXPECT_EQ(analytics[0].channelId, "1234");
    EXPECT_EQ(analytics[0].characterId, "");
    EXPECT_EQ(analytics[0].classId, "");
    ASSERT_TRUE(data->_chatData);
    // The socket opened while the record was being stored: the greeting waited for the load's.
    const testsupport::FakeWebSocket* socket = sockets_.Last();
    ASSERT_TRUE(socket);
    // Exactly one packet is expected although this load both opened the chat and filled in the
    // guild. Greeting at the moment of opening as well would give two.
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(socket->sent[0],
              R"({"packetType":1,"usn":"1234","nickname":"","text":"","text2":"","text3":"",)"
              R"("icon":"","frame":"","mark":"","guildId":"7","chatFlag":0})");

    // Back after a logout as another player: the record is copied again, but the state is not
    // started a second time. A chest time that does not read keeps the one before.
    const ChatData* chat = data->_chatData.get();
    const auto registrations = platform::GamePlatformPush::Current().registrations.size();
    data->userId = "55";
    // The id is changed first, as a login would do, because the load passes the current id on to
    // the chat and the analytics.
    ASSERT_TRUE(data->LoadUserInfoFromServer(
        UserRecord(R"({"nickname":"","cleared_stage":3,"chest_collect_time":"soon"})")));
    EXPECT_EQ(data->_chatData.get(), chat);
    EXPECT_EQ(sockets_.Made(), 1);
    EXPECT_EQ(platform::GamePlatformPush::Current().registrations.size(), registrations);
    // The path now belongs to player "55", while the first start wrote the file of "1234". A file
    // under the new id would mean that the settings had been loaded again for this player.
    EXPECT_FALSE(Exists(data->GetLocalFilePath(LocalFilePath::mySetting)));  // not reloaded
    EXPECT_EQ(data->UserNick(), "U0055");
    EXPECT_EQ(data->IdelChestCollectTime(), DateTime(2026, 5, 1, 10, 20, 30));
    // A record without a guild replaces the earlier guild 7 with an empty one, number 0. The chest
    // time above is different: an unreadable value leaves the old time in place.
    EXPECT_EQ(data->UserGuild()->guild_num, 0);
    // The socket is still the one from the first load, so the second greeting is appended to the
    // same list.
    ASSERT_EQ(socket->sent.size(), 2u);
    EXPECT_NE(socket->sent[1].find(R"("usn":"55")"), std::string::npos);
    EXPECT_NE(socket->sent[1].find(R"("guildId":"0")"), std::string::npos);
    EXPECT_EQ(GamePlatformAnalytics::Current().userData.back().userLevel, 3);
}

TEST_F(GameDataStartTest, AFlagOfTheUserRecordIsSetOnlyByExactlyOne) {
    GameData* data = GameData::GetInstance();
    // The order matters: 1 turns the flags on, and the 2 that follows must turn them off again,
    // not just leave them alone. The values 2, -1 and 11 would pass a test for non-zero, and 11
    // also one for a leading 1.
    for (int value : {1, 2, 0, -1, 11}) {
        const std::string v = std::to_string(value);
        data->LoadUserInfoFromServer(UserRecord(
            R"({"is_changed_nick":)" + v + R"(,"is_purchased_begin":)" + v +
            R"(,"is_purchased_growup":)" + v + R"(,"is_purchased_vip":)" + v +
            R"(,"is_purchased_colloseum":)" + v + R"(,"is_saw_season_popup":)" + v + "}"));
        const bool expected = value == 1;
        EXPECT_EQ(data->IsNickChanged(), expected) << value;
        EXPECT_EQ(data->IsPurchasedBegin(), expected) << value;
        EXPECT_EQ(data->IsPurchasedGrowup(), expected) << value;
        EXPECT_EQ(data->IsPurchasedVIP(), expected) << value;
        EXPECT_EQ(data->IsPurchasedColloseum(), expected) << value;
        EXPECT_EQ(data->IsSawSeasonPopup(), expected) << value;
    }
}

// What reading a record gave: its JSON, or the reading error's message.
template <class T>
std::string ReadStoredRecord(const std::string& text) {
    // Both outcomes become text, so the cases can sit in a plain table. A read that wrongly
    // succeeds yields JSON without the "error: " prefix and fails the check there. Exceptions of
    // other types pass through and fail the test.
    try {
        return platform::RecordToJson(platform::JsonToRecord<T>(text));
    } catch (const platform::JsonError& error) {
        return std::string("error: ") + error.what();
    }
}

TEST_F(GameDataStartTest, AMistypedMemberFailsTheWholeReadAndNamesItsPath) {
    struct Case {
        std::string read;
        std::string path;
    };
    // A path joins member names with dots and counts list entries from 0, so the bad second event
    // is eventList[1]. Numbers are neither rounded nor wrapped: 2.5 is refused for a whole number,
    // and 2147483648 is one more than a 32-bit int can hold. Numbers do not stand in for booleans,
    // nor booleans for numbers.
    const Case cases[] = {
        {ReadStoredRecord<UserInfo>(R"({"nickname":"a","guild":{"guild_num":"7"}})"),
         "guild.guild_num"},
        {ReadStoredRecord<UserInfo>(R"({"eventList":[{"event_type":1},{"event_type":"x"}]})"),
         "eventList[1].event_type"},
        {ReadStoredRecord<UserInfo>(R"({"cleared_stage":2.5})"), "cleared_stage"},
        {ReadStoredRecord<::Money>(R"({"gold":"100"})"), "gold"},
        {ReadStoredRecord<::Money>(R"({"hero_crypto":[{"crypto_count":true}]})"),
         "hero_crypto[0].crypto_count"},
        {ReadStoredRecord<::Money>(R"({"cash":2147483648})"), "cash"},
        {ReadStoredRecord<TutorialData>(R"({"arenaNotice":1})"), "arenaNotice"},
        {ReadStoredRecord<TermsCheckData>(R"({"terms":"yes"})"), "terms"},
    };
    for (const auto& c : cases) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(c.read.rfind("error: ", 0), 0u) << c.read;
        EXPECT_NE(c.read.find(c.path), std::string::npos) << c.read;
    }

    // A record that fails to read leaves the state as it was.
    GameData* data = GameData::GetInstance();
    data->LoadUserInfoFromServer(UserRecord(R"({"nickname":"Kept","cleared_stage":8})"));
    // The argument is evaluated first, so the list given for the guild throws before the holder is
    // called. The valid nickname ahead of it is therefore not stored either.
    EXPECT_THROW(data->LoadUserInfoFromServer(UserRecord(R"({"nickname":"New","guild":[]})")),
                 platform::JsonError);
    EXPECT_EQ(data->UserNick(), "Kept");
    EXPECT_EQ(data->ClearedStage(), 8);
}

// Looks at the chat client when the game quits, after GameData (created earlier) has.
class QuitProbe : public engine::Component {
    ENGINE_COMPONENT(QuitProbe)
public:
    // This must be set before the engine shuts down, since calling an empty std::function throws.
    std::function<void()> onQuit;

protected:
    void OnApplicationQuit() override { onQuit(); }
};
ENGINE_REGISTER_COMPONENT(QuitProbe);

TEST_F(GameDataStartTest, QuittingTheGameDisconnectsTheChat) {
    GameData* data = GameData::GetInstance();
    ASSERT_TRUE(data->InitData());
    const ChatData* chat = data->_chatData.get();
    testsupport::FakeWebSocket* socket = sockets_.Last();
    ASSERT_TRUE(socket && socket->alive);
    EXPECT_EQ(socket->closes, 0);
    // Both starting values differ from the expected ones, so the checks after the shutdown fail if
    // the probe was never called.
    std::optional<bool> logined;
    int disconnects = -1;
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<QuitProbe>();
    // The chat and the socket are read while the quit is running and their state is copied out.
    // The checks after Shutdown then do not depend on either object still existing. The captured
    // locals outlive the call, because Shutdown runs inside this test.
    probe->onQuit = [&] {
        logined = chat->IsLogined();
        disconnects = socket->closes;
        // The close that the quit brings asks for no other attempt.
        EXPECT_EQ(socket->reconnectsAsked, 0);
        EXPECT_FALSE(socket->alive);
    };

    H().GetEngine().Shutdown();
    // An optional equals false only when it holds false; one without a value compares unequal.
    EXPECT_EQ(logined, false);
    EXPECT_EQ(disconnects, 1);
}

}  // namespace
