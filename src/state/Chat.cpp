/*
 * Lists Chat's fields in the order a packet writes its keys.
 */
#include "state/Chat.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Chat, packetType, usn, nickname, text, text2, text3, icon, frame, mark, guildId,
                chatFlag)
