#pragma once

/// The outcome of selling one owned unit.
enum class ArmySellErrorType : int {
    Success = 0,
    ArmyInDeck = 1,
    ArmyNotExist = 2,
};
