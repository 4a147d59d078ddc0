/*
 * Gives the lobby icon list its JSON form, with nested icons.
 */
#include "state/LobbyIconData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(LobbyIconData, lobbyIcon)
