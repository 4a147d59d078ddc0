/*
 * Gives one hall of fame player its JSON form, all members.
 */
#include "state/HallofFame.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HallofFame, usn, nickname, score, icon, borderline)
