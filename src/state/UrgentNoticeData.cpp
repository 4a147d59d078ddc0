/*
 * Names both notice texts and the show switch as JSON members.
 */
#include "state/UrgentNoticeData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UrgentNoticeData, notice_text_kr, notice_text_en, isShow)
