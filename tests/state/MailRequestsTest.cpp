// The mail requests: the list, the count and the receipt of one mail's attachment, with its
// grant by kind, its refreshes and the receive-all queue, on the fake transport and over TLS.

#include "platform/CurlTransport.h"
#include "platform/WebTransportModule.h"
#include "state/MailRequests.h"
#include "state/RequestFixture.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using R = MailActionResultType;

// The defaults form a mail that survives the known-item filter of the list. As the cases below use
// them, attach type 0 has no attachment, 1 is gold, 4 a hero, 5 hero pieces, 6 a gacha box, 9 a
// pet and 10 VIP, while 11 stands for an unknown kind.
MailUnit MailRow(int idx, int attachType, int itemCode = 202005, int count = 1) {
    MailUnit mail;
    mail.idx = idx;
    mail.attach_type = attachType;
    mail.item_code = itemCode;
    mail.item_count = count;
    return mail;
}

// Turns results into text so that a whole sequence of callbacks can be compared, and read in a
// failure message, as a list of strings. A value outside the enumerators gives "?".
std::string Name(R result) {
    switch (result) {
        case R::Success:
            return "Success";
        case R::SendFail:
            return "SendFail";
        case R::RecieveFail:
            return "RecieveFail";
        case R::DeleteFail:
            return "DeleteFail";
        case R::RecieveWrongItem:
            return "RecieveWrongItem";
    }
    return "?";
}

class MailRequestsTest : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        // Records each call of the shared callback in order. The suffix marks a call that came
        // without a request, which happens when there was no mail to send for.
        data_->mailActionCallback = [this](const WebRequestPtr& request, R result) {
            results_.push_back(Name(result) + (request ? "" : " (no request)"));
        };
    }
    void TearDown() override {
        // The inventory is static and would otherwise carry a test's hero deck into the next test.
        GameData::InvenData = InventoryDataList{};
        RequestFixture::TearDown();
    }
    // Replaces the whole stored list. ReceiveMail looks its index up there, so a mail has to be
    // stored before it can be received.
    void StoreMails(std::vector<MailUnit> mails) {
        data_->mailList = MailList{};
        data_->mailList->mailList = std::move(mails);
    }
    std::vector<std::string> results_;
};

TEST_F(MailRequestsTest, EveryRoutineSendsItsPath) {
    StoreMails({MailRow(17, 0)});
    EXPECT_TRUE(data_->Send(MailRequests::GetMailListFromServer{}));
    EXPECT_TRUE(data_->Send(MailRequests::GetMailCountFromServer{}));
    EXPECT_TRUE(data_->ReceiveMail(17, nullptr));
    // The refused receipt sends nothing, which is why the list of paths below has three entries
    // for four calls. The attach path carries the mail index first, here 17.
    EXPECT_FALSE(data_->ReceiveMail(18, nullptr));  // not in the stored list
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET mail/list/77", "GET mail/count/77",
                                                "GET mail/attach/17-77"}));
    for (const auto& request : transport_->Requests()) {
        EXPECT_FALSE(request->Body());
        EXPECT_TRUE(request->GetCertificateHandler());
    }
}

TEST_F(MailRequestsTest, ReplyReadersTakeTheirShapeAndNothingElse) {
    // The wrappers bring both readers to one signature: the number read, as text, or nullopt when
    // the reply is refused.
    const Reader list = [](std::string_view r) -> std::optional<std::string> {
        const auto mails = MailRequests::ReadMailList(r);
        return mails ? std::optional<std::string>(std::to_string(mails->mailList.size()))
                     : std::nullopt;
    };
    const Reader count = [](std::string_view r) -> std::optional<std::string> {
        const auto c = MailRequests::ReadMailCount(r);
        return c ? std::optional<std::string>(std::to_string(c->mailCount)) : std::nullopt;
    };
    const auto none = std::nullopt;
    // An empty array is a valid list of no mails and reads as "0", unlike an empty reply, which is
    // refused. Fields may be missing, as in the second mail of the first row, but a number given
    // as a string fails the whole reply.
    ExpectReads({
        {"list", list,
         R"([{"idx":1,"mail_type":2,"message":"hi","expire_date":"2026-05-01 00:00:00",)"
         R"("attach_type":1,"item_code":202005,"item_count":500,"other":[]},{"idx":2}])",
         "2"},
        {"list", list, "[]", "0"},
        {"list", list, R"({"idx":1})", none},
        {"list", list, R"([{"idx":"1"}])", none},
        {"list", list, "[", none},
        {"list", list, "", none},
        {"count", count, R"({"mailCount":3})", "3"},
        {"count", count, "3", none},
        {"count", count, R"({"mailCount":"3"})", none},
        {"count", count, "", none},
    });
}

TEST_F(MailRequestsTest, TheListKeepsOnlyMailsOfKnownItemsAndTheCountItsNumber) {
    const auto list = [this](FlagCallback cb) {
        data_->Send(MailRequests::GetMailListFromServer{}, std::move(cb));
    };
    // Of the four mails only 1 and 4 carry known item codes, so two remain.
    EXPECT_TRUE(Flag(list, R"([{"idx":1,"item_code":202005},{"idx":2,"item_code":999},)"
                           R"({"idx":3,"item_code":0},{"idx":4,"item_code":4200101}])"));
    ASSERT_TRUE(data_->mailList);
    EXPECT_EQ(data_->mailList->mailList.size(), 2u);
    EXPECT_TRUE(data_->mailList->Getmail(4));
    EXPECT_FALSE(data_->mailList->Getmail(2));  // an unknown item, even without attachment
    EXPECT_FALSE(data_->mailList->Getmail(3));

    // A reply that cannot be read keeps the two stored mails, while the readable one after it
    // replaces them, even though its only mail is filtered out and the list ends up empty.
    EXPECT_FALSE(Flag(list, R"([{"idx":"x"}])"));
    EXPECT_FALSE(Flag(list, ""));
    EXPECT_EQ(data_->mailList->mailList.size(), 2u);
    EXPECT_TRUE(Flag(list, R"([{"idx":5,"item_code":1}])"));
    EXPECT_TRUE(data_->mailList->mailList.empty());

    const auto count = [this](FlagCallback cb) {
        data_->Send(MailRequests::GetMailCountFromServer{}, std::move(cb));
    };
    EXPECT_TRUE(Flag(count, R"({"mailCount":6})"));
    EXPECT_EQ(data_->MailCount(), 6);
    EXPECT_FALSE(Flag(count, ""));
    EXPECT_FALSE(Flag(count, "six"));
    EXPECT_EQ(data_->MailCount(), 6);
    // Bad replies are reported through the callback's flag alone and do not surface as errors of
    // the routine.
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(MailRequestsTest, AReceiptGrantsByKindThenRefreshesWhatTheMailChanged) {
    UIManager* hub = Lobby();
    // The order matters, since the sent paths are compared as a sequence: inventory first, then
    // currency.
    const std::vector<std::string> refresh = {"GET users/inventoryall/77",
                                              "GET users/currency/all/77"};
    // Where a grant sends requests of its own, they come before the refresh. The hero row
    // therefore expects four: currency and inventory from the grant, then inventory and currency
    // again from the refresh. A refused item changes the result only; the refresh and the reload
    // of the list still happen.
    const struct {
        const char* name;
        MailUnit mail;
        std::string result;
        std::vector<std::string> after;  // requests the receipt started
        bool reload;                     // the mail screen reloads its list
    } cases[] = {
        {"no attachment: nothing to re-read", MailRow(1, 0), "Success", {}, true},
        {"an unknown kind still re-reads", MailRow(1, 11), "Success", refresh, true},
        {"a gold mail is granted", MailRow(1, 1, 202005, 500), "Success", refresh, true},
        {"an item the local grant refuses", MailRow(1, 2, 2040001), "RecieveWrongItem", refresh,
         true},
        {"kind 7 keeps the mail screen as it is", MailRow(1, 7), "Success", refresh, false},
        {"a hero: money and inventory, then the refresh",
         MailRow(1, 4, 200101),
         "Success",
         {"GET users/currency/all/77", "GET users/inventoryall/77", "GET users/inventoryall/77",
          "GET users/currency/all/77"},
         true},
        {"pieces of a hero not owned: the Normal deck first",
         MailRow(1, 5, 4200101, 10),
         "Success",
         {"GET users/inventory/77/1", "GET users/inventoryall/77", "GET users/currency/all/77"},
         true},
        {"a pet: the pet list first",
         MailRow(1, 9, 4800101),
         "Success",
         {"GET users/pet/list/77", "GET users/inventoryall/77", "GET users/currency/all/77"},
         true},
        {"a gacha box: the pull, then the refresh",
         MailRow(1, 6, 3300041),
         "Success",
         {"PUT gacha/77", "GET users/inventoryall/77", "GET users/currency/all/77"},
         true},
    };
    for (const auto& c : cases) {
        results_.clear();
        hub->mailListReloads = 0;
        hub->loadingScreenOpen = true;
        StoreMails({c.mail});
        // Answers the receipt alone. What it starts stays pending until AnswerPending, so the
        // follow-up requests can be examined first.
        transport_->Script({.body = "1"});
        ASSERT_TRUE(data_->ReceiveMail(1, nullptr)) << c.name;
        // Taken once the receipt is out, so Sent(receipt) begins with the first request after it.
        const std::size_t receipt = transport_->Requests().size();
        H().StepFrames(1);
        EXPECT_EQ(results_, std::vector<std::string>{c.result}) << c.name;
        EXPECT_EQ(Sent(receipt), c.after) << c.name;
        EXPECT_FALSE(hub->loadingScreenOpen) << c.name;
        EXPECT_EQ(hub->mailListReloads, c.reload ? 1 : 0) << c.name;
        EXPECT_EQ(hub->mailListRedraws, 0) << c.name;
        // Settles the follow-up requests of this row so that none of them is still open when the
        // next row starts.
        AnswerPending();
        H().StepFrames(2);
    }
    EXPECT_EQ(NoticeShown(), "");
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(MailRequestsTest, VipAndPetMailsChangeWhatTheLobbyShows) {
    UIManager* hub = Lobby();
    StoreMails({MailRow(1, 10, 202005), MailRow(2, 9, 4800101)});
    transport_->Script({.body = "1"});
    data_->ReceiveMail(1, nullptr);
    H().StepFrames(1);
    EXPECT_TRUE(data_->IsPurchasedVIP());
    EXPECT_EQ(hub->vipResets, 1);

    transport_->Script({.urlContains = "attach", .body = "1"});
    // Group 8 is the highest of the three and stands neither first nor last, so merely taking an
    // end of the list would not pass.
    transport_->Script({.urlContains = "pet",
                        .body = R"([{"pet_unit_group":2},)"
                                R"({"pet_unit_group":8},)"
                                R"({"pet_unit_group":5}])"});
    data_->ReceiveMail(2, nullptr);
    H().StepFrames(3);
    EXPECT_EQ(hub->shownPetGroup, 8);
}

TEST_F(MailRequestsTest, WithoutAMailOrATransferNothingIsGranted) {
    UIManager* hub = Lobby();
    hub->loadingScreenOpen = true;
    // No mail: nothing is sent and the callback runs at once, with no request.
    Start(GameNetwork::Create(
        MailRequests::RequestReceiveMail{
            .mailIndex = 3, .mUnit = std::nullopt, .newCharacterCallback = nullptr},
        data_->mailActionCallback));
    EXPECT_EQ(results_, std::vector<std::string>{"SendFail (no request)"});
    EXPECT_TRUE(transport_->Requests().empty());
    // With nothing sent the overlay stays as it was; only a receipt that really went out turns it
    // off.
    EXPECT_TRUE(hub->loadingScreenOpen);

    // A failed transfer turns the overlay off and grants nothing.
    results_.clear();
    // A VIP mail, because its grant sets a flag that can be checked: IsPurchasedVIP staying false
    // shows that nothing was granted.
    StoreMails({MailRow(3, 10)});
    transport_->ScriptFailure();
    data_->ReceiveMail(3, nullptr);
    H().StepFrames(2);
    EXPECT_EQ(results_, std::vector<std::string>{"RecieveFail"});
    EXPECT_FALSE(hub->loadingScreenOpen);
    EXPECT_FALSE(data_->IsPurchasedVIP());
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET mail/attach/3-77"});
    EXPECT_EQ(hub->mailListReloads, 0);
}

TEST_F(MailRequestsTest, AHeroAlreadyAtItsTopTierIsNoticed) {
    Lobby();
    // The boundary lies between two neighbouring codes: owning 200115 raises the notice, owning
    // 200114 does not. Both the hero itself and its pieces are tried on each side of it.
    const struct {
        const char* name;
        int owned;
        MailUnit mail;
        bool noticed;
    } cases[] = {
        {"a hero at the top tier", 200115, MailRow(1, 4, 200101), true},
        {"a hero below it", 200114, MailRow(1, 4, 200101), false},
        {"pieces of a hero at the top tier", 200115, MailRow(1, 5, 4200101), true},
        {"pieces of a hero below it", 200101, MailRow(1, 5, 4200101), false},
    };
    for (const auto& c : cases) {
        // A notice left open by the previous row would be read as this row's, so it is hidden
        // first.
        Lobby()->_popupUI->_noticePopupUI->GetGameObject()->SetActive(false);
        // Leaves the Normal deck with a single unit, whose item code is the one under test.
        GameData::InvenData.RefreshInvenData(
            ZUG::eDeckIndex::Normal,
            {std::make_shared<InventoryData>(InventoryData{1, c.owned, -1})});
        StoreMails({c.mail});
        transport_->Script({.body = "1"});
        data_->ReceiveMail(1, nullptr);
        H().StepFrames(1);
        EXPECT_EQ(NoticeShown(),
                  c.noticed ? "This hero has already reached the highest tier. / OK" : "")
            << c.name;
        AnswerPending();
    }
}

TEST_F(MailRequestsTest, PiecesOfANewHeroOpenItsUpgradeOnlyOutsideAReceiveAll) {
    UIManager* hub = Lobby();
    const CharacterData* firstHero = GameBalance::characterData->GetCharacter(200101);
    StoreMails({MailRow(1, 5, 4200101), MailRow(2, 0)});
    transport_->Script({.urlContains = "attach", .body = "1"});
    data_->ReceiveMail(1, nullptr);
    H().StepFrames(1);
    // The receipt has succeeded, but the deck re-read it started is still unanswered, and the
    // upgrade waits for that reply.
    EXPECT_EQ(hub->heroUpgradeShown, nullptr);  // not before the deck was read again
    AnswerPending();
    EXPECT_EQ(hub->heroUpgradeShown, firstHero);

    // The deck re-read of the first mail comes back while the queue still runs.
    hub->heroUpgradeShown = nullptr;
    // Matches the first mail only. The receipt of mail 2 stays unanswered, which keeps the queue
    // alive while the deck reply of mail 1 is delivered.
    transport_->Script({.urlContains = "attach/1-", .body = "1"});
    data_->AllRecieveAdd([this] { data_->ReceiveMail(1, nullptr); }, false);
    data_->AllRecieveAdd([this] { data_->ReceiveMail(2, nullptr); }, true);
    H().StepFrames(1);
    ASSERT_TRUE(data_->mailRecieveAction);
    // Delivers the deck reply that opened the upgrade in the first half; with the queue still
    // running it must open nothing.
    transport_->Script({.urlContains = "inventory/77/1", .body = "[]"});
    H().StepFrames(1);
    EXPECT_EQ(hub->heroUpgradeShown, nullptr);
    // Answers the receipt of mail 2 and ends the queue. The upgrade held back earlier is not shown
    // afterwards either.
    AnswerPending("1");
    EXPECT_FALSE(data_->mailRecieveAction);
    EXPECT_EQ(hub->heroUpgradeShown, nullptr);
}

TEST_F(MailRequestsTest, AReceiveAllStopsAtAFailureAndGoesOnWithTheNextSuccess) {
    UIManager* hub = Lobby();
    StoreMails({MailRow(1, 0), MailRow(2, 0), MailRow(3, 0)});
    // The flag marks the last entry of the queue. The first one added starts at once and the
    // others wait, so a single request has gone out when the loop ends.
    for (int idx : {1, 2, 3}) {
        data_->AllRecieveAdd([this, idx] { data_->ReceiveMail(idx, nullptr); }, idx == 3);
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET mail/attach/1-77"});
    transport_->ScriptFailure();
    H().StepFrames(2);
    EXPECT_EQ(results_, std::vector<std::string>{"RecieveFail"});
    ASSERT_TRUE(data_->mailRecieveAction);
    // The failed mail still counts: its entry stays at the head, and no further mail is requested.
    EXPECT_EQ(data_->mailRecieveAction->size(), 3u);  // the queue waits
    EXPECT_EQ(transport_->Requests().size(), 1u);

    // A later receipt goes on with the rest of the queue, one mail at a time.
    transport_->Script({.body = "1"});
    // This receipt is started directly and not by the queue. Its success takes the head entry off,
    // three becoming two, and runs the next one, so mail 2 follows and mail 1 is not asked for a
    // second time.
    data_->ReceiveMail(1, nullptr);
    H().StepFrames(1);
    EXPECT_EQ(Sent(1), (std::vector<std::string>{"GET mail/attach/1-77", "GET mail/attach/2-77"}));
    AnswerPending("1");
    // One failure, then the direct receipt of mail 1 and the queued mails 2 and 3.
    EXPECT_EQ(results_, (std::vector<std::string>{"RecieveFail", "Success", "Success", "Success"}));
    EXPECT_FALSE(data_->mailRecieveAction);
    // A finished queue redraws the list it already holds, once, where a single receipt reloads it
    // from the server.
    EXPECT_EQ(hub->mailListRedraws, 1);
    EXPECT_EQ(hub->mailListReloads, 0);
}

TEST_F(MailRequestsTest, AReceiveAllOfOneMailIsItsFirstAndLast) {
    UIManager* hub = Lobby();
    hub->loadingScreenOpen = true;
    StoreMails({MailRow(1, 6, 3300041)});
    transport_->Script({.body = "1"});
    // The only entry is marked as the last, so it starts the queue and ends it in the same
    // receipt.
    data_->AllRecieveAdd([this] { data_->ReceiveMail(1, nullptr); }, true);
    H().StepFrames(1);
    // The box goes without its presentation; the final refresh reads money and inventory once.
    EXPECT_EQ(Sent(1), (std::vector<std::string>{"PUT gacha/77", "GET users/inventoryall/77",
                                                 "GET users/currency/all/77"}));
    EXPECT_FALSE(data_->mailRecieveAction);
    EXPECT_FALSE(hub->loadingScreenOpen);
    EXPECT_EQ(NoticeShown(), "All mail has been received. / Close");
    AnswerPending();
    H().StepFrames(2);
    // Pulling a box on its own and inside a receive-all sends the same first requests; the
    // difference checked here is that no pull is shown.
    EXPECT_TRUE(hub->gachaShown.empty());
    // Besides, only the pull's own inventory re-read.
    EXPECT_EQ(Sent(4), std::vector<std::string>{"GET users/inventoryall/77"});
}

// The receive-all chain against a real TLS peer: each receipt goes out only after the previous
// one came back, and the last one refreshes once and says so once.
class MailRequestsTlsTest : public MailRequestsTest {
protected:
    // Only the transport differs from MailRequestsTest; the callbacks and the stored data work as
    // there. Requests are therefore read from the server's own record in the test below.
    void InstallTransport() override {
        platform::InstallWebTransport<platform::CurlTransport>(H().GetEngine());
    }
};

TEST_F(MailRequestsTlsTest, TheReceiveAllChainRunsOverTheLoopbackServer) {
    const auto key = testsupport::TestKey::Generate();
    // The key is generated anew for each run, so the client has to be told to accept it before the
    // first request goes out.
    UsePinnedKey(key.publicKeyHex);
    testsupport::LoopbackHttpsServer server(testsupport::IssueCertificate(key, {}));
    server.SetHandler([](const testsupport::RecordedRequest& request) {
        testsupport::ScriptedReply reply;
        // Each kind of request gets a reply its reader accepts: one currency row, "1" for a
        // receipt, and an empty array for the inventory.
        reply.body = request.target.find("currency") != std::string::npos ? R"([{"gold":7}])"
                     : request.target.find("attach") != std::string::npos ? "1"
                                                                          : "[]";
        return reply;
    });
    // The port is known only once the server exists, and the address has to be set before the
    // first mail is queued, because that one is sent immediately.
    GameNetwork::SetServerIP("127.0.0.1:" + std::to_string(server.Port()));
    UIManager* hub = Lobby();
    hub->loadingScreenOpen = true;
    // Mail 12 has an unknown kind, which on its own would trigger a refresh. Inside the chain it
    // must not, so the total is three receipts and two re-reads.
    StoreMails({MailRow(11, 0), MailRow(12, 11), MailRow(13, 0)});
    for (int idx : {11, 12, 13}) {
        data_->AllRecieveAdd([this, idx] { data_->ReceiveMail(idx, nullptr); }, idx == 13);
    }
    // Counting five requests is not enough, since the server records a request before the client
    // has handled its reply. Waiting for Money as well makes sure the currency reply has arrived.
    ASSERT_TRUE(testsupport::StepUntilRealTime(
        H(), [&] { return data_->Money() && server.Requests().size() >= 5; }));
    EXPECT_EQ(results_, (std::vector<std::string>{"Success", "Success", "Success"}));
    std::vector<std::string> targets;
    for (const auto& request : server.Requests()) {
        targets.push_back(request.method + " " + request.target);
    }
    // An assertion and not an expectation, because the iterator arithmetic below needs at least
    // three entries.
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(targets.begin(), targets.begin() + 3),
              (std::vector<std::string>{"GET /mail/attach/11-77", "GET /mail/attach/12-77",
                                        "GET /mail/attach/13-77"}));
    // The final refresh sends both re-reads at once; they may arrive in either order.
    EXPECT_EQ(std::set<std::string>(targets.begin() + 3, targets.end()),
              (std::set<std::string>{"GET /users/inventoryall/77", "GET /users/currency/all/77"}));
    EXPECT_FALSE(data_->mailRecieveAction);
    EXPECT_FALSE(hub->loadingScreenOpen);
    EXPECT_EQ(hub->mailListRedraws, 1);
    EXPECT_EQ(hub->mailListReloads, 0);
    EXPECT_EQ(hub->topUIRefreshes, 1);
    // The 7 is the gold from the scripted currency reply, so the last re-read was stored and not
    // just sent.
    EXPECT_EQ(data_->Coin(), 7);
    EXPECT_EQ(NoticeShown(), "All mail has been received. / Close");
}

}  // namespace

namespace {

TEST_F(MailRequestsTest, AReceiptTellsItsOwnCallerHowItEndedAfterTheSharedCallback) {
    StoreMails({MailRow(5, 1, 202005, 10)});
    // Both endings are tried on the same stored mail: each time the shared callback is recorded
    // first, then the caller's own with the same result.
    for (const bool transferred : {true, false}) {
        results_.clear();
        if (transferred)
            transport_->Script({.body = "1"});
        else
            transport_->ScriptFailure();
        EXPECT_TRUE(data_->ReceiveMail(5, nullptr, [this](const WebRequestPtr& request, R result) {
            results_.push_back("own " + Name(result) + (request ? "" : " (no request)"));
        }));
        H().StepFrames(2);
        AnswerPending(std::nullopt);
        const std::string result = transferred ? "Success" : "RecieveFail";
        EXPECT_EQ(results_, (std::vector<std::string>{result, "own " + result})) << transferred;
    }
    // A receipt that cannot start calls neither.
    results_.clear();
    // Mail 6 is not in the stored list. The return value is the only sign of this, so a caller
    // that waits for its callback has to check it.
    EXPECT_FALSE(data_->ReceiveMail(
        6, nullptr, [this](const WebRequestPtr&, R) { results_.push_back("own"); }));
    H().StepFrames(2);
    EXPECT_TRUE(results_.empty());
}

}  // namespace
