// The money record and the money refresh: who is called back when a money reply arrives.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "platform/JsonRecord.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The money request on the fake transport: a test answers each request as the server would.
class GameDataMoneyTest : public testsupport::GameTest {
protected:
    GameDataMoneyTest() : GameTest(testsupport::SettingsOnly()) {}
    void SetUp() override {
        transport_ = &testsupport::FakeWebTransport::InstallOn(H().GetEngine());
        GameNetwork::SetServerIP("game.test:15000");
        data_ = GameData::GetInstance();
        // The money request puts this id into its path and is refused without one, so it is set
        // for each test and the refusal test clears it.
        data_->userId = "1234";
    }

    // The reply to the oldest unanswered request arrives: one money row, or a failed transfer.
    void Answer(bool ok) {
        // The reply is scripted first and the frame stepped afterwards, since it is during the
        // frame that the waiting request is answered. The good reply is an array with one row,
        // unlike the bare object passed to LoadMoneyFromServer directly.
        if (ok) {
            transport_->Script({.body = R"([{"gold":10,"cash":2}])"});
        } else {
            transport_->ScriptFailure();
        }
        H().StepFrames(1);
    }

    // A subscriber that writes its name and the flag it got into calls_.
    FlagCallback Recorder(const std::string& name) {
        // The name is captured by value because the returned callback outlives this call. Order in
        // calls_ is the order of calling; "+" stands for true and "-" for false.
        return [this, name](const WebRequestPtr&, bool ok) {
            calls_.push_back(name + (ok ? "+" : "-"));
        };
    }

    testsupport::FakeWebTransport* transport_ = nullptr;
    std::vector<std::string> calls_;
    GameData* data_ = nullptr;
};

TEST_F(GameDataMoneyTest, AMoneyReplyReplacesTheWholeRecord) {
    // The gold is larger than a 32-bit integer can hold, so it also checks that the balance keeps
    // its full width.
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(
        R"({"gold":5000000000,"cash":-20,"pvp_ticket":3,"pvp_hero_ticket":4,"raid_ticket":5,)"
        R"("royal_gacha_ticket":6,"hero_crypto":[{"crypto_code":1,"crypto_count":2}]})"));
    EXPECT_EQ(data_->Coin(), 5000000000);
    EXPECT_EQ(data_->Cash(), -20);  // a negative balance stays negative when widened
    EXPECT_EQ(data_->PvpTicket(), 3);
    EXPECT_EQ(data_->PvpHeroTicket(), 4);
    EXPECT_EQ(data_->RoyalGachaTicket(), 6);
    data_->SetRaidTicket(2);
    EXPECT_EQ(data_->RaidTicket(), 2);

    // Fields absent from the new reply fall back to 0 or an empty list. Nothing is merged: the
    // raid ticket set to 2 above is gone.
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"cash":7})"));
    EXPECT_EQ(data_->Coin(), 0);
    EXPECT_EQ(data_->Cash(), 7);
    EXPECT_EQ(data_->RaidTicket(), 0);
    EXPECT_TRUE(data_->Money()->hero_crypto.empty());
}

TEST_F(GameDataMoneyTest, WithoutAUserIdNothingIsSent) {
    data_->userId.reset();
    data_->moneyRefreshCallback.Add(Recorder("standing"));
    // The refusal is told by the return value alone. Neither the caller nor the standing
    // subscriber is called, not even in later frames, and the subscription stays in place.
    EXPECT_FALSE(data_->GetMoneyInfoFromServer(Recorder("caller")));
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(data_->moneyRefreshCallback.Count(), 1u);
    H().StepFrames(2);
    EXPECT_TRUE(calls_.empty());
}

// Each request takes its own copy of the subscriber list when it is sent, with the caller's
// callback last. Later changes to the list affect only later requests.
TEST_F(GameDataMoneyTest, AReplyCallsTheSubscribersPresentWhenItsRequestWasSent) {
    auto& refresh = data_->moneyRefreshCallback;
    const auto a = refresh.Add(Recorder("A"));
    refresh.Add(Recorder("B"));
    ASSERT_TRUE(data_->GetMoneyInfoFromServer(Recorder("first")));
    ASSERT_EQ(transport_->Requests().size(), 1u);
    EXPECT_EQ(transport_->Requests()[0]->Url(), "https://game.test:15000/users/currency/all/1234");
    EXPECT_EQ(refresh.Count(), 2u);  // the caller's callback is not a standing subscriber

    // A view shown after the first request was sent, and one hidden since.
    refresh.Add(Recorder("C"));
    EXPECT_TRUE(refresh.Remove(a));
    ASSERT_TRUE(data_->GetMoneyInfoFromServer(Recorder("second")));

    Answer(true);
    // A was removed before this reply but is still called, and C came too late. The second request
    // has the opposite pair, B and C, and passes the failure on to them.
    EXPECT_EQ(calls_, (std::vector<std::string>{"A+", "B+", "first+"}));
    calls_.clear();
    Answer(false);
    EXPECT_EQ(calls_, (std::vector<std::string>{"B-", "C-", "second-"}));
}

// Subscriptions are told apart by token and not by function, so the same callback can be added
// twice and removed one at a time. Removing a used token or 0 returns false and changes nothing.
TEST_F(GameDataMoneyTest, ATokenRemovesExactlyItsOwnSubscription) {
    auto& refresh = data_->moneyRefreshCallback;
    const auto same = Recorder("same");
    const auto first = refresh.Add(same);
    const auto second = refresh.Add(same);
    EXPECT_NE(first, second);
    EXPECT_TRUE(refresh.Remove(first));
    EXPECT_FALSE(refresh.Remove(first));
    EXPECT_FALSE(refresh.Remove(0));
    data_->GetMoneyInfoFromServer(nullptr);  // no caller callback: only the subscribers
    Answer(true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"same+"}));
    EXPECT_TRUE(refresh.Remove(second));
    EXPECT_EQ(refresh.Count(), 0u);
}

TEST_F(GameDataMoneyTest, SubscribersChangingTheListDuringACallDoNotChangeThatCall) {
    auto& refresh = data_->moneyRefreshCallback;
    // Both tokens are declared before the subscriber, which captures them by reference: their
    // values are known only once Add has returned, and are read when the reply arrives.
    Multicast<const WebRequestPtr&, bool>::Token selfToken = 0;
    Multicast<const WebRequestPtr&, bool>::Token otherToken = 0;
    selfToken = refresh.Add([&](const WebRequestPtr&, bool) {
        calls_.push_back("leaver");
        refresh.Remove(selfToken);
        refresh.Remove(otherToken);
        refresh.Add(Recorder("latecomer"));
    });
    otherToken = refresh.Add(Recorder("other"));
    data_->GetMoneyInfoFromServer(Recorder("caller"));

    Answer(true);
    // The other subscriber has been removed by now but still gets this call, while the latecomer
    // does not. The list itself goes from 2 to 0 and then to 1.
    EXPECT_EQ(calls_, (std::vector<std::string>{"leaver", "other+", "caller+"}));
    EXPECT_EQ(refresh.Count(), 1u);

    calls_.clear();
    data_->GetMoneyInfoFromServer(nullptr);
    Answer(true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"latecomer+"}));
}

TEST_F(GameDataMoneyTest, AHiddenViewIsStillCalledButADestroyedOneIsNot) {
    auto& refresh = data_->moneyRefreshCallback;
    engine::GameObject* hidden = engine::GameObject::Create("HiddenView");
    engine::GameObject* destroyed = engine::GameObject::Create("DestroyedView");
    // The second argument ties a subscription to a game object.
    refresh.Add(Recorder("hidden"), hidden);
    refresh.Add(Recorder("destroyed"), destroyed);
    data_->GetMoneyInfoFromServer(Recorder("caller"));

    hidden->SetActive(false);
    // Destroyed after the request was sent, so its callback was already in that request's copy. It
    // must be dropped when the reply is delivered.
    engine::Object::Destroy(destroyed);
    H().StepFrames(1);
    Answer(true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"hidden+", "caller+"}));
}

TEST_F(GameDataMoneyTest, TheReplyReplacesTheRecordAndAFailureKeepsItCallingBackOnceLater) {
    data_->moneyRefreshCallback.Add(Recorder("standing"));
    bool requestGiven = false;
    const auto caller = [&](const WebRequestPtr& request, bool ok) {
        // Notes whether the caller gets the request object along with the flag.
        requestGiven = request != nullptr;
        calls_.push_back(ok ? "caller+" : "caller-");
    };
    ASSERT_TRUE(data_->GetMoneyInfoFromServer(caller));
    EXPECT_TRUE(calls_.empty());  // never in the frame that sent it
    Answer(true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"standing+", "caller+"}));
    EXPECT_TRUE(requestGiven);
    ASSERT_TRUE(data_->Money());
    EXPECT_EQ(data_->Coin(), 10);

    calls_.clear();
    ASSERT_TRUE(data_->GetMoneyInfoFromServer(caller));
    Answer(false);
    // The further frames would reveal a second callback for the same failed request.
    H().StepFrames(3);
    EXPECT_EQ(calls_, (std::vector<std::string>{"standing-", "caller-"}));
    // A failed refresh still calls everyone back, but the gold from the earlier reply stays at 10.
    EXPECT_EQ(data_->Coin(), 10);
}

}  // namespace
