#pragma once

// How the owned units are listed: which of them a listing takes and in what order. The unit
// inventory and the legacy army model list by the same two.

/// Which units a listing takes.
enum class ArmyListType : int {
    All = 0,
    OnlyNotTargetDeck = 1,
    OnlyNotAllDeck = 2,
    OnlyInDeck = 3,
};

/// The order of a listing; every key is compared larger first.
enum class ArmyListSortType : int {
    DefaultRecent = 0,
    HighRarity = 1,
    HighTier = 2,
    HighCombatPower = 3,
};
