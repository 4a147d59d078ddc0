#include "state/MailList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MailList, mailList)
