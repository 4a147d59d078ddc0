#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "state/EventCeilingReward.h"
#include "state/EventGachaUserInfo.h"
#include "state/RequestCallback.h"

class EventCeilingRewardItem;

/// What the gacha tabs of the event window share: the jewel price and the money and room test of
/// a pull paid with jewels, the milestone rows, and the handling of a pull's reply by the one
/// pull-reply rule.
class EventGachaPull {
public:
    EventGachaPull() = delete;

    /// A pull of `count` characters at `price` jewels can go: false when the jewels fall short
    /// (the offer of the shop's jewel section, which also closes the event window) or the unit
    /// inventory has no room (the notice "26019" with the limit).
    static bool CanPay(int price, int count);
    /// The jewel price of a pull sold as the item `itemCode`: the item row's sell price, 0 when
    /// no row (or no item table) is held.
    static int SellPrice(int itemCode);
    /// Fills row k with milestone k while both last; rows past a shorter list are hidden.
    static void FillCeilings(const std::vector<engine::Ref<EventCeilingRewardItem>>& rows,
                             const std::vector<EventCeilingReward>& rewards,
                             const std::vector<EventGachaUserInfo>& userInfo, int gachaCode,
                             int eventType, int pickedCount);
    /// A pull's reply. One that holds a usable result opens the result screen (one character or
    /// the ten grid; its one-more button runs `again(ten)`) with the one-more price: counted in
    /// event tickets when `eventTickets` (the ten pull told apart), in jewels otherwise;
    /// `afterShown` runs next. Then money (with the top bar and `afterMoney` when it answered)
    /// and inventory are read again. Any other reply shows the failure notice and reads both
    /// again. `done` runs once the re-reads have answered, on every path.
    static void Present(const WebRequestPtr& www, int price, int price10, bool eventTickets,
                        std::function<void(bool ten)> again, FlagCallback afterMoney,
                        std::function<void()> done, std::function<void()> afterShown = {});
};
