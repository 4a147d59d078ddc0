#pragma once

#include <functional>

#include "state/RequestCallback.h"

/// The outcome of receiving one mail's attachment.
enum class MailActionResultType : int {
    Success = 0,
    SendFail = 1,
    RecieveFail = 2,
    DeleteFail = 3,
    RecieveWrongItem = 4,
};

/// The callback of a mail receipt: the finished request (empty when nothing was sent) and the
/// outcome.
using MailResultCallback =
    std::function<void(const WebRequestPtr& request, MailActionResultType result)>;
