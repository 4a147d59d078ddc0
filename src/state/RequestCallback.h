#pragma once

#include <functional>

namespace platform {
class WebRequest;
}

/// The callback kinds that server requests finish with. `www` is the finished request (its
/// result, status and reply text); it is nullptr when nothing was sent.
///
/// The request alone: the callback reads the reply itself.
using RequestCallback = std::function<void(const platform::WebRequest* www)>;
/// The request and a success flag (whose exact meaning each request gives).
using RequestFlagCallback = std::function<void(const platform::WebRequest* www, bool isSuccess)>;
