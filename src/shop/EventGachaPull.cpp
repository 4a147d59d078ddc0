/*
 * Carries the steps the event gacha tabs have in common, from the test before a pull to the
 * handling of its reply. It holds no state: the hub is looked up when needed, and what differs
 * between tabs comes in through arguments and callbacks. Present reads the reply first; a usable
 * one opens the result screen and starts the money and inventory re-reads, and an unusable one is
 * left to GachaPullReply::Refuse together with done.
 */
#include "shop/EventGachaPull.h"

#include <cstddef>
#include <string>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "platform/Format.h"
#include "shop/EventCeilingRewardItem.h"
#include "shop/GachaPullReply.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/RereadsInFlight.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

namespace {

constexpr int kEventPullUnitLimit = 300;

}  // namespace

// Jewels are tested before room, so a player short of both sees just the jewel offer. A balance
// equal to the price is enough. Without a hub the answer is the same, but nothing is shown.
bool EventGachaPull::CanPay(int price, int count) {
    LobbyHub* hub = LobbyHub::Find();
    if (GameData::GetInstance()->Cash() < price) {
        if (hub)
            hub->OpenCheckPopup(LocalManager::GetStr("20516"), LocalManager::GetStr("20295"),
                                LocalManager::GetStr("20001"), [] {
                                    if (LobbyHub* found = LobbyHub::Find()) {
                                        found->OnShopToJewel();
                                        found->CloseAttendanceUI();
                                    }
                                });
        return false;
    }
    if (!GameData::InvenData.IsPossibleAddCharacter(count)) {
        if (hub)
            hub->OpenNopticePopup(
                platform::Format(LocalManager::GetStr("26019"), kEventPullUnitLimit),
                LocalManager::GetStr("20001"), nullptr);
        return false;
    }
    return true;
}

int EventGachaPull::SellPrice(int itemCode) {
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
    return item ? item->sellPrice : 0;
}

void EventGachaPull::FillCeilings(const std::vector<engine::Ref<EventCeilingRewardItem>>& rows,
                                  const std::vector<EventCeilingReward>& rewards,
                                  const std::vector<EventGachaUserInfo>& userInfo, int gachaCode,
                                  int eventType, int pickedCount) {
    // With 5 rows and 3 milestones, rows 0 to 2 are filled and rows 3 and 4 hidden. Milestones
    // beyond the last row are not shown.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EventCeilingRewardItem* row = rows[k].Get();
        if (!row)
            continue;
        // A row without a milestone of its own shows none, rather than the last list's.
        row->GetGameObject()->SetActive(k < rewards.size());
        if (k < rewards.size())
            row->SetItem(rewards[k], userInfo, gachaCode, eventType, pickedCount);
    }
}

void EventGachaPull::Present(const WebRequestPtr& www, int price, int price10, bool eventTickets,
                             std::function<void(bool ten)> again, FlagCallback afterMoney,
                             std::function<void()> done, std::function<void()> afterShown) {
    const auto rows = GachaPullReply::Read(www);
    if (!rows) {
        GachaPullReply::Refuse(std::move(done));
        return;
    }
    // Taken from the number of characters in the reply; any other number is shown as a single pull
    // with the first character.
    const bool ten = rows->size() == 10;
    if (LobbyHub* hub = LobbyHub::Find()) {
        if (ten) {
            std::vector<int> codes;
            for (const CharacterData* row : *rows)
                codes.push_back(row->characterIndex);
            hub->OpenCharacterGachaTen(codes, [again] { again(true); });
        } else {
            hub->OpenCharacterGacha(
                rows->front(), [again] { again(false); }, nullptr);
        }
        // With event tickets, a ten pull passes price10 and sets both ticket flags, while a single
        // pull passes price and sets just the first of them.
        hub->GachaOneMorePrice(ten ? price10 : price, false, eventTickets, eventTickets && ten);
    }
    if (afterShown)
        afterShown();
    RereadsInFlight::Money([afterMoney](const WebRequestPtr& request, bool ok) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->ResetTopUI(request, ok);
        if (afterMoney)
            afterMoney(request, ok);
    });
    RereadsInFlight::Inventory();
    // Registered after both re-reads have been started, so that it waits for money and inventory
    // alike.
    RereadsInFlight::WhenAnswered(std::move(done));
}
