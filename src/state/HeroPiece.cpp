/*
 * Gives a hero piece's code and owned count their JSON form.
 */
#include "state/HeroPiece.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroPiece, crypto_code, crypto_count)
