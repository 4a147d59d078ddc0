/*
 * Defines the JSON form of the currency record, hero pieces included.
 */
#include "state/Money.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Money, gold, cash, hero_token, pvp_ticket, pvp_hero_ticket, raid_ticket,
                royal_gacha_ticket, event_gacha_ticket, free_change_nickname, hero_crypto)
