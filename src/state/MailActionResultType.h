#pragma once

/// The outcome of receiving one mail's attachment.
enum class MailActionResultType : int {
    Success = 0,
    SendFail = 1,
    RecieveFail = 2,
    DeleteFail = 3,
    RecieveWrongItem = 4,
};
