#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One mail of the mailbox.
class MailUnit {
public:
    /// The mail's index.
    int idx = 0;
    /// Not read.
    int receive_user_id = 0;
    /// The kind of mail; selects its title.
    int mail_type = 0;
    /// The message.
    std::string message;
    /// Date text.
    std::string expire_date;
    /// The kind of attachment; 0 for none.
    int attach_type = 0;
    /// Item or character code of the attachment.
    int item_code = 0;
    int item_count = 0;
};
ZUG_JSON_DECLARE(MailUnit)
