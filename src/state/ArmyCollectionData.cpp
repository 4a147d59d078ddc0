/*
 * Defines the JSON form of an owned line from its character index.
 */
#include "state/ArmyCollectionData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArmyCollectionData, characterIndex)
