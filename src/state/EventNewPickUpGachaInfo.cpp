/*
 * Combines the new pick-up codes and the milestone list in JSON.
 */
#include "state/EventNewPickUpGachaInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventNewPickUpGachaInfo, gachaCode, ceilingReward)
