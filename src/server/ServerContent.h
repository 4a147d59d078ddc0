#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <map>
#include <optional>

#include "state/AttendanceReward.h"
#include "state/BonusEvent.h"
#include "state/EventInfoData.h"
#include "state/GrowthMission.h"
#include "state/GuildReward.h"
#include "state/LobbyIcon.h"
#include "state/MissionData.h"
#include "state/PvpRivalDeck.h"
#include "state/SecretShopData.h"
#include "state/ShopListData.h"
#include "state/UserEventData.h"
#include "tables/ArenaData.h"
#include "tables/BossRewardData.h"
#include "tables/CharacterDatas.h"
#include "tables/ExpeditionData.h"
#include "tables/GachaBoxDatas.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/PlayerExpData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

/// Content the server cannot start without is missing or damaged; the message names the file.
class ServerContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the server reads of the game's content: the static tables it rules by (stages, daily
/// stages and their rewards, items, characters, pets, arena seasons, boss rewards, expeditions,
/// player levels), read from the same enciphered resources the client loads, and the server's
/// catalogues under "Server/" in the shapes of the client's reply records (the new-user template,
/// the shop, the secret shop, the gacha pools, the events, the missions, the guild rewards, the
/// arena's sample rivals). Loaded once before the listener opens; Warm() builds every lookup
/// index the rules use, so that reads on many threads at once only ever read the tables.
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

    /// One sample rival of the arena, met while too few players have a defence deck.
    struct ArenaRival {
        int usn = 0;
        std::string nickname;
        int score = 0;
        int power = 0;
        int icon = 0;
        int borderline = 0;
        int mark = 0;
        /// The arena defence deck.
        std::vector<PvpRivalDeck> deck;
        /// The hero-arena formation and heroes.
        int formation = 0;
        std::vector<PvpRivalDeck> heroDeck;
    };

    /// Reads the resource folder the build made (its settings.json holds the content's cipher
    /// key). A missing or damaged table or catalogue is a ServerContentError.
    static ServerContent Load(const std::filesystem::path& resources);

    /// Builds the tables' lookup indexes (they are built on first use, and a copy starts
    /// without them). Called once before the rules serve.
    void Warm() const;

    /// The pool of a gacha code; nullptr when the code has none.
    const GachaBoxData* GachaPool(int code) const;
    /// The sample rival of that user number; nullptr for any other number.
    const ArenaRival* FindRival(int usn) const;
    /// The arena season running at `now` (its row), or nullptr between seasons.
    const Arena* SeasonAt(std::int64_t now) const;
    /// The start and end of a season's row, seconds since 1970.
    static std::int64_t SeasonStart(const Arena& season);
    static std::int64_t SeasonEnd(const Arena& season);

    StageDatas stages;
    StageRewardDatas stageRewards;
    DailyStageDatas dailyStages;
    ItemDatas items;
    CharacterDatas characters;
    PetData pets;
    ArenaData arena;
    BossRewardData bossRewards;
    ExpeditionData expeditions;
    PlayerExpData playerExp;
    HeroLevelData heroLevels;
    NewUser newUser;

    ShopListData shop;
    SecretShopData secretShop;
    GachaBoxDatas gacha;
    /// The events (type 1, 2, 3, 7, 8), their windows, the 30-day attendance, the bonus events
    /// and the lobby icons.
    EventInfoData events;
    std::vector<UserEventData> eventWindows;
    /// The event dungeon's window and name key.
    struct EventDungeon {
        std::int64_t start = 0;
        std::int64_t end = 0;
        int strCode = 0;
    } eventDungeon;
    std::vector<AttendanceReward> attendance;
    std::vector<BonusEvent> bonusEvents;
    std::vector<LobbyIcon> lobbyIcons;
    /// The daily missions and their point boxes, and the growth guide.
    MissionData missions;
    std::vector<GrowthMission> growth;
    std::vector<GuildReward> guildRewards;
    std::vector<ArenaRival> arenaRivals;
};
