/*
 * Gives ToturialNoticeData its JSON form, a nested list of TutorialData records.
 */
#include "state/ToturialNoticeData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ToturialNoticeData, noticeData)
