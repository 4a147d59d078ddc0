#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::WebRequestResult;
using testsupport::FakeWebTransport;

// The requests of the tests: the declarations below read their fields by name.
struct TestMail {
    int mailIndex = 0;
};
struct TestSearch {
    std::string guildName{};
};
struct TestMoney {
    int gold = 0;
    int cash = 0;
    std::string newNick{};
    float isBattleResult = 0;
    float rate = 0;
};
struct TestDeck {
    int deckIdx = 0;
};
struct TestMerge {
    int idx1 = 0;
    int item = 0;
    std::string name{};
};

const RequestDeclaration kUserGet{
    .name = "TestUserGet",
    .path = {"users/getuser/", UserId()},
};
const RequestDeclaration kJoinedPath{
    .name = "TestJoinedPath",
    .path = {"mail/attach/", Field(&TestMail::mailIndex), "-", UserId()},
};
const RequestDeclaration kTypedSegment{
    .name = "TestTypedSegment",
    .path = {"guild/list/", Field(&TestSearch::guildName)},
};
const RequestDeclaration kPutFields{
    .name = "TestPutFields",
    .method = RequestMethod::Put,
    .path = {"users/money/", UserId()},
    .body = {{"gold", Field(&TestMoney::gold)},
             {"cash", Field(&TestMoney::cash), BodyValue::Number},
             {"newNick", Field(&TestMoney::newNick)},
             {"isBattleResult", Field(&TestMoney::isBattleResult)},
             {"rate", Field(&TestMoney::rate), BodyValue::Number}},
};
const RequestDeclaration kPutEmpty{
    .name = "TestPutEmpty",
    .method = RequestMethod::Put,
    .path = {"users/updatePVPCount/", UserId()},
};
const RequestDeclaration kPutText{
    .name = "TestPutText",
    .method = RequestMethod::Put,
    .path = {"users/deck/json/"},
    .bodyText = [](const RequestContext& c) -> std::optional<std::string> {
        return "{\"invendatas\":[], \"deckIdx\":" +
               std::to_string(c.Arguments<TestDeck>().deckIdx) + "}";
    },
};
const RequestDeclaration kPostForm{
    .name = "TestPostForm",
    .method = RequestMethod::Post,
    .path = {"users/merge/manual/", UserId()},
    .body = {{"idx1", Field(&TestMerge::idx1)},
             {"item", Field(&TestMerge::item)},
             {"name", Field(&TestMerge::name)}},
};

// A request of the tests as a family declares one: refused without a user id, with a callback of
// its own shape that its RoutineCallback turns into the routine's.
struct TestGuardedNote {
    std::string note{};
    using Callback = std::function<void(const std::string& reply, const std::string& note)>;
    static const RequestDeclaration declaration;
    static RequestCallback RoutineCallback(Callback callback, const TestGuardedNote& request) {
        return PlainCallback([callback = std::move(callback), note = request.note](
                                 const WebRequestPtr& r) { callback(r ? r->Text() : "", note); });
    }
};
const RequestDeclaration TestGuardedNote::declaration{
    .name = "TestGuardedNote",
    .path = {"notes/", Field(&TestGuardedNote::note)},
    .requiresUserId = true,
};

class RoutineHost : public engine::Component {
    ENGINE_COMPONENT(RoutineHost)
};
ENGINE_REGISTER_COMPONENT(RoutineHost);

class RequestRoutineTest : public testsupport::GameTest {
protected:
    RequestRoutineTest() : GameTest(testsupport::SettingsOnly()) {}
    void SetUp() override {
        transport_ = &FakeWebTransport::InstallOn(H().GetEngine());
        GameData::GetInstance()->userId = "77";
        GameNetwork::SetServerIP("game.test:15000");
    }
    // Starts a routine on GameData as the request facade does.
    void Start(RequestRoutine routine) { std::move(routine).StartOn(*GameData::GetInstance()); }

    FakeWebTransport* transport_ = nullptr;
};

TEST_F(RequestRoutineTest, DeclarationsFormPathsAndBodies) {
    const struct {
        const char* name;
        const RequestDeclaration& declaration;
        std::any arguments;
        std::optional<std::string> userId;
        const char* method;
        const char* url;
        std::optional<std::string> body;
        std::optional<std::string> contentType;
    } cases[] = {
        {"user id last", kUserGet, {}, "77", "GET", "users/getuser/77", std::nullopt, std::nullopt},
        {"no user id: empty segment",
         kUserGet,
         {},
         std::nullopt,
         "GET",
         "users/getuser/",
         std::nullopt,
         std::nullopt},
        {"pieces joined", kJoinedPath, TestMail{.mailIndex = 17}, "77", "GET", "mail/attach/17-77",
         std::nullopt, std::nullopt},
        {"typed text is one segment", kTypedSegment, TestSearch{.guildName = "a b/c?"}, "77", "GET",
         "guild/list/a%20b%2Fc%3F", std::nullopt, std::nullopt},
        {"text and number members", kPutFields,
         TestMoney{
             .gold = -5, .cash = 3, .newNick = "Q\"x\\", .isBattleResult = 0.5f, .rate = 1.0f},
         "77", "PUT", "users/money/77",
         "{\"gold\":\"-5\",\"cash\":3,\"newNick\":\"Q\\\"x\\\\\",\"isBattleResult\":\"0.5\","
         "\"rate\":1}",
         "application/json"},
        {"no members: no body bytes",
         kPutEmpty,
         {},
         "77",
         "PUT",
         "users/updatePVPCount/77",
         std::nullopt,
         "application/json"},
        {"a body of its own", kPutText, TestDeck{.deckIdx = 2}, "77", "PUT", "users/deck/json/",
         "{\"invendatas\":[], \"deckIdx\":2}", "application/json"},
        {"form fields", kPostForm, TestMerge{.idx1 = 5, .item = 1001, .name = "a&b"}, "77", "POST",
         "users/merge/manual/77", "idx1=5&item=1001&name=a%26b",
         "application/x-www-form-urlencoded"},
    };
    for (const auto& c : cases) {
        GameData::GetInstance()->userId = c.userId;
        Start(RequestRoutine::Create(c.declaration, c.arguments, PlainCallback{}));
        const auto& request = transport_->Requests().back();
        EXPECT_EQ(request->Method(), c.method) << c.name;
        EXPECT_EQ(request->Url(), std::string("https://game.test:15000/") + c.url) << c.name;
        EXPECT_EQ(request->Body(), c.body) << c.name;
        EXPECT_EQ(request->GetRequestHeader("Content-Type"), c.contentType) << c.name;
        EXPECT_TRUE(request->GetCertificateHandler()) << c.name;
    }
}

TEST_F(RequestRoutineTest, TheUrlAndUserIdAreReadWhenTheRoutineStartsNotWhenItIsCreated) {
    RequestRoutine routine = RequestRoutine::Create(kUserGet, {}, PlainCallback{});
    EXPECT_TRUE(transport_->Requests().empty());
    GameNetwork::SetServerIP("other.test:1");
    GameData::GetInstance()->userId = "88";
    Start(std::move(routine));
    ASSERT_EQ(transport_->Requests().size(), 1u);
    EXPECT_EQ(transport_->Requests()[0]->Url(), "https://other.test:1/users/getuser/88");
}

TEST_F(RequestRoutineTest, CompletionKindsComputeTheirValue) {
    const auto declaration = [](Completion completion, bool parsed) {
        return RequestDeclaration{
            .name = "TestCompletion",
            .path = {"x"},
            .completion = completion,
            .onSuccess = {[parsed](RequestContext& c) {
                c.resultCode = 4;
                return parsed;
            }},
        };
    };
    const struct {
        Completion completion;
        bool parsed;
        long status;
        std::string reply;
        int expected;  // the flag (0/1) or the result code; -1: the callback got no value
    } cases[] = {
        {Completion::Ok, true, 200, "anything", 1},
        {Completion::Ok, true, 500, "", 0},
        {Completion::ReplyOne, true, 200, "1", 1},
        {Completion::ReplyOne, true, 200, "1 ", 0},
        {Completion::ReplyOne, true, 500, "1", 0},
        {Completion::Parsed, true, 200, "", 1},
        {Completion::Parsed, false, 200, "", 0},
        {Completion::Parsed, true, 404, "", 0},
        {Completion::ResultCode, true, 200, "", 4},
        {Completion::ResultCode, true, 500, "", 0},  // the actions did not run
    };
    for (const auto& c : cases) {
        const RequestDeclaration d = declaration(c.completion, c.parsed);
        transport_->Script({.status = c.status, .body = c.reply});
        std::vector<int> values;
        WebRequestPtr seen;
        if (c.completion == Completion::ResultCode) {
            Start(RequestRoutine::Create(d, {},
                                         ResultCodeCallback([&](const WebRequestPtr& r, int v) {
                                             seen = r;
                                             values.push_back(v);
                                         })));
        } else {
            Start(RequestRoutine::Create(d, {}, FlagCallback([&](const WebRequestPtr& r, bool v) {
                                             seen = r;
                                             values.push_back(v ? 1 : 0);
                                         })));
        }
        H().StepFrames(3);
        ASSERT_EQ(values.size(), 1u) << static_cast<int>(c.completion) << " " << c.status;
        EXPECT_EQ(values[0], c.expected) << static_cast<int>(c.completion) << " " << c.status;
        EXPECT_EQ(seen, transport_->Requests().back());
    }
}

TEST_F(RequestRoutineTest, TwoFlagsSayAnsweredAndExactlyOne) {
    const RequestDeclaration d{
        .name = "TestTwoFlags", .path = {"x"}, .completion = Completion::TwoFlags};
    const struct {
        long status;
        const char* reply;
        bool answered;
        bool one;
    } cases[] = {
        {200, "1", true, true},  {200, "0", true, false},  {200, " 1", true, false},
        {200, "", false, false}, {500, "1", false, false},
    };
    for (const auto& c : cases) {
        transport_->Script({.status = c.status, .body = c.reply});
        std::vector<std::pair<bool, bool>> flags;
        Start(RequestRoutine::Create(d, {},
                                     TwoFlagCallback([&](const WebRequestPtr&, bool a, bool o) {
                                         flags.emplace_back(a, o);
                                     })));
        H().StepFrames(3);
        EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{c.answered, c.one}}))
            << c.status << " \"" << c.reply << '"';
    }
}

TEST_F(RequestRoutineTest, ARecordCompletionHandsOverWhatTheActionsKeptOrNull) {
    const RequestDeclaration d{
        .name = "TestRecord",
        .path = {"x"},
        .completion = Completion::Record,
        .onSuccess = {KeepReply(&ReplyInteger)},
    };
    const struct {
        long status;
        const char* reply;
        int record;  // -1: null
    } cases[] = {{200, "42", 42}, {200, "forty-two", -1}, {503, "42", -1}};
    for (const auto& c : cases) {
        transport_->Script({.status = c.status, .body = c.reply});
        std::vector<int> records;
        Start(RequestRoutine::Create(
            d, {},
            RecordCallbackOf(std::function<void(const WebRequestPtr&, const int*)>(
                [&](const WebRequestPtr&, const int* value) {
                    records.push_back(value ? *value : -1);
                }))));
        H().StepFrames(3);
        EXPECT_EQ(records, std::vector<int>{c.record}) << c.status << " " << c.reply;
    }
    // A null typed callback is a null callback: the request still goes out.
    EXPECT_FALSE(RecordCallbackOf(std::function<void(const WebRequestPtr&, const int*)>()));
    transport_->Script({.body = "1"});
    Start(RequestRoutine::Create(d, {}, RecordCallback{}));
    H().StepFrames(3);
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(RequestRoutineTest, ActionsAndFollowUpsRunOnSuccessBeforeTheCallbackExactlyOnce) {
    std::vector<std::string> order;
    const RequestDeclaration d{
        .name = "TestOrder",
        .path = {"x"},
        .completion = Completion::Parsed,
        .onSuccess = {[&](RequestContext& c) {
                          order.push_back("read " + c.Reply());
                          return true;
                      },
                      [&](RequestContext&) {
                          order.push_back("write");
                          return true;
                      }},
        .followUps = {[&](RequestContext&) { order.push_back("money re-read"); },
                      [&](RequestContext&) { order.push_back("inventory re-read"); }},
    };
    const FlagCallback callback = [&](const WebRequestPtr&, bool ok) {
        order.push_back(ok ? "callback ok" : "callback failed");
    };
    for (const bool succeed : {true, false}) {
        order.clear();
        if (succeed) {
            transport_->Script({.body = "r"});
        } else {
            transport_->ScriptFailure(WebRequestResult::ConnectionError, 2);
        }
        Start(RequestRoutine::Create(d, {}, callback));
        H().StepFrames(5);
        const std::vector<std::string> expected =
            succeed ? std::vector<std::string>{"read r", "write", "money re-read",
                                               "inventory re-read", "callback ok"}
                    : std::vector<std::string>{"callback failed"};
        EXPECT_EQ(order, expected) << succeed;
    }
}

TEST_F(RequestRoutineTest, ANullCallbackIsSkippedWhileTheRequestIsStillSentAndRead) {
    int reads = 0;
    const RequestDeclaration d{
        .name = "TestNullCallback",
        .path = {"x"},
        .completion = Completion::Ok,
        .onSuccess = {[&](RequestContext&) { return ++reads > 0; }},
    };
    transport_->Script({.body = "1"});
    Start(RequestRoutine::Create(d, {}, FlagCallback{}));
    H().StepFrames(2);
    EXPECT_EQ(transport_->Requests().size(), 1u);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

TEST_F(RequestRoutineTest, AFailingActionClearsTheFlagAndTheCallbackStillRunsOnce) {
    const RequestDeclaration d{
        .name = "TestThrowingAction",
        .path = {"x"},
        .completion = Completion::Parsed,
        .onSuccess = {[](RequestContext&) -> bool { throw std::runtime_error("bad state"); }},
    };
    transport_->Script({.body = "1"});
    std::vector<bool> flags;
    Start(RequestRoutine::Create(
        d, {}, FlagCallback([&](const WebRequestPtr&, bool ok) { flags.push_back(ok); })));
    H().StepFrames(2);
    EXPECT_EQ(flags, std::vector<bool>{false});
    // The fault is not swallowed: the engine keeps it.
    EXPECT_EQ(H().GetEngine().TakeRoutineErrors().size(), 1u);
}

TEST_F(RequestRoutineTest, ARoutineMaySendNothingAndDoesFailureWorkOnlyAfterAFailure) {
    std::vector<std::string> order;
    const RequestDeclaration d{
        .name = "TestReceipt",
        .path = {"mail/attach/", Field(&TestMail::mailIndex), "-", UserId()},
        .sendWhen = [](const RequestContext& c) { return c.Arguments<TestMail>().mailIndex > 0; },
        .completion = Completion::ResultCode,
        .resultCodes = {.unsent = 1, .failed = 2},
        .onSuccess = {[&](RequestContext& c) {
            order.push_back("grant");
            if (c.Reply() == "throw") {
                throw std::runtime_error("bad grant");
            }
            c.resultCode = c.Reply() == "1" ? 0 : 4;
            return true;
        }},
        .followUps = {[&](RequestContext&) { order.push_back("refresh"); }},
        .onFailure = {[&](RequestContext&) { order.push_back("overlay off"); }},
    };
    const struct {
        const char* name;
        int mail;
        std::optional<std::string> reply;  // none: the transfer fails
        std::vector<std::string> order;
        std::size_t requests;
    } cases[] = {
        {"nothing to send", 0, std::nullopt, {"callback 1 without request"}, 0},
        {"a failed transfer", 5, std::nullopt, {"overlay off", "callback 2"}, 1},
        {"a success", 5, "1", {"grant", "refresh", "callback 0"}, 1},
        {"a success the action rates", 5, "0", {"grant", "refresh", "callback 4"}, 1},
        {"an action that throws", 5, "throw", {"grant", "callback 2"}, 1},
    };
    for (const auto& c : cases) {
        order.clear();
        const std::size_t before = transport_->Requests().size();
        if (c.reply) {
            transport_->Script({.body = *c.reply});
        } else if (c.mail > 0) {
            transport_->ScriptFailure();
        }
        Start(RequestRoutine::Create(d, TestMail{.mailIndex = c.mail},
                                     ResultCodeCallback([&](const WebRequestPtr& r, int code) {
                                         order.push_back("callback " + std::to_string(code) +
                                                         (r ? "" : " without request"));
                                     })));
        if (c.mail == 0) {
            // Not sent: the callback has already run, in the frame that started the routine.
            EXPECT_EQ(order, c.order) << c.name;
        }
        H().StepFrames(3);
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(transport_->Requests().size() - before, c.requests) << c.name;
    }
    EXPECT_EQ(H().GetEngine().TakeRoutineErrors().size(), 1u);  // the throwing action's
}

TEST_F(RequestRoutineTest, ACallbackThatThrowsIsCalledOnceWhetherOrNotItWasSent) {
    for (const int mail : {0, 5}) {
        const RequestDeclaration d{
            .name = "TestThrowingCallback",
            .path = {"x/", Field(&TestMail::mailIndex)},
            .sendWhen =
                [](const RequestContext& c) { return c.Arguments<TestMail>().mailIndex > 0; },
        };
        transport_->Script({.body = "1"});
        int calls = 0;
        Start(RequestRoutine::Create(d, TestMail{.mailIndex = mail},
                                     PlainCallback([&](const WebRequestPtr&) {
                                         ++calls;
                                         throw std::runtime_error("screen gone");
                                     })));
        H().StepFrames(2);
        EXPECT_EQ(calls, 1) << mail;
        EXPECT_EQ(H().GetEngine().TakeRoutineErrors().size(), 1u) << mail;
    }
}

TEST_F(RequestRoutineTest, ARequestThatCannotBeBuiltStillCallsBackOnce) {
    // Made without the request whose field its path reads.
    const RequestDeclaration d{.name = "TestMissingArgument",
                               .path = {"x/", Field(&TestMail::mailIndex)}};
    std::vector<bool> withRequest;
    Start(RequestRoutine::Create(d, {}, PlainCallback([&](const WebRequestPtr& r) {
                                     withRequest.push_back(r != nullptr);
                                 })));
    H().StepFrames(2);
    EXPECT_EQ(withRequest, std::vector<bool>{false});
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(H().GetEngine().TakeRoutineErrors().size(), 1u);
}

TEST_F(RequestRoutineTest, TheIteratorFaceStepsTheRoutineByHand) {
    transport_->Script({.body = "done"});
    std::vector<std::string> replies;
    RequestRoutine routine = RequestRoutine::Create(
        kUserGet, {}, PlainCallback([&](const WebRequestPtr& r) { replies.push_back(r->Text()); }));
    EXPECT_EQ(routine.Step(), 0);
    EXPECT_FALSE(routine.Current());
    EXPECT_FALSE(routine.Request());
    EXPECT_EQ(routine.Name(), "TestUserGet");

    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Step(), 1);
    ASSERT_TRUE(routine.Current());
    EXPECT_EQ(routine.Current().get(), routine.Request().get());
    EXPECT_FALSE(routine.Current()->IsDone());

    H().StepFrames(1);
    EXPECT_TRUE(routine.Current()->IsDone());
    routine.Dispose();
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(routine.Step(), -1);
    EXPECT_EQ(replies, std::vector<std::string>{"done"});
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

TEST_F(RequestRoutineTest, ACallbackOfAnotherShapeThanTheCompletionIsRefused) {
    const RequestDeclaration ok{.name = "TestOk", .path = {"x"}, .completion = Completion::Ok};
    EXPECT_THROW(RequestRoutine::Create(ok, {}, PlainCallback{}), std::logic_error);
    EXPECT_THROW(RequestRoutine::Create(kUserGet, {}, FlagCallback{}), std::logic_error);
    EXPECT_THROW(RequestRoutine::Create(ok, {}, TwoFlagCallback{}), std::logic_error);
    EXPECT_THROW(RequestRoutine::Create(ok, {}, RecordCallback{}), std::logic_error);
    EXPECT_TRUE(transport_->Requests().empty());
}

TEST_F(RequestRoutineTest, TheCallbackRunsInTheFrameAfterTheTransferEnded) {
    for (const int afterPolls : {1, 4}) {
        transport_->Script({.body = "1", .afterPolls = afterPolls});
        std::int64_t calledIn = -1;
        const std::int64_t startedIn = engine::Time::FrameCount();
        Start(RequestRoutine::Create(kUserGet, {}, PlainCallback([&](const WebRequestPtr&) {
                                         calledIn = engine::Time::FrameCount();
                                     })));
        H().StepFrames(afterPolls - 1);
        EXPECT_EQ(calledIn, -1);
        H().StepFrames(1);
        EXPECT_EQ(calledIn, startedIn + afterPolls);
    }
}

TEST_F(RequestRoutineTest, SendRefusesARequestThatNeedsAUserWithoutOneAndAdaptsItsCallback) {
    GameData& data = *GameData::GetInstance();
    std::vector<std::string> calls;
    const TestGuardedNote::Callback callback = [&](const std::string& reply,
                                                   const std::string& note) {
        calls.push_back(note + ":" + reply);
    };
    data.userId.reset();
    EXPECT_FALSE(data.Send(TestGuardedNote{.note = "a"}, callback));
    H().StepFrames(3);
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_TRUE(calls.empty());

    data.userId = "77";
    transport_->Script({.body = "kept"});
    EXPECT_TRUE(data.Send(TestGuardedNote{.note = "b"}, callback));
    H().StepFrames(3);
    ASSERT_EQ(transport_->Requests().size(), 1u);
    EXPECT_EQ(transport_->Requests()[0]->Url(), "https://game.test:15000/notes/b");
    EXPECT_EQ(calls, std::vector<std::string>{"b:kept"});

    // The starter itself does not ask for the user: the caller that starts it decides.
    data.userId.reset();
    Start(GameNetwork::Create(TestGuardedNote{.note = "c"}));
    EXPECT_EQ(transport_->Requests().size(), 2u);
}

TEST_F(RequestRoutineTest, ARoutineWhoseOwnerIsDestroyedNeverCallsBack) {
    transport_->Script({.body = "1", .afterPolls = 2});
    int calls = 0;
    auto* host = engine::GameObject::Create("Host");
    auto* owner = host->AddComponent<RoutineHost>();
    RequestRoutine::Create(kUserGet, {}, PlainCallback([&](const WebRequestPtr&) { ++calls; }))
        .StartOn(*owner);
    engine::Object::Destroy(host);
    H().StepFrames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(transport_->Pending(), 0u);
}

}  // namespace
