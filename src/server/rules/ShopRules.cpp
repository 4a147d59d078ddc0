// The shop family: the shop list and its purchases, the daily deals and their refresh, the
// secret shop, the gacha of the shop, the gold summon cards, the pick-up and hero events with
// their ceilings, the reward chests and the unit sale. Every price is the catalogue's or the
// table's, paid on the server; a claim of the client is checked against them, never taken.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/GachaData.h"
#include "state/Money.h"
#include "state/ShopRequests.h"
#include "tables/GameBalance.h"

namespace shop_rules {

using namespace ruleparts;

// The contents codes of the gacha request: who pulls.
constexpr int kShopGacha = 201;
// A pull with this code needs a running event of type 3 and one of that event's gacha codes, and
// pays the pool's own price.
constexpr int kPickUpEvent = 603;
// Accepted only for pools priced in gold, so a pool with another currency cannot be pulled through
// it.
constexpr int kGoldSummon = 350;
// Nothing is paid under this code: the request must send -1 as its currency, and the ledger entry
// takes the place of a price.
constexpr int kMailBox = 100;
// The events of the gacha.
constexpr int kPickUpEventType = 3;
// The one event type whose pulls can also be paid with `event_gacha_ticket`.
constexpr int kHeroEventType = 7;
// Handled like the hero event, with its own codes and ceilings, but without payment by ticket.
constexpr int kNewPickUpEventType = 8;
// The chest opening bonus of the bonus events.
constexpr int kChestBonusMode = 11;
// The free gift of the daily deals' slot 0.
constexpr int kDailyGift = 2010101;
// The VIP package's remaining time when it is held: it does not run out.
constexpr int kVipForever = std::numeric_limits<int>::max();

// Builds the whole money record as the client reads it, from the money row and the hero pieces.
// GachaReply calls it after payment and pulls, so the balances it shows already include both.
std::string MoneyJson(RuleCall& call) {
    const auto rows = call.db.Query(
        "SELECT gold, cash, hero_token, pvp_ticket, pvp_hero_ticket, raid_ticket, "
        "royal_gacha_ticket, event_gacha_ticket, free_change_nickname FROM money WHERE usn = ?",
        {call.usn});
    Money money;
    // Every caller needs the user to have a money row; `at` throws when there is none. The indexes
    // below follow the column order of the SELECT, so a column added in the middle shifts them.
    const auto& r = rows.at(0);
    money.gold = ServerDatabase::Integer(r[0]);
    money.cash = Int(r[1]);
    money.hero_token = Int(r[2]);
    // The three refilling tickets come from Tickets and not from the row, whose counts may date
    // from before today's refill. SpendTicket starts from the same number, so the client sees what
    // it can spend.
    money.pvp_ticket = static_cast<int>(Tickets(call, call.usn, "pvp_ticket"));
    money.pvp_hero_ticket = static_cast<int>(Tickets(call, call.usn, "pvp_hero_ticket"));
    money.raid_ticket = static_cast<int>(Tickets(call, call.usn, "raid_ticket"));
    money.royal_gacha_ticket = Int(r[6]);
    money.event_gacha_ticket = Int(r[7]);
    money.free_change_nickname = Int(r[8]);
    for (const auto& piece : call.db.Query(
             "SELECT crypto_code, crypto_count FROM hero_pieces WHERE usn = ? ORDER BY crypto_code",
             {call.usn})) {
        money.hero_crypto.push_back(HeroPiece{Int(piece[0]), Int(piece[1])});
    }
    return platform::RecordToJson(money);
}

// --- Shop list and purchases ----------------------------------------------------------------

ServerReply ShopList(RuleCall& call) {
    // A copy, since the player's history and VIP state are added to it and the catalogue in the
    // content serves every player.
    ShopListData list = call.content.shop;
    for (const auto& row : call.db.Query(
             "SELECT item_code, count FROM shop_purchases WHERE usn = ? ORDER BY item_code",
             {call.usn})) {
        list.p_history.push_back(PackageHistory{Int(row[0]), Int(row[1])});
    }
    const bool vip =
        call.db.QueryInteger("SELECT is_purchased_vip FROM users WHERE usn = ?", {call.usn})
            .value_or(0) == 1;
    // -1 tells the client that no VIP package is held.
    list.v_remain = vip ? kVipForever : -1;
    return Ok(platform::RecordToJson(list));
}

// Returns a pointer into the content's list, or null for an unknown code; the first row wins if a
// code appears twice. Callers must not keep it beyond the life of the content.
const ShopData* ShopRow(const RuleCall& call, std::int64_t code) {
    for (const ShopData& row : call.content.shop.list) {
        if (row.item_code == code) {
            return &row;
        }
    }
    return nullptr;
}

// A purchase of `count` of a shop row: its limit, its price in its currency, then its item and
// bonus. A free row is a gift of the day: once each game day.
ServerReply Purchase(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto count = call.Number("itemCount");
    const ShopData* row = code ? ShopRow(call, *code) : nullptr;
    // The upper bound of 100 also keeps the products of price or bonus and count below small, as
    // both are computed in 64 bits. A missing number, an unknown code and a row not on sale get
    // the same "0".
    if (!row || !count || *count < 1 || *count > 100 || row->sell_status != 1) {
        return Ok("0");
    }
    const std::int64_t bought =
        call.db
            .QueryInteger("SELECT count FROM shop_purchases WHERE usn = ? AND item_code = ?",
                          {call.usn, *code})
            .value_or(0);
    // The limit covers all purchases ever made, as `shop_purchases` has no day. With a `max_pay`
    // of 5 and 3 bought, 2 more pass and 3 more are refused; a `max_pay` of 0 means no limit.
    if (row->max_pay > 0 && bought + *count > row->max_pay) {
        return Ok("0");
    }
    // A row counts as free by its pay type or by its price, so a row priced 0 in gold is also held
    // to one a day. The daily counter carries the item code in its name, which gives each free row
    // its own count.
    const bool free = row->pay_type == "f" || row->price == 0;
    if (free && (*count != 1 || DailyCount(call, call.usn, "free " + std::to_string(*code)) > 0)) {
        return Ok("0");
    }
    // Payment follows all the checks and comes before the grant, so a refused request costs
    // nothing and an unpaid one grants nothing.
    if (!call.Pay(call.usn, row->pay_type, std::int64_t{row->price} * *count,
                  "shop " + std::to_string(*code))) {
        return Ok("0");
    }
    if (!call.Grant(call.usn, row->item_code, *count, "shop " + std::to_string(*code))) {
        return ServerReply{500, "the item does not grant"};
    }
    const ItemData* item = call.content.items.GetItem(row->item_code);
    // The bonus is paid in the item's own currency, gold for "g" and gems for "r", and once for
    // each piece: a bonus of 100 with a count of 3 adds 300. Items of other types get none.
    if (row->bonus > 0 && item && (item->itemType == "g" || item->itemType == "r")) {
        const std::int64_t bonus = std::int64_t{row->bonus} * *count;
        call.ChangeMoney(call.usn, item->itemType == "g" ? bonus : 0,
                         item->itemType == "r" ? bonus : 0, "shop bonus");
    }
    // Counted after the grant, so that a refused attempt does not use up the day's gift.
    if (free) {
        CountToday(call, call.usn, "free " + std::to_string(*code));
    }
    call.db.Query(
        "INSERT INTO shop_purchases (usn, item_code, count) VALUES (?, ?, ?) "
        "ON CONFLICT (usn, item_code) DO UPDATE SET count = count + excluded.count",
        {call.usn, *code, *count});
    return Ok("1");
}

// --- Daily deals ------------------------------------------------------------------------------

struct Deals {
    int item1 = 0;
    int item2 = 0;
    int bought[3] = {0, 0, 0};
    bool stored = false;
};

// Today's deals: the stored ones of today, else the catalogue's.
Deals TodaysDeals(RuleCall& call) {
    Deals deals;
    const auto rows = call.db.Query(
        "SELECT day, item1, item2, bought0, bought1, bought2 FROM daily_deals WHERE usn = ?",
        {call.usn});
    // A row from an earlier day is ignored whole, so a new day brings back the catalogue's two
    // units and clears all three bought marks without a write.
    if (!rows.empty() && ServerDatabase::Integer(rows[0][0]) == call.Day()) {
        deals.item1 = Int(rows[0][1]);
        deals.item2 = Int(rows[0][2]);
        for (int i = 0; i < 3; ++i) {
            deals.bought[i] = Int(rows[0][3 + static_cast<std::size_t>(i)]);
        }
    } else {
        deals.item1 = call.content.shop.dailyItem.item1;
        deals.item2 = call.content.shop.dailyItem.item2;
    }
    deals.stored = !rows.empty();
    return deals;
}

// Keeps one row for each user and overwrites it, always under today's day. Callers must therefore
// pass deals that came from TodaysDeals in the same call, or old marks would be carried into
// today.
void StoreDeals(RuleCall& call, const Deals& deals) {
    call.db.Query(
        "INSERT INTO daily_deals (usn, day, item1, item2, bought0, bought1, bought2) VALUES "
        "(?, ?, ?, ?, ?, ?, ?) ON CONFLICT (usn) DO UPDATE SET day = excluded.day, item1 = "
        "excluded.item1, item2 = excluded.item2, bought0 = excluded.bought0, bought1 = "
        "excluded.bought1, bought2 = excluded.bought2",
        {call.usn, call.Day(), std::int64_t{deals.item1}, std::int64_t{deals.item2},
         std::int64_t{deals.bought[0]}, std::int64_t{deals.bought[1]},
         std::int64_t{deals.bought[2]}});
}

std::string DealsJson(const RuleCall& call, const Deals& deals) {
    // Starts from the catalogue's record so that its other fields, such as the refresh price,
    // reach the client unchanged.
    DailyDealItemData data = call.content.shop.dailyItem;
    data.item1 = deals.item1;
    data.item2 = deals.item2;
    data.d_history = {DailyDealHistory{deals.bought[0], deals.bought[1], deals.bought[2]}};
    return platform::RecordToJson(data);
}

ServerReply DailyDeals(RuleCall& call) {
    return Ok(DealsJson(call, TodaysDeals(call)));
}

// The units the deals offer: characters of the item table with a price.
std::vector<int> DealChoices(const RuleCall& call) {
    std::vector<int> out;
    for (const ItemData& item : call.content.items.items) {
        // Only gold and gem prices qualify, because BuyDeal charges the item's own `payType` and
        // `sellPrice` for whatever is offered here.
        if ((item.itemType == "c" || item.itemType == "h") && item.sellPrice > 0 &&
            (item.payType == "g" || item.payType == "r")) {
            out.push_back(item.itemIndex);
        }
    }
    return out;
}

ServerReply RefreshDeals(RuleCall& call) {
    Deals deals = TodaysDeals(call);
    const std::vector<int> choices = DealChoices(call);
    // A refresh the gems do not pay leaves the deals as they are.
    if (choices.size() < 2 ||
        !call.ChangeMoney(call.usn, 0, -call.content.shop.dailyItem.refreshPrice,
                          "daily deal refresh")) {
        return Ok(DealsJson(call, deals));
    }
    // Draws two different units without repeating a roll. The second roll has one value fewer and
    // steps over the first: with five choices and a first of 2, second rolls of 0 to 3 give 0, 1,
    // 3 and 4.
    const std::size_t first =
        static_cast<std::size_t>(call.Roll(static_cast<std::int64_t>(choices.size())));
    std::size_t second =
        static_cast<std::size_t>(call.Roll(static_cast<std::int64_t>(choices.size()) - 1));
    if (second >= first) {
        ++second;
    }
    deals.item1 = choices[first];
    deals.item2 = choices[second];
    // New deals are new offers; the free gift of the day stays taken.
    deals.bought[1] = 0;
    deals.bought[2] = 0;
    // Stores the marks too, so slot 0 stays taken after a refresh while slots 1 and 2 can be
    // bought again.
    StoreDeals(call, deals);
    return Ok(DealsJson(call, deals));
}

ServerReply BuyDeal(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto slot = call.Number("itemIndex");
    if (!code || !slot || *slot < 0 || *slot > 2) {
        return Ok("0");
    }
    Deals deals = TodaysDeals(call);
    // The server works out what the slot holds, and the client's code has to match it. A request
    // made from a list shown before a refresh or a day change is refused instead of buying another
    // unit.
    const int offered = *slot == 0 ? kDailyGift : *slot == 1 ? deals.item1 : deals.item2;
    const std::size_t index = static_cast<std::size_t>(*slot);
    const ItemData* item = call.content.items.GetItem(offered);
    if (offered != *code || !item || deals.bought[index] != 0) {
        return Ok("0");
    }
    if (!call.Pay(call.usn, item->payType, item->sellPrice, "daily deal")) {
        return Ok("0");
    }
    if (!call.Grant(call.usn, offered, 1, "daily deal")) {
        return ServerReply{500, "the deal does not grant"};
    }
    deals.bought[index] = 1;
    // The first purchase of a day also stores the catalogue's units with the mark, which fixes
    // them for the rest of that day unless they are refreshed.
    StoreDeals(call, deals);
    return Ok("1");
}

// --- Secret shop ------------------------------------------------------------------------------

ServerReply SecretShopList(RuleCall& call) {
    SecretShopData data = call.content.secretShop;
    for (const auto& row : call.db.Query(
             "SELECT item_code, ui_order, count FROM secret_purchases WHERE usn = ? AND day = ? "
             "ORDER BY ui_order",
             {call.usn, call.Day()})) {
        data.history.push_back(SecretShopHistory{Int(row[0]), Int(row[1]), Int(row[2])});
    }
    // The secret shop's offers and limits last one game day.
    data.endDate = DateText(NextReset(call.now));
    return Ok(platform::RecordToJson(data));
}

ServerReply SecretShopOpen(RuleCall& call) {
    return Ok(call.content.secretShop.item.empty() ? "0" : "1");
}

ServerReply BuySecret(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto order = call.Number("uiOrder");
    const SecretShop* offer = nullptr;
    for (const SecretShop& row : call.content.secretShop.item) {
        // An offer is identified by item code and position together, since one item may stand at
        // several positions with its own price and limit.
        if (code && order && row.item_code == *code && row.ui_order == *order) {
            offer = &row;
        }
    }
    if (!offer) {
        return Ok("0");
    }
    // The limit is counted by position and day, not by item, so the same item at two positions has
    // two separate limits. It counts purchases, not pieces: an offer of 10 pieces adds 1.
    const std::int64_t bought =
        call.db
            .QueryInteger(
                "SELECT count FROM secret_purchases WHERE usn = ? AND day = ? AND ui_order = ?",
                {call.usn, call.Day(), *order})
            .value_or(0);
    if (bought >= offer->item_limit) {
        return Ok("0");
    }
    // Hero tokens are the only currency here. A balance that does not cover the price gets its own
    // answer, "2", apart from the "0" of an offer that is unknown or used up.
    if (!call.ChangeCount(call.usn, "hero_token", -std::int64_t{offer->item_price})) {
        return Ok("2");
    }
    if (!call.Grant(call.usn, offer->item_code, offer->item_count, "secret shop")) {
        return ServerReply{500, "the offer does not grant"};
    }
    call.db.Query(
        "INSERT INTO secret_purchases (usn, day, ui_order, item_code, count) VALUES "
        "(?, ?, ?, ?, 1) ON CONFLICT (usn, day, ui_order) DO UPDATE SET count = count + 1",
        {call.usn, call.Day(), *order, *code});
    return Ok("1");
}

// --- Gacha ------------------------------------------------------------------------------------

std::string GachaReply(RuleCall& call, const std::vector<int>& won) {
    GachaData data;
    data.itemCode = won;
    if (!won.empty()) {
        data.currency.push_back(platform::JsonToRecord<Money>(MoneyJson(call)));
    }
    return platform::RecordToJson(data);
}

// A refusal is a normal reply with an empty GachaData, so the client reads the same record whether
// or not it won.
ServerReply GachaRefused() {
    return Ok(platform::RecordToJson(GachaData{}));
}

// The event gacha codes of the pick-up event (type 3) for one or ten pulls.
bool PickUpCode(const RuleCall& call, std::int64_t code, std::int64_t count) {
    const EventPickUpGachaInfo& info = call.content.events.type3.type3Info;
    return count == 1
               ? code == info.pickup_hero_gacha_code || code == info.pickup_unit_gacha_code
               : code == info.pickup_hero_gacha_10_code || code == info.pickup_unit_gacha_10_code;
}

ServerReply Gacha(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto currency = call.Number("isUseCurrency");
    const auto count = call.Number("count");
    const auto contents = call.Number("contentsCode");
    const GachaBoxData* pool = code ? call.content.GachaPool(static_cast<int>(*code)) : nullptr;
    // The count has to be the pool's own, with an `itemCount` of 0 taken as one pull. This matters
    // because the prices below are for the whole pool and are not multiplied by the count.
    if (!pool || !currency || !count || !contents || *count != std::max(1, pool->itemCount)) {
        return GachaRefused();
    }
    const int pulls = static_cast<int>(*count);
    // Stays false unless one branch takes a payment, so an unknown contents code or currency ends
    // in a refusal. In each branch the tests stand before the call that takes something, and `&&`
    // stops at the first that fails.
    bool paid = false;
    if (*contents == kMailBox) {
        // A box a mail brought: the ledger holds it once.
        paid = *currency == -1 && call.ConsumeLedger(call.usn, "gacha", *code, 1);
    } else if (*contents == kShopGacha) {
        const ShopData* row = ShopRow(call, *code);
        // Only shop rows of type "x" can be pulled this way. Currency 0 takes one royal ticket for
        // each pull, currency 1 the row's price once for all of them.
        if (row && row->item_type == "x") {
            paid = *currency == 0
                       ? call.ChangeCount(call.usn, "royal_gacha_ticket", -*count)
                       : *currency == 1 && call.Pay(call.usn, row->pay_type, row->price, "gacha");
        }
    } else if (*contents == kPickUpEvent) {
        paid = *currency == 1 && RunningEvent(call, kPickUpEventType) &&
               PickUpCode(call, *code, *count) &&
               call.Pay(call.usn, pool->payType, pool->sellPrice, "pick-up gacha");
    } else if (*contents == kGoldSummon) {
        paid = *currency == 1 && pool->payType == "g" &&
               call.Pay(call.usn, "g", pool->sellPrice, "gold summon card");
    }
    if (!paid) {
        return GachaRefused();
    }
    const std::vector<int> won = call.Pull(call.usn, static_cast<int>(*code), pulls);
    if (won.empty()) {
        return ServerReply{500, "the pool pulls nothing"};
    }
    return Ok(GachaReply(call, won));
}

// The gacha codes and ceilings of a hero or new pick-up event.
struct HeroEvent {
    int oneCode = 0;
    int tenCode = 0;
    // Points into the content and is not owned, so a HeroEvent must not outlive it.
    const std::vector<EventCeilingReward>* ceilings = nullptr;
};

// Gives the two event types one shape, so EventGacha and EventCeiling need no branch for their
// codes and ceilings. Any other type gives no value, which both treat as a refusal.
std::optional<HeroEvent> HeroEventOf(const RuleCall& call, std::int64_t eventType) {
    const EventInfoData& events = call.content.events;
    if (eventType == kHeroEventType) {
        return HeroEvent{events.type7.type7Info.gachaCode.pickup_hero_gacha_code,
                         events.type7.type7Info.gachaCode.pickup_hero_gacha_10_code,
                         &events.type7.type7Info.ceilingReward};
    }
    if (eventType == kNewPickUpEventType) {
        return HeroEvent{events.type8.type8Info.gachaCode.pickup_hero_gacha_code,
                         events.type8.type8Info.gachaCode.pickup_hero_gacha_10_code,
                         &events.type8.type8Info.ceilingReward};
    }
    return std::nullopt;
}

ServerReply EventGacha(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto currency = call.Number("isUseCurrency");
    const auto count = call.Number("count");
    const auto type = call.Number("eventType");
    const auto event = type ? HeroEventOf(call, *type) : std::nullopt;
    const auto window = type ? RunningEvent(call, static_cast<int>(*type)) : std::nullopt;
    const GachaBoxData* pool = code ? call.content.GachaPool(static_cast<int>(*code)) : nullptr;
    // The event, its running window and the pool must all exist before anything is read through
    // them. The code has to fit the count as well: 1 with the single code, 10 with the ten code.
    if (!event || !window || !pool || !count || !currency ||
        !((*count == 1 && *code == event->oneCode) || (*count == 10 && *code == event->tenCode)) ||
        *count != std::max(1, pool->itemCount)) {
        return GachaRefused();
    }
    // The hero event also takes its own tickets, one a pull; both take the pool's gem price.
    const bool paid =
        *currency == 0
            ? *type == kHeroEventType && call.ChangeCount(call.usn, "event_gacha_ticket", -*count)
            : *currency == 1 && call.Pay(call.usn, pool->payType, pool->sellPrice, "event gacha");
    if (!paid) {
        return GachaRefused();
    }
    const std::vector<int> won =
        call.Pull(call.usn, static_cast<int>(*code), static_cast<int>(*count));
    // The pulls are summed under the start of the window, so a later run of the same event type
    // begins at 0. Single and ten pulls share the sum: three singles and one ten make 13 towards
    // the ceilings.
    call.db.Query(
        "INSERT INTO event_pulls (usn, event_type, window_start, picked) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (usn, event_type, window_start) DO UPDATE SET picked = picked + "
        "excluded.picked",
        {call.usn, *type, window->start, *count});
    return Ok(GachaReply(call, won));
}

ServerReply EventCeiling(RuleCall& call) {
    const auto code = call.Number("gachaCode");
    const auto type = call.Number("eventType");
    const auto step = call.Number("pickedCount");
    const auto event = type ? HeroEventOf(call, *type) : std::nullopt;
    const auto window = type ? RunningEvent(call, static_cast<int>(*type)) : std::nullopt;
    // Either code of the event names it, as both feed the same sum of pulls.
    if (!event || !window || !code || !step ||
        (*code != event->oneCode && *code != event->tenCode)) {
        return Ok("0");
    }
    const EventCeilingReward* reward = nullptr;
    for (const EventCeilingReward& row : *event->ceilings) {
        if (row.gacha_count == *step) {
            reward = &row;
        }
    }
    const std::int64_t picked =
        call.db
            .QueryInteger(
                "SELECT picked FROM event_pulls WHERE usn = ? AND event_type = ? AND "
                "window_start = ?",
                {call.usn, *type, window->start})
            .value_or(0);
    // Claim stands last because it records at once: a step that does not exist or is not reached
    // yet must not use up its claim. The window's start is part of the claim's kind, so each run
    // of the event can pay its ceilings again, once for each step.
    if (!reward || picked < reward->gacha_count ||
        !Claim(call, call.usn,
               "ceiling " + std::to_string(*type) + "@" + std::to_string(window->start), *step)) {
        return Ok("0");
    }
    if (!call.Grant(call.usn, reward->reward_item_code, reward->reward_item_count, "ceiling")) {
        return ServerReply{500, "the ceiling reward does not grant"};
    }
    return Ok("1");
}

// --- Reward chests ----------------------------------------------------------------------------

ServerReply Chests(RuleCall& call) {
    std::vector<std::string> out;
    for (const auto& row :
         call.db.Query("SELECT chest_code, slot_time, count FROM chest_slots WHERE usn = ? ORDER "
                       "BY chest_code",
                       {call.usn})) {
        RewardChest chest;
        chest.pkgCode = Int(row[0]);
        // The table holds seconds since 1970, while the client's record takes a Windows file time.
        chest.slotTimeLong = FileTime(ServerDatabase::Integer(row[1]));
        chest.count = Int(row[2]);
        out.push_back(platform::RecordToJson(chest));
    }
    return Ok(BareArray(out));
}

bool IsChest(std::int64_t code) {
    return code == GameBalance::CHESTBOX_NORMAL || code == GameBalance::CHESTBOX_SILVER;
}

ServerReply GrantChest(RuleCall& call) {
    const auto code = call.Number("pkgCode");
    const auto count = call.Number("count");
    // A reward chest is granted only as a stage's ledger holds it, once.
    if (!code || !count || *count <= 0 || !IsChest(*code) ||
        !call.ConsumeLedger(call.usn, "box", *code, *count)) {
        return Ok("0");
    }
    call.Grant(call.usn, static_cast<int>(*code), *count, "reward chest");
    return Ok("1");
}

struct ChestTimes {
    /// Seconds left of the cool-down with VIP and bonus shortenings (the free opening).
    std::int64_t left = 0;
    /// The gem price of opening now: one per five whole minutes of the base cool-down left.
    std::int64_t price = 0;
};

std::optional<ChestTimes> ChestNow(RuleCall& call, std::int64_t code) {
    const auto rows =
        call.db.Query("SELECT count, slot_time FROM chest_slots WHERE usn = ? AND chest_code = ?",
                      {call.usn, code});
    // No row and a row counted down to 0 both mean there is no chest to open.
    if (rows.empty() || ServerDatabase::Integer(rows[0][0]) < 1) {
        return std::nullopt;
    }
    const std::int64_t slot = ServerDatabase::Integer(rows[0][1]);
    const std::int64_t base = RewardChest::BaseCoolTime(static_cast<int>(code));
    double cool = static_cast<double>(base);
    if (call.db.QueryInteger("SELECT is_purchased_vip FROM users WHERE usn = ?", {call.usn})
            .value_or(0) == 1) {
        // Each shortening is taken from the base time, not from what the earlier ones left, so
        // they add up: VIP with a bonus of 20 takes off half of the base.
        cool -= base * 0.3;
    }
    for (const BonusEvent& bonus : call.content.bonusEvents) {
        if (bonus.bonus_mode_type == kChestBonusMode &&
            WindowNow(call, bonus.start_date, bonus.end_date)) {
            cool -= base * bonus.bonus_value * 0.01;
        }
    }
    ChestTimes times;
    // Zero or less means the chest opens free. Example with a base of 14400, VIP and 9000 seconds
    // gone: the cool-down is 10080 and 1080 seconds are left, while the price counts the 5400 left
    // of the base, giving 18 gems.
    times.left = slot + static_cast<std::int64_t>(cool) - call.now;
    const std::int64_t baseLeft = slot + base - call.now;
    // Less than five minutes would divide to 0, so the price is held at 1 gem or more while any
    // base time is left.
    times.price = baseLeft > 0 ? std::max<std::int64_t>(1, baseLeft / 60 / 5) : 0;
    return times;
}

ServerReply OpenChest(RuleCall& call) {
    const auto code = call.Number("pkgCode");
    const auto offered = call.Number("currency");
    const auto times = code && IsChest(*code) ? ChestNow(call, *code) : std::nullopt;
    if (!times || !offered || *offered < 0) {
        return Ok("[]");
    }
    // Opened before its time only when the player chose to pay; the price is the server's.
    if (times->left > 0 &&
        (*offered == 0 || !call.ChangeMoney(call.usn, 0, -times->price, "reward chest opening"))) {
        return Ok("[]");
    }
    const std::vector<int> won = call.Pull(call.usn, static_cast<int>(*code), 1);
    if (won.empty()) {
        return ServerReply{500, "the chest pulls nothing"};
    }
    // The next chest of the kind starts its cool-down now.
    call.db.Query(
        "UPDATE chest_slots SET count = count - 1, slot_time = ? WHERE usn = ? AND chest_code = ?",
        {call.now, call.usn, *code});
    return Ok("[" + std::to_string(won.front()) + "]");
}

ServerReply ShortenChest(RuleCall& call) {
    const auto code = call.Number("pkgCode");
    if (!code || !IsChest(*code) || !ChestNow(call, *code)) {
        return Ok("0");
    }
    // A rewarded video takes 60 minutes off, never more than makes the chest free now.
    const std::int64_t base = RewardChest::BaseCoolTime(static_cast<int>(*code));
    // Moving the start back shortens the wait. The maximum stops at the start for which the base
    // time ends now: with a base of 10800 and a start 9000 seconds ago, an hour more would give
    // 12600, so 10800 is stored.
    call.db.Query(
        "UPDATE chest_slots SET slot_time = MAX(slot_time - 3600, ? - ?) WHERE usn = ? AND "
        "chest_code = ?",
        {call.now, base, call.usn, *code});
    return Ok("1");
}

// --- Unit sale --------------------------------------------------------------------------------

ServerReply SellUnit(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const auto army = call.Number("armyIdx");
    const CharacterData* row =
        code ? call.content.characters.GetCharacter(static_cast<int>(*code)) : nullptr;
    // The unit must be the caller's own and of the character named, since the price is taken from
    // that character's row. The count keeps the last unit from being sold, so an army is not left
    // empty.
    if (!row || !army ||
        !call.db.QueryInteger("SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND "
                              "char_code = ?",
                              {*army, call.usn, *code}) ||
        call.db.QueryInteger("SELECT COUNT(*) FROM units WHERE usn = ?", {call.usn}).value_or(0) <=
            1) {
        return Ok("0");
    }
    // The sale pays the table's price itself; the client's matching money change then finds
    // nothing in the ledger and credits nothing, so the price is paid once in either order.
    call.db.Query("DELETE FROM units WHERE army_idx = ?", {*army});
    if (row->money > 0) {
        call.ChangeMoney(call.usn, row->money, 0, "sale");
    }
    return Ok("1");
}

}  // namespace shop_rules

// Binds each request's declaration to the function that answers it. The functions entered with
// Read store nothing, which holds for ShopList and DailyDeals as well as for the ticket reads; one
// that begins to store belongs under Write. Purchase serves two requests, so a change to it
// affects both.
void AddShopRules(RuleTable& table) {
    using namespace shop_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&ShopRequests::RequestGetShopList::declaration, &ShopList, R::Read, 0},
            {&ShopRequests::RequestGetDailyDeal::declaration, &DailyDeals, R::Read, 0},
            {&ShopRequests::RequestGetDailyDealRefresh::declaration, &RefreshDeals, R::Write, 0},
            {&ShopRequests::UpdatePurchaseIngame::declaration, &Purchase, R::Write, 0},
            {&ShopRequests::UpdatePurchaseDailyDeal::declaration, &BuyDeal, R::Write, 0},
            {&ShopRequests::RequestGetSecretShopList::declaration, &SecretShopList, R::Read, 0},
            {&ShopRequests::UpdatePurchaseSecretShop::declaration, &BuySecret, R::Write, 0},
            {&ShopRequests::RequestGetSecretShopEventCheck::declaration, &SecretShopOpen, R::Read},
            {&ShopRequests::UpdateGacha::declaration, &Gacha, R::Write, 0},
            {&ShopRequests::UpdateEventGacha::declaration, &EventGacha, R::Write, 0},
            {&ShopRequests::UpdateEventCeiling::declaration, &EventCeiling, R::Write, 0},
            {&ShopRequests::RequestGetGachaBox::declaration, &Chests, R::Read, 0},
            {&ShopRequests::UpdateGachaBox::declaration, &GrantChest, R::Write, 0},
            {&ShopRequests::UpdateOpenGachaBox::declaration, &OpenChest, R::Write, 0},
            {&ShopRequests::UpdateCommercialGachaBoxTime::declaration, &ShortenChest, R::Write, 0},
            {&ShopRequests::UpdateSellUnit::declaration, &SellUnit, R::Write, 0},
            {&ShopRequests::UpdatePurchaseItem::declaration, &Purchase, R::Write, 0},
        });
}
