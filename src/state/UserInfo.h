#pragma once

#include "platform/JsonRecord.h"
#include "state/EventNewInfo.h"
#include "state/UserEventData.h"
#include "state/UserGuildData.h"

#include <string>
#include <vector>

/// The user record, the reply of the user-record request; GameData::LoadUserInfoFromServer copies
/// it into the user fields. Flags are integers where 1 means yes; dates are date texts.
class UserInfo {
public:
    /// Not read.
    int user_id = 0;
    /// Not read.
    int usn = 0;
    /// The nickname.
    std::string nickname;
    /// Player level.
    int user_level = 0;
    /// Player experience.
    int user_exp = 0;
    /// Highest cleared normal stage.
    int cleared_stage = 0;
    /// Profile item code of the portrait.
    int profile_icon = 0;
    /// Profile item code of the portrait frame.
    int profile_borderline = 0;
    /// Profile item code of the mark.
    int profile_mark = 0;
    /// Gold summons bought so far.
    int gold_chest = 0;
    /// Last collection of the idle chest.
    std::string chest_collect_time;
    /// Kept, read by nothing.
    std::string chest_free_time;
    /// Not read.
    std::string connect_ip;
    /// Not read.
    std::string last_login_date;
    /// Mails waiting in the mailbox.
    int mail_count = 0;
    /// The nickname has been changed once.
    int is_changed_nick = 0;
    /// The beginner package is owned.
    int is_purchased_begin = 0;
    /// The paid track of the level pass is owned.
    int is_purchased_growup = 0;
    /// VIP is owned.
    int is_purchased_vip = 0;
    /// The arena package is owned.
    int is_purchased_colloseum = 0;
    /// The arena season popup has been seen.
    int is_saw_season_popup = 0;
    /// Not read.
    int stageAutoCount = 0;
    /// Not read.
    int waveAutoCount = 0;
    /// Not read.
    int cleared_easy_wave = 0;
    /// Not read.
    int cleared_normal_wave = 0;
    /// The player's guild membership.
    UserGuildData guild;
    /// The running events.
    std::vector<UserEventData> eventList;
    /// Badge flags of the lobby buttons.
    EventNewInfo eventInfo;
};
ZUG_JSON_DECLARE(UserInfo)
