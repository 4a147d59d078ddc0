/*
 * Answers web requests from a script instead of a network. A reply and a request can come in
 * either order: Start and Script each try to pair a waiting request with an unused reply, and a
 * reply serves one request. Poll then counts polls for the paired transfers and finishes those
 * that are due.
 */
#include "support/FakeWebTransport.h"

#include <utility>

#include "platform/WebTransportModule.h"

namespace testsupport {

FakeWebTransport& FakeWebTransport::InstallOn(engine::Engine& engine) {
    return platform::InstallWebTransport<FakeWebTransport>(engine);
}

void FakeWebTransport::Script(Reply reply) {
    script_.push_back(std::move(reply));
    for (Transfer& transfer : pending_) {
        if (!transfer.reply) {
            Match(transfer);
        }
    }
}

void FakeWebTransport::ScriptFailure(platform::WebRequestResult result, int afterPolls) {
    Reply reply;
    reply.status = 0;
    reply.result = result;
    reply.error = "scripted failure";
    reply.afterPolls = afterPolls;
    Script(std::move(reply));
}

void FakeWebTransport::Match(Transfer& transfer) {
    for (auto it = script_.begin(); it != script_.end(); ++it) {
        if (transfer.request->Url().find(it->urlContains) != std::string::npos) {
            transfer.reply = std::move(*it);
            script_.erase(it);
            return;
        }
    }
}

void FakeWebTransport::Start(std::shared_ptr<platform::WebRequest> request) {
    // The list takes its copy before the pointer is moved into the transfer.
    requests_.push_back(request);
    Transfer transfer{std::move(request), std::nullopt, 0};
    Match(transfer);
    pending_.push_back(std::move(transfer));
}

void FakeWebTransport::Poll() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An unpaired transfer skips the increment, so its count starts once it has a reply. With
        // afterPolls 2 the first poll gives 1 and waits, the second gives 2 and finishes.
        if (!it->reply || ++it->polls < it->reply->afterPolls) {
            ++it;
            continue;
        }
        Reply& reply = *it->reply;
        auto result = reply.result;
        if (result == platform::WebRequestResult::Success && reply.status >= 400) {
            result = platform::WebRequestResult::ProtocolError;
        }
        it->request->Finish(result, reply.status, reply.error, reply.body);
        it = pending_.erase(it);
    }
}

}  // namespace testsupport
