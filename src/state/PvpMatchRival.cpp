/*
 * Lists the JSON keys of a rival row, profile items included.
 */
#include "state/PvpMatchRival.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpMatchRival, usn, nickname, score, power, icon, borderline, mark)
