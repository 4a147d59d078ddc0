/*
 * Builds the content the server rules by and answers small lookups on it. Load takes the cipher
 * strings from the settings, deciphers the tables under "json", parses the plain JSON catalogues
 * under "Server", and last checks dates and character codes against what was read. The helpers
 * above Load put the path of the file into their ServerContentError messages. Warm must run on the
 * object that will be shared, after Load and before threads read it. The lookups scan in stored
 * order and return pointers into the object's own vectors, which hold only while that object lives
 * and those vectors stay unchanged.
 */
#include "server/ServerContent.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "platform/JsonRecord.h"
#include "server/RuleCall.h"
#include "state/GrowthMissionData.h"
#include "state/GuildRewardData.h"

namespace {

// Binary mode hands over the bytes exactly as stored, which the enciphered tables need. Only a
// file that cannot be opened throws here; an empty one gives an empty string, and the caller's
// next step has to judge it.
std::string ReadContentFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ServerContentError("missing content file " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The name alone picks the file: "items" becomes json/items.bytes under the resources. The read
// stands before the try, so a missing file keeps its own message, while an exception from
// deciphering or from filling the record is rethrown with the table's path.
template <class Table>
Table ReadTable(const platform::BuildSettings& settings, const std::filesystem::path& resources,
                const std::string& name) {
    const std::filesystem::path path = resources / "json" / (name + ".bytes");
    const std::string bytes = ReadContentFile(path);
    try {
        // The span only views the characters as bytes and copies nothing, so `bytes` has to
        // outlive this call.
        const std::string text = platform::Aes256Cbc::Decrypt(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
            settings.GetString("privateKey"), settings.GetString("vectorKey"));
        return platform::JsonToRecord<Table>(text);
    } catch (const std::exception& e) {
        throw ServerContentError("the table " + path.string() + " does not read: " + e.what());
    }
}

// Each field is fetched with at(), so a missing key throws instead of leaving the default of the
// struct: a mail without expire_days stops the load and does not become a 30-day mail. Text in
// place of a number throws as well.
ServerContent::NewUser ReadNewUser(const std::filesystem::path& path) {
    ServerContent::NewUser out;
    try {
        const auto doc = nlohmann::json::parse(ReadContentFile(path));
        const auto& money = doc.at("money");
        out.gold = money.at("gold").get<std::int64_t>();
        out.cash = money.at("cash").get<int>();
        out.hero_token = money.at("hero_token").get<int>();
        out.pvp_ticket = money.at("pvp_ticket").get<int>();
        out.pvp_hero_ticket = money.at("pvp_hero_ticket").get<int>();
        out.raid_ticket = money.at("raid_ticket").get<int>();
        out.royal_gacha_ticket = money.at("royal_gacha_ticket").get<int>();
        out.event_gacha_ticket = money.at("event_gacha_ticket").get<int>();
        out.free_change_nickname = money.at("free_change_nickname").get<int>();
        const auto& profile = doc.at("profile");
        out.profile_icon = profile.at("profile_icon").get<int>();
        out.profile_borderline = profile.at("profile_borderline").get<int>();
        out.profile_mark = profile.at("profile_mark").get<int>();
        for (const auto& unit : doc.at("units")) {
            ServerContent::TemplateUnit row;
            row.char_code = unit.at("char_code").get<int>();
            const auto& positions = unit.at("positions");
            // The row has room for exactly five decks. Without this test a longer list would be
            // cut off unnoticed. The exception is caught below, where the template's path is
            // added.
            if (positions.size() != 5) {
                throw std::runtime_error("a unit needs five positions");
            }
            for (int d = 0; d < 5; ++d) {
                row.positions[d] = positions.at(static_cast<std::size_t>(d)).get<int>();
            }
            out.units.push_back(row);
        }
        for (const auto& mail : doc.at("mail")) {
            ServerContent::TemplateMail row;
            row.mail_type = mail.at("mail_type").get<int>();
            row.message = mail.at("message").get<std::string>();
            row.attach_type = mail.at("attach_type").get<int>();
            row.item_code = mail.at("item_code").get<int>();
            row.item_count = mail.at("item_count").get<int>();
            row.expire_days = mail.at("expire_days").get<int>();
            out.mail.push_back(row);
        }
    } catch (const ServerContentError&) {
        // ServerContentError is itself a std::exception, so this handler must come first;
        // otherwise the message about a missing file would be wrapped in a second one.
        throw;
    } catch (const std::exception& e) {
        throw ServerContentError("the new-user template " + path.string() +
                                 " does not read: " + e.what());
    }
    return out;
}

// A catalogue of the server's as JSON; a missing or damaged one is a ServerContentError.
nlohmann::json ReadCatalogue(const std::filesystem::path& path) {
    // With exceptions switched off, broken text parses to a discarded value, which is not an
    // object either. One test therefore refuses both damaged JSON and sound JSON of another kind,
    // such as a top-level array.
    nlohmann::json doc = nlohmann::json::parse(ReadContentFile(path), nullptr, false);
    if (!doc.is_object()) {
        throw ServerContentError("the catalogue " + path.string() + " is not one JSON object");
    }
    return doc;
}

// A member of a catalogue read as one record (or each row of an array as one).
template <class Record>
Record ReadPart(const std::filesystem::path& path, const nlohmann::json& part) {
    try {
        // JsonToRecord takes text, so the parsed part is written out again first. This lets a
        // whole document, one member or a single row go through the same reader.
        return platform::JsonToRecord<Record>(part.dump());
    } catch (const std::exception& e) {
        throw ServerContentError("the catalogue " + path.string() + " does not read: " + e.what());
    }
}

// Rows keep the order of the file, and an empty array gives an empty vector. One unreadable row
// fails the whole list, because the exception of ReadPart passes through.
template <class Record>
std::vector<Record> ReadRows(const std::filesystem::path& path, const nlohmann::json& rows) {
    std::vector<Record> out;
    if (!rows.is_array()) {
        throw ServerContentError("the catalogue " + path.string() + " lacks a list of rows");
    }
    for (const auto& row : rows) {
        out.push_back(ReadPart<Record>(path, row));
    }
    return out;
}

// Returns a reference into `doc`, so the document must be a living object for as long as the
// member is used, not a temporary. A `doc` that is no object finds nothing and ends in the same
// "lacks" error.
const nlohmann::json& Member(const std::filesystem::path& path, const nlohmann::json& doc,
                             const char* key) {
    const auto found = doc.find(key);
    if (found == doc.end()) {
        throw ServerContentError("the catalogue " + path.string() + " lacks \"" + key + "\"");
    }
    return *found;
}

// The plain fields are required through at(), and both decks go through ReadRows. Equal user
// numbers are not refused here; both rows stay, in file order.
std::vector<ServerContent::ArenaRival> ReadRivals(const std::filesystem::path& path) {
    std::vector<ServerContent::ArenaRival> out;
    const nlohmann::json doc = ReadCatalogue(path);
    try {
        for (const auto& row : Member(path, doc, "rivals")) {
            ServerContent::ArenaRival rival;
            rival.usn = row.at("usn").get<int>();
            rival.nickname = row.at("nickname").get<std::string>();
            rival.score = row.at("score").get<int>();
            rival.power = row.at("power").get<int>();
            rival.icon = row.at("icon").get<int>();
            rival.borderline = row.at("borderline").get<int>();
            rival.mark = row.at("mark").get<int>();
            rival.deck = ReadRows<PvpRivalDeck>(path, row.at("deck"));
            rival.formation = row.at("formation").get<int>();
            rival.heroDeck = ReadRows<PvpRivalDeck>(path, row.at("heroDeck"));
            out.push_back(std::move(rival));
        }
    } catch (const ServerContentError&) {
        // Member and ReadRows have already named the catalogue in their errors, so these pass
        // unchanged; only the JSON library's own exceptions get the path added below.
        throw;
    } catch (const std::exception& e) {
        throw ServerContentError("the catalogue " + path.string() + " does not read: " + e.what());
    }
    return out;
}

}  // namespace

// A failure at any step leaves by exception, so the caller gets either the filled content or none.
// The settings come first because ReadTable needs both strings, and the cross-checks come last
// because they need the finished tables.
ServerContent ServerContent::Load(const std::filesystem::path& resources) {
    // The settings are read, not made current: the server's process-wide state stays untouched.
    platform::BuildSettings settings;
    // Both strings are fetched once with the result dropped, so a setting that GetString refuses
    // is reported as a fault of the settings and not as an unreadable first table.
    try {
        settings = platform::BuildSettings::LoadFile(resources / "settings.json");
        (void)settings.GetString("privateKey");
        (void)settings.GetString("vectorKey");
    } catch (const platform::BuildSettingsError& e) {
        throw ServerContentError(e.what());
    }
    ServerContent content;
    content.stages = ReadTable<StageDatas>(settings, resources, "newstages");
    content.stageRewards = ReadTable<StageRewardDatas>(settings, resources, "newstagerewards");
    content.items = ReadTable<ItemDatas>(settings, resources, "items");
    content.characters = ReadTable<CharacterDatas>(settings, resources, "characters");
    content.pets = ReadTable<PetData>(settings, resources, "pet");
    content.dailyStages = ReadTable<DailyStageDatas>(settings, resources, "dailystages");
    content.arena = ReadTable<ArenaData>(settings, resources, "arena");
    content.bossRewards = ReadTable<BossRewardData>(settings, resources, "bossreward");
    content.expeditions = ReadTable<ExpeditionData>(settings, resources, "expedition");
    content.playerExp = ReadTable<PlayerExpData>(settings, resources, "playerexp");
    content.heroLevels = ReadTable<HeroLevelData>(settings, resources, "herolevel");
    const std::filesystem::path server = resources / "Server";
    content.newUser = ReadNewUser(server / "NewUser.json");

    const nlohmann::json shop = ReadCatalogue(server / "Shop.json");
    content.shop = ReadPart<ShopListData>(server / "Shop.json", shop);
    content.secretShop = ReadPart<SecretShopData>(server / "SecretShop.json",
                                                  ReadCatalogue(server / "SecretShop.json"));
    content.gacha =
        ReadPart<GachaBoxDatas>(server / "Gacha.json", ReadCatalogue(server / "Gacha.json"));
    const std::filesystem::path eventsPath = server / "Events.json";
    // Parsed once and kept as a local, because the references Member returns below point into it.
    const nlohmann::json events = ReadCatalogue(eventsPath);
    content.events = ReadPart<EventInfoData>(eventsPath, events);
    content.eventWindows =
        ReadRows<UserEventData>(eventsPath, Member(eventsPath, events, "eventList"));
    {
        const nlohmann::json& dungeon = Member(eventsPath, events, "eventDungeon");
        const auto start = ParseDateText(dungeon.value("start_date", std::string()));
        const auto end = ParseDateText(dungeon.value("end_date", std::string()));
        // The order of this chain matters: on a const document the [] operator must not be given a
        // missing key, so contains() has to be tested before it. The number test keeps get<int>()
        // from throwing the JSON library's own exception.
        if (!start || !end || !dungeon.contains("str_code") || !dungeon["str_code"].is_number()) {
            throw ServerContentError("the event dungeon of " + eventsPath.string() +
                                     " lacks its dates or name");
        }
        // Filled by position: start, end, strCode. The first two have the same type, so swapping
        // them would still compile.
        content.eventDungeon = {*start, *end, dungeon["str_code"].get<int>()};
    }
    // The rows lie one level deeper, at attendance.items; the inner Member call names "attendance"
    // if that is absent, the outer one "items".
    content.attendance = ReadRows<AttendanceReward>(
        eventsPath, Member(eventsPath, Member(eventsPath, events, "attendance"), "items"));
    content.bonusEvents =
        ReadRows<BonusEvent>(eventsPath, Member(eventsPath, events, "bonusEvents"));
    content.lobbyIcons = ReadRows<LobbyIcon>(eventsPath, Member(eventsPath, events, "lobbyIcons"));
    const std::filesystem::path missionsPath = server / "Missions.json";
    const nlohmann::json missions = ReadCatalogue(missionsPath);
    content.missions = ReadPart<MissionData>(missionsPath, missions);
    // The same document is read a second time as another record, of which only the growth list is
    // kept.
    content.growth = ReadPart<GrowthMissionData>(missionsPath, missions).growth;
    content.guildRewards =
        ReadPart<GuildRewardData>(server / "Guild.json", ReadCatalogue(server / "Guild.json"))
            .reward;
    content.arenaRivals = ReadRivals(server / "ArenaRivals.json");
    // The windows keep their dates as text; the parsed values are dropped here. The check proves
    // that each date can be read, not that the start lies before the end.
    for (const UserEventData& window : content.eventWindows) {
        if (!ParseDateText(window.event_start_date) || !ParseDateText(window.event_end_date)) {
            throw ServerContentError("the event window of type " +
                                     std::to_string(window.event_type) + " in " +
                                     eventsPath.string() + " has no start or end date");
        }
    }
    // SeasonStart and SeasonEnd turn an unreadable date into 0. Refusing such rows here keeps that
    // fallback from ever deciding whether a loaded season runs.
    for (const Arena& season : content.arena.arena) {
        if (!ParseDateText(season.start) || !ParseDateText(season.end)) {
            throw ServerContentError("the arena season " + std::to_string(season.arena) +
                                     " has no start or end date");
        }
    }
    // Needs both the template and the character table, so it must follow both reads.
    for (const auto& unit : content.newUser.units) {
        if (!content.characters.GetCharacter(unit.char_code)) {
            throw ServerContentError("the new-user template names character " +
                                     std::to_string(unit.char_code) + ", which has no row");
        }
    }
    return content;
}

// The results are dropped: the calls matter only for the index that a first use builds. The
// argument 0 asks for no particular row, and the loops ask with the values of the table's own
// rows. A rule that starts using another lazily indexed lookup needs a call here too, or its first
// use would write to the table while other threads read it.
void ServerContent::Warm() const {
    for (const CharacterData& row : characters.characters) {
        characters.GetCharacter(row.characterIndex);
        characters.GetNextTierCharacterIndex(row.characterIndex, row.unitType == 2);
        characters.GetCharacterMaxLevel(row.unitGroup);
    }
    items.GetItem(0);
    pets.GetPetData(0);
    stages.GetStages(0);
    stages.GetStageCount();
    stageRewards.GetStage(0);
    for (const DailyStageData& row : dailyStages.dailyStages) {
        dailyStages.GetStageCount(row.modeNumber);
    }
}

// If two pools share a code, the first in the file is returned.
const GachaBoxData* ServerContent::GachaPool(int code) const {
    for (const GachaBoxData& pool : gacha.gachaBox) {
        if (pool.pkgCode == code) {
            return &pool;
        }
    }
    return nullptr;
}

// Load does not compare the user numbers with each other, so the first rival with a repeated
// number hides the later ones.
const ServerContent::ArenaRival* ServerContent::FindRival(int usn) const {
    for (const ArenaRival& rival : arenaRivals) {
        if (rival.usn == usn) {
            return &rival;
        }
    }
    return nullptr;
}

// The fallback 0 is the start of 1970, so an unreadable start would count as long past.
std::int64_t ServerContent::SeasonStart(const Arena& season) {
    return ParseDateText(season.start).value_or(0);
}

// This second still belongs to the season, as SeasonAt compares with <=. The fallback 0 would make
// a season already over at any present time.
std::int64_t ServerContent::SeasonEnd(const Arena& season) {
    return ParseDateText(season.end).value_or(0);
}

// Both ends are inclusive and the first matching row wins. With seasons 100 to 200 and 200 to 300,
// the time 200 gives the first, 201 the second and 301 none. The dates are parsed again on each
// call.
const Arena* ServerContent::SeasonAt(std::int64_t now) const {
    for (const Arena& season : arena.arena) {
        if (SeasonStart(season) <= now && now <= SeasonEnd(season)) {
            return &season;
        }
    }
    return nullptr;
}
