#pragma once

#include "engine/core/Ref.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/RequestCallback.h"

/// What the event pages' reward claims (the daily attendance cells and the grow-up rows) do once
/// the server answered: the same notice, popup and badge re-read for every page.
class EventClaim {
public:
    EventClaim() = delete;

    /// Shows a claim's answer. A claim that did not go through shows the failure notice, changes
    /// nothing and gives false. One that went through redraws the top bar and shows the received
    /// popup of `count` x the item `itemCode` (no popup for an item the table lacks), and gives
    /// true: the caller then reads the badges again.
    static bool ShowResult(bool isSuccess, int itemCode, int count);

    /// Reads which events have something to claim again; the answer goes to the item's
    /// `RecevieNoticeCallback` while it lives.
    template <class Item>
    static void ReadReceivable(Item& item) {
        engine::Ref<Item> self(&item);
        GameData::GetInstance()->Send(EventRequests::RequestGetEventReceivableInfo{},
                                      [self](const WebRequestPtr& www, bool ok) {
                                          if (self)
                                              self->RecevieNoticeCallback(www, ok);
                                      });
    }
};
