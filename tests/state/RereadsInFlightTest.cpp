// The counted re-reads: a purchase's follow-ups and a screen's own re-reads are waited for
// together, whatever order their answers come in and whether they succeed.

#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/RereadsInFlight.h"
#include "state/ShopRequests.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RereadsInFlightTest : public testsupport::GameTest {
protected:
    RereadsInFlightTest() : GameTest(testsupport::SettingsOnly()) {}
    void SetUp() override {
        transport_ = &testsupport::FakeWebTransport::InstallOn(H().GetEngine());
        GameNetwork::SetServerIP("game.test:15000");
        data_ = GameData::GetInstance();
        data_->userId = "1234";
    }
    void Answer(const std::string& path, bool ok) {
        if (ok) {
            transport_->Script({.urlContains = path, .body = "[]"});
        } else {
            transport_->Script({.urlContains = path,
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError});
        }
        H().StepFrames(2);
    }

    testsupport::FakeWebTransport* transport_ = nullptr;
    GameData* data_ = nullptr;
};

TEST_F(RereadsInFlightTest, AnActionWaitsForEveryReReadAPurchaseAndItsScreenStarted) {
    for (const bool inventoryFirst : {false, true}) {
        SCOPED_TRACE(inventoryFirst ? "inventory answers first" : "money answers first");
        Restart();
        SetUp();
        // Nothing waits: at once.
        int ran = 0;
        RereadsInFlight::WhenAnswered([&ran] { ++ran; });
        EXPECT_EQ(ran, 1);

        transport_->Script({.urlContains = "shop/purchase/ingame/", .body = ""});
        data_->Send(ShopRequests::UpdatePurchaseIngame{.itemCode = 1, .itemCount = 1},
                    [&ran](const WebRequestPtr&) {
                        // The screen's own re-read joins the purchase's two.
                        RereadsInFlight::Money(nullptr);
                        RereadsInFlight::WhenAnswered([&ran] { ++ran; });
                    });
        H().StepFrames(2);
        EXPECT_EQ(RereadsInFlight::Count(), 3);
        EXPECT_EQ(ran, 1);
        Answer(inventoryFirst ? "users/inventoryall/" : "users/currency/all/", true);
        Answer("users/currency/all/", false);  // a failed answer is an answer too
        EXPECT_EQ(ran, 1);
        Answer(inventoryFirst ? "users/currency/all/" : "users/inventoryall/", true);
        EXPECT_EQ(RereadsInFlight::Count(), 0);
        EXPECT_EQ(ran, 2);
    }
}

TEST_F(RereadsInFlightTest, NothingIsCountedWithoutAUserIdAndAnEngineGoneForgetsTheCount) {
    data_->userId.reset();
    EXPECT_FALSE(RereadsInFlight::Money(nullptr));
    EXPECT_FALSE(RereadsInFlight::Inventory());
    EXPECT_FALSE(RereadsInFlight::Deck(ZUG::eDeckIndex::ArenaDef));
    EXPECT_EQ(RereadsInFlight::Count(), 0);

    data_->userId = "1234";
    EXPECT_TRUE(RereadsInFlight::Deck(ZUG::eDeckIndex::ArenaDef));
    int ran = 0;
    RereadsInFlight::WhenAnswered([&ran] { ++ran; });
    EXPECT_EQ(RereadsInFlight::Count(), 1);
    Restart();
    EXPECT_EQ(RereadsInFlight::Count(), 0);
    EXPECT_EQ(ran, 0);
}

}  // namespace
