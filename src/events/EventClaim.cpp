/*
 * Turns the outcome of a reward claim into what the player sees, through the lobby hub; when no
 * hub is found nothing is shown, yet the result still tells the caller whether the claim went
 * through.
 */
#include "events/EventClaim.h"

#include "common_ui/LobbyHub.h"
#include "common_ui/PopupControlUI.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

bool EventClaim::ShowResult(bool isSuccess, int itemCode, int count) {
    LobbyHub* hub = LobbyHub::Find();
    if (!isSuccess) {
        if (hub)
            hub->OpenRequestFailedNotice();
        return false;
    }
    if (hub) {
        hub->ResetTopUI(nullptr, true);
        // Without a loaded item table the popup is skipped.
        const ItemData* item =
            GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
        if (PopupControlUI* popups = hub->PopupUI(); popups && item)
            popups->OnRecievePopup(LocalManager::GetStr("25083"), LocalManager::GetStr("20001"),
                                   *item, count, nullptr);
    }
    return true;
}
