/*
 * Names the two members that make up SubscribePackage's JSON form.
 */
#include "state/SubscribePackage.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SubscribePackage, package_code, remain_time)
