/*
 * Maps the history to JSON as texts under one member.
 */
#include "state/GuildChatArray.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildChatArray, _chat)
