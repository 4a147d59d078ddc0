/*
 * Lists the JSON members of the user record, among them the nested guild, event list and badge
 * flags. The fields the class marks as not read are named as well.
 */
#include "state/UserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserInfo, user_id, usn, nickname, user_level, user_exp, cleared_stage, profile_icon,
                profile_borderline, profile_mark, gold_chest, chest_collect_time, chest_free_time,
                connect_ip, last_login_date, mail_count, is_changed_nick, is_purchased_begin,
                is_purchased_growup, is_purchased_vip, is_purchased_colloseum, is_saw_season_popup,
                stageAutoCount, waveAutoCount, cleared_easy_wave, cleared_normal_wave, guild,
                eventList, eventInfo)
