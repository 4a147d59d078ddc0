#pragma once

/// The arena tiers, 1 Bronze, 2 Silver, 3 Gold, 4 Platinum, 5 Dia, with their icons and names.
class ArenaTier {
public:
    /// The icon's sprite path of `tier`, or nullptr for a value that names no tier.
    static const char* SpritePath(int tier);
    /// The text key of the tier's name, or nullptr for a value that names no tier.
    static const char* TextKey(int tier);
    /// The tier of a season score: below 2000 Bronze, then one tier per thousand, 5000 and
    /// above Dia.
    static int OfScore(int score);
};
