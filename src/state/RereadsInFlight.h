#pragma once

#include <functional>

#include "enums/ModeEnums.h"
#include "state/RequestCallback.h"

/// The money and inventory re-reads that follow a change, started through here so that the
/// control that made the change can wait for their answers: a paid button stays locked until
/// the re-reads its request started have answered, so a second tap never pays again on a stale
/// balance or inventory. The requests' own follow-ups (MoneyReread, InventoryReread, DeckReread)
/// start theirs here too. Main thread only; the count goes with the engine.
class RereadsInFlight {
public:
    /// The money re-read (GameData::GetMoneyInfoFromServer with `callback`), counted until it
    /// answers. False, with nothing counted, when it is not sent (no user id).
    static bool Money(FlagCallback callback);
    /// The whole inventory re-read (GET "users/inventoryall/"), counted until it answers.
    static bool Inventory(FlagCallback callback = {});
    /// The re-read of one deck's inventory, counted until it answers.
    static bool Deck(ZUG::eDeckIndex deck, FlagCallback callback = {});

    /// How many counted re-reads wait for their answers.
    static int Count();
    /// Runs `action` once no counted re-read waits: at once when none does, else right after the
    /// answer of the last one (its callback first). Actions run in the order they were given.
    static void WhenAnswered(std::function<void()> action);

private:
    static FlagCallback Counted(FlagCallback callback);
    static void Answered();
};
