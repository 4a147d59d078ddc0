/*
 * Ties each test record to the fields its JSON holds; a member missing from its list, such as
 * cached, takes no part.
 */
#include "JsonTestRecords.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(JsonTestSkill, skillIndex, name, rate)
ZUG_JSON_DEFINE(JsonTestCharacter, index, name, skills, power, rate, flag, ratio, code, main,
                skillRows, texts, nick, level)
ZUG_JSON_DEFINE(JsonTestTable, all)
ZUG_JSON_DEFINE(JsonTestOrder, zeta, alpha, mid)
ZUG_JSON_DEFINE(JsonTestShared, rows, one)
