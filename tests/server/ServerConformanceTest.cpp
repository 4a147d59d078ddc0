// Each request of the main road as the client's own declarations build it, over TLS with the
// client's pinning, answered by the server and read back by the client's own readers. A reply
// whose keys differ from the record's (a misspelt or missing key), or an array that is wrapped
// where the client wraps it itself, fails here.
#include "battle/ReciveStageReward.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"
#include "platform/WebRequest.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "state/BonusEventData.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/InventoryAllData.h"
#include "state/InventoryDataList.h"
#include "state/LobbyIconData.h"
#include "state/MailRequests.h"
#include "state/MailUnit.h"
#include "state/ModePlayCount.h"
#include "state/Money.h"
#include "state/ProfileUserInfo.h"
#include "state/RecievedLevel.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"
#include "state/StageRequests.h"
#include "state/UrgentNoticeData.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPet.h"
#include "state/UserRequests.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "ServerFixture.h"
#include "TlsRequestFixture.h"
#include "support/GameHarness.h"
#include "support/RealTimeSteps.h"

namespace {

using Json = nlohmann::json;

// Only the names at the top level are collected, not the values or the keys of nested objects. The
// set makes the order of the keys irrelevant.
std::set<std::string> Keys(const Json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.insert(key);
    }
    return keys;
}

// Every object of the reply (the reply itself, or each element of a bare array) carries
// exactly the keys the record writes.
template <class Record>
::testing::AssertionResult KeysOf(const std::string& reply, bool bareArray) {
    // With exceptions switched off, bad text gives a discarded value, so it becomes a failure that
    // quotes the reply instead of ending the test with a throw.
    const Json parsed = Json::parse(reply, nullptr, false);
    if (parsed.is_discarded()) {
        return ::testing::AssertionFailure() << "not JSON: " << reply;
    }
    // Both directions fail: a single object where the client expects a bare array, and an array
    // where it expects an object.
    if (bareArray != parsed.is_array()) {
        return ::testing::AssertionFailure()
               << (bareArray ? "not a bare array: " : "an array where an object belongs: ")
               << reply;
    }
    // The expected keys come from writing out a default record, so a field added to the record is
    // demanded of the server without a change here.
    const std::set<std::string> expected = Keys(Json::parse(platform::RecordToJson(Record{})));
    // A single object is put into an array of one so that the same loop serves both shapes. An
    // empty bare array passes, as it has no element to compare.
    const Json objects = bareArray ? parsed : Json::array({parsed});
    for (const auto& object : objects) {
        // The sets must be equal, so an extra key fails just as a missing one does.
        if (!object.is_object() || Keys(object) != expected) {
            return ::testing::AssertionFailure() << "keys differ from the record's: " << reply;
        }
    }
    return ::testing::AssertionSuccess();
}

// One step of the road: the declaration to run, what builds its arguments, and the judgement of
// the reply text. The arguments are built by a function, so they come into being only when the
// step's turn comes.
struct RoadCase {
    const char* name;
    const RequestDeclaration* declaration;
    /// The request's struct: its arguments.
    std::function<std::any()> arguments;
    std::function<::testing::AssertionResult(const std::string&)> check;
};

// Record has to be named by the caller, as nothing in the parameters reveals it, while Reader is
// deduced. The reader's result is only tested for success; what it read is dropped.
template <class Record, class Reader>
std::function<::testing::AssertionResult(const std::string&)> ReadBy(Reader reader,
                                                                     bool bareArray) {
    return [reader, bareArray](const std::string& reply) {
        if (!reader(reply)) {
            return ::testing::AssertionFailure() << "the client's reader refuses: " << reply;
        }
        // A reply the reader accepts is still compared key by key, so a key the reader might pass
        // over does not go unnoticed.
        return KeysOf<Record>(reply, bareArray);
    };
}

// For replies that are a bare word and not a record: the text must match exactly, without trimming
// or JSON parsing. The expected text is copied into the returned function, which outlives this
// call.
std::function<::testing::AssertionResult(const std::string&)> Text(std::string expected) {
    return [expected](const std::string& reply) {
        if (reply != expected) {
            return ::testing::AssertionFailure() << "reply " << reply << ", not " << expected;
        }
        return ::testing::AssertionSuccess();
    };
}

// A bare array whose elements, if any, carry the element record's keys.
template <class Element>
std::function<::testing::AssertionResult(const std::string&)> BareArrayOf() {
    return [](const std::string& reply) -> ::testing::AssertionResult {
        const Json parsed = Json::parse(reply, nullptr, false);
        // Text that is not JSON parses to a discarded value, which is not an array either, so this
        // one test covers both cases.
        if (!parsed.is_array()) {
            return ::testing::AssertionFailure() << "not a bare array: " << reply;
        }
        return parsed.empty() ? ::testing::AssertionSuccess() : KeysOf<Element>(reply, true);
    };
}

// Runs client declarations against a server of its own on a fresh database. The rules, the keys
// and the server live as long as the test, so what one request writes is there for the next.
class ServerConformanceTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        keys_ = ServerCertificate::LoadOrCreate(dir_.Path());
        // The server needs the keys made just above, so it is held in an optional and built here
        // instead of with the other members.
        server_.emplace(rules_.Rules(), keys_.chainPem, keys_.privateKeyPem,
                        GameServer::Options{.port = 0});
        // The real port is known only after the server has been built with port 0, so the client
        // is given its address last.
        servertest::AddressLocalServer(H(), dir_.Path(), server_->Port());
    }

    // Runs the declaration's routine; returns the finished request.
    WebRequestPtr Run(const RequestDeclaration& declaration, std::any args) {
        return servertest::RunDeclaration(H(), declaration, std::move(args));
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // server goes before the rules it calls and the folder goes last.
    testsupport::TempDir dir_;
    servertest::ServerFixture rules_;
    ServerCertificate keys_;
    std::optional<GameServer> server_;
};

TEST_F(ServerConformanceTest, EveryRoadRequestIsAnsweredInTheShapeItsReaderTakes) {
    // Unit 1 is placed at position 101 and unit 2 at position 4. The deck save below sends this
    // list, and the check at the end looks for unit 1 at 101.
    InventoryDataList deck;
    deck.invendatas = InventoryArray{std::make_shared<InventoryData>(InventoryData{1, 200101, 101}),
                                     std::make_shared<InventoryData>(InventoryData{2, 100101, 4})};
    // The rows run in this order on one account and build on each other. Login comes first because
    // the later requests need its user number, and the ad report follows the stage report whose
    // reward it repeats.
    const RoadCase cases[] = {
        {"login", &UserRequests::RequestAuthGamebaseToken::declaration,
         [] {
             // The database is fresh, so this id opens a new account, with the 1000 gold and 100
             // gems that the sums at the end start from.
             return std::any(UserRequests::RequestAuthGamebaseToken{
                 ._gamebaseId = "guest-conformance", ._authToken = "token"});
         },
         [](const std::string& reply) {
             // The login reply is a user number and not a record, so the client's reader alone
             // decides and no keys are compared.
             return UserRequests::ReadUserNumber(reply) ? ::testing::AssertionSuccess()
                                                        : ::testing::AssertionFailure() << reply;
         }},
        {"user record", &UserRequests::RequestGetUserInfo::declaration, [] { return std::any(); },
         ReadBy<UserInfo>(&UserRequests::ReadUserInfo, true)},
        {"level", &UserRequests::RequestGetUserLevel::declaration, [] { return std::any(); },
         ReadBy<UserLevel>(&UserRequests::ReadUserLevel, false)},
        {"money", &UserRequests::RequestGetMoneyInfo::declaration, [] { return std::any(); },
         ReadBy<Money>(&UserRequests::ReadMoney, true)},
        {"pets", &UserRequests::RequestGetPetList::declaration, [] { return std::any(); },
         BareArrayOf<UserPet>()},
        {"mode counts", &UserRequests::RequestGetModePlayCount::declaration,
         [] { return std::any(); }, ReadBy<ModePlayCount>(&UserRequests::ReadModePlayCounts, true)},
        {"profile", &UserRequests::RequestGetUserProfileInfo::declaration,
         [] { return std::any(); },
         [](const std::string& reply) { return KeysOf<ProfileUserInfo>(reply, false); }},
        {"level pass list", &UserRequests::RequestGetRecievedRewardLevelList::declaration,
         [] { return std::any(); },
         [](const std::string& reply) { return KeysOf<RecievedLevel>(reply, false); }},
        {"urgent notice", &UserRequests::RequestGetNotice::declaration, [] { return std::any(); },
         [](const std::string& reply) { return KeysOf<UrgentNoticeData>(reply, false); }},
        {"lobby icons", &UserRequests::RequestGetLobbyIcon::declaration, [] { return std::any(); },
         BareArrayOf<LobbyIcon>()},
        {"bonus events", &UserRequests::RequestGetBonusEventList::declaration,
         [] { return std::any(); }, BareArrayOf<BonusEvent>()},
        {"server clock", &UserRequests::RequestGetCurrentTime::declaration,
         [] { return std::any(); },
         [](const std::string& reply) {
             std::string text = reply;
             // Quotation marks are taken out before parsing, so the time passes whether it comes
             // as a JSON string or as bare text.
             std::erase(text, '"');
             return platform::DateTime::Parse(text) ? ::testing::AssertionSuccess()
                                                    : ::testing::AssertionFailure() << reply;
         }},
        {"deck 1", &StageRequests::RequestGetInventory::declaration,
         [] {
             return std::any(
                 StageRequests::RequestGetInventory{.deckindex = ZUG::eDeckIndex::Normal});
         },
         ReadBy<InventoryData>(&StageRequests::ReadInventory, true)},
        {"all decks", &StageRequests::RequestGetInventoryAll::declaration,
         [] { return std::any(); },
         ReadBy<InventoryAllData>(&StageRequests::ReadInventoryAll, true)},
        {"mail list", &MailRequests::RequestGetMailList::declaration, [] { return std::any(); },
         ReadBy<MailUnit>(&MailRequests::ReadMailList, true)},
        {"mail count", &MailRequests::RequestGetMailCount::declaration, [] { return std::any(); },
         ReadBy<GameNetwork::MailCount>(&MailRequests::ReadMailCount, false)},
        {"idle chest collect", &UserRequests::UpdateIdelChestTime::declaration,
         [] {
             // Zero coins and zero gems keep this step out of the balances checked at the end.
             return std::any(
                 UserRequests::UpdateIdelChestTime{._cash = 0, ._coin = 0, .isSawAD = 0});
         },
         Text("1")},
        {"deck save", &StageRequests::UpdateDeckAll::declaration,
         [deck] { return std::any(StageRequests::UpdateDeckAll{.invenList = deck, .deckIdx = 1}); },
         Text("1")},
        {"merge", &StageRequests::UpdateMergeResultReciveArmyIndex::declaration,
         [] {
             // This names units 2 and 3 and leaves unit 1 alone, so the position saved for unit 1
             // can still be checked after the merge.
             return std::any(
                 StageRequests::UpdateMergeResultReciveArmyIndex{.ArmyIndexL = 2,
                                                                 .ArmyIndexR = 3,
                                                                 .MergeResultItemCode = 100102,
                                                                 .TargetPos = 5,
                                                                 .Deckindex = 1});
         },
         Text("1")},
        {"stage report", &StageRequests::UpdateClearedStage::declaration,
         [] {
             return std::any(StageRequests::UpdateClearedStage{
                 ._stage = 1, ._normalcount = 3, ._herocount = 0, ._isBattleResult = 1.0f});
         },
         [](const std::string& reply) {
             // The amount is checked before the keys because a reply of the right shape could
             // still carry a wrong reward; the final gold counts on 333.
             const auto reward = platform::JsonToRecord<ReciveStageReward>(reply);
             if (reward.totalReward != 333) {
                 return ::testing::AssertionFailure() << reply;
             }
             return KeysOf<ReciveStageReward>(reply, false);
         }},
        {"stage gems", &UserRequests::UpdateCurrency::declaration,
         [] { return std::any(UserRequests::UpdateCurrency{._coin = 0, ._cash = 5}); }, Text("1")},
        {"ad report", &StageRequests::UpdateADResult::declaration,
         [] {
             // The total repeats the 333 of the stage report for the same stage, and the server
             // pays it a second time.
             return std::any(
                 StageRequests::UpdateADResult{.totalreward = 333, .isAd = 1, .stagenum = 1});
         },
         Text("1")},
        {"welcome mail", &MailRequests::RequestReceiveMail::declaration,
         [] {
             // The store is new, so the welcome mail has number 1. The number is given twice, in
             // the mail itself and as mailIndex, and the two must agree.
             MailUnit mail;
             mail.idx = 1;
             mail.attach_type = 1;
             mail.item_code = 2010001;
             mail.item_count = 1;
             return std::any(MailRequests::RequestReceiveMail{.mailIndex = 1, .mUnit = mail});
         },
         Text("1")},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WebRequestPtr request = Run(*c.declaration, c.arguments());
        // A missing or failed request ends the whole test, since later rows build on it. A wrong
        // shape is only recorded below, so the remaining rows still run and report their own.
        ASSERT_NE(request, nullptr);
        ASSERT_EQ(request->ResponseCode(), 200) << request->Error() << " " << request->Text();
        EXPECT_TRUE(c.check(request->Text()));
    }
    // What the road left on the server.
    const auto usn = std::stoll(*GameData::GetInstance()->userId);
    EXPECT_EQ(rules_.Integer("SELECT cleared_stage FROM users WHERE usn = ?", usn), 1);
    // 2666 in all: the opening 1000, 333 from the stage report, 333 from the ad report and 1000
    // from the welcome mail.
    EXPECT_EQ(rules_.Gold(usn), 1000 + 333 + 333 + 1000);
    EXPECT_EQ(rules_.Cash(usn), 100 + 5);
    // The value comes from the deck save, which shows that the "1" it answered stood for a stored
    // position.
    EXPECT_EQ(rules_.Integer("SELECT pos1 FROM units WHERE army_idx = 1 AND usn = ?", usn), 101);
}

}  // namespace
