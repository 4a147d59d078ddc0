#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// The urgent notice of the lobby and the battle screen.
class UrgentNoticeData {
public:
    /// Shown when the interface language is Korean.
    std::string notice_text_kr;
    /// Shown in every other language.
    std::string notice_text_en;
    /// The notice shows only when 1.
    int isShow = 0;
};
ZUG_JSON_DECLARE(UrgentNoticeData)
