#pragma once

#include "platform/JsonRecord.h"
#include "state/TutorialData.h"

#include <vector>

/// A list of notice records; nothing uses it.
class ToturialNoticeData {
public:
    std::vector<TutorialData> noticeData;
};
ZUG_JSON_DECLARE(ToturialNoticeData)
