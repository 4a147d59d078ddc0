#include "state/ArmyData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArmyData, armyIndex, characterIndex, heroPiece, isDeck, isDead)
