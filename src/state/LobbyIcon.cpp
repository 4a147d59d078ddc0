/*
 * Gives one lobby strip icon its JSON form.
 */
#include "state/LobbyIcon.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(LobbyIcon, idx, event_type, event_id, ui_order, thumnail)
