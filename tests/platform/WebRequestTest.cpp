/*
 * Checks how a web request runs through the engine's frames: it is sent, the transport is polled,
 * and the routine waiting on it resumes in the frame whose poll saw the end. Sender records the
 * frame numbers of these steps, and FakeWebTransport replies after a scripted number of polls, so
 * the tests can compare frames exactly. StartCoroutine runs Send up to its wait at once, so the
 * request must be set on the Sender beforehand. The remaining tests use requests without a
 * routine.
 */
#include "engine/core/Reflection.h"
#include "platform/WebForm.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "support/EngineHarness.h"
#include "support/FakeWebTransport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using platform::WebRequest;
using platform::WebRequestResult;
using testsupport::FakeWebTransport;

// Sends a request from a routine and notes the frames of the send, of Update seeing it done,
// and of the routine's resumption.
class Sender : public engine::Component {
    ENGINE_COMPONENT(Sender)
public:
    std::shared_ptr<WebRequest> request;
    std::int64_t sentFrame = -1;
    std::int64_t doneInUpdateFrame = -1;
    std::int64_t resumedFrame = -1;

    engine::Routine Send() {
        sentFrame = engine::Time::FrameCount();
        co_await engine::WaitFor(request->SendWebRequest());
        resumedFrame = engine::Time::FrameCount();
    }

protected:
    void Update() override {
        // The request is null in the first frame, before the test sets it. The check for a
        // negative frame keeps the first frame that saw the end from being overwritten by later
        // ones.
        if (request && request->IsDone() && doneInUpdateFrame < 0) {
            doneInUpdateFrame = engine::Time::FrameCount();
        }
    }
};
ENGINE_REGISTER_COMPONENT(Sender);

class WebRequestTest : public ::testing::Test {
protected:
    testsupport::EngineHarness harness_;
    Sender& NewSender() { return *engine::GameObject::Create("Sender")->AddComponent<Sender>(); }
};

TEST_F(WebRequestTest, ATransferThatEndedResumesItsRoutineInTheFrameOfThePollThatSawIt) {
    auto& transport = FakeWebTransport::InstallOn(harness_.GetEngine());
    for (const int afterPolls : {1, 3}) {
        FakeWebTransport::Reply reply;
        reply.body = "1";
        reply.afterPolls = afterPolls;
        transport.Script(reply);
        Sender& sender = NewSender();
        harness_.StepFrames(1);  // Start of the new component
        sender.request = WebRequest::Get("https://example.test/a");
        sender.StartCoroutine(sender.Send());
        // One frame more than needed: with afterPolls 3 the resumption is due three frames after
        // the send, and the fourth frame lets a late one show up with its number.
        harness_.StepFrames(afterPolls + 1);

        EXPECT_EQ(sender.resumedFrame, sender.sentFrame + afterPolls) << afterPolls;
        // The poll runs before Update: Update of that frame already sees the reply.
        EXPECT_EQ(sender.doneInUpdateFrame, sender.resumedFrame) << afterPolls;
        EXPECT_EQ(sender.request->Result(), WebRequestResult::Success);
        EXPECT_EQ(sender.request->Text(), "1");
    }
}

TEST_F(WebRequestTest, WithoutATransportTheRequestFailsAndStillResumesInTheNextFrame) {
    Sender& sender = NewSender();
    harness_.StepFrames(1);
    sender.request = WebRequest::Get("https://example.test/a");
    sender.StartCoroutine(sender.Send());
    // No frame has run since the send, so the send itself failed the request. The routine waits
    // all the same: code after the wait runs in a later frame even when nothing could be sent.
    EXPECT_EQ(sender.request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(sender.resumedFrame, -1);
    harness_.StepFrames(1);
    EXPECT_EQ(sender.resumedFrame, sender.sentFrame + 1);
}

TEST_F(WebRequestTest, ARequestIsSentOnceAndEndsOnce) {
    auto& transport = FakeWebTransport::InstallOn(harness_.GetEngine());
    transport.Script({.status = 404, .body = "missing"});
    auto request = WebRequest::Get("https://example.test/a");
    request->SendWebRequest();
    EXPECT_THROW(request->SendWebRequest(), std::logic_error);
    harness_.StepFrames(1);
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Text(), "missing");
    // A request that has ended ignores a second end, so a late reply cannot replace its result or
    // text.
    request->Finish(WebRequestResult::Success, 200, "", "late");
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->Text(), "missing");
    EXPECT_EQ(transport.Requests().size(), 1u);
}

TEST_F(WebRequestTest, FactoriesSetMethodBodyAndHeaders) {
    auto put = WebRequest::Put("u", std::nullopt);
    EXPECT_EQ(put->Method(), "PUT");
    EXPECT_FALSE(put->Body());
    EXPECT_EQ(WebRequest::Put("u", "{\"a\":1}")->Body(), "{\"a\":1}");

    platform::WebForm form;
    form.AddField("a b", "c");
    auto post = WebRequest::Post("u", form);
    EXPECT_EQ(post->Method(), "POST");
    EXPECT_EQ(post->Body(), "a+b=c");
    EXPECT_EQ(post->GetRequestHeader("content-type"), "application/x-www-form-urlencoded");

    post->SetRequestHeader("CONTENT-TYPE", "text/plain");
    // Header names compare without regard to case, so the second spelling replaces the form's
    // content type instead of adding an entry.
    EXPECT_EQ(post->RequestHeaders().size(), 1u);
    EXPECT_EQ(post->GetRequestHeader("Content-Type"), "text/plain");
    EXPECT_FALSE(post->GetRequestHeader("X-Other"));
}

}  // namespace
