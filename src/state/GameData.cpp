/*
 * Keeps the player's state and moves it between server replies, local JSON files and the game
 * tables. InitData loads the tables, then the local files, then creates the chat client;
 * LoadUserInfoFromServer runs it before copying the user record. Earn and Spend methods change
 * only the local money record, while reports to the server go out separately through Send, so
 * local amounts are provisional until LoadMoneyFromServer replaces the record. The settings,
 * notice, army and deck records are static and shared by the whole process, unlike the other
 * fields, which belong to the instance.
 */
#include "state/GameData.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/TeardownHook.h"
#include "platform/WebRequest.h"
#include "state/ChatData.h"
#include "state/DeckPos.h"
#include "state/GameAnalytic.h"
#include "state/GameNetwork.h"
#include "state/LobbyHooks.h"
#include "state/LocalFile.h"
#include "state/LocalManager.h"
#include "state/PushManager.h"
#include "state/RequestRoutine.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GachaBoxDatas.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/IdleChestReward.h"
#include "tables/ItemDatas.h"
#include "tables/JsonParser.h"
#include "tables/PetData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

ENGINE_REGISTER_COMPONENT(GameData);

namespace {

// Every static record lives as long as the engine.
const engine::TeardownHook kForgetRecords([] { GameData::ResetStatics(); });

// The user id comes from the server. Only an id of plain letters and digits names a file: "12/34"
// and "1234" must never share one, and nothing may lead out of the data folder.
std::string FileNamePart(const std::optional<std::string>& id) {
    // Before login the name part is empty, so a file is named by its kind alone. An id that is
    // present but empty is refused below instead.
    if (!id) {
        return {};
    }
    // all_of is true for an empty range, so emptiness needs its own test. The explicit ASCII
    // ranges keep the answer independent of the locale.
    const bool plain = !id->empty() && std::all_of(id->begin(), id->end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!plain) {
        throw std::invalid_argument(
            "a user id that is not plain letters and digits names no local file");
    }
    return *id;
}

// A record with exactly the five entries of older clients gets the two chat entries.
constexpr std::size_t kEntriesBeforeChat = 5;

// Amounts that come from the server or the tables are widened before they are combined: a gem
// balance is 32 bits and stops at its limits rather than wrapping.
int ClampToInt(std::int64_t value) {
    // Clamping comes before the narrowing cast: 3,000,000,000 becomes 2,147,483,647 instead of a
    // wrapped negative number.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

// Clears only the static records. An instance's isLoadJsonLoaded flag stays set, so LoadLocalJsons
// on that same object does not read the files again afterwards.
void GameData::ResetStatics() {
    myArmy.reset();
    myDecks.reset();
    InvenData = InventoryDataList{};
    myRewardChest.reset();
    mySettingData.reset();
    myShopData.reset();
    myNoticeData.reset();
}

GameData::GameData() {
    // One reading serves all three fields, so the idle chest starts from the same moment as the
    // server clock.
    const platform::DateTime now = platform::DateTime::Now();
    chestCollectTime = now;
    chestFreeTime = now;
    _serverTime.Set(now);
}

// Defined here because the header only forward-declares ChatData, and destroying the unique_ptr to
// it needs the complete type.
GameData::~GameData() = default;

std::string GameData::UserNick() const {
    return GameFunction::GetNickName(userNick, userId.value_or(""));
}

void GameData::SetRaidTicket(int value) {
    if (_moneyData) {
        _moneyData->raid_ticket = value;
    }
}

// The part of Send that does not depend on the request's type. Send has already checked the user
// id when the declaration asks for one, so no check is repeated here.
void GameData::StartRequest(const RequestDeclaration& declaration, std::any request,
                            RequestCallback callback) {
    RequestRoutine::Create(declaration, std::move(request), std::move(callback)).StartOn(*this);
}

bool GameData::InitData() {
    if (isInitialized) {
        return false;
    }
    GameBalance* balance = GameBalance::GetInstance();
    // The tables carry their own flag, so tables that are already loaded are not read a second
    // time, for instance when an earlier call got past them but failed later.
    if (!balance->isInitialized) {
        bool loaded = false;
        try {
            loaded = balance->LoadLocalJsons();
        } catch (const std::runtime_error&) {
            // A table that cannot be read: the start fails here and a later call loads again.
            loaded = false;
        }
        if (!loaded) {
            return false;
        }
        balance->isInitialized = true;
    }
    // This can throw for a user id that names no file. isInitialized is still false then, so a
    // later call repeats the local loading, while the tables stay loaded.
    LoadLocalJsons();
    PushManager::RenewLocalPush();
    // Set before the chat client is made, so a further call returns at the top instead of building
    // a second client.
    isInitialized = true;
    _chatData = std::make_unique<ChatData>();
    _chatData->InitChat();
    _chatData->ConnectServer();
    _dailyInfo = DailyInfo{};
    return true;
}

bool GameData::LoadUserInfoFromServer(const UserInfo& user) {
    // The answer is ignored: the user record is taken in even when the tables failed to load or
    // InitData ran earlier. The local files are named after userId, which is not set from the
    // record here, so it has to be set before this call.
    InitData();
    userNick = user.nickname;
    goldChestCount = user.gold_chest;
    clearedStage = user.cleared_stage;
    if (const auto collected = platform::DateTime::Parse(user.chest_collect_time)) {
        chestCollectTime = *collected;
    }
    if (const auto free = platform::DateTime::Parse(user.chest_free_time)) {
        chestFreeTime = *free;
    }
    mailCount = user.mail_count;
    level = user.user_level;
    exp = user.user_exp;
    profile_icon = user.profile_icon;
    profile_borderline = user.profile_borderline;
    profile_mark = user.profile_mark;
    _userGuildData = user.guild;
    _eventData = user.eventList;
    _eventNotice = user.eventInfo;
    is_changed_nick = user.is_changed_nick == 1;
    is_purchased_begin = user.is_purchased_begin == 1;
    is_purchased_growup = user.is_purchased_growup == 1;
    is_purchased_vip = user.is_purchased_vip == 1;
    is_saw_season_popup = user.is_saw_season_popup == 1;
    is_purchased_colloseum = user.is_purchased_colloseum == 1;
    // Has to follow the copying above, because the analytics call reads clearedStage back from
    // GameData rather than from the user record.
    GameAnalytic::SendGamebaseLevel();
    // The client is absent when InitData stopped at the tables.
    if (_chatData) {
        _chatData->SendMessageToServerFirst();
    }
    return true;
}

bool GameData::LoadMoneyFromServer(const ::Money& money) {
    _moneyData = money;
    // Lets a pending sale notice that the record was replaced after its local credit; see
    // SellCharacterInArmy.
    ++moneyReplies_;
    return true;
}

std::string GameData::GetLocalFilePath(LocalFilePath pathType) const {
    // The id is checked before the kind is looked at, so an unusable id throws for every kind.
    // With the id "42" the settings file is "42SettingData" in the data folder.
    std::string path = engine::Application::PersistentDataPath() + "/" + FileNamePart(userId);
    switch (pathType) {
        case LocalFilePath::myRewardChest:
            return path + MYREWARDCHEST_LOCALFILENAME;
        case LocalFilePath::mySetting:
            return path + MYSETTING_LOCALFILENAME;
        case LocalFilePath::myShopData:
            return path + MYSHOPDATA_LOCALFILENAME;
        case LocalFilePath::myNoticeData:
            return path + MYNOTICEDATA_LOCALFILENAME;
        case LocalFilePath::myTerms:
            return path + MYTERMSCHECKDATA_LOCALFILENAME;
        default:
            return path;
    }
}

void GameData::LoadLocalJsons() {
    if (isLoadJsonLoaded) {
        return;
    }
    UserSetting setting;
    // Read into a local record first, so a failed read leaves an existing mySettingData untouched.
    const auto settingRead = LocalFile::Read(GetLocalFilePath(LocalFilePath::mySetting), setting);
    if (settingRead == LocalFile::ReadOutcome::Read) {
        mySettingData = std::make_unique<UserSetting>(std::move(setting));
        // The test is for exactly five entries, so a record that already has the chat entries does
        // not get them twice.
        if (mySettingData->userSettingDatas.size() == kEntriesBeforeChat) {
            // Written back only when a setting next changes.
            mySettingData->AddChatData();
        }
    }
    myNoticeData = std::make_unique<TutorialData>(
        LocalFile::ReadOrCreate<TutorialData>(GetLocalFilePath(LocalFilePath::myNoticeData)));
    // Tests the record, not the outcome of the read: settings made earlier by SettingLoadOnly are
    // kept even if this read failed, and neither defaults nor a push registration are made again.
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
    } else {
        CreateDefaultSettings(settingRead);
    }
    // Set last, so a load cut short by an exception is repeated at the next call.
    isLoadJsonLoaded = true;
}

// Leaves isLoadJsonLoaded alone, so a later LoadLocalJsons still reads both files and can add the
// chat entries.
void GameData::SettingLoadOnly(bool registerDefaultPush) {
    UserSetting setting;
    const auto settingRead = LocalFile::Read(GetLocalFilePath(LocalFilePath::mySetting), setting);
    if (settingRead == LocalFile::ReadOutcome::Read) {
        mySettingData = std::make_unique<UserSetting>(std::move(setting));
    }
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
        return;
    }
    CreateDefaultSettings(settingRead, registerDefaultPush);
}

void GameData::CreateDefaultSettings(LocalFile::ReadOutcome settingRead, bool registerDefaultPush) {
    // Assigned before the outcome is looked at, so screens find a settings record even when the
    // file could not be read.
    mySettingData = std::make_unique<UserSetting>();
    if (settingRead == LocalFile::ReadOutcome::Unreadable) {
        localFileErrors_.push_back("the settings file " +
                                   GetLocalFilePath(LocalFilePath::mySetting) +
                                   " exists but could not be read; it was left as it was");
        // The file may hold the player's real settings: it is neither replaced nor taken as a
        // first run, so push is not registered on its behalf either.
        return;
    }
    // SaveMySettingDataLocal throws when a write fails. Going through WriteDefaults keeps the
    // start-up going with the defaults in memory only.
    LocalFile::WriteDefaults([this] { SaveMySettingDataLocal(); });
    if (registerDefaultPush) {
        PushManager::RegisterPush(true, true, false, nullptr);
    }
}

std::vector<std::string> GameData::TakeLocalFileErrors() {
    // exchange leaves a list that is certainly empty, where a plain move would leave it in an
    // unspecified state.
    return std::exchange(localFileErrors_, {});
}

void GameData::SaveMySettingDataLocal() {
    if (mySettingData) {
        LocalFile::Write(GetLocalFilePath(LocalFilePath::mySetting),
                         JsonParser::ObjectToJson(*mySettingData));
    }
}

void GameData::SaveNoticeDataLocal() {
    if (myNoticeData) {
        LocalFile::Write(GetLocalFilePath(LocalFilePath::myNoticeData),
                         JsonParser::ObjectToJson(*myNoticeData));
    }
}

void GameData::OnApplicationQuit() {
    if (_chatData) {
        // The flag is cleared first, so the client already counts as logged out while it
        // disconnects.
        _chatData->SetIsLogined(false);
        _chatData->DisconncectServer();
    }
}

// --- Idle chest and gold chest ------------------------------------------------------------------

int GameData::GetIdleChestMinute() const {
    // A collection time after the server clock (a clock copy behind a fresh user record) waits
    // at 0 rather than owing gold and gems.
    return IdleChestReward::Minutes(
        static_cast<std::int64_t>((ServerTime() - chestCollectTime).TotalMinutes()));
}

platform::TimeSpan GameData::GetIdleChestTime() const {
    const platform::TimeSpan elapsed = ServerTime() - chestCollectTime;
    if (elapsed.Ticks() < 0) {
        return platform::TimeSpan::FromTicks(0);
    }
    // Compares whole minutes, so the cap takes effect from minute 1441: 24 h 0 min 59 s is
    // returned as it is, 24 h 1 min becomes exactly 24 h.
    if (static_cast<std::int64_t>(elapsed.TotalMinutes()) > GameBalance::MAXIDLECHESTMINUTES) {
        return platform::TimeSpan::FromMinutes(GameBalance::MAXIDLECHESTMINUTES);
    }
    return elapsed;
}

// Shared by the gold and gem methods. After 90 minutes, 500 an hour gives 750, and 5 an hour gives
// 7, the half being cut off.
int GameData::IdleChestBase(int perHour) const {
    return IdleChestReward::Base(GetIdleChestMinute(), perHour);
}

std::vector<const Pet*> GameData::IdleChestPets() const {
    std::vector<const Pet*> rows;
    // Without the pet list or the pet table the result is empty, which makes the pet bonus 0
    // rather than an error.
    if (_userPetData && GameBalance::petData) {
        for (const ::UserPet& pet : _userPetData->userPetList) {
            // A pet without a table row stays in the list as null, so whatever walks these rows
            // has to accept null entries.
            rows.push_back(GameBalance::petData->GetPetData(pet.pet_unit_group));
        }
    }
    return rows;
}

bool GameData::HasIdleChestPet(int currency) const {
    const std::vector<const Pet*> rows = IdleChestPets();
    return std::any_of(rows.begin(), rows.end(), [currency](const Pet* row) {
        return IdleChestReward::IsIdleBoxPet(row, currency);
    });
}

int GameData::GetIdleChestCoin(bool isAdWatched, bool applyVIP, bool applyPet) const {
    // The ad and VIP parts are each half of the base and do not compound: after 120 minutes the
    // base is 1000, and with both it is 2000 before pets. applyVIP only permits the bonus; the
    // player must also have bought VIP.
    return static_cast<int>(IdleChestReward::Total(
        IdleChestBase(GameBalance::idleCoinAmount), isAdWatched, applyVIP && is_purchased_vip,
        applyPet ? IdleChestPets() : std::vector<const Pet*>{}, IdleChestReward::kGold));
}

int GameData::GetIdleChestCash(bool isAdWatched, bool applyVIP, bool applyPet) const {
    // Each half is truncated by itself: after 90 minutes the base is 7, so the ad and VIP add 3
    // each, giving 13 before pets.
    return static_cast<int>(IdleChestReward::Total(
        IdleChestBase(GameBalance::idleCashAmount), isAdWatched, applyVIP && is_purchased_vip,
        applyPet ? IdleChestPets() : std::vector<const Pet*>{}, IdleChestReward::kGems));
}

int GameData::GetIdleCoinVIPBonus() const {
    return IdleChestReward::Half(IdleChestBase(GameBalance::idleCoinAmount));
}

int GameData::GetIdleCashVIPBonus() const {
    return IdleChestReward::Half(IdleChestBase(GameBalance::idleCashAmount));
}

int GameData::GetIdleCoinPetBonus() const {
    return IdleChestReward::PetBonus(IdleChestBase(GameBalance::idleCoinAmount), IdleChestPets(),
                                     IdleChestReward::kGold);
}

int GameData::GetIdleCashPetBonus() const {
    return IdleChestReward::PetBonus(IdleChestBase(GameBalance::idleCashAmount), IdleChestPets(),
                                     IdleChestReward::kGems);
}

int GameData::GetCoinGachaPrice() const {
    // After three summons the next one costs 3 x 200 + 500 = 1100 gold.
    return goldChestCount * GameBalance::PRICE_BASICEGG_INCREASE_GOLD +
           GameBalance::PRICE_BASICEGG_INITIAL_GOLD;
}

// --- Local bookkeeping --------------------------------------------------------------------------

void GameData::EmptyCallback(const WebRequestPtr&) {}

int GameData::GetNextStage() const {
    // Without the stage table the count is 0, and so is the answer. With 100 stages, 99 cleared
    // gives 100, and 100 cleared stays at 100.
    const int stages = GameBalance::stageData ? GameBalance::stageData->GetStageCount() : 0;
    return clearedStage < stages ? clearedStage + 1 : stages;
}

int GameData::GetHeroPieceCount(int index) const {
    int count = 0;
    if (_moneyData) {
        for (const HeroPiece& piece : _moneyData->hero_crypto) {
            if (piece.crypto_code == index) {
                // The loop goes on after a match, so a later entry with the same code wins: counts
                // of 5 and then 8 give 8, not 13.
                count = piece.crypto_count;
            }
        }
    }
    return count;
}

ArmySellErrorType GameData::SellCharacterInArmy(const std::shared_ptr<InventoryData>& _invendata,
                                                std::function<void(bool sold)> onReported) {
    // A null unit, a missing table and a code without a row all end in the same null, and nothing
    // has been credited or sent at that point.
    const CharacterData* row = _invendata && GameBalance::characterData
                                   ? GameBalance::characterData->GetCharacter(_invendata->char_code)
                                   : nullptr;
    if (!row) {
        return ArmySellErrorType::ArmyNotExist;
    }
    const int price = row->money;
    // Credited before the server answers, so the screen shows the gold at once; the sale's reply
    // below may take it back.
    EarnCoin(price);
    Send(UserRequests::UpdateCurrency{._coin = price, ._cash = 0}, &GameData::EmptyCallback);
    // Noted before the sale is sent, so a money reply taken in while the sale is pending makes the
    // two counts differ.
    const std::uint64_t repliesAtSale = moneyReplies_;
    Send(ShopRequests::UpdateSellUnit{.itemcode = _invendata->char_code,
                                      .armyindex = _invendata->army_idx},
         [this, price, repliesAtSale,
          onReported = std::move(onReported)](const WebRequestPtr& request) {
             // A missing request counts as a failed sale, just like one that did not succeed.
             const bool sold = request && request->Succeeded();
             if (!sold) {
                 // The unit was not sold, so its price is not the player's; a money reply that
                 // came in meanwhile already shows what the server holds.
                 if (_moneyData && moneyReplies_ == repliesAtSale) {
                     // With 1000 gold and a price of 300 the balance shows 1300, and a failed sale
                     // returns it to 1000. Had a money reply arrived meanwhile, subtracting 300
                     // would falsify the server's own figure. The price is widened before it is
                     // negated, since the lowest int has no positive counterpart.
                     _moneyData->gold =
                         AddClamped(_moneyData->gold, -static_cast<std::int64_t>(price));
                 }
             }
             // Runs after the correction, so the listener already sees the final local gold.
             // Calling an empty std::function would throw, hence the test.
             if (onReported) {
                 onReported(sold);
             }
         });
    // Says that the unit could be priced and the credit was made, not that the server accepted the
    // sale; only onReported tells that.
    return ArmySellErrorType::Success;
}

bool GameData::ReceiveStageRewards(const StageRewardData* reward, bool isWin, int, bool) {
    if (!isWin || !reward) {
        return false;
    }
    for (const RewardItem& item : reward->items) {
        // An item missing from the table is skipped, and the rest of the row is still granted.
        if (GameBalance::itemData && GameBalance::itemData->ExsistCheck(item.rewardItem)) {
            EarnItemStage(item.rewardItem, item.amount, nullptr);
        }
    }
    clearedStage = reward->stage;
    Send(UserRequests::UpdateCurrency{._coin = 0, ._cash = reward->cash}, &GameData::EmptyCallback);
    return true;
}

bool GameData::EarnItem(int itemIndex, int itemAmount, NewCharacterCallback newCharacterCallback) {
    return GrantItem(itemIndex, itemAmount, newCharacterCallback, GrantSource::Mail);
}

bool GameData::EarnItemStage(int itemIndex, int itemAmount,
                             NewCharacterCallback newCharacterCallback) {
    return GrantItem(itemIndex, itemAmount, newCharacterCallback, GrantSource::Stage);
}

bool GameData::GrantItem(int itemIndex, int itemAmount,
                         const NewCharacterCallback& newCharacterCallback, GrantSource source) {
    // The amount is tested first, so zero and negative amounts end here together with unknown
    // items and a missing table.
    const ItemData* item = itemAmount > 0 && GameBalance::itemData
                               ? GameBalance::itemData->GetItem(itemIndex)
                               : nullptr;
    if (!item) {
        return false;
    }
    const bool fromMail = source == GrantSource::Mail;
    const std::string& type = item->itemType;
    if (type == "g") {
        // Only mail gold is booked here. A stage grant falls through to true with the balance
        // unchanged, as does mail gold without a money record.
        if (fromMail && _moneyData) {
            _moneyData->gold =
                AddClamped(_moneyData->gold, static_cast<std::int64_t>(itemAmount) * item->addGold);
        }
        return true;
    }
    if (type == "r") {
        const std::int64_t gems = static_cast<std::int64_t>(itemAmount) * item->addGem;
        if (!fromMail) {
            // UpdateEarnCurrency takes ints, so the product is clamped before it is reported.
            UpdateEarnCurrency(0, ClampToInt(gems));
        } else if (_moneyData) {
            // The addition runs in 64 bits because gems does, and the clamp stops it at the int
            // limit: 2,147,483,000 held plus 1,000 gives 2,147,483,647.
            _moneyData->cash = ClampToInt(_moneyData->cash + gems);
        }
        return true;
    }
    if (type == "c") {
        const CharacterData* row = GameBalance::characterData
                                       ? GameBalance::characterData->GetCharacter(item->itemIndex)
                                       : nullptr;
        if (!row) {
            return false;
        }
        // Stays empty when the caller gave no callback, so the registrations below then go out
        // without a listener.
        PlainCallback registered;
        if (newCharacterCallback) {
            // Told whether the server took the unit in, not merely that it was asked to.
            registered = [newCharacterCallback, row](const WebRequestPtr& request) {
                newCharacterCallback(request && request->Succeeded(), row);
            };
        }
        // One registration per unit: an amount of 3 asks the server three times, and each answer
        // is reported separately.
        for (int i = 0; i < itemAmount; ++i) {
            AddNewCharacter(registered, 0, item->itemIndex, 0, -1);
        }
        return true;
    }
    if (type == "s") {
        // The answer is false even when the inventory request goes out, because nothing is booked
        // locally; the pieces show up with the reply.
        if (fromMail && userId) {
            Send(StageRequests::GetInventoryAllFromServer{});
        }
        return false;
    }
    if (type == "x" || type == "y" || type == "z") {
        // Other codes of these three types are not granted at all, and the answer is false in both
        // cases.
        if (itemIndex == GameBalance::CHESTBOX_NORMAL ||
            itemIndex == GameBalance::CHESTBOX_SILVER) {
            PlainCallback refresh = &GameData::EmptyCallback;
            if (fromMail) {
                refresh = [](const WebRequestPtr&) {
                    // The lobby is looked up when the reply arrives, not when the request is sent,
                    // because it may have closed in between.
                    if (LobbyHooks* hub = LobbyHooks::Find()) {
                        hub->PostReset();
                    }
                };
            }
            Send(ShopRequests::UpdateGachaBox{.pkgCode = itemIndex,
                                              .slotTimeLong = ServerTime().ToFileTime().value_or(0),
                                              .count = itemAmount},
                 std::move(refresh));
            // Renewed as soon as the request is handed over, without waiting for its reply.
            PushManager::RenewLocalPush();
        }
        return false;
    }
    return false;
}

bool GameData::EarnCash(int amount) {
    if (_moneyData) {
        // Widened before adding, so a large grant stops at the int limit instead of overflowing.
        _moneyData->cash = ClampToInt(static_cast<std::int64_t>(_moneyData->cash) + amount);
    }
    return true;
}

bool GameData::SpendCash(int amount, const std::string&) {
    // An exact balance is enough: spending 100 of 100 gems leaves 0. The test comes before the
    // change, so a refused spend leaves the record untouched.
    if (!_moneyData || _moneyData->cash < amount) {
        return false;
    }
    _moneyData->cash = ClampToInt(static_cast<std::int64_t>(_moneyData->cash) - amount);
    return true;
}

bool GameData::EarnCoin(int amount) {
    if (_moneyData) {
        _moneyData->gold = AddClamped(_moneyData->gold, amount);
    }
    return true;
}

bool GameData::SpendCoin(int amount) {
    if (!_moneyData || _moneyData->gold < amount) {
        // The same rule as for gems, but the gold is held in 64 bits.
        return false;
    }
    _moneyData->gold = AddClamped(_moneyData->gold, -static_cast<std::int64_t>(amount));
    return true;
}

bool GameData::ReceiveStageADRewards(const StageRewardData* reward) {
    if (!reward) {
        return false;
    }
    const std::int64_t gold =
        static_cast<std::int64_t>(GameBalance::STAGEREWARD_ADMULTIPLE) * reward->gold;
    if (gold > 0 && _moneyData) {
        _moneyData->gold = AddClamped(_moneyData->gold, gold);
    }
    return true;
}

void GameData::InitMailList() {
    mailList.reset();
}

int GameData::GetRandomGachaItemNo(int pkgCode) const {
    if (!GameBalance::gachaBoxData) {
        return GACHABOX_ERROR;
    }
    // A pointer, because the lookup has to sit inside the try block while its result is used after
    // it.
    const GachaBoxData* box = nullptr;
    try {
        // The lookup throws for an unknown box; the catch turns that into the same answer as a
        // missing table, so callers have one failure value to test.
        box = &GameBalance::gachaBoxData->GetGachaBoxData(pkgCode);
    } catch (const StaticTableError&) {
        return GACHABOX_ERROR;
    }
    // Both passes below use this one test. If they differed, the ranges of the second pass would
    // no longer add up to the total.
    const auto eligible = [this](const GachaDataClass& row) { return row.stage <= clearedStage; };
    std::int64_t total = 0;
    for (const GachaDataClass& row : box->gachaData) {
        total += eligible(row) ? row.weight : 0;
    }
    // Nothing to draw from: no draw is made and nothing is given.
    if (total <= 0 || total >= std::numeric_limits<int>::max()) {
        return GACHABOX_ERROR;
    }
    // The + 1 makes the total itself a possible roll, so rolls run from 1 to the total and each
    // unit of weight gets one number.
    const int roll = engine::Random::Range(1, static_cast<int>(total) + 1);
    std::int64_t start = 0;
    for (const GachaDataClass& row : box->gachaData) {
        const std::int64_t end = start + (eligible(row) ? row.weight : 0);
        // Weights 30, 50 and 20 give rolls 1 to 30, 31 to 80 and 81 to 100. A roll equal to start
        // was already taken by the row that ended there, and no roll is 0, so a row that is not
        // eligible has an empty range and is not picked.
        if (start <= roll && roll <= end) {
            return row.itemCode;
        }
        start = end;
    }
    return GACHABOX_ERROR;
}

// --- The legacy army and deck model -------------------------------------------------------------

int GameData::MergeCharacter(int armyIndex1, int armyIndex2, bool isUploadServer) {
    // The same index twice would count one unit as both halves of the merge.
    if (!myArmy || armyIndex1 == armyIndex2) {
        return -1;
    }
    const ArmyData* first = myArmy->GetCharacter(armyIndex1);
    const ArmyData* second = myArmy->GetCharacter(armyIndex2);
    if (!first || !second || first->characterIndex != second->characterIndex ||
        !GameBalance::characterData) {
        return -1;
    }
    const CharacterData* row = GameBalance::characterData->GetCharacter(first->characterIndex);
    const int next = row ? GameBalance::characterData->GetNextTierCharacterIndex(
                               first->characterIndex, row->unitType == 2)
                         : -1;
    // The last of the checks: everything up to here only reads, so a refused merge leaves army and
    // decks as they were.
    if (next < 0) {
        return -1;
    }
    // Collected before the army changes, because the first unit and its deck entries may be gone
    // once it is deleted. Only the first unit's places are kept; those of the second are not
    // passed on.
    std::vector<DeckPos> placements;
    if (myDecks) {
        for (int deck = 0; deck < AllDecks::MAXDECKCOUNT; ++deck) {
            const Deck* placedIn = first->GetIsDeck(deck) ? myDecks->GetDeck(deck) : nullptr;
            if (const DeckData* entry = placedIn ? placedIn->GetCharacter(armyIndex1) : nullptr) {
                placements.push_back({deck, entry->posX, entry->posY});
            }
        }
    }
    // From here on the old units are named by index only; the pointers first and second must not
    // be read after the army changes.
    const int merged = myArmy->AddNewCharacter(next);
    myArmy->DeleteTwoCharacter(armyIndex1, armyIndex2);
    for (const DeckPos& placement : placements) {
        // myDecks needs no test here, since placements is filled only when it exists.
        myDecks->GetDeck(placement.deck)
            ->AddToDeck(merged, placement.posX, placement.posY, true, false);
    }
    if (isUploadServer) {
        UpdateDeckToServer();
    }
    return merged;
}

void GameData::MergeAll(ArmyListType mergeTargetType, int deckNo) {
    if (!myArmy) {
        return;
    }
    // A copy taken before merging, so units made by this run are not paired again: four units of
    // one character become two of the next tier, not one of the tier above.
    const std::vector<ArmyData> units =
        myArmy->GetArmyDeckData(mergeTargetType, ArmyListSortType::DefaultRecent, deckNo);
    const auto hasNextTier = [](const ArmyData& unit) {
        const CharacterData* row =
            GameBalance::characterData
                ? GameBalance::characterData->GetCharacter(unit.characterIndex)
                : nullptr;
        return row && GameBalance::characterData->GetNextTierCharacterIndex(
                          unit.characterIndex, row->unitType == 2) >= 0;
    };
    std::vector<bool> taken(units.size(), false);
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Only the first unit of a pair is asked for a next tier. Its partner has the same
        // character index, so the answer would be the same.
        if (taken[i] || !hasNextTier(units[i])) {
            continue;
        }
        for (std::size_t j = i + 1; j < units.size(); ++j) {
            // For units A, B, A, A, A the pairs are positions 0 and 2, then 3 and 4; B stays
            // alone.
            if (!taken[j] && units[j].characterIndex == units[i].characterIndex) {
                taken[i] = taken[j] = true;
                pairs.emplace_back(units[i].armyIndex, units[j].armyIndex);
                break;
            }
        }
    }
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        // Only the last merge uploads, so a long run sends one deck report instead of one per
        // pair. Without pairs nothing is merged or reported.
        MergeCharacter(pairs[p].first, pairs[p].second, p + 1 == pairs.size());
    }
    if (myDecks) {
        myDecks->TEMP_PrintDeck();
    }
}

ArmySellErrorType GameData::SellCharacterInArmy(int armyIndex) {
    const ArmyData* unit = myArmy ? myArmy->GetCharacter(armyIndex) : nullptr;
    const CharacterData* row = unit && GameBalance::characterData
                                   ? GameBalance::characterData->GetCharacter(unit->characterIndex)
                                   : nullptr;
    if (!row) {
        return ArmySellErrorType::ArmyNotExist;
    }
    // Tested before anything changes, so a refused sale leaves both the army and the gold as they
    // were.
    if (unit->GetIsAnyDeck()) {
        return ArmySellErrorType::ArmyInDeck;
    }
    // Taken before the deletion, after which unit must not be read.
    const int price = row->money;
    myArmy->DeleteCharacter(armyIndex);
    EarnCoin(price);
    // Unlike the sale of an inventory unit, no separate sale request is sent here, and the local
    // credit is not taken back whatever the server answers.
    Send(UserRequests::UpdateCurrency{._coin = price, ._cash = 0}, &GameData::EmptyCallback);
    return ArmySellErrorType::Success;
}
