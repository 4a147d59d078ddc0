#include "tables/BanwordData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Banword, word)
ZUG_JSON_DEFINE(BanwordData, banwords)
