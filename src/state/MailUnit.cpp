/*
 * Lists the members that make up a mail's JSON form.
 */
#include "state/MailUnit.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MailUnit, idx, receive_user_id, mail_type, message, expire_date, attach_type,
                item_code, item_count)
