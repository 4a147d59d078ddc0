/*
 * Maps arena tiers to their icon path and text key through one table, and season scores to tiers.
 */
#include "arena/ArenaTier.h"

#include <array>

namespace {

struct ArenaTierLook {
    const char* sprite;
    const char* key;
};

// Ordered by tier, since LookOfTier reads entry `tier - 1`: tier 3 gives the Gold entry.
constexpr std::array<ArenaTierLook, 5> kArenaTierLooks{{
    {"Sprites/Arena/ArenaTier_Bronze", "20562"},
    {"Sprites/Arena/ArenaTier_Silver", "20561"},
    {"Sprites/Arena/ArenaTier_Gold", "20560"},
    {"Sprites/Arena/ArenaTier_Platinum", "20559"},
    {"Sprites/Arena/ArenaTier_Dia", "20558"},
}};

const ArenaTierLook* LookOfTier(int tier) {
    return tier >= 1 && tier <= static_cast<int>(kArenaTierLooks.size())
               ? &kArenaTierLooks[tier - 1]
               : nullptr;
}

}  // namespace

const char* ArenaTier::SpritePath(int tier) {
    const ArenaTierLook* look = LookOfTier(tier);
    return look ? look->sprite : nullptr;
}

const char* ArenaTier::TextKey(int tier) {
    const ArenaTierLook* look = LookOfTier(tier);
    return look ? look->key : nullptr;
}

int ArenaTier::OfScore(int score) {
    if (score < 2000)
        return 1;
    if (score >= 5000)
        return 5;
    // Only 2000 to 4999 get here, so the quotient is 2, 3 or 4: 3999 gives 3.
    return score / 1000;
}
