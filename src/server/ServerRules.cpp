#include "server/ServerRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string_view>

#include "battle/ReciveStageReward.h"
#include "platform/JsonRecord.h"
#include "state/AdventureRequests.h"
#include "state/ArenaRequests.h"
#include "state/EventRequests.h"
#include "state/GameNetwork.h"
#include "state/GuildRequests.h"
#include "state/InventoryAllData.h"
#include "state/InventoryData.h"
#include "state/MailRequests.h"
#include "state/MailUnit.h"
#include "state/ModePlayCount.h"
#include "state/Money.h"
#include "state/ProfileUserInfo.h"
#include "state/RankRequests.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UrgentNoticeData.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPet.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/IdleChestReward.h"

using Value = ServerDatabase::Value;

struct ServerRules::Call {
    const ServerRouter::Match& match;
    const RequestDeclaration& declaration;
    std::map<std::string, std::string> fields;
    /// The body as JSON, when it is a JSON object.
    nlohmann::json json;
    std::int64_t usn = 0;
    std::int64_t now = 0;

    std::optional<std::int64_t> Number(const std::string& key) const {
        const auto found = fields.find(key);
        if (found == fields.end() || found->second.empty()) {
            return std::nullopt;
        }
        char* end = nullptr;
        const std::string& text = found->second;
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        if (errno != 0 || end != text.c_str() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
    std::optional<double> Decimal(const std::string& key) const {
        const auto found = fields.find(key);
        if (found == fields.end() || found->second.empty()) {
            return std::nullopt;
        }
        char* end = nullptr;
        const double value = std::strtod(found->second.c_str(), &end);
        if (end != found->second.c_str() + found->second.size()) {
            return std::nullopt;
        }
        return value;
    }
    std::string Text(const std::string& key) const {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    }
};

namespace {

constexpr int kDecks = 5;
constexpr int kMaxStageKills = 49;
constexpr int kMaxStageHeroKills = 3;
constexpr int kHeroPosition = 100;
constexpr int kMaxPosition = 200;
constexpr std::size_t kMaxNicknameLength = 12;
constexpr int kNicknamePrice = 500;
// The largest value a stored counter or profile item code may take: the records that carry them
// back to the client hold 32-bit numbers.
constexpr std::int64_t kMaxRecordNumber = std::numeric_limits<int>::max();
// The deepest nesting of arrays and objects a JSON body may have (the client's own bodies are at
// most three deep). A deeper body is refused before it is parsed, so that no value of a request
// is ever walked recursively, however deep the text nests.
constexpr int kMaxBodyDepth = 16;

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  usn INTEGER PRIMARY KEY AUTOINCREMENT,
  gamebase_id TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  user_level INTEGER NOT NULL DEFAULT 1,
  user_exp INTEGER NOT NULL DEFAULT 0,
  cleared_stage INTEGER NOT NULL DEFAULT 0,
  profile_icon INTEGER NOT NULL DEFAULT 0,
  profile_borderline INTEGER NOT NULL DEFAULT 0,
  profile_mark INTEGER NOT NULL DEFAULT 0,
  gold_chest INTEGER NOT NULL DEFAULT 0,
  chest_collect_time INTEGER NOT NULL,
  chest_free_time INTEGER NOT NULL,
  last_login_date INTEGER NOT NULL,
  is_changed_nick INTEGER NOT NULL DEFAULT 0,
  is_purchased_begin INTEGER NOT NULL DEFAULT 0,
  is_purchased_growup INTEGER NOT NULL DEFAULT 0,
  is_purchased_vip INTEGER NOT NULL DEFAULT 0,
  is_purchased_colloseum INTEGER NOT NULL DEFAULT 0,
  is_saw_season_popup INTEGER NOT NULL DEFAULT 0,
  stage_auto_count INTEGER NOT NULL DEFAULT 0,
  wave_auto_count INTEGER NOT NULL DEFAULT 0,
  cleared_easy_wave INTEGER NOT NULL DEFAULT 0,
  cleared_normal_wave INTEGER NOT NULL DEFAULT 0,
  mmr INTEGER NOT NULL DEFAULT 0,
  formation INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS money (
  usn INTEGER PRIMARY KEY REFERENCES users(usn),
  gold INTEGER NOT NULL CHECK (gold >= 0),
  cash INTEGER NOT NULL CHECK (cash >= 0),
  hero_token INTEGER NOT NULL, pvp_ticket INTEGER NOT NULL, pvp_hero_ticket INTEGER NOT NULL,
  raid_ticket INTEGER NOT NULL, royal_gacha_ticket INTEGER NOT NULL,
  event_gacha_ticket INTEGER NOT NULL, free_change_nickname INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS hero_pieces (
  usn INTEGER NOT NULL REFERENCES users(usn), crypto_code INTEGER NOT NULL,
  crypto_count INTEGER NOT NULL, PRIMARY KEY (usn, crypto_code));
CREATE TABLE IF NOT EXISTS units (
  army_idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  char_code INTEGER NOT NULL, pos1 INTEGER NOT NULL, pos2 INTEGER NOT NULL,
  pos3 INTEGER NOT NULL, pos4 INTEGER NOT NULL, pos5 INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_chests (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  chest_code INTEGER NOT NULL, open_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pets (
  usn INTEGER NOT NULL REFERENCES users(usn), pet_unit_group INTEGER NOT NULL,
  expire_date INTEGER, PRIMARY KEY (usn, pet_unit_group));
CREATE TABLE IF NOT EXISTS mail (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  mail_type INTEGER NOT NULL, message TEXT NOT NULL, expire_date INTEGER NOT NULL,
  attach_type INTEGER NOT NULL, item_code INTEGER NOT NULL, item_count INTEGER NOT NULL,
  received INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stage_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  stage INTEGER NOT NULL, victory INTEGER NOT NULL, normal INTEGER NOT NULL,
  hero INTEGER NOT NULL, total_reward INTEGER NOT NULL, ad_closed INTEGER NOT NULL DEFAULT 0,
  reported_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  kind TEXT NOT NULL, code INTEGER NOT NULL, amount INTEGER NOT NULL,
  consumed INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS daily_counters (
  usn INTEGER NOT NULL REFERENCES users(usn), counter TEXT NOT NULL, day INTEGER NOT NULL,
  count INTEGER NOT NULL, PRIMARY KEY (usn, counter, day));
CREATE TABLE IF NOT EXISTS money_audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  at INTEGER NOT NULL, reason TEXT NOT NULL, gold_delta INTEGER NOT NULL,
  cash_delta INTEGER NOT NULL, gold_after INTEGER NOT NULL, cash_after INTEGER NOT NULL);
)sql";

std::string BareArray(const std::vector<std::string>& records) {
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += (i ? "," : "") + records[i];
    }
    return out + "]";
}

ServerReply Ok(std::string body) {
    return ServerReply{200, std::move(body)};
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::map<std::string, std::string> FormFields(std::string_view body) {
    std::map<std::string, std::string> out;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos) {
            out[PercentDecode(pair.substr(0, eq))] = PercentDecode(pair.substr(eq + 1));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        body.remove_prefix(amp + 1);
    }
    return out;
}

std::int64_t Day(std::int64_t seconds) {
    return seconds / 86400;
}

// Whether the arrays and objects of `text` nest at most `limit` deep, counted in one pass outside
// strings. For a JSON text this is its exact depth; a text that is not JSON fails its parse
// anyway.
bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

const std::vector<const RequestDeclaration*>& ServerRules::Routes() {
    static const std::vector<const RequestDeclaration*> routes = {
        &UserRequests::RequestAuthGamebaseToken::declaration,
        &UserRequests::RequestGetUserInfo::declaration,
        &UserRequests::RequestGetUserLevel::declaration,
        &UserRequests::RequestGetMoneyInfo::declaration,
        &UserRequests::UpdateCurrency::declaration,
        &UserRequests::UpdateIdelChestTime::declaration,
        &UserRequests::UpdateGoldChest::declaration,
        &UserRequests::RequestGetUserProfileInfo::declaration,
        &UserRequests::RequestGetOtherUserProfileInfo::declaration,
        &UserRequests::UpdateUserProfile::declaration,
        &UserRequests::RequestGetRecievedRewardLevelList::declaration,
        &UserRequests::UpdateLevelReward::declaration,
        &UserRequests::ChangeUserNickname::declaration,
        &UserRequests::RequestVerifyCoupon::declaration,
        &UserRequests::RequestGetTutorialHero::declaration,
        &UserRequests::RequestGetPetList::declaration,
        &UserRequests::RequestGetNotice::declaration,
        &UserRequests::RequestGetLobbyIcon::declaration,
        &UserRequests::RequestGetBonusEventList::declaration,
        &UserRequests::RequestGetCurrentTime::declaration,
        &UserRequests::UpdateModePlayCount::declaration,
        &UserRequests::RequestGetModePlayCount::declaration,
        &StageRequests::UpdateClearedStage::declaration,
        &StageRequests::UpdateADResult::declaration,
        &StageRequests::RequestGetInventory::declaration,
        &StageRequests::RequestGetInventoryAll::declaration,
        &StageRequests::UpdateDeck::declaration,
        &StageRequests::UpdateDeckAll::declaration,
        &StageRequests::UpdateMergeResultReciveArmyIndex::declaration,
        &StageRequests::UpdateHeroUpgrade::declaration,
        &StageRequests::UpdateHeroCrypto::declaration,
        &StageRequests::RequestGetUserHeroBattleFormation::declaration,
        &StageRequests::UpdateArmy::declaration,
        &StageRequests::UpdateDeckWithCP::declaration,
        &StageRequests::UpdateStageAutoCount::declaration,
        &StageRequests::UpdateWaveAutoCount::declaration,
        &StageRequests::UpdateWaveStageEasy::declaration,
        &StageRequests::UpdateWaveStageNormal::declaration,
        &StageRequests::UpdateUserCombatPower::declaration,
        &StageRequests::RequestGetPvPPlayCount::declaration,
        &StageRequests::UpdatePvPCount::declaration,
        &StageRequests::UpdatePvPPlayCount::declaration,
        &MailRequests::RequestGetMailList::declaration,
        &MailRequests::RequestGetMailCount::declaration,
        &MailRequests::RequestReceiveMail::declaration,
        // Families whose rules are not the server's yet: documented default replies.
        &AdventureRequests::RequestGetRaidBossInfo::declaration,
        &AdventureRequests::RequestGetRaidTicketCheck::declaration,
        &AdventureRequests::UpdateBossRaidResult::declaration,
        &AdventureRequests::RequestGetDailyBattleInfo::declaration,
        &AdventureRequests::UpdateClearedDailyStage::declaration,
        &AdventureRequests::UpdateADResult_DailyDungeon::declaration,
        &AdventureRequests::RequestGetDailyDungeonEventCheck::declaration,
        &AdventureRequests::RequestGetExpeditionInfo::declaration,
        &AdventureRequests::RequestGetExpeditionCompleteCheck::declaration,
        &AdventureRequests::UpdateExpeditionStart::declaration,
        &AdventureRequests::UpdateExpeditionComplete::declaration,
        &AdventureRequests::UpdateExpeditionPurchase::declaration,
        &ArenaRequests::RequestGetPvPUserList::declaration,
        &ArenaRequests::RequestGetMatchTicketCheck::declaration,
        &ArenaRequests::RequestReceivePvPRivalDeck::declaration,
        &ArenaRequests::UpdateMatchStart::declaration,
        &ArenaRequests::UpdatePvpPoint::declaration,
        &ArenaRequests::UpdaterivalPvpPoint::declaration,
        &ArenaRequests::UpdateMatchResult::declaration,
        &ArenaRequests::UpdatePvpReward::declaration,
        &ArenaRequests::UpdateMatchRevenge::declaration,
        &ArenaRequests::RequestGetPvPRecordList::declaration,
        &ArenaRequests::RequestGetArenaRewardList::declaration,
        &ArenaRequests::RequestGetMatchReward::declaration,
        &ArenaRequests::UpdatePvPArenaResult::declaration,
        &ArenaRequests::RequestGetHeroArenaUserList::declaration,
        &ArenaRequests::RequestGetHeroMatchTicketCheck::declaration,
        &ArenaRequests::RequestReceiveHeroPvPRivalDeck::declaration,
        &ArenaRequests::UpdateHeroMatchStart::declaration,
        &ArenaRequests::UpdateHeroMatchFormation::declaration,
        &ArenaRequests::UpdateHeroMatch::declaration,
        &ArenaRequests::UpdateHeroMatchResult::declaration,
        &ArenaRequests::UpdateHeroMatchRevenge::declaration,
        &ArenaRequests::RequestGetHeroArenaRecordList::declaration,
        &ArenaRequests::RequestGetHeroArenaRewardList::declaration,
        &ArenaRequests::RequestGetHeroArenaMatchReward::declaration,
        &ArenaRequests::RequestGetCurrentArenaSeason::declaration,
        &EventRequests::RequestGetEventInfo::declaration,
        &EventRequests::RequestGetEventReceivableInfo::declaration,
        &EventRequests::ReceiveEventAttendanceReward::declaration,
        &EventRequests::ReceiveEventGrowUpReward::declaration,
        &EventRequests::RequestGetAttendanceInfo::declaration,
        &EventRequests::ReceiveAttendanceReward::declaration,
        &EventRequests::RequestGetMission::declaration,
        &EventRequests::RequestGetMissionClear::declaration,
        &EventRequests::RequestGetMissionPointClear::declaration,
        &EventRequests::RequestGetMissionIdleBox::declaration,
        &EventRequests::RequestGetMissionAd::declaration,
        &EventRequests::RequestGetGrowthMissionInfo::declaration,
        &EventRequests::RequestGetGrowthRewardReceive::declaration,
        &EventRequests::RequestGetGrowUpShopData::declaration,
        &GuildRequests::RequestGetGuildJoinedCheck::declaration,
        &GuildRequests::RequestGetGuildList::declaration,
        &GuildRequests::RequestGetGuildListSearch::declaration,
        &GuildRequests::RequestGetGuildInformation::declaration,
        &GuildRequests::RequestGetGuildMember::declaration,
        &GuildRequests::RequestGetGuildJoinApplyList::declaration,
        &GuildRequests::RequestGetGuildChat::declaration,
        &GuildRequests::UpdateCreateGuild::declaration,
        &GuildRequests::UpdateGuildNameChange::declaration,
        &GuildRequests::UpdateGuildNotice::declaration,
        &GuildRequests::UpdateGuildJoinAutoChange::declaration,
        &GuildRequests::UpdateJoinGuild::declaration,
        &GuildRequests::UpdateGuildJoinApply::declaration,
        &GuildRequests::UpdateGuildJoinReject::declaration,
        &GuildRequests::RequestKickGuildMember::declaration,
        &GuildRequests::RequestDropOutGuild::declaration,
        &GuildRequests::RequestGetGuildRewardCheck::declaration,
        &GuildRequests::RequestGetGuildRewardList::declaration,
        &GuildRequests::RequestGetGuildReward::declaration,
        &RankRequests::RequestGetPvpRankList::declaration,
        &RankRequests::RequestGetHeroPvpRankList::declaration,
        &RankRequests::RequestGetBossRaidRankList::declaration,
        &RankRequests::RequestGetBossRaidGuildRankList::declaration,
        &RankRequests::RequestGetHallofFame::declaration,
        &RankRequests::RequestReceiveWaveRankReward::declaration,
        &RankRequests::RequestReceivePvPRankReward::declaration,
        &RankRequests::RequestGetIsWaveRankRewardReceived::declaration,
        &RankRequests::RequestGetIsPvPRankRewardReceived::declaration,
        &RankRequests::UpdateMyRankPoint::declaration,
        &ShopRequests::RequestGetShopList::declaration,
        &ShopRequests::RequestGetDailyDeal::declaration,
        &ShopRequests::RequestGetDailyDealRefresh::declaration,
        &ShopRequests::UpdatePurchaseIngame::declaration,
        &ShopRequests::UpdatePurchaseDailyDeal::declaration,
        &ShopRequests::RequestGetSecretShopList::declaration,
        &ShopRequests::UpdatePurchaseSecretShop::declaration,
        &ShopRequests::RequestGetSecretShopEventCheck::declaration,
        &ShopRequests::UpdateGacha::declaration,
        &ShopRequests::UpdateEventGacha::declaration,
        &ShopRequests::UpdateEventCeiling::declaration,
        &ShopRequests::RequestGetGachaBox::declaration,
        &ShopRequests::UpdateGachaBox::declaration,
        &ShopRequests::UpdateOpenGachaBox::declaration,
        &ShopRequests::UpdateCommercialGachaBoxTime::declaration,
        &ShopRequests::UpdateSellUnit::declaration,
        &ShopRequests::UpdatePurchaseItem::declaration,
    };
    return routes;
}

ServerRules::ServerRules(ServerDatabase& database, const ServerContent& content, Clock clock)
    : db_(database), content_(content), clock_(std::move(clock)), router_(Routes()) {
    if (!clock_) {
        clock_ = [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
    }
    const auto user0 = [](Handler h) { return Route{h, 0}; };
    handlers_ = {
        {&UserRequests::RequestAuthGamebaseToken::declaration, {&ServerRules::Login, -1}},
        {&UserRequests::RequestGetUserInfo::declaration, user0(&ServerRules::UserRecord)},
        {&UserRequests::RequestGetUserLevel::declaration, user0(&ServerRules::Level)},
        {&UserRequests::RequestGetMoneyInfo::declaration, user0(&ServerRules::MoneyRecord)},
        {&UserRequests::UpdateCurrency::declaration, user0(&ServerRules::MoneyChange)},
        {&UserRequests::UpdateIdelChestTime::declaration, user0(&ServerRules::CollectIdleChest)},
        {&UserRequests::UpdateGoldChest::declaration, user0(&ServerRules::GoldChest)},
        {&UserRequests::RequestGetUserProfileInfo::declaration, user0(&ServerRules::Profile)},
        {&UserRequests::RequestGetOtherUserProfileInfo::declaration, user0(&ServerRules::Profile)},
        {&UserRequests::UpdateUserProfile::declaration, user0(&ServerRules::EquipProfileItem)},
        {&UserRequests::RequestGetRecievedRewardLevelList::declaration,
         user0(&ServerRules::DefaultReply)},
        {&UserRequests::UpdateLevelReward::declaration, user0(&ServerRules::DefaultReply)},
        {&UserRequests::ChangeUserNickname::declaration, user0(&ServerRules::ChangeNickname)},
        {&UserRequests::RequestVerifyCoupon::declaration, user0(&ServerRules::DefaultReply)},
        {&UserRequests::RequestGetTutorialHero::declaration, user0(&ServerRules::DefaultReply)},
        {&UserRequests::RequestGetPetList::declaration, user0(&ServerRules::Pets)},
        {&UserRequests::RequestGetNotice::declaration, {&ServerRules::DefaultReply, -1}},
        {&UserRequests::RequestGetLobbyIcon::declaration, {&ServerRules::DefaultReply, -1}},
        {&UserRequests::RequestGetBonusEventList::declaration, {&ServerRules::DefaultReply, -1}},
        {&UserRequests::RequestGetCurrentTime::declaration, {&ServerRules::CurrentTime, -1}},
        {&UserRequests::UpdateModePlayCount::declaration, user0(&ServerRules::CountMode)},
        {&UserRequests::RequestGetModePlayCount::declaration, user0(&ServerRules::ModeCounts)},
        {&StageRequests::UpdateClearedStage::declaration, user0(&ServerRules::StageReport)},
        {&StageRequests::UpdateADResult::declaration, user0(&ServerRules::AdReport)},
        {&StageRequests::RequestGetInventory::declaration, user0(&ServerRules::Inventory)},
        {&StageRequests::RequestGetInventoryAll::declaration, user0(&ServerRules::InventoryAll)},
        {&StageRequests::UpdateDeck::declaration, user0(&ServerRules::NewUnitOrMove)},
        {&StageRequests::UpdateDeckAll::declaration, user0(&ServerRules::SaveDeck)},
        {&StageRequests::UpdateMergeResultReciveArmyIndex::declaration, user0(&ServerRules::Merge)},
        {&StageRequests::UpdateHeroUpgrade::declaration, user0(&ServerRules::DefaultReply)},
        {&StageRequests::UpdateHeroCrypto::declaration, user0(&ServerRules::DefaultReply)},
        {&StageRequests::RequestGetUserHeroBattleFormation::declaration,
         user0(&ServerRules::DefaultReply)},
        {&StageRequests::UpdateArmy::declaration, user0(&ServerRules::DefaultReply)},
        {&StageRequests::UpdateDeckWithCP::declaration, user0(&ServerRules::DefaultReply)},
        {&StageRequests::UpdateStageAutoCount::declaration, user0(&ServerRules::StoreCounter)},
        {&StageRequests::UpdateWaveAutoCount::declaration, user0(&ServerRules::StoreCounter)},
        {&StageRequests::UpdateWaveStageEasy::declaration, user0(&ServerRules::StoreCounter)},
        {&StageRequests::UpdateWaveStageNormal::declaration, user0(&ServerRules::StoreCounter)},
        {&StageRequests::UpdateUserCombatPower::declaration, user0(&ServerRules::StoreCounter)},
        {&StageRequests::RequestGetPvPPlayCount::declaration, user0(&ServerRules::PvpCount)},
        {&StageRequests::UpdatePvPCount::declaration, user0(&ServerRules::CountPvp)},
        {&StageRequests::UpdatePvPPlayCount::declaration, user0(&ServerRules::CountPvp)},
        {&MailRequests::RequestGetMailList::declaration, user0(&ServerRules::MailListReply)},
        {&MailRequests::RequestGetMailCount::declaration, user0(&ServerRules::MailCountReply)},
        {&MailRequests::RequestReceiveMail::declaration, {&ServerRules::ReceiveMailReply, 1}},
        {&ShopRequests::UpdateGachaBox::declaration, user0(&ServerRules::GachaBox)},
        {&ShopRequests::UpdateSellUnit::declaration, user0(&ServerRules::SellUnit)},
    };
    for (const RequestDeclaration* route : Routes()) {
        handlers_.try_emplace(route, Route{&ServerRules::DefaultReply, -1});
    }
    CreateSchema();
}

void ServerRules::CreateSchema() {
    db_.ExecuteScript(kSchema);
}

std::string ServerRules::DateText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

ServerReply ServerRules::Handle(const ServerRequest& request) {
    std::string path = request.target;
    if (const std::size_t query = path.find('?'); query != std::string::npos) {
        path.resize(query);
    }
    if (path.starts_with('/')) {
        path.erase(0, 1);
    }
    const auto match = router_.Find(request.method, path);
    if (!match) {
        return ServerReply{404, "not found"};
    }
    if (match->declaration->method != RequestMethod::Post &&
        !NestsWithin(request.body, kMaxBodyDepth)) {
        return ServerReply{400, "the body nests too deep"};
    }
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        db_.Begin();
        ServerReply reply = Dispatch(*match, request);
        if (reply.status == 200) {
            db_.Commit();
        } else {
            db_.Rollback();
        }
        return reply;
    } catch (const std::exception&) {
        db_.Rollback();
        return ServerReply{500, "server error"};
    }
}

ServerReply ServerRules::Dispatch(const ServerRouter::Match& match, const ServerRequest& request) {
    const auto found = handlers_.find(match.declaration);
    if (found == handlers_.end()) {
        return ServerReply{404, "not found"};
    }
    Call call{match, *match.declaration, {}, {}, 0, clock_()};
    if (match.declaration->method == RequestMethod::Post) {
        call.fields = FormFields(request.body);
    } else if (!request.body.empty()) {
        call.json = nlohmann::json::parse(request.body, nullptr, false);
        if (call.json.is_object()) {
            // Scalar members become fields (a number as its text); arrays and objects are read
            // from the document by the routes that take them.
            for (const auto& [key, value] : call.json.items()) {
                if (value.is_string()) {
                    call.fields[key] = value.get<std::string>();
                } else if (value.is_primitive()) {
                    call.fields[key] = value.dump();
                }
            }
        }
    }
    if (found->second.userSlot >= 0) {
        call.usn = match.numbers.at(static_cast<std::size_t>(found->second.userSlot));
        if (!db_.QueryInteger("SELECT usn FROM users WHERE usn = ?", {call.usn})) {
            return ServerReply{404, "unknown user"};
        }
    }
    return (this->*found->second.handler)(call);
}

// --- Users, money and lobby data ----------------------------------------------------------

std::int64_t ServerRules::CreateUser(const std::string& gamebaseId, std::int64_t now) {
    const ServerContent::NewUser& t = content_.newUser;
    db_.Query(
        "INSERT INTO users (gamebase_id, profile_icon, profile_borderline, profile_mark, "
        "chest_collect_time, chest_free_time, last_login_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {gamebaseId, std::int64_t{t.profile_icon}, std::int64_t{t.profile_borderline},
         std::int64_t{t.profile_mark}, now, now, now});
    const std::int64_t usn = db_.LastInsertId();
    db_.Query(
        "INSERT INTO money (usn, gold, cash, hero_token, pvp_ticket, pvp_hero_ticket, "
        "raid_ticket, royal_gacha_ticket, event_gacha_ticket, free_change_nickname) "
        "VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?, ?)",
        {usn, std::int64_t{t.hero_token}, std::int64_t{t.pvp_ticket},
         std::int64_t{t.pvp_hero_ticket}, std::int64_t{t.raid_ticket},
         std::int64_t{t.royal_gacha_ticket}, std::int64_t{t.event_gacha_ticket},
         std::int64_t{t.free_change_nickname}});
    ChangeMoney(usn, t.gold, t.cash, "new user", now);
    for (const auto& unit : t.units) {
        db_.Query(
            "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {usn, std::int64_t{unit.char_code}, std::int64_t{unit.positions[0]},
             std::int64_t{unit.positions[1]}, std::int64_t{unit.positions[2]},
             std::int64_t{unit.positions[3]}, std::int64_t{unit.positions[4]}});
    }
    for (const auto& mail : t.mail) {
        db_.Query(
            "INSERT INTO mail (usn, mail_type, message, expire_date, attach_type, item_code, "
            "item_count) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {usn, std::int64_t{mail.mail_type}, mail.message,
             now + std::int64_t{mail.expire_days} * 86400, std::int64_t{mail.attach_type},
             std::int64_t{mail.item_code}, std::int64_t{mail.item_count}});
    }
    return usn;
}

bool ServerRules::ChangeMoney(std::int64_t usn, std::int64_t gold, std::int64_t cash,
                              const std::string& reason, std::int64_t now) {
    const auto rows = db_.Query("SELECT gold, cash FROM money WHERE usn = ?", {usn});
    if (rows.empty()) {
        return false;
    }
    const std::int64_t goldAfter = ServerDatabase::Integer(rows[0][0]) + gold;
    const std::int64_t cashAfter = ServerDatabase::Integer(rows[0][1]) + cash;
    if (goldAfter < 0 || cashAfter < 0 || cashAfter > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    db_.Query("UPDATE money SET gold = ?, cash = ? WHERE usn = ?", {goldAfter, cashAfter, usn});
    db_.Query(
        "INSERT INTO money_audit (usn, at, reason, gold_delta, cash_delta, gold_after, "
        "cash_after) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {usn, now, reason, gold, cash, goldAfter, cashAfter});
    return true;
}

bool ServerRules::ConsumeLedger(std::int64_t usn, const std::string& kind, std::int64_t code,
                                std::int64_t amount) {
    const auto id = db_.QueryInteger(
        "SELECT id FROM reward_ledger WHERE usn = ? AND kind = ? AND code = ? AND amount = ? "
        "AND consumed = 0 ORDER BY id LIMIT 1",
        {usn, kind, code, amount});
    if (!id) {
        return false;
    }
    db_.Query("UPDATE reward_ledger SET consumed = 1 WHERE id = ?", {*id});
    return true;
}

ServerReply ServerRules::Login(Call& call) {
    const std::string gamebaseId = call.Text("userid");
    if (gamebaseId.empty()) {
        return Ok("0");
    }
    // The platform's access token is not kept: nothing on this server can verify it, and a
    // stored token would only be a secret at rest.
    auto usn = db_.QueryInteger("SELECT usn FROM users WHERE gamebase_id = ?", {gamebaseId});
    if (!usn) {
        usn = CreateUser(gamebaseId, call.now);
    }
    db_.Query("UPDATE users SET last_login_date = ? WHERE usn = ?", {call.now, *usn});
    return Ok(std::to_string(*usn));
}

ServerReply ServerRules::UserRecord(Call& call) {
    const auto rows = db_.Query(
        "SELECT usn, nickname, user_level, user_exp, cleared_stage, profile_icon, "
        "profile_borderline, profile_mark, gold_chest, chest_collect_time, chest_free_time, "
        "last_login_date, is_changed_nick, is_purchased_begin, is_purchased_growup, "
        "is_purchased_vip, is_purchased_colloseum, is_saw_season_popup, stage_auto_count, "
        "wave_auto_count, cleared_easy_wave, cleared_normal_wave FROM users WHERE usn = ?",
        {call.usn});
    const auto& r = rows.at(0);
    const auto i = [&r](std::size_t c) { return static_cast<int>(ServerDatabase::Integer(r[c])); };
    UserInfo user;
    user.user_id = i(0);
    user.usn = i(0);
    user.nickname = ServerDatabase::Text(r[1]);
    user.user_level = i(2);
    user.user_exp = i(3);
    user.cleared_stage = i(4);
    user.profile_icon = i(5);
    user.profile_borderline = i(6);
    user.profile_mark = i(7);
    user.gold_chest = i(8);
    user.chest_collect_time = DateText(ServerDatabase::Integer(r[9]));
    user.chest_free_time = DateText(ServerDatabase::Integer(r[10]));
    user.connect_ip = "127.0.0.1";
    user.last_login_date = DateText(ServerDatabase::Integer(r[11]));
    user.mail_count = static_cast<int>(
        db_.QueryInteger("SELECT COUNT(*) FROM mail WHERE usn = ? AND received = 0 AND "
                         "expire_date > ?",
                         {call.usn, call.now})
            .value_or(0));
    user.is_changed_nick = i(12);
    user.is_purchased_begin = i(13);
    user.is_purchased_growup = i(14);
    user.is_purchased_vip = i(15);
    user.is_purchased_colloseum = i(16);
    user.is_saw_season_popup = i(17);
    user.stageAutoCount = i(18);
    user.waveAutoCount = i(19);
    user.cleared_easy_wave = i(20);
    user.cleared_normal_wave = i(21);
    return Ok(BareArray({platform::RecordToJson(user)}));
}

ServerReply ServerRules::Level(Call& call) {
    const auto rows = db_.Query("SELECT user_level, user_exp FROM users WHERE usn = ?", {call.usn});
    UserLevel level;
    level.user_level = static_cast<int>(ServerDatabase::Integer(rows.at(0)[0]));
    level.user_exp = static_cast<int>(ServerDatabase::Integer(rows.at(0)[1]));
    return Ok(platform::RecordToJson(level));
}

ServerReply ServerRules::MoneyRecord(Call& call) {
    const auto rows = db_.Query(
        "SELECT gold, cash, hero_token, pvp_ticket, pvp_hero_ticket, raid_ticket, "
        "royal_gacha_ticket, event_gacha_ticket, free_change_nickname FROM money WHERE usn = ?",
        {call.usn});
    const auto& r = rows.at(0);
    const auto i = [&r](std::size_t c) { return static_cast<int>(ServerDatabase::Integer(r[c])); };
    Money money;
    money.gold = ServerDatabase::Integer(r[0]);
    money.cash = i(1);
    money.hero_token = i(2);
    money.pvp_ticket = i(3);
    money.pvp_hero_ticket = i(4);
    money.raid_ticket = i(5);
    money.royal_gacha_ticket = i(6);
    money.event_gacha_ticket = i(7);
    money.free_change_nickname = i(8);
    for (const auto& piece : db_.Query(
             "SELECT crypto_code, crypto_count FROM hero_pieces WHERE usn = ? ORDER BY crypto_code",
             {call.usn})) {
        money.hero_crypto.push_back(HeroPiece{static_cast<int>(ServerDatabase::Integer(piece[0])),
                                              static_cast<int>(ServerDatabase::Integer(piece[1]))});
    }
    return Ok(BareArray({platform::RecordToJson(money)}));
}

ServerReply ServerRules::MoneyChange(Call& call) {
    const auto gold = call.Number("gold");
    const auto cash = call.Number("cash");
    if (!gold || !cash) {
        return Ok("0");
    }
    bool applied = false;
    // Spends are applied when the balance allows them; grants only when the ledger holds the
    // matching reward (a stage's gems), each once.
    const std::int64_t spendGold = std::min<std::int64_t>(*gold, 0);
    const std::int64_t spendCash = std::min<std::int64_t>(*cash, 0);
    if (spendGold < 0 || spendCash < 0) {
        if (!ChangeMoney(call.usn, spendGold, spendCash, "spend", call.now)) {
            return Ok("0");
        }
        applied = true;
    }
    if (*gold > 0 && ConsumeLedger(call.usn, "gold", 0, *gold)) {
        applied = ChangeMoney(call.usn, *gold, 0, "ledger gold", call.now) || applied;
    }
    if (*cash > 0 && ConsumeLedger(call.usn, "cash", 0, *cash)) {
        applied = ChangeMoney(call.usn, 0, *cash, "ledger gems", call.now) || applied;
    }
    return Ok(applied ? "1" : "0");
}

ServerRules::IdleAmounts ServerRules::IdleChest(std::int64_t minutes, bool ad, bool vip,
                                                const std::vector<int>& petGroups) const {
    std::vector<const Pet*> pets;
    for (const int group : petGroups) {
        pets.push_back(content_.pets.GetPetData(group));
    }
    const int counted = IdleChestReward::Minutes(minutes);
    return IdleAmounts{
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCoinAmount), ad, vip,
                               pets, IdleChestReward::kGold),
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCashAmount), ad, vip,
                               pets, IdleChestReward::kGems)};
}

ServerReply ServerRules::CollectIdleChest(Call& call) {
    const auto rows = db_.Query(
        "SELECT chest_collect_time, is_purchased_vip FROM users WHERE usn = ?", {call.usn});
    const std::int64_t collected = ServerDatabase::Integer(rows.at(0)[0]);
    const bool vip = ServerDatabase::Integer(rows.at(0)[1]) == 1;
    std::vector<int> petGroups;
    for (const auto& pet :
         db_.Query("SELECT pet_unit_group FROM pets WHERE usn = ? AND (expire_date IS NULL OR "
                   "expire_date > ?) ORDER BY pet_unit_group",
                   {call.usn, call.now})) {
        petGroups.push_back(static_cast<int>(ServerDatabase::Integer(pet[0])));
    }
    // A collection time ahead of the clock (a clock set back) counts as no idle time.
    const std::int64_t minutes = std::max<std::int64_t>(0, (call.now - collected) / 60);
    const IdleAmounts allowed =
        IdleChest(minutes, call.Number("isSawAD").value_or(0) == 1, vip, petGroups);
    const std::int64_t gold =
        std::clamp<std::int64_t>(call.Number("gold").value_or(0), 0, allowed.gold);
    const std::int64_t cash =
        std::clamp<std::int64_t>(call.Number("cash").value_or(0), 0, allowed.cash);
    if (gold > 0 || cash > 0) {
        ChangeMoney(call.usn, gold, cash, "idle chest", call.now);
    }
    db_.Query("UPDATE users SET chest_collect_time = ? WHERE usn = ?", {call.now, call.usn});
    return Ok("1");
}

ServerReply ServerRules::GoldChest(Call& call) {
    const auto count =
        db_.QueryInteger("SELECT gold_chest FROM users WHERE usn = ?", {call.usn}).value_or(0);
    const std::int64_t price = count * 200 + 500;
    const auto gold = call.Number("gold");
    // The summon is paid in gold at the price the count gives; either sign of the report is
    // taken as that price. Compared without negating the report, which has no positive form at
    // the lowest 64-bit value.
    if (!gold || (*gold != price && *gold != -price) || call.Number("cash").value_or(0) != 0 ||
        !ChangeMoney(call.usn, -price, 0, "gold summon", call.now)) {
        return Ok("0");
    }
    db_.Query("UPDATE users SET gold_chest = gold_chest + 1 WHERE usn = ?", {call.usn});
    return Ok("1");
}

ServerReply ServerRules::Profile(Call& call) {
    const auto rows = db_.Query(
        "SELECT nickname, user_level, user_exp, profile_icon, profile_borderline, profile_mark, "
        "cleared_stage FROM users WHERE usn = ?",
        {call.usn});
    const auto& r = rows.at(0);
    const auto i = [&r](std::size_t c) { return static_cast<int>(ServerDatabase::Integer(r[c])); };
    ProfileUserInfo profile;
    profile.nickname = ServerDatabase::Text(r[0]);
    profile.level = i(1);
    profile.exp = i(2);
    profile.icon = i(3);
    profile.borderline = i(4);
    profile.mark = i(5);
    profile.stage = i(6);
    for (const auto& unit :
         db_.Query("SELECT army_idx, char_code, pos1 FROM units WHERE usn = ? ORDER BY army_idx",
                   {call.usn})) {
        const int code = static_cast<int>(ServerDatabase::Integer(unit[1]));
        profile.inventory.push_back(
            InventoryData{static_cast<int>(ServerDatabase::Integer(unit[0])), code,
                          static_cast<int>(ServerDatabase::Integer(unit[2]))});
        const CharacterData* row = content_.characters.GetCharacter(code);
        if (row && row->unitType == 2) {
            ++profile.heroCount;
        } else {
            ++profile.normalCount;
        }
    }
    return Ok(platform::RecordToJson(profile));
}

ServerReply ServerRules::EquipProfileItem(Call& call) {
    static const char* const columns[] = {"profile_icon", "profile_borderline", "profile_mark"};
    const auto type = call.Number("itemType");
    const auto code = call.Number("itemCode");
    if (!type || !code || *type < 1 || *type > 3 || *code < 0 || *code > kMaxRecordNumber) {
        return Ok("0");
    }
    // The column comes from the server's own list, never from the request.
    db_.Query(std::string("UPDATE users SET ") + columns[*type - 1] + " = ? WHERE usn = ?",
              {*code, call.usn});
    return Ok("1");
}

ServerReply ServerRules::ChangeNickname(Call& call) {
    const std::string nick = call.Text("newNick");
    if (nick.empty() || nick.size() > kMaxNicknameLength ||
        nick.find_first_of("\"\\<>") != std::string::npos) {
        return Ok("-1");
    }
    if (db_.QueryInteger("SELECT usn FROM users WHERE nickname = ? AND usn <> ?",
                         {nick, call.usn})) {
        return Ok("-2");
    }
    const std::int64_t free =
        db_.QueryInteger("SELECT free_change_nickname FROM money WHERE usn = ?", {call.usn})
            .value_or(0);
    if (free > 0) {
        db_.Query("UPDATE money SET free_change_nickname = free_change_nickname - 1 WHERE usn = ?",
                  {call.usn});
    } else if (!ChangeMoney(call.usn, 0, -kNicknamePrice, "nickname", call.now)) {
        return Ok("-3");
    }
    db_.Query("UPDATE users SET nickname = ?, is_changed_nick = 1 WHERE usn = ?", {nick, call.usn});
    return Ok("1");
}

ServerReply ServerRules::Pets(Call& call) {
    std::vector<std::string> out;
    for (const auto& row : db_.Query(
             "SELECT pet_unit_group, expire_date FROM pets WHERE usn = ? ORDER BY pet_unit_group",
             {call.usn})) {
        UserPet pet;
        pet.pet_unit_group = static_cast<int>(ServerDatabase::Integer(row[0]));
        if (std::holds_alternative<std::int64_t>(row[1])) {
            const std::int64_t end = ServerDatabase::Integer(row[1]);
            pet.expire_date = DateText(end);
            pet.remain_time = static_cast<int>(std::max<std::int64_t>(0, end - call.now));
        }
        out.push_back(platform::RecordToJson(pet));
    }
    return Ok(BareArray(out));
}

ServerReply ServerRules::CurrentTime(Call& call) {
    return Ok("\"" + DateText(call.now) + "\"");
}

ServerReply ServerRules::CountMode(Call& call) {
    const auto mode = call.Number("modeNum");
    if (!mode || *mode < 1 || *mode > 3) {
        return Ok("0");
    }
    db_.Query(
        "INSERT INTO daily_counters (usn, counter, day, count) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (usn, counter, day) DO UPDATE SET count = count + 1",
        {call.usn, "mode" + std::to_string(*mode), Day(call.now)});
    return Ok("1");
}

ServerReply ServerRules::ModeCounts(Call& call) {
    ModePlayCount counts;
    int* fields[] = {&counts.mode1Count, &counts.mode2Count, &counts.mode3Count};
    for (int m = 1; m <= 3; ++m) {
        *fields[m - 1] = static_cast<int>(
            db_.QueryInteger("SELECT count FROM daily_counters WHERE usn = ? AND counter = ? AND "
                             "day = ?",
                             {call.usn, "mode" + std::to_string(m), Day(call.now)})
                .value_or(0));
    }
    return Ok(BareArray({platform::RecordToJson(counts)}));
}

ServerReply ServerRules::StoreCounter(Call& call) {
    struct Counter {
        const RequestDeclaration* declaration;
        const char* key;
        const char* column;
    };
    static const Counter counters[] = {
        {&StageRequests::UpdateStageAutoCount::declaration, "stageAutoCount", "stage_auto_count"},
        {&StageRequests::UpdateWaveAutoCount::declaration, "waveAutoCount", "wave_auto_count"},
        {&StageRequests::UpdateWaveStageEasy::declaration, "waveCount", "cleared_easy_wave"},
        {&StageRequests::UpdateWaveStageNormal::declaration, "waveCount", "cleared_normal_wave"},
        {&StageRequests::UpdateUserCombatPower::declaration, "mmr", "mmr"},
    };
    for (const Counter& counter : counters) {
        if (counter.declaration != &call.declaration) {
            continue;
        }
        const auto value = call.Number(counter.key);
        if (!value || *value < 0 || *value > kMaxRecordNumber) {
            return Ok("0");
        }
        db_.Query(std::string("UPDATE users SET ") + counter.column + " = ? WHERE usn = ?",
                  {*value, call.usn});
        return Ok("1");
    }
    return Ok("0");
}

// --- Stages, inventory and decks ----------------------------------------------------------

ServerReply ServerRules::StageReport(Call& call) {
    const auto stage = call.Number("stage");
    const auto result = call.Decimal("isBattleResult");
    const std::int64_t cleared =
        db_.QueryInteger("SELECT cleared_stage FROM users WHERE usn = ?", {call.usn}).value_or(0);
    const std::int64_t count = content_.stages.GetStageCount();
    const std::int64_t playable = std::min(cleared + 1, count);
    const StageData* stageRow =
        stage ? content_.stages.GetStages(static_cast<int>(*stage)) : nullptr;
    const StageRewardData* rewardRow =
        stage ? content_.stageRewards.GetStage(static_cast<int>(*stage)) : nullptr;
    const ReciveStageReward refused;
    if (!stage || !result || *stage < 1 || *stage > playable || !stageRow || !rewardRow) {
        return Ok(platform::RecordToJson(refused));
    }
    const bool victory = *result == 1.0;
    // Kill counts are capped by the battle's own caps and by the enemies the stage holds.
    const std::int64_t enemies = static_cast<std::int64_t>(stageRow->npcs.size());
    const std::int64_t normal = std::clamp<std::int64_t>(
        call.Number("normal").value_or(0), 0, std::min<std::int64_t>(kMaxStageKills, enemies));
    const std::int64_t hero =
        std::clamp<std::int64_t>(call.Number("hero").value_or(0), 0, kMaxStageHeroKills);
    ReciveStageReward reward;
    if (victory) {
        for (std::int64_t k = 0; k < normal; ++k) {
            reward.killReward += stageRow->npcs[static_cast<std::size_t>(k)].gold;
        }
        reward.stageRewardBasic = rewardRow->gold;
        reward.totalReward = reward.stageRewardBasic + reward.killReward;
        if (reward.totalReward > 0) {
            ChangeMoney(call.usn, reward.totalReward, 0, "stage " + std::to_string(*stage),
                        call.now);
        }
        const auto ledger = [&](const std::string& kind, std::int64_t code, std::int64_t amount) {
            db_.Query(
                "INSERT INTO reward_ledger (usn, kind, code, amount, created_at) "
                "VALUES (?, ?, ?, ?, ?)",
                {call.usn, kind, code, amount, call.now});
        };
        if (rewardRow->cash > 0) {
            ledger("cash", 0, rewardRow->cash);
        }
        for (const RewardItem& item : rewardRow->items) {
            const ItemData* row = content_.items.GetItem(item.rewardItem);
            if (!row || item.amount <= 0) {
                continue;
            }
            if (row->itemType == "r" && row->addGem > 0) {
                ledger("cash", 0, std::int64_t{item.amount} * row->addGem);
            } else if (row->itemType == "c" && content_.characters.GetCharacter(row->itemIndex)) {
                for (int n = 0; n < item.amount; ++n) {
                    ledger("unit", row->itemIndex, 1);
                }
            } else if (row->itemType == "x" || row->itemType == "y" || row->itemType == "z") {
                ledger("box", row->itemIndex, item.amount);
            }
        }
        if (*stage == cleared + 1) {
            db_.Query("UPDATE users SET cleared_stage = ? WHERE usn = ?", {*stage, call.usn});
        }
    }
    db_.Query(
        "INSERT INTO stage_reports (usn, stage, victory, normal, hero, total_reward, "
        "reported_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {call.usn, *stage, std::int64_t{victory ? 1 : 0}, normal, hero,
         std::int64_t{reward.totalReward}, call.now});
    return Ok(platform::RecordToJson(reward));
}

ServerReply ServerRules::AdReport(Call& call) {
    const auto stage = call.Number("stage");
    const auto claim = call.Number("totalReward");
    if (!stage || !claim) {
        return Ok("0");
    }
    const auto rows = db_.Query(
        "SELECT id, total_reward FROM stage_reports WHERE usn = ? AND stage = ? AND victory = 1 "
        "AND ad_closed = 0 ORDER BY id DESC LIMIT 1",
        {call.usn, *stage});
    if (rows.empty()) {
        return Ok("0");
    }
    // One ad report closes its stage report, watched or not.
    db_.Query("UPDATE stage_reports SET ad_closed = 1 WHERE id = ?", {rows[0][0]});
    if (call.Number("isSawAD").value_or(0) != 1) {
        return Ok("0");
    }
    const std::int64_t bonus =
        std::clamp<std::int64_t>(*claim, 0, ServerDatabase::Integer(rows[0][1]));
    if (bonus > 0) {
        ChangeMoney(call.usn, bonus, 0, "stage ad", call.now);
    }
    return Ok("1");
}

ServerReply ServerRules::Inventory(Call& call) {
    static const char* const columns[] = {"pos1", "pos2", "pos3", "pos4", "pos5"};
    const std::int64_t deck = call.match.numbers.at(1);
    if (deck < 1 || deck > kDecks) {
        return Ok("[]");
    }
    std::vector<std::string> out;
    for (const auto& row :
         db_.Query(std::string("SELECT army_idx, char_code, ") + columns[deck - 1] +
                       " FROM units WHERE usn = ? ORDER BY army_idx",
                   {call.usn})) {
        out.push_back(platform::RecordToJson(
            InventoryData{static_cast<int>(ServerDatabase::Integer(row[0])),
                          static_cast<int>(ServerDatabase::Integer(row[1])),
                          static_cast<int>(ServerDatabase::Integer(row[2]))}));
    }
    return Ok(BareArray(out));
}

ServerReply ServerRules::InventoryAll(Call& call) {
    std::vector<std::string> out;
    for (const auto& row : db_.Query(
             "SELECT army_idx, char_code, pos1, pos2, pos3, pos4, pos5 FROM units WHERE usn = ? "
             "ORDER BY army_idx",
             {call.usn})) {
        const auto i = [&row](std::size_t c) {
            return static_cast<int>(ServerDatabase::Integer(row[c]));
        };
        out.push_back(
            platform::RecordToJson(InventoryAllData{i(0), i(1), i(2), i(3), i(4), i(5), i(6)}));
    }
    return Ok(BareArray(out));
}

namespace {

// A board position a unit of that kind may take: -1 (not placed), army units below 100,
// heroes from 100.
bool PositionFits(const CharacterData& row, std::int64_t pos) {
    if (pos == -1) {
        return true;
    }
    if (row.unitType == 2) {
        return pos >= kHeroPosition && pos < kMaxPosition;
    }
    return pos >= 0 && pos < kHeroPosition;
}

const char* DeckColumn(std::int64_t deck) {
    static const char* const columns[] = {"pos1", "pos2", "pos3", "pos4", "pos5"};
    return columns[deck - 1];
}

}  // namespace

ServerReply ServerRules::NewUnitOrMove(Call& call) {
    const auto army = call.Number("armyIdx");
    const auto code = call.Number("itemCode");
    const auto deck = call.Number("deckIdx");
    const auto pos = call.Number("pos");
    if (!army || !code || !deck || !pos) {
        return Ok("0");
    }
    const CharacterData* row = content_.characters.GetCharacter(static_cast<int>(*code));
    if (!row) {
        return Ok("0");
    }
    if (*army == 0) {
        // A new unit: only one the ledger holds for the user (a stage's reward unit), once.
        if (*deck != 0 || *pos != -1 || !ConsumeLedger(call.usn, "unit", *code, 1)) {
            return Ok("0");
        }
        db_.Query(
            "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
            "VALUES (?, ?, -1, -1, -1, -1, -1)",
            {call.usn, *code});
        return Ok("1");
    }
    if (*deck < 1 || *deck > kDecks || !PositionFits(*row, *pos) ||
        !db_.QueryInteger("SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND "
                          "char_code = ?",
                          {*army, call.usn, *code})) {
        return Ok("0");
    }
    const std::string column = DeckColumn(*deck);
    if (*pos != -1 && db_.QueryInteger("SELECT army_idx FROM units WHERE usn = ? AND " + column +
                                           " = ? AND army_idx <> ?",
                                       {call.usn, *pos, *army})) {
        return Ok("0");
    }
    db_.Query("UPDATE units SET " + column + " = ? WHERE army_idx = ?", {*pos, *army});
    return Ok("1");
}

ServerReply ServerRules::SaveDeck(Call& call) {
    if (!call.json.is_object() || !call.json.contains("deckIdx") ||
        !call.json["deckIdx"].is_number_integer() || !call.json.contains("invendatas") ||
        !call.json["invendatas"].is_array()) {
        return Ok("0");
    }
    const std::int64_t deck = call.json["deckIdx"].get<std::int64_t>();
    if (deck < 1 || deck > kDecks) {
        return Ok("0");
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> placements;
    std::set<std::int64_t> units;
    std::set<std::int64_t> positions;
    for (const auto& entry : call.json["invendatas"]) {
        if (!entry.is_object() || !entry.contains("army_idx") || !entry.contains("char_code") ||
            !entry.contains("char_pos") || !entry["army_idx"].is_number_integer() ||
            !entry["char_code"].is_number_integer() || !entry["char_pos"].is_number_integer()) {
            return Ok("0");
        }
        const std::int64_t army = entry["army_idx"].get<std::int64_t>();
        const std::int64_t code = entry["char_code"].get<std::int64_t>();
        const std::int64_t pos = entry["char_pos"].get<std::int64_t>();
        const CharacterData* row = content_.characters.GetCharacter(static_cast<int>(code));
        if (!row || !PositionFits(*row, pos) || !units.insert(army).second ||
            (pos != -1 && !positions.insert(pos).second) ||
            !db_.QueryInteger(
                "SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND char_code = ?",
                {army, call.usn, code})) {
            return Ok("0");
        }
        placements.emplace_back(army, pos);
    }
    // Units the save does not list leave the board of that deck.
    const std::string column = DeckColumn(deck);
    db_.Query("UPDATE units SET " + column + " = -1 WHERE usn = ?", {call.usn});
    for (const auto& [army, pos] : placements) {
        db_.Query("UPDATE units SET " + column + " = ? WHERE army_idx = ?", {pos, army});
    }
    return Ok("1");
}

ServerReply ServerRules::Merge(Call& call) {
    const auto left = call.Number("idx1");
    const auto right = call.Number("idx2");
    const auto item = call.Number("item");
    const auto pos = call.Number("pos");
    const auto deck = call.Number("deckIdx");
    if (!left || !right || !item || !pos || !deck || *left == *right || *deck < 1 ||
        *deck > kDecks) {
        return Ok("0");
    }
    const auto code = [&](std::int64_t army) {
        return db_.QueryInteger("SELECT char_code FROM units WHERE army_idx = ? AND usn = ?",
                                {army, call.usn});
    };
    const auto leftCode = code(*left);
    const auto rightCode = code(*right);
    if (!leftCode || !rightCode || *leftCode != *rightCode) {
        return Ok("0");
    }
    const CharacterData* row = content_.characters.GetCharacter(static_cast<int>(*leftCode));
    const CharacterData* next = content_.characters.GetCharacter(static_cast<int>(*item));
    if (!row || !next ||
        content_.characters.GetNextTierCharacterIndex(row->characterIndex, row->unitType == 2) !=
            *item ||
        !PositionFits(*next, *pos)) {
        return Ok("0");
    }
    const std::string column = DeckColumn(*deck);
    if (*pos != -1 && db_.QueryInteger("SELECT army_idx FROM units WHERE usn = ? AND " + column +
                                           " = ? AND army_idx NOT IN (?, ?)",
                                       {call.usn, *pos, *left, *right})) {
        return Ok("0");
    }
    db_.Query("DELETE FROM units WHERE army_idx = ?", {*right});
    db_.Query("UPDATE units SET char_code = ?, " + column + " = ? WHERE army_idx = ?",
              {*item, *pos, *left});
    return Ok("1");
}

ServerReply ServerRules::PvpCount(Call& call) {
    return Ok(std::to_string(
        db_.QueryInteger(
               "SELECT count FROM daily_counters WHERE usn = ? AND counter = 'pvp' AND day = ?",
               {call.usn, Day(call.now)})
            .value_or(0)));
}

ServerReply ServerRules::CountPvp(Call& call) {
    db_.Query(
        "INSERT INTO daily_counters (usn, counter, day, count) VALUES (?, 'pvp', ?, 1) "
        "ON CONFLICT (usn, counter, day) DO UPDATE SET count = count + 1",
        {call.usn, Day(call.now)});
    return Ok("1");
}

// --- Shop ---------------------------------------------------------------------------------

ServerReply ServerRules::GachaBox(Call& call) {
    const auto code = call.Number("pkgCode");
    const auto count = call.Number("count");
    // A reward box is granted only as a stage's ledger holds it, once.
    if (!code || !count || *count <= 0 || !ConsumeLedger(call.usn, "box", *code, *count)) {
        return Ok("0");
    }
    for (std::int64_t n = 0; n < *count; ++n) {
        db_.Query("INSERT INTO reward_chests (usn, chest_code, open_time) VALUES (?, ?, ?)",
                  {call.usn, *code, call.now});
    }
    return Ok("1");
}

ServerReply ServerRules::SellUnit(Call& call) {
    const auto code = call.Number("itemCode");
    const auto army = call.Number("armyIdx");
    const CharacterData* row =
        code ? content_.characters.GetCharacter(static_cast<int>(*code)) : nullptr;
    if (!row || !army ||
        !db_.QueryInteger("SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND "
                          "char_code = ?",
                          {*army, call.usn, *code}) ||
        db_.QueryInteger("SELECT COUNT(*) FROM units WHERE usn = ?", {call.usn}).value_or(0) <= 1) {
        return Ok("0");
    }
    // The sale pays the table's price itself; the client's matching money change then finds
    // nothing in the ledger and credits nothing, so the price is paid once in either order.
    db_.Query("DELETE FROM units WHERE army_idx = ?", {*army});
    if (row->money > 0) {
        ChangeMoney(call.usn, row->money, 0, "sale", call.now);
    }
    return Ok("1");
}

// --- Mail ---------------------------------------------------------------------------------

ServerReply ServerRules::MailListReply(Call& call) {
    std::vector<std::string> out;
    for (const auto& row :
         db_.Query("SELECT idx, usn, mail_type, message, expire_date, attach_type, item_code, "
                   "item_count FROM mail WHERE usn = ? AND received = 0 AND expire_date > ? "
                   "ORDER BY idx",
                   {call.usn, call.now})) {
        const auto i = [&row](std::size_t c) {
            return static_cast<int>(ServerDatabase::Integer(row[c]));
        };
        MailUnit mail;
        mail.idx = i(0);
        mail.receive_user_id = i(1);
        mail.mail_type = i(2);
        mail.message = ServerDatabase::Text(row[3]);
        mail.expire_date = DateText(ServerDatabase::Integer(row[4]));
        mail.attach_type = i(5);
        mail.item_code = i(6);
        mail.item_count = i(7);
        out.push_back(platform::RecordToJson(mail));
    }
    return Ok(BareArray(out));
}

ServerReply ServerRules::MailCountReply(Call& call) {
    GameNetwork::MailCount count;
    count.mailCount = static_cast<int>(
        db_.QueryInteger(
               "SELECT COUNT(*) FROM mail WHERE usn = ? AND received = 0 AND expire_date > ?",
               {call.usn, call.now})
            .value_or(0));
    return Ok(platform::RecordToJson(count));
}

ServerReply ServerRules::ReceiveMailReply(Call& call) {
    const std::int64_t idx = call.match.numbers.at(0);
    const auto rows = db_.Query(
        "SELECT item_code, item_count FROM mail WHERE idx = ? AND usn = ? AND received = 0 AND "
        "expire_date > ?",
        {idx, call.usn, call.now});
    if (rows.empty()) {
        return Ok("0");
    }
    db_.Query("UPDATE mail SET received = 1 WHERE idx = ?", {idx});
    const std::int64_t code = ServerDatabase::Integer(rows[0][0]);
    const std::int64_t count = ServerDatabase::Integer(rows[0][1]);
    const ItemData* item = content_.items.GetItem(static_cast<int>(code));
    if (!item || count <= 0) {
        return Ok("1");
    }
    if (item->itemType == "g" && item->addGold > 0) {
        ChangeMoney(call.usn, count * item->addGold, 0, "mail", call.now);
    } else if (item->itemType == "r" && item->addGem > 0) {
        ChangeMoney(call.usn, 0, count * item->addGem, "mail", call.now);
    } else if ((item->itemType == "c" || item->itemType == "h") &&
               content_.characters.GetCharacter(static_cast<int>(code))) {
        for (std::int64_t n = 0; n < count; ++n) {
            db_.Query(
                "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
                "VALUES (?, ?, -1, -1, -1, -1, -1)",
                {call.usn, code});
        }
    }
    return Ok("1");
}

// --- Documented default replies -----------------------------------------------------------

ServerReply ServerRules::DefaultReply(Call& call) {
    // What a route answers until its rules are the server's: the refusal its reader expects.
    struct Default {
        const RequestDeclaration* declaration;
        const char* body;
    };
    static const Default defaults[] = {
        {&UserRequests::RequestGetRecievedRewardLevelList::declaration, R"({"free":[],"paid":[]})"},
        {&UserRequests::UpdateLevelReward::declaration, "0"},
        {&UserRequests::RequestVerifyCoupon::declaration, "-100004"},
        {&UserRequests::RequestGetTutorialHero::declaration, "0"},
        {&UserRequests::RequestGetLobbyIcon::declaration, "[]"},
        {&UserRequests::RequestGetBonusEventList::declaration, "[]"},
        {&StageRequests::UpdateHeroUpgrade::declaration, "[]"},
        {&StageRequests::UpdateHeroCrypto::declaration, "0"},
        {&StageRequests::RequestGetUserHeroBattleFormation::declaration, "0"},
        {&StageRequests::UpdateArmy::declaration, "0"},
        {&StageRequests::UpdateDeckWithCP::declaration, "0"},
    };
    if (&call.declaration == &UserRequests::RequestGetNotice::declaration) {
        return Ok(platform::RecordToJson(UrgentNoticeData{}));
    }
    for (const Default& entry : defaults) {
        if (entry.declaration == &call.declaration) {
            return Ok(entry.body);
        }
    }
    // Any other route of a family the server does not rule yet: a read answers the empty record
    // (its record reader takes it as all zeros, any other reader refuses it), a change answers
    // the refusal "0".
    return Ok(call.declaration.method == RequestMethod::Get ? "{}" : "0");
}
