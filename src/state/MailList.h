#pragma once

#include "platform/JsonRecord.h"
#include "state/MailUnit.h"

#include <vector>

/// The mailbox of the last mail-list reply; the reply is a bare array read under the key
/// "mailList".
class MailList {
public:
    std::vector<MailUnit> mailList;
};
ZUG_JSON_DECLARE(MailList)
