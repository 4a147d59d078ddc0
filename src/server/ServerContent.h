#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/CharacterDatas.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

/// Content the server cannot start without is missing or damaged; the message names the file.
class ServerContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the server reads of the game's content: the static tables it rules by (stages and their
/// rewards, items, characters, pets), read from the same enciphered resources the client loads,
/// and the new-user template ("Server/NewUser.json"). Loaded once before the listener opens; the
/// tables' lookups build their indexes on first use, so they are asked only under the rules'
/// lock.
class ServerContent {
public:
    /// One unit a new user starts with: its character and its position in each of the five decks.
    struct TemplateUnit {
        int char_code = 0;
        int positions[5] = {-1, -1, -1, -1, -1};
    };
    /// One mail a new user finds.
    struct TemplateMail {
        int mail_type = 0;
        std::string message;
        int attach_type = 0;
        int item_code = 0;
        int item_count = 0;
        int expire_days = 30;
    };
    /// A new user: money, profile items, units and mail.
    struct NewUser {
        std::int64_t gold = 0;
        int cash = 0;
        int hero_token = 0;
        int pvp_ticket = 0;
        int pvp_hero_ticket = 0;
        int raid_ticket = 0;
        int royal_gacha_ticket = 0;
        int event_gacha_ticket = 0;
        int free_change_nickname = 0;
        int profile_icon = 0;
        int profile_borderline = 0;
        int profile_mark = 0;
        std::vector<TemplateUnit> units;
        std::vector<TemplateMail> mail;
    };

    /// Reads the resource folder the build made (its settings.json holds the content's cipher
    /// key). A missing or damaged table or template is a ServerContentError.
    static ServerContent Load(const std::filesystem::path& resources);

    StageDatas stages;
    StageRewardDatas stageRewards;
    ItemDatas items;
    CharacterDatas characters;
    PetData pets;
    NewUser newUser;
};
