/*
 * Joins new pick-up definitions, player rows and pull counts in JSON.
 */
#include "state/EventNewPickUpGacha.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventNewPickUpGacha, type8Info, type8UserInfo, type8UserCount, isEventAble)
