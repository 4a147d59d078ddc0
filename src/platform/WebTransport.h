#pragma once

#include <memory>

namespace platform {

class WebRequest;

/// What carries web requests: the libcurl transport in the client, a scripted fake in unit tests.
/// It runs on the main thread: Start hands it a request, Poll (once per frame, before Update)
/// moves every transfer on and finishes, through WebRequest::Finish, those that ended. Neither
/// call blocks.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    /// Takes a request whose transfer begins now; the transport keeps it until it ends.
    virtual void Start(std::shared_ptr<WebRequest> request) = 0;
    /// Advances the transfers; a transfer ends only inside a poll.
    virtual void Poll() = 0;
};

}  // namespace platform
