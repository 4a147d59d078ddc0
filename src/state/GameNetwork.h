#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "enums/GamebaseRankType.h"
#include "enums/ModeEnums.h"
#include "enums/ServerType.h"
#include "platform/JsonRecord.h"
#include "state/MailActionResultType.h"
#include "state/MailUnit.h"
#include "state/RequestRoutine.h"

namespace platform {
class WebForm;
class WebRequest;
}  // namespace platform
class InventoryDataList;
class ShopItem;

/// The client of the game server: static state only. It holds the selected server kind and its
/// base URL, the request builders every game-server request goes through, and one starter per
/// server operation. A starter copies its arguments into a routine (RequestRoutine) at step 0 and
/// returns it without sending anything; GameData (or GamebaseManager, for the login) starts it.
///
/// The state takes its first-use values from the build settings when it is first read:
/// serverType LiveSSL and serverURL the Dev base URL.
class GameNetwork {
public:
    // --- Server selection ----------------------------------------------------------------------

    /// Stores the kind and sets serverURL to its base URL (BaseURL).
    static void SetServerType(ServerType _type);
    /// serverURL = "https://" + ip + "/"; the kind becomes Dev, Live or Review when the URL is
    /// exactly that kind's base URL (case-sensitive), and otherwise stays as it was.
    static void SetServerIP(const std::string& ip);
    static ServerType GetServerType();
    static const std::string& GetServerURL();
    /// "https://" + host + ":" + port + "/" of a kind: Dev, QA and Custom the development host
    /// with "serverPort"; DevSSL the development host with "serverPortSSL"; Live and LiveSSL the
    /// live host; Review the review host; Local the device's loopback address; hosts from the
    /// settings "serverHostDev", "serverHostLive" and "serverHostReview".
    static std::string BaseURL(ServerType type);

    /// The game platform's endpoints and keys (build settings); only the secret key is sent, by
    /// the two platform builders that read it.
    static const std::string& gamebaseServerURL();
    static const std::string& gamebaseServerURLLeaderboard();
    static const std::string& gamebaseAppID();
    static const std::string& gamebaseAppKeyLeaderboard();
    static const std::string& gamebaseSecretKey();

    /// Rank factors of the platform leaderboards.
    static inline int rankFactorIDWave = 2;
    static inline int rankFactorIDPvP = 5;
    static inline int rankFactorIDRaid = 5;

    /// Returns every static to its first-use value (the next read takes the settings again).
    static void ResetStatics();

    // --- Builders: each returns a new request that has not been sent ---------------------------

    /// GET, with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGet(const std::string& url);
    /// PUT of the UTF-8 bytes of putBody (no bytes when it is absent), "Content-Type"
    /// "application/json", with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGetPut(
        const std::string& url, const std::optional<std::string>& putBody);
    /// POST of the URL-encoded form, with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPost(const std::string& url,
                                                                   const platform::WebForm& form);
    /// POST of the URL-encoded form, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPostGamebase(
        const std::string& url, const platform::WebForm& form);
    /// POST of the UTF-8 bytes of postData with "Content-Type" "application/json; charset=UTF-8"
    /// and "X-Secret-Key" = gamebaseSecretKey, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPostGamebase(
        const std::string& url, const std::string& postData);
    /// GET with the same two headers, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGetGamebase(const std::string& url);
    /// DELETE without a body or certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestDelete(const std::string& url);
    /// Puts a new SSLCertificationHandler on the request.
    static void SetSSLHandler(platform::WebRequest& request);

    // --- Request routines ------------------------------------------------------------------------
    // Each names its path, body and completion; {userId} is GameData's userId when the routine
    // starts. "On success" means after a successful transfer, before the callback. The
    // declarations are in the family's file (UserRequests.cpp, StageRequests.cpp, ...).

    // --- Login, user record, profile, money and lobby data (UserRequests.cpp) -----------------

    /// POST "login/" with the form fields "userid" and "authToken". On success GameData's
    /// gamebaseId and authToken take the two texts and userId the reply's positive integer as
    /// decimal text (null for any other reply). Plain completion.
    static RequestRoutine RequestAuthGamebaseToken(std::optional<std::string> _gamebaseId,
                                                   std::optional<std::string> _authToken,
                                                   PlainCallback callback);
    /// GET "users/getuser/"{userId}; parsed: true when the reply held exactly one user record,
    /// which went to GameData::LoadUserInfoFromServer.
    static RequestRoutine RequestGetUserInfo(FlagCallback callback);
    /// GET "users/profile/level/"{userId}; parsed: true when the level record was read and went
    /// to GameData::SetUserLevel.
    static RequestRoutine RequestGetUserLevel(FlagCallback callback);
    /// GET "users/currency/all/"{userId}; parsed: true when the reply held exactly one money row,
    /// which replaced GameData's money record.
    static RequestRoutine RequestGetMoneyInfo(FlagCallback callback);
    /// PUT "users/money/"{userId} {"gold":text,"cash":text}: a change of gold and gems, positive
    /// for a grant, negative for a spend. Plain.
    static RequestRoutine UpdateCurrency(PlainCallback callback, std::int64_t _coin, int _cash);
    /// PUT "users/collectTime/"{userId} {"gold":text,"cash":text,"isSawAD":text}; note the
    /// argument order (gems first). Plain.
    static RequestRoutine UpdateIdelChestTime(PlainCallback callback, int _cash, std::int64_t _coin,
                                              int isSawAD);
    /// PUT "users/goldChest/"{userId} {"gold":text,"cash":text}. Plain.
    static RequestRoutine UpdateGoldChest(PlainCallback callback, std::int64_t _coin, int _cash);
    /// GET "users/profile/"{userId}: the player's profile card. Plain.
    static RequestRoutine RequestGetUserProfileInfo(PlainCallback callback);
    /// GET "users/profile/"{targetUsn}: another player's profile card. Plain.
    static RequestRoutine RequestGetOtherUserProfileInfo(PlainCallback callback, int targetUsn);
    /// PUT "users/profile/update/"{userId} {"itemType":text,"itemCode":text}; reply "1".
    static RequestRoutine UpdateUserProfile(FlagCallback callback, int itemType, int itemCode);
    /// GET "users/level/reward/list/"{userId}. Plain.
    static RequestRoutine RequestGetRecievedRewardLevelList(PlainCallback callback);
    /// PUT "users/level/reward/"{userId} {"level":text,"slotTimeLong":text}; reply "1". On
    /// success a money re-read refreshing the top bar, then a full inventory re-read.
    static RequestRoutine UpdateLevelReward(FlagCallback callback, int level,
                                            std::int64_t slotTimeLong);
    /// PUT "users/changeNick/"{userId} {"newNick":text,"cash":text}, the nickname JSON-escaped.
    /// On success a money re-read. Plain.
    static RequestRoutine ChangeUserNickname(PlainCallback callback, std::string newNick,
                                             int _cash);
    /// POST "coupon/get/"{userId} with the form fields "couponCode" and "storeCode". Plain.
    static RequestRoutine RequestVerifyCoupon(PlainCallback callback, std::string coupon,
                                              std::string storeCode);
    /// GET "users/tutorial/hero/"{userId}. On success a full inventory re-read. Plain.
    static RequestRoutine RequestGetTutorialHero(PlainCallback callback);
    /// GET "users/pet/list/"{userId}. On success a pet list that reads goes to
    /// GameData::SetUserPet. Plain.
    static RequestRoutine RequestGetPetList(PlainCallback callback);
    /// GET "noti": the urgent notice; ok.
    static RequestRoutine RequestGetNotice(FlagCallback callback);
    /// GET "lobby/icon". Plain.
    static RequestRoutine RequestGetLobbyIcon(PlainCallback callback);
    /// GET "lobby/bonusEvent"; ok.
    static RequestRoutine RequestGetBonusEventList(FlagCallback callback);
    /// GET "gacha/time/now". Plain.
    static RequestRoutine RequestGetCurrentTime(PlainCallback callback);
    /// PUT "users/updateMode/"{userId} {"modeNum":text}. Plain.
    static RequestRoutine UpdateModePlayCount(PlainCallback callback, int modeNum);
    /// GET "users/getMode/"{userId}; parsed: a non-empty reply that reads sets GameData's
    /// myModePlayCount to its first row, if any; true when myModePlayCount is then set.
    static RequestRoutine RequestGetModePlayCount(FlagCallback callback);

    // --- Stage progress, inventory and decks (StageRequests.cpp) -------------------------------

    /// PUT "users/stage/"{userId} {"stage","normal","hero","isBattleResult","heroPassiveBonus"},
    /// every value a text; the outcome 1, 0 or 0.5; the hero kill bonus is the battle's when the
    /// routine starts. Plain; the reply is the stage's ReciveStageReward.
    static RequestRoutine UpdateClearedStage(PlainCallback callback, int _stage, int _normalcount,
                                             int _herocount, float _isBattleResult);
    /// PUT "users/stage/ad/"{userId} {"totalReward":text,"isSawAD":text,"stage":text}. Plain.
    static RequestRoutine UpdateADResult(PlainCallback callback, int totalreward, int isAd,
                                         int stagenum);
    /// GET "users/inventory/"{userId}"/"{deckindex}; parsed: true when a non-empty array was
    /// stored as that deck's array.
    static RequestRoutine RequestGetInventory(FlagCallback callback, ZUG::eDeckIndex deckindex);
    /// GET "users/inventoryall/"{userId}; parsed: true when a non-empty reply was split into the
    /// five decks, each with entries of its own.
    static RequestRoutine RequestGetInventoryAll(FlagCallback callback);
    /// PUT "users/deck/"{userId} {"armyIdx","itemCode","deckIdx","pos"}, numbers. On success a
    /// re-read of the Normal deck. Plain.
    static RequestRoutine UpdateDeck(PlainCallback callback, int armyIndex, int itemCode,
                                     int deckIdx, int pos);
    /// PUT "users/deck/json/"{userId}: the list's current array as the JSON writer writes it,
    /// with ", \"deckIdx\":" and the deck added before its closing brace. Plain.
    static RequestRoutine UpdateDeckAll(PlainCallback callback, const InventoryDataList& invenList,
                                        int deckIdx);
    /// POST "users/merge/manual/"{userId} with the form fields "idx1", "idx2", "item", "pos" and
    /// "deckIdx"; ok.
    static RequestRoutine UpdateMergeResultReciveArmyIndex(FlagCallback callback, int ArmyIndexL,
                                                           int ArmyIndexR, int MergeResultItemCode,
                                                           int TargetPos, int Deckindex);
    /// PUT "hero/upgrade/"{userId} {"itemCode":number}; parsed: true when the units after the
    /// upgrade (a non-empty array) were stored as the Normal deck. On success a money re-read.
    static RequestRoutine UpdateHeroUpgrade(FlagCallback callback, int itemCode);
    /// PUT "hero/update/crypto/"{userId} {"cryptoCode":number,"count":number}. On success a
    /// money re-read; when no unit of the piece's hero group is owned, a full inventory re-read
    /// whose completion opens the hero upgrade screen for the group's first hero. Plain.
    static RequestRoutine UpdateHeroCrypto(PlainCallback callback, int cryptoCode, int count);
    /// GET "users/formation/"{userId}: the hero-battle formation index; ok.
    static RequestRoutine RequestGetUserHeroBattleFormation(FlagCallback callback);
    /// PUT "users/inventory/"{userId} {"deckDatas":text,"gold":number,"cash":number}: the legacy
    /// army record embedded as text, gold the second argument and cash the first. Plain.
    static RequestRoutine UpdateArmy(PlainCallback callback, int _cash, std::int64_t _coin);
    /// PUT "users/update/deck-mmr/"{userId} {"deckDatas":text,"mmr":number}: the legacy decks
    /// embedded as text and their power rating. Plain.
    static RequestRoutine UpdateDeckWithCP(PlainCallback callback, std::int64_t cp);
    /// PUT "users/autocount/stage/"{userId} {"stageAutoCount":text}. Plain.
    static RequestRoutine UpdateStageAutoCount(PlainCallback callback, int _amount);
    /// PUT "users/autocount/wave/"{userId} {"waveAutoCount":text}. Plain.
    static RequestRoutine UpdateWaveAutoCount(PlainCallback callback, int _amount);
    /// PUT "users/updateWave/easy/"{userId} {"waveCount":text}. Plain.
    static RequestRoutine UpdateWaveStageEasy(PlainCallback callback, int stage);
    /// PUT "users/updateWave/normal/"{userId} {"waveCount":text}. Plain.
    static RequestRoutine UpdateWaveStageNormal(PlainCallback callback, int stage);
    /// PUT "users/update/mmr/"{userId} {"mmr":text}. Plain.
    static RequestRoutine UpdateUserCombatPower(PlainCallback callback, std::int64_t combatPower);
    /// GET "users/getPVPCount/"{userId}; parsed: true when a non-empty reply read as an integer
    /// went to GameData's PvPModePlayCount.
    static RequestRoutine RequestGetPvPPlayCount(FlagCallback callback);
    /// PUT "users/updatePVPCount/"{userId} with no body bytes. Plain.
    static RequestRoutine UpdatePvPPlayCount(PlainCallback callback);
    /// PUT "users/updatePVPCount/"{userId} {"isWin":text}. Plain.
    static RequestRoutine UpdatePvPCount(PlainCallback callback, int isWin);

    // --- Mail (MailRequests.cpp) ----------------------------------------------------------------

    /// The mail-count reply: mails waiting in the mailbox (read as this object, not wrapped).
    class MailCount {
    public:
        int mailCount = 0;
    };

    /// GET "mail/list/"{userId}; parsed: true when a list was read; it replaces GameData's
    /// mailList without the mails whose item code the item table lacks.
    static RequestRoutine RequestGetMailList(FlagCallback callback);
    /// GET "mail/count/"{userId}; parsed: true when a non-empty reply read as MailCount went to
    /// GameData's mailCount.
    static RequestRoutine RequestGetMailCount(FlagCallback callback);
    /// GET "mail/attach/"{mailIndex}"-"{userId}, or nothing without a mail (SendFail, no
    /// request). A failed transfer turns the loading overlay off (RecieveFail). On success the
    /// attachment is granted by its kind (RecieveWrongItem when an item grant refuses, otherwise
    /// Success), the receive-all queue advances or ends, and the money, inventory and mail
    /// screen refresh; then the callback gets the request and the result.
    static RequestRoutine RequestReceiveMail(int mailIndex, MailResultCallback callback,
                                             std::optional<MailUnit> mUnit,
                                             NewCharacterCallback newCharacterCallback);

    // --- Arena and hero arena (ArenaRequests.cpp) --------------------------------------------

    /// The routine of ArenaRequests::GetPvPUserList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetPvPUserList(FlagCallback callback);
    /// The routine of ArenaRequests::GetMatchTicketCheck at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMatchTicketCheck(PlainCallback callback);
    /// The routine of ArenaRequests::ReceivePvPRivalDeck at step 0, with copies of the arguments.
    static RequestRoutine RequestReceivePvPRivalDeck(PlainCallback callback, int rivalUsn);
    /// The routine of ArenaRequests::UpdateMatchStart at step 0, with copies of the arguments.
    static RequestRoutine UpdateMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                           int rivalScore);
    /// The routine of ArenaRequests::UpdatePvpPoint at step 0, with copies of the arguments.
    static RequestRoutine UpdatePvpPoint(PlainCallback callback, int rivalUsn, int rivalScore,
                                         int myScore, float battleResult, int pvpIdx);
    /// The routine of ArenaRequests::UpdaterivalPvpPoint at step 0, with copies of the arguments.
    static RequestRoutine UpdaterivalPvpPoint(PlainCallback callback, int rivalUsn, int rivalScore,
                                              int myScore, float battleResult, int pvpIdx);
    /// The routine of ArenaRequests::UpdateMatchResult at step 0, with copies of the arguments.
    static RequestRoutine UpdateMatchResult(PlainCallback callback, float battleResult,
                                            int rivalUsn, int myScore, int rivalScore, int scoreGap,
                                            int pvpIdx);
    /// The routine of ArenaRequests::UpdatePvpReward at step 0, with copies of the arguments.
    static RequestRoutine UpdatePvpReward(PlainCallback callback, int unit);
    /// The routine of ArenaRequests::UpdateMatchRevenge at step 0, with copies of the arguments.
    static RequestRoutine UpdateMatchRevenge(PlainCallback callback, int _battleIdx, int rivalUsn);
    /// The routine of ArenaRequests::GetPvPRecordList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetPvPRecordList(FlagCallback callback);
    /// The routine of ArenaRequests::GetArenaRewardList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetArenaRewardList(FlagCallback callback);
    /// The routine of ArenaRequests::GetMatchReward at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMatchReward(FlagCallback callback);
    /// The routine of ArenaRequests::UpdatePvPArenaResult at step 0, with copies of the arguments.
    static RequestRoutine UpdatePvPArenaResult(PlainCallback callback, int cp, int targetusn,
                                               int targetcp, int result, int rankscore,
                                               int rankpoint);
    /// The routine of ArenaRequests::GetHeroArenaUserList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetHeroArenaUserList(FlagCallback callback);
    /// The routine of ArenaRequests::GetHeroMatchTicketCheck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetHeroMatchTicketCheck(PlainCallback callback);
    /// The routine of ArenaRequests::ReceiveHeroPvPRivalDeck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestReceiveHeroPvPRivalDeck(PlainCallback callback, int rivalUsn);
    /// The routine of ArenaRequests::UpdateHeroMatchStart at step 0, with copies of the arguments.
    static RequestRoutine UpdateHeroMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                               int rivalScore);
    /// The routine of ArenaRequests::UpdateHeroMatchFormation at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateHeroMatchFormation(FlagCallback callback, int formationNum);
    /// The routine of ArenaRequests::UpdateHeroMatch at step 0, with copies of the arguments.
    static RequestRoutine UpdateHeroMatch(FlagCallback callback, int rivalUsn, int rivalScore,
                                          std::string userNumber, int myScore, float battleResult,
                                          int unit);
    /// The routine of ArenaRequests::UpdateHeroMatchResult at step 0, with copies of the arguments.
    static RequestRoutine UpdateHeroMatchResult(PlainCallback callback, float battleResult,
                                                int rivalUsn, int myScore, int rivalScore,
                                                int scoreGap, int unit);
    /// The routine of ArenaRequests::UpdateHeroMatchRevenge at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateHeroMatchRevenge(PlainCallback callback, int _battleIdx,
                                                 int rivalUsn);
    /// The routine of ArenaRequests::GetHeroArenaRecordList at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetHeroArenaRecordList(FlagCallback callback);
    /// The routine of ArenaRequests::GetHeroArenaRewardList at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetHeroArenaRewardList(FlagCallback callback);
    /// The routine of ArenaRequests::GetHeroArenaMatchReward at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetHeroArenaMatchReward(FlagCallback callback);
    /// The routine of ArenaRequests::GetCurrentArenaSeason at step 0, with copies of the arguments.
    static RequestRoutine RequestGetCurrentArenaSeason(FlagCallback callback);

    // --- Rankings, rank rewards and hall of fame (RankRequests.cpp) --------------------------

    /// The routine of RankRequests::GetPvpRankList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetPvpRankList(FlagCallback callback);
    /// The routine of RankRequests::GetHeroPvpRankList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetHeroPvpRankList(FlagCallback callback);
    /// The routine of RankRequests::GetBossRaidRankList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetBossRaidRankList(FlagCallback callback);
    /// The routine of RankRequests::GetBossRaidGuildRankList at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetBossRaidGuildRankList(FlagCallback callback);
    /// The routine of RankRequests::GetHallofFame at step 0, with copies of the arguments.
    static RequestRoutine RequestGetHallofFame(FlagCallback callback);
    /// The routine of RankRequests::ReceiveWaveRankReward at step 0, with copies of the arguments.
    static RequestRoutine RequestReceiveWaveRankReward(FlagCallback callback, int rankCount);
    /// The routine of RankRequests::ReceivePvPRankReward at step 0, with copies of the arguments.
    static RequestRoutine RequestReceivePvPRankReward(FlagCallback callback, int rankCount);
    /// The routine of RankRequests::GetIsWaveRankRewardReceived at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetIsWaveRankRewardReceived(TwoFlagCallback callback);
    /// The routine of RankRequests::GetIsPvPRankRewardReceived at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetIsPvPRankRewardReceived(TwoFlagCallback callback);
    /// The routine of RankRequests::UpdateMyRankPoint at step 0, with copies of the arguments.
    static RequestRoutine UpdateMyRankPoint(PlainCallback callback, GamebaseRankType rankType,
                                            int rankPoint);

    // --- Boss raid, daily dungeons and expeditions (AdventureRequests.cpp) -------------------

    /// The routine of AdventureRequests::GetRaidBossInfo at step 0, with copies of the arguments.
    static RequestRoutine RequestGetRaidBossInfo(FlagCallback callback);
    /// The routine of AdventureRequests::GetRaidTicketCheck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetRaidTicketCheck(PlainCallback callback);
    /// The routine of AdventureRequests::UpdateBossRaidResult at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateBossRaidResult(PlainCallback callback, int bossLevel,
                                               int totalDamage, int raidResult);
    /// The routine of AdventureRequests::GetDailyBattleInfo at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetDailyBattleInfo(FlagCallback callback);
    /// The routine of AdventureRequests::UpdateClearedDailyStage at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateClearedDailyStage(PlainCallback callback, int modeNum, int normal,
                                                  int hero, float battleResult, int stage);
    /// The routine of AdventureRequests::UpdateADResult_DailyDungeon at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateADResult_DailyDungeon(PlainCallback callback, int totalReward,
                                                      int isSawAD, int modeNum, int stage);
    /// The routine of AdventureRequests::GetDailyDungeonEventCheck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetDailyDungeonEventCheck(FlagCallback callback);
    /// The routine of AdventureRequests::GetExpeditionInfo at step 0, with copies of the arguments.
    static RequestRoutine RequestGetExpeditionInfo(FlagCallback callback);
    /// The routine of AdventureRequests::GetExpeditionCompleteCheck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetExpeditionCompleteCheck(FlagCallback callback);
    /// The routine of AdventureRequests::UpdateExpeditionStart at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateExpeditionStart(PlainCallback callback, int expeditionIdx,
                                                int heroRate, std::string heroSquad);
    /// The routine of AdventureRequests::UpdateExpeditionComplete at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateExpeditionComplete(FlagCallback callback, int expeditionIdx,
                                                   int completePrice);
    /// The routine of AdventureRequests::UpdateExpeditionPurchase at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateExpeditionPurchase(FlagCallback callback, int expeditionIdx);

    // --- Guild (GuildRequests.cpp) -----------------------------------------------------------

    /// The routine of GuildRequests::GetGuildJoinedCheck at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildJoinedCheck(PlainCallback callback);
    /// The routine of GuildRequests::GetGuildList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildList(PlainCallback callback);
    /// The routine of GuildRequests::GetGuildListSearch at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildListSearch(PlainCallback callback, std::string guildName);
    /// The routine of GuildRequests::GetGuildInformation at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildInformation(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::GetGuildMember at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildMember(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::GetGuildJoinApplyList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildJoinApplyList(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::GetGuildChat at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildChat(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::UpdateCreateGuild at step 0, with copies of the arguments.
    static RequestRoutine UpdateCreateGuild(PlainCallback callback, std::string guildName,
                                            std::string guildShortName, int termsOfJoin);
    /// The routine of GuildRequests::UpdateGuildNameChange at step 0, with copies of the arguments.
    static RequestRoutine UpdateGuildNameChange(PlainCallback callback, int guildNum,
                                                std::string newName, std::string newShortName);
    /// The routine of GuildRequests::UpdateGuildNotice at step 0, with copies of the arguments.
    static RequestRoutine UpdateGuildNotice(PlainCallback callback, int guildNum,
                                            std::string newNotice);
    /// The routine of GuildRequests::UpdateGuildJoinAutoChange at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateGuildJoinAutoChange(PlainCallback callback, int guildNum,
                                                    int guildJoinTerms);
    /// The routine of GuildRequests::UpdateJoinGuild at step 0, with copies of the arguments.
    static RequestRoutine UpdateJoinGuild(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::UpdateGuildJoinApply at step 0, with copies of the arguments.
    static RequestRoutine UpdateGuildJoinApply(PlainCallback callback, int guildNum,
                                               int appliedUsn);
    /// The routine of GuildRequests::UpdateGuildJoinReject at step 0, with copies of the arguments.
    static RequestRoutine UpdateGuildJoinReject(PlainCallback callback, int guildNum,
                                                int appliedUsn);
    /// The routine of GuildRequests::KickGuildMember at step 0, with copies of the arguments.
    static RequestRoutine RequestKickGuildMember(PlainCallback callback, int guildNum, int kickUsn);
    /// The routine of GuildRequests::DropOutGuild at step 0, with copies of the arguments.
    static RequestRoutine RequestDropOutGuild(PlainCallback callback, int guildNum);
    /// The routine of GuildRequests::GetGuildRewardCheck at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildRewardCheck(FlagCallback callback);
    /// The routine of GuildRequests::GetGuildRewardList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildRewardList(FlagCallback callback);
    /// The routine of GuildRequests::GetGuildReward at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGuildReward(FlagCallback callback);

    // --- Shop and gacha (ShopRequests.cpp) ---------------------------------------------------

    /// The routine of ShopRequests::GetShopList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetShopList(PlainCallback callback);
    /// The routine of ShopRequests::GetDailyDeal at step 0, with copies of the arguments.
    static RequestRoutine RequestGetDailyDeal(PlainCallback callback);
    /// The routine of ShopRequests::GetDailyDealRefresh at step 0, with copies of the arguments.
    static RequestRoutine RequestGetDailyDealRefresh(PlainCallback callback);
    /// The routine of ShopRequests::UpdatePurchaseIngame at step 0, with copies of the arguments.
    static RequestRoutine UpdatePurchaseIngame(PlainCallback callback, int itemCode, int itemCount);
    /// The routine of ShopRequests::UpdatePurchaseDailyDeal at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdatePurchaseDailyDeal(PlainCallback callback, int itemCode,
                                                  int ItemIndex);
    /// The routine of ShopRequests::GetSecretShopList at step 0, with copies of the arguments.
    static RequestRoutine RequestGetSecretShopList(FlagCallback callback);
    /// The routine of ShopRequests::UpdatePurchaseSecretShop at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdatePurchaseSecretShop(PlainCallback callback, int itemCode,
                                                   int uiOrder);
    /// The routine of ShopRequests::GetSecretShopEventCheck at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetSecretShopEventCheck(PlainCallback callback);
    /// The routine of ShopRequests::UpdateGacha at step 0, with copies of the arguments.
    static RequestRoutine UpdateGacha(PlainCallback callback, int itemCode, int isUseCurrency,
                                      int count, int contentsCode);
    /// The routine of ShopRequests::UpdateEventGacha at step 0, with copies of the arguments.
    static RequestRoutine UpdateEventGacha(PlainCallback callback, int itemCode, int isUseCurrency,
                                           int count, int eventType);
    /// The routine of ShopRequests::UpdateEventCeiling at step 0, with copies of the arguments.
    static RequestRoutine UpdateEventCeiling(PlainCallback callback, int gachaCode, int eventType,
                                             int pickedCount);
    /// The routine of ShopRequests::GetGachaBox at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGachaBox(FlagCallback callback);
    /// The routine of ShopRequests::UpdateGachaBox at step 0, with copies of the arguments.
    static RequestRoutine UpdateGachaBox(PlainCallback callback, int pkgCode,
                                         std::int64_t slotTimeLong, int count);
    /// The routine of ShopRequests::UpdateOpenGachaBox at step 0, with copies of the arguments.
    static RequestRoutine UpdateOpenGachaBox(PlainCallback callback, int pkgCode,
                                             std::int64_t slotTimeLong, int currency);
    /// The routine of ShopRequests::UpdateCommercialGachaBoxTime at step 0, with copies of the
    /// arguments.
    static RequestRoutine UpdateCommercialGachaBoxTime(PlainCallback callback, int pkgCode,
                                                       std::int64_t slotTimeLong);
    /// The routine of ShopRequests::UpdateSellUnit at step 0, with copies of the arguments.
    static RequestRoutine UpdateSellUnit(PlainCallback callback, int itemcode, int armyindex);
    /// The routine of ShopRequests::UpdatePurchaseItem at step 0, with copies of the arguments.
    static RequestRoutine UpdatePurchaseItem(PurchaseItemCallback callback, const ShopItem& item,
                                             int itemCount);

    // --- Events, attendance, missions and growth (EventRequests.cpp) -------------------------

    /// The routine of EventRequests::GetEventInfo at step 0, with copies of the arguments.
    static RequestRoutine RequestGetEventInfo(FlagCallback callback);
    /// The routine of EventRequests::GetEventReceivableInfo at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetEventReceivableInfo(FlagCallback callback);
    /// The routine of EventRequests::ReceiveEventAttendanceReward at step 0, with copies of the
    /// arguments.
    static RequestRoutine ReceiveEventAttendanceReward(FlagCallback callback);
    /// The routine of EventRequests::ReceiveEventGrowUpReward at step 0, with copies of the
    /// arguments.
    static RequestRoutine ReceiveEventGrowUpReward(FlagCallback callback, int unitOrHero,
                                                   int reqLevel);
    /// The routine of EventRequests::GetAttendanceInfo at step 0, with copies of the arguments.
    static RequestRoutine RequestGetAttendanceInfo(FlagCallback callback);
    /// The routine of EventRequests::ReceiveAttendanceReward at step 0, with copies of the
    /// arguments.
    static RequestRoutine ReceiveAttendanceReward(FlagCallback callback);
    /// The routine of EventRequests::GetMission at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMission(MissionCallback callback);
    /// The routine of EventRequests::GetMissionClear at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMissionClear(PlainCallback callback, int missionIdx);
    /// The routine of EventRequests::GetMissionPointClear at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMissionPointClear(PlainCallback callback, int missionIdx,
                                                      std::int64_t slotTimeLong);
    /// The routine of EventRequests::GetMissionIdleBox at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMissionIdleBox(PlainCallback callback);
    /// The routine of EventRequests::GetMissionAd at step 0, with copies of the arguments.
    static RequestRoutine RequestGetMissionAd(PlainCallback callback);
    /// The routine of EventRequests::GetGrowthMissionInfo at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGrowthMissionInfo(PlainCallback callback);
    /// The routine of EventRequests::GetGrowthRewardReceive at step 0, with copies of the
    /// arguments.
    static RequestRoutine RequestGetGrowthRewardReceive(PlainCallback callback, int missionGroup,
                                                        int missionId, std::int64_t slotTimeLong);
    /// The routine of EventRequests::GetGrowUpShopData at step 0, with copies of the arguments.
    static RequestRoutine RequestGetGrowUpShopData(FlagCallback callback);
};
