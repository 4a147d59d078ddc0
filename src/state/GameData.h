#pragma once

#include "enums/ArmyEnums.h"
#include "enums/ArmyListEnums.h"
#include "enums/ModeEnums.h"
#include "platform/DateTime.h"
#include "state/AllDecks.h"
#include "state/Army.h"
#include "state/BonusEventData.h"
#include "state/DailyInfo.h"
#include "state/EventNewInfo.h"
#include "state/InventoryDataList.h"
#include "state/LocalFile.h"
#include "state/LocalFilePath.h"
#include "state/LoginSceneLoadParam.h"
#include "state/MailActionResultType.h"
#include "state/MailList.h"
#include "state/ModePlayCount.h"
#include "state/Money.h"
#include "state/Multicast.h"
#include "state/PvpMatchRival.h"
#include "state/RequestCallback.h"
#include "state/ServerClock.h"
#include "state/ShopListData.h"
#include "state/TutorialData.h"
#include "state/UpdateUIType.h"
#include "state/UserAttendance.h"
#include "state/UserEventData.h"
#include "state/UserGuildData.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPetData.h"
#include "state/UserRewardChest.h"
#include "state/UserSetting.h"
#include "state/UserShopData.h"
#include "tables/MonoSingleton.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChatData;
class Pet;
class StageRewardData;
struct RequestDeclaration;

/// The user state holder: the one object that holds what the client knows about the signed-in
/// player between server replies (identity and login state, money, progress, profile, arena,
/// guild, events, shop lists, pets, mail, the server clock and a few client-only flags), and the
/// records kept in per-user local files. Created on first use, kept across scene loads, alive
/// for the whole run. Screens read the fields directly; the replies of the server requests are
/// written back into them. A record field that is absent (nullopt) has not been received yet.
/// Main thread only.
class GameData : public MonoSingleton<GameData> {
    ENGINE_COMPONENT(GameData)
public:
    static constexpr const char* MYREWARDCHEST_LOCALFILENAME = "RewardChestData";
    static constexpr const char* MYSETTING_LOCALFILENAME = "SettingData";
    static constexpr const char* MYSHOPDATA_LOCALFILENAME = "ShopData";
    static constexpr const char* MYNOTICEDATA_LOCALFILENAME = "NoticeData";
    static constexpr const char* MYTERMSCHECKDATA_LOCALFILENAME = "TermsCheckData";
    /// Marks something not yet received.
    static constexpr int NotYetReceived = -1;
    /// The failure value of a gacha-box pick.
    static constexpr int GACHABOX_ERROR = -1;
    /// Seconds of an arena attack battle.
    static constexpr float ARENAINGAME_TIMELIMIT = 150.0f;
    /// The most mails one mail list shows.
    static constexpr int MAXMAILSHOW = 50;
    /// The first board position of heroes.
    static constexpr int HEROUNIT_MIN_FIELDPOS = 100;
    /// The board position of a unit that is not placed.
    static constexpr int NONE_FILEDPOS = -1;

    // --- Process-wide records (reset with ResetStatics) -----------------------------------

    /// The legacy army and deck models; never assigned, so they stay absent.
    static inline std::unique_ptr<Army> myArmy;
    static inline std::unique_ptr<AllDecks> myDecks;
    /// Every owned unit per deck; empty (no deck has an array) until an inventory reply.
    static inline InventoryDataList InvenData;

    /// The timed reward chests, set by the chest-list reply; absent before.
    static inline std::unique_ptr<UserRewardChest> myRewardChest;
    /// The local settings record, once loaded or created; absent before.
    static inline std::unique_ptr<UserSetting> mySettingData;
    /// The lobby's local shop-day record; nothing assigns it.
    static inline std::unique_ptr<UserShopData> myShopData;
    /// The notice badges and tutorial flags of the notice file, once loaded or created.
    static inline std::unique_ptr<TutorialData> myNoticeData;

    /// Forgets every process-wide record above.
    static void ResetStatics();

    GameData();
    ~GameData() override;

    // --- Login and identity ---------------------------------------------------------------

    /// Why the login scene is being entered.
    LoginSceneLoadParam loginSceneparam = LoginSceneLoadParam::None;
    /// The player's numeric id as decimal text; absent before login. Request paths name the
    /// user with it, and guarded requests refuse to start without it.
    std::optional<std::string> userId;
    /// The nickname from the user record.
    std::optional<std::string> userNick;
    /// The platform user id and access token sent with the login.
    std::optional<std::string> gamebaseId;
    std::optional<std::string> authToken;
    /// InitData has completed.
    bool isInitialized = false;
    /// The local files were loaded (LoadLocalJsons ran).
    bool isLoadJsonLoaded = false;
    /// The lobby has been entered once in this process.
    bool _logined = false;
    /// The client's copy of the server clock; set to the device's time at creation.
    ServerClock _serverTime;

    // --- Money ----------------------------------------------------------------------------

    /// The whole money record, replaced by each money reply; absent before the first one.
    std::optional<::Money> _moneyData;
    /// Standing subscribers of every money refresh (see GetMoneyInfoFromServer).
    Multicast<const WebRequestPtr&, bool> moneyRefreshCallback;

    // --- Progress and chests --------------------------------------------------------------

    /// Gold summons bought so far; prices the in-battle gold summon.
    int goldChestCount = 0;
    /// The highest cleared normal stage.
    int clearedStage = 0;
    /// When the idle chest was last collected; the device's time at creation.
    platform::DateTime chestCollectTime;
    /// From the user record; read by nothing.
    platform::DateTime chestFreeTime;
    int level = 0;
    int exp = 0;
    /// The daily-dungeon counters; an empty record once InitData ran.
    std::optional<DailyInfo> _dailyInfo;
    /// The daily dungeon repeats by itself.
    bool isDailyAuto = false;
    /// The tutorial hero is due.
    bool heroGetTutorialOn = false;
    bool isAdBallonWatched = false;
    /// Never assigned by a screen.
    std::optional<ModePlayCount> myModePlayCount;
    int PvPModePlayCount = -1;

    // --- Profile --------------------------------------------------------------------------

    int profile_icon = 0;
    int profile_borderline = 0;
    int profile_mark = 0;
    /// The nickname was changed once.
    bool is_changed_nick = false;

    // --- Arena ----------------------------------------------------------------------------

    int pvpScore = 0;
    int heroPvpScore = 0;
    /// Record index of the battle being avenged.
    int battleIdx = 0;
    /// The next arena battle is a revenge.
    bool isRevenge = false;
    /// The opponent chosen for the next arena or hero-arena battle.
    std::optional<PvpMatchRival> _currentMatchRival;
    /// The arena season popup was shown.
    bool is_saw_season_popup = false;

    // --- Social, events and shop ----------------------------------------------------------

    /// The player's guild membership from the user record.
    std::optional<UserGuildData> _userGuildData;
    /// The chat client, created by InitData.
    std::unique_ptr<ChatData> _chatData;
    /// The running events from the user record.
    std::vector<UserEventData> _eventData;
    /// The lobby badge flags.
    std::optional<EventNewInfo> _eventNotice;
    /// The running bonus events.
    std::optional<BonusEventData> _bonusEventData;
    /// The attendance state.
    std::optional<UserAttendance> myAttendance;
    /// The shop list.
    std::optional<ShopListData> _shopListData;
    /// The owned and rented pets.
    std::optional<UserPetData> _userPetData;

    // --- Purchase flags (true when the user record's value is exactly 1) -------------------

    bool is_purchased_begin = false;
    bool is_purchased_growup = false;
    bool is_purchased_vip = false;
    bool is_purchased_colloseum = false;

    // --- Mail -----------------------------------------------------------------------------

    /// Unread mails.
    int mailCount = 0;
    /// The mail list of the last list reply.
    std::optional<MailList> mailList;
    /// Passed to every single mail receipt.
    MailResultCallback mailActionCallback;
    /// The receive-all queue; absent while no receive-all runs.
    std::optional<std::vector<std::function<void()>>> mailRecieveAction;

    /// The main-screen update hook; nothing sets or calls it.
    std::function<void(UpdateUIType type)> mainUIUpdatecallback;

    // --- Properties -----------------------------------------------------------------------

    bool IsAdBallonWatched() const { return isAdBallonWatched; }
    void SetIsAdBallonWatched(bool value) { isAdBallonWatched = value; }
    bool IsHeroGetTutorial() const { return heroGetTutorialOn; }
    void SetIsHeroGetTutorial(bool value) { heroGetTutorialOn = value; }
    bool IsPurchasedBegin() const { return is_purchased_begin; }
    void SetIsPurchasedBegin(bool value) { is_purchased_begin = value; }
    bool IsPurchasedGrowup() const { return is_purchased_growup; }
    void SetIsPurchasedGrowup(bool value) { is_purchased_growup = value; }
    bool IsPurchasedVIP() const { return is_purchased_vip; }
    void SetIsPurchasedVIP(bool value) { is_purchased_vip = value; }
    bool IsPurchasedColloseum() const { return is_purchased_colloseum; }
    void SetIsPurchasedColloseum(bool value) { is_purchased_colloseum = value; }
    bool IsNickChanged() const { return is_changed_nick; }
    void SetIsNickChanged(bool value) { is_changed_nick = value; }
    bool IsSawSeasonPopup() const { return is_saw_season_popup; }
    void SetIsSawSeasonPopup(bool value) { is_saw_season_popup = value; }
    bool IsRevenge() const { return isRevenge; }
    void SetIsRevenge(bool value) { isRevenge = value; }
    int PvPBattleIndex() const { return battleIdx; }
    void SetPvPBattleIndex(int value) { battleIdx = value; }
    int MailCount() const { return mailCount; }
    void SetMailCount(int value) { mailCount = value; }
    const std::optional<std::string>& GamebaseID() const { return gamebaseId; }
    void SetGamebaseID(std::optional<std::string> value) { gamebaseId = std::move(value); }
    const std::optional<std::string>& AuthToken() const { return authToken; }
    void SetAuthToken(std::optional<std::string> value) { authToken = std::move(value); }
    /// The server clock now (see ServerClock).
    platform::DateTime ServerTime() const { return _serverTime.Now(); }
    /// Syncs the server clock: it reads `value` now and runs on in real time.
    void SetServerTime(platform::DateTime value) { _serverTime.Set(value); }
    const std::optional<std::string>& UserID() const { return userId; }
    void SetUserID(std::optional<std::string> value) { userId = std::move(value); }
    /// The nickname, or "U00" followed by the user id when it is absent or empty.
    std::string UserNick() const;
    void SetUserNick(std::optional<std::string> value) { userNick = std::move(value); }
    int UserLevel() const { return level; }
    void SetUserLevel(int value) { level = value; }
    int UserExp() const { return exp; }
    void SetUserExp(int value) { exp = value; }
    int ProfileIcon() const { return profile_icon; }
    void SetProfileIcon(int value) { profile_icon = value; }
    int ProfileFrame() const { return profile_borderline; }
    void SetProfileFrame(int value) { profile_borderline = value; }
    int ProfileMark() const { return profile_mark; }
    void SetProfileMark(int value) { profile_mark = value; }
    int MyPvpScore() const { return pvpScore; }
    void SetMyPvpScore(int value) { pvpScore = value; }
    int MyHeroPvpScore() const { return heroPvpScore; }
    void SetMyHeroPvpScore(int value) { heroPvpScore = value; }
    const std::optional<PvpMatchRival>& CurrentMatchRival() const { return _currentMatchRival; }
    void SetCurrentMatchRival(std::optional<PvpMatchRival> value) {
        _currentMatchRival = std::move(value);
    }
    platform::DateTime IdelChestCollectTime() const { return chestCollectTime; }
    const std::optional<UserGuildData>& UserGuild() const { return _userGuildData; }
    const std::vector<UserEventData>& CurrentEventData() const { return _eventData; }
    const std::optional<BonusEventData>& CurrentBonusEventData() const { return _bonusEventData; }
    void SetCurrentBonusEventData(std::optional<BonusEventData> value) {
        _bonusEventData = std::move(value);
    }
    const std::optional<EventNewInfo>& EventNotice() const { return _eventNotice; }
    void SetEventNotice(std::optional<EventNewInfo> value) { _eventNotice = std::move(value); }
    const std::optional<UserPetData>& UserPet() const { return _userPetData; }
    const std::optional<::Money>& Money() const { return _moneyData; }
    /// The gems, widened; 0 before the first money record.
    std::int64_t Cash() const { return _moneyData ? _moneyData->cash : 0; }
    /// The gold; 0 before the first money record.
    std::int64_t Coin() const { return _moneyData ? _moneyData->gold : 0; }
    std::int64_t PvpTicket() const { return _moneyData ? _moneyData->pvp_ticket : 0; }
    std::int64_t PvpHeroTicket() const { return _moneyData ? _moneyData->pvp_hero_ticket : 0; }
    std::int64_t RoyalGachaTicket() const {
        return _moneyData ? _moneyData->royal_gacha_ticket : 0;
    }
    int RaidTicket() const { return _moneyData ? _moneyData->raid_ticket : 0; }
    /// Overwrites the local raid-ticket count only; nothing without a money record.
    void SetRaidTicket(int value);
    int ClearedStage() const { return clearedStage; }
    int GoleChestCount() const { return goldChestCount; }
    LoginSceneLoadParam LoginSceneparam() const { return loginSceneparam; }
    void SetLoginSceneparam(LoginSceneLoadParam value) { loginSceneparam = value; }
    const std::optional<ShopListData>& ShopData() const { return _shopListData; }
    void SetShopData(std::optional<ShopListData> value) { _shopListData = std::move(value); }

    // --- Start-up and the user record -----------------------------------------------------

    /// The once-per-process initialisation: false at once when it already ran. Loads the static
    /// tables unless they are loaded (false, with nothing else done, when that fails, so a later
    /// call tries again), then the local files (LoadLocalJsons), renews the local pushes, marks
    /// itself done, creates the chat client (set up and asked to connect) and an empty
    /// daily-dungeon record. True when it ran to the end.
    bool InitData();

    /// Runs InitData (whatever it answers), copies the user record into the user fields (a date
    /// text that does not parse leaves its time as it was; each flag is true only for exactly
    /// 1), reports the player to analytics and sends the chat greeting when the chat client
    /// exists. Always true.
    bool LoadUserInfoFromServer(const UserInfo& user);

    /// Replaces the money record; always true.
    bool LoadMoneyFromServer(const ::Money& money);

    /// The money refresh. Without a user id: false, nothing sent. Otherwise starts the money
    /// request with one callback made of `callback` and every standing subscriber of
    /// moneyRefreshCallback present now, in the order they were added; when the reply arrives
    /// (the money record then replaced on success), exactly those are called with the request
    /// and the success flag, even if some unsubscribed meanwhile, and no one who subscribed
    /// later. True once sent.
    bool GetMoneyInfoFromServer(FlagCallback callback);

    /// `level` and `exp` from the level reply.
    void SetUserLevel(const ::UserLevel& lv);
    /// Stores the pet record and rebuilds its index by pet group.
    void SetUserPet(UserPetData data);

    // --- Game-server requests -------------------------------------------------------------

    /// Starts `request` (a request struct of its family, state/<Family>Requests.h) on this object
    /// with `callback`, in the routine GameNetwork::Create makes of it. A request whose
    /// declaration requires a user id is refused while there is none: false, with nothing sent
    /// and the callback never run. True once started.
    template <class Request>
    bool Send(Request request, typename Request::Callback callback = {}) {
        if (Request::declaration.requiresUserId && !userId) {
            return false;
        }
        RequestCallback routineCallback = RoutineCallbackOf(std::move(callback), request);
        StartRequest(Request::declaration, std::any(std::move(request)),
                     std::move(routineCallback));
        return true;
    }

    /// Registers a new unit with the server (the deck-change request); false, with nothing sent,
    /// when the character table has no row for `itemCode`.
    bool AddNewCharacter(PlainCallback callback, int armyIndex, int itemCode, int deckIdx, int pos);
    /// Receives one mail's attachment with mailActionCallback as the result callback, then
    /// `finished` (when given) with the same result: the caller's own word on this receipt. False,
    /// with nothing sent and neither called, without a user id or when the stored list has no
    /// such mail.
    bool ReceiveMail(int mailIndex, NewCharacterCallback newCharacterCallback,
                     MailResultCallback finished = {});
    /// Queues one step of a receive-all (creating the queue when there is none); with `_start`
    /// it then invokes the first queued step.
    void AllRecieveAdd(std::function<void()> act, bool _start);

    // --- Operations other parts of the client complete ---------------------------------------

    // --- End of the stand-ins -------------------------------------------------------------

    // --- Idle chest and gold chest --------------------------------------------------------
    // The idle chest fills for at most GameBalance::MAXIDLECHESTMINUTES after the last
    // collection: 500 gold and 5 gems an hour. Integer divisions and conversions from single
    // precision truncate toward zero.

    /// Whole minutes from chestCollectTime to the server clock, from 0 (a collection time after
    /// the server clock) to 1440.
    int GetIdleChestMinute() const;
    /// The time from chestCollectTime to the server clock: exactly 24 hours once its whole
    /// minutes exceed 1440, and no time at all while the collection time lies after the clock.
    platform::TimeSpan GetIdleChestTime() const;
    /// The gold waiting: the base a = minutes x 500 / 60, plus half of a (truncated) with the
    /// ad, plus half of a with `applyVIP` when the VIP flag is set, plus, with `applyPet`, for
    /// each owned pet whose row's content is "idlebox" and currency 2, a / 100 x its amount in
    /// single precision (truncated).
    int GetIdleChestCoin(bool isAdWatched, bool applyVIP, bool applyPet) const;
    /// The gems waiting: the same with a = minutes x 5 / 60 and the pets of currency 1.
    int GetIdleChestCash(bool isAdWatched, bool applyVIP, bool applyPet) const;
    /// The VIP part of the gold alone, for display (the VIP flag is not looked at).
    int GetIdleCoinVIPBonus() const;
    /// The VIP part of the gems alone, for display.
    int GetIdleCashVIPBonus() const;
    /// The pets' part of the gold alone; 0 without a pet list.
    int GetIdleCoinPetBonus() const;
    /// The pets' part of the gems alone.
    int GetIdleCashPetBonus() const;
    /// Whether an owned pet gives the idle-chest bonus in the currency (2 gold, 1 gems).
    bool HasIdleChestPet(int currency) const;
    /// Collects the chest: reports the gold and gems waiting (with every bonus that applies)
    /// and, once the server took the report, credits them to the local money record (when
    /// there is one), moves chestCollectTime to the server clock of the sending and renews the
    /// local pushes. A failed report changes nothing. The callback gets the finished request.
    void CollectIdleChest(PlainCallback callback, bool isAdWatched);
    /// The gold price of the next in-battle gold summon: goldChestCount x 200 + 500.
    int GetCoinGachaPrice() const;

    // --- Local bookkeeping ----------------------------------------------------------------

    /// Does nothing: the callback of a change reported without waiting for the answer.
    static void EmptyCallback(const WebRequestPtr& request);
    /// The normal stage to play next: clearedStage + 1, at most the number of stages.
    int GetNextStage() const;
    /// The count of the last hero-piece entry of the money record with that code; 0 when none
    /// (or without a money record).
    int GetHeroPieceCount(int index) const;
    /// Saves the current array of `invenList` as deck `deckIdx` when its save check passes
    /// (InventoryDataList::InvenSaveCheck); otherwise nothing is sent and the callback runs at
    /// once with no request, so a continuation that waits for it goes on.
    void UpdateAllDeck(PlainCallback callback, const InventoryDataList& invenList, int deckIdx);
    /// Sells one owned unit: ArmyNotExist for no entry or a code without a character row;
    /// otherwise credits the row's price to the local gold, reports the money change and the
    /// sale, and answers Success (placement is not checked). When the sale does not go through,
    /// the credit is taken back, unless a money reply has replaced the record meanwhile. The
    /// caller then takes the unit out of the decks (InventoryDataList::DeleteInvenUnit).
    /// `onReported`, when given, learns from the sale's reply whether the unit was sold.
    ArmySellErrorType SellCharacterInArmy(const std::shared_ptr<InventoryData>& _invendata,
                                          std::function<void(bool sold)> onReported = {});
    /// Applies a won stage's reward row: each item of the item table through EarnItemStage,
    /// clearedStage = the row's stage, and a money change of the row's gems (the local gems are
    /// not changed: the lobby reads the money again). False when not won or without a row.
    /// `additionalGold` and `isStageMode` are not used.
    bool ReceiveStageRewards(const StageRewardData* reward, bool isWin, int additionalGold,
                             bool isStageMode);
    /// Grants one mail item locally by its item type: gold and gems to the local money (true);
    /// a character registered with the server once per unit of the amount (true; false without
    /// its row), each registration then calling `newCharacterCallback` with whether it went
    /// through and the row; hero pieces re-read the inventory (false); the boxes 3300041 and
    /// 3300042 of types "x", "y", "z" are granted on the server and the mail screen refreshes
    /// (false). False for an amount of 0 or less, an item not in the table, and every other type.
    bool EarnItem(int itemIndex, int itemAmount, NewCharacterCallback newCharacterCallback);
    /// Grants one stage-reward item as EarnItem does, except: gold changes nothing (true); gems
    /// are reported as a money change, the local gems unchanged (true); hero pieces do nothing;
    /// a box's grant has no follow-up.
    bool EarnItemStage(int itemIndex, int itemAmount, NewCharacterCallback newCharacterCallback);
    /// Reports a spend of gold and gems (sent negated); nothing is sent when neither is above 0.
    /// The local money does not change.
    void UpdateSpendCurrency(int _coin, int _cash);
    /// Reports a grant of gold and gems (sent as they are); nothing is sent when neither is
    /// above 0. The local money does not change.
    void UpdateEarnCurrency(int _coin, int _cash);
    /// The same, with `callback` hearing the server's answer (at once with no request when
    /// nothing is sent).
    void UpdateEarnCurrency(PlainCallback callback, int _coin, int _cash);
    /// Adds gems to the local money record; true (nothing changes without a record).
    bool EarnCash(int amount);
    /// Takes `amount` gems from the money record when at least that many are held: true.
    /// Otherwise, or without a money record, false and nothing changes. `callEvent` names the
    /// reason and is not used. Nothing is sent.
    bool SpendCash(int amount, const std::string& callEvent);
    /// Adds gold to the local money record; true (nothing changes without a record).
    bool EarnCoin(int amount);
    /// Takes `amount` gold from the money record when at least that much is held: true.
    /// Otherwise, or without a money record, false and nothing changes. Nothing is sent.
    bool SpendCoin(int amount);
    /// Adds twice the row's gold (GameBalance::STAGEREWARD_ADMULTIPLE) to the local gold when
    /// that is above 0; false without a row.
    bool ReceiveStageADRewards(const StageRewardData* reward);
    /// Drops the stored mail list.
    void InitMailList();
    /// A weighted draw from a gacha box: the item code of one of the box's rows whose stage is
    /// at most clearedStage, each as likely as its weight, from engine::Random.
    /// GACHABOX_ERROR (-1), with nothing drawn, for an unknown box (or no box table) and for a
    /// box with no such row or no positive total weight; the caller then has nothing to give.
    int GetRandomGachaItemNo(int pkgCode) const;

    // --- The legacy army and deck model (myArmy, myDecks) ---------------------------------
    // Nothing assigns those records in the game, so nothing here runs there.

    /// Merges two units of one character into one unit of the next tier, placed where the
    /// first one was in every deck (without reporting), then reports the deck power when
    /// `isUploadServer` is set. Returns the new army index; -1, with nothing changed, without
    /// an army, for the same index twice, a missing unit, two characters or no next tier.
    int MergeCharacter(int armyIndex1, int armyIndex2, bool isUploadServer);
    /// Pairs the units listed by `mergeTargetType` for deck `deckNo` (in walk order: each unit
    /// with a next tier that is not already a partner takes the first later unit of its
    /// character) and merges the pairs in order, reporting only after the last one. Nothing
    /// without an army.
    void MergeAll(ArmyListType mergeTargetType, int deckNo);
    /// Sells a unit of the army: ArmyNotExist without it (or its row), ArmyInDeck while it is in
    /// a deck; otherwise takes it out, credits the row's price to the local gold, reports the
    /// money change and answers Success.
    ArmySellErrorType SellCharacterInArmy(int armyIndex);
    /// Reports the power of deck 0 (0 without decks) with the legacy decks, without a callback.
    void UpdateDeckToServer();
    /// The same with a callback.
    void UpdateDeckToServer(PlainCallback callback);

    // --- Per-user local files -------------------------------------------------------------

    /// The persistent data path, "/", the user id (nothing before login) and the file name of
    /// the kind, with nothing between the id and the name. Kinds without a file name give the
    /// path up to the id. An id that is not one or more plain ASCII letters and digits would let
    /// two players share a file (or leave the data folder), so it names no file: that is a
    /// std::invalid_argument.
    std::string GetLocalFilePath(LocalFilePath pathType) const;

    /// At the first call of the process only: reads the settings file (adding the two chat
    /// entries to a record of exactly five) and the notice file; creates and writes a default
    /// notice record when there is none; reloads the texts in the settings' language, or
    /// creates, writes the default settings and registers push when there are none. Damaged
    /// files count as missing; defaults that cannot be written stay in memory; a settings file
    /// that cannot be read is left alone, with default settings in memory only (LocalFile).
    void LoadLocalJsons();

    /// Reads the settings file into mySettingData when it exists and reloads the texts in its
    /// language (forced); when there is no record, creates the default one, writes it and
    /// registers push (in memory only, for a file that cannot be read). Neither adds the chat
    /// entries nor touches the notice file. A caller that applies the player's own push choice
    /// right after (the consent panel) passes false: no registration is made for the default
    /// record, so push is never registered on for a player who declined it.
    void SettingLoadOnly(bool registerDefaultPush = true);

    /// The local files that could not be read since the last call, one message each (naming the
    /// file); taken once.
    std::vector<std::string> TakeLocalFileErrors();

    /// Writes mySettingData over the settings file (LocalFile::Write); nothing while there is no
    /// record, so the file is never replaced by an empty one. A write failure is thrown; the
    /// record in memory and the old file stay as they were.
    void SaveMySettingDataLocal();
    /// Writes myNoticeData over the notice file, the same way.
    void SaveNoticeDataLocal();

protected:
    /// Clears the chat client's logged-in flag and disconnects it.
    void OnApplicationQuit() override;

private:
    /// Starts the routine of `declaration` with the request and the routine's callback on this
    /// object: Send's work past the request's type.
    void StartRequest(const RequestDeclaration& declaration, std::any request,
                      RequestCallback callback);

    /// The default settings record, when none was read: written and push registered as on a
    /// first run, unless the file exists but could not be read (then in memory only).
    void CreateDefaultSettings(LocalFile::ReadOutcome settingRead, bool registerDefaultPush = true);

    /// Where an item grant comes from: the two differ in what they book locally.
    enum class GrantSource { Mail, Stage };
    bool GrantItem(int itemIndex, int itemAmount, const NewCharacterCallback& newCharacterCallback,
                   GrantSource source);
    /// The idle chest's base amount at `perHour` an hour.
    int IdleChestBase(int perHour) const;
    /// The table rows of the player's pets (null for a pet the table lacks), as the idle chest's
    /// rule takes them.
    std::vector<const Pet*> IdleChestPets() const;

    std::vector<std::string> localFileErrors_;
    /// Money replies taken in so far; a correction of a local credit is skipped once a reply has
    /// replaced the record it was made on.
    std::uint64_t moneyReplies_ = 0;
};
