#include "state/Army.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Army, armyDatas, collectionDatas)
