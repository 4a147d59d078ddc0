#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
};
ZUG_JSON_DECLARE(GameNetwork::MailCount)
