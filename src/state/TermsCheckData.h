#pragma once

#include "platform/JsonRecord.h"

/// The terms-consent file's record.
class TermsCheckData {
public:
    /// The player has accepted the service and privacy terms.
    bool terms = false;
};
ZUG_JSON_DECLARE(TermsCheckData)
