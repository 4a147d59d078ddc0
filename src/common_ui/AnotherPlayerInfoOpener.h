#pragma once

#include "state/RequestCallback.h"

/// The one way every row that shows another player (rank rows, battle records, raid ranks, guild
/// members) opens the lobby's other-player profile popup: it asks the server for the player's
/// profile and shows the popup only with a profile that came back whole. A failed request, or a
/// reply that is not a profile, shows the shared failure notice instead and leaves the popup as
/// it was. Main thread only.
class AnotherPlayerInfoOpener {
public:
    /// Sends GET "users/profile/"{usn} with OpenPlayerInfo as its callback.
    static void Open(int usn);
    /// The reply's handler: the popup (through the lobby's hub) for a profile that reads, the
    /// failure notice otherwise; nothing outside the lobby.
    static void OpenPlayerInfo(const WebRequestPtr& www);
};
