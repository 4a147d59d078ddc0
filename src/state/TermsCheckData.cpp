/*
 * Names the consent flag as the one JSON member of TermsCheckData.
 */
#include "state/TermsCheckData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(TermsCheckData, terms)
