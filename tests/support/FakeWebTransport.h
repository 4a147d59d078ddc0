#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/WebRequest.h"
#include "platform/WebTransport.h"

namespace engine {
class Engine;
}

namespace testsupport {

/// A web transport without sockets: every request it is handed takes the next scripted reply
/// (the first whose URL part matches) and ends after that many polls, that is frames. A request
/// for which no reply is scripted stays under way until one is.
class FakeWebTransport : public platform::WebTransport {
public:
    struct Reply {
        /// Only a request whose URL contains this text takes the reply; empty: any request.
        std::string urlContains{};
        long status = 200;
        std::string body{};
        /// Success turns into a protocol error for a status of 400 or above.
        platform::WebRequestResult result = platform::WebRequestResult::Success;
        std::string error{};
        /// The poll, counted from the one after the start, in which the transfer ends.
        int afterPolls = 1;
    };

    /// Installs a fake transport on the engine and returns it.
    static FakeWebTransport& InstallOn(engine::Engine& engine);

    void Script(Reply reply);
    /// A reply that ends the transfer with `result` (a connection error by default).
    void ScriptFailure(
        platform::WebRequestResult result = platform::WebRequestResult::ConnectionError,
        int afterPolls = 1);

    /// Every request handed over, in the order it was started.
    const std::vector<std::shared_ptr<platform::WebRequest>>& Requests() const { return requests_; }
    std::size_t Pending() const { return pending_.size(); }

    void Start(std::shared_ptr<platform::WebRequest> request) override;
    void Poll() override;

private:
    struct Transfer {
        std::shared_ptr<platform::WebRequest> request;
        std::optional<Reply> reply;
        int polls = 0;
    };
    void Match(Transfer& transfer);

    std::vector<Reply> script_;
    std::vector<std::shared_ptr<platform::WebRequest>> requests_;
    std::deque<Transfer> pending_;
};

}  // namespace testsupport
