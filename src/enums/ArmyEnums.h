#pragma once

/// The outcome of selling one owned unit.
enum class ArmySellErrorType : int {
    Success = 0,
    ArmyInDeck = 1,
    ArmyNotExist = 2,
};

/// Where a unit card is shown.
enum class ArmyUIType : int {
    InGameInventory = 0,
    LobbyCollection = 1,
    LobbyInventory = 2,
};
