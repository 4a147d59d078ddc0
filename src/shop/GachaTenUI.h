#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/GachaTenInfoSet.h"

/// The ten-pull grid of the gacha result screen: ten cards, filled from the pulled codes in
/// order of rarity (common first), army units before heroes of the same rarity, and the
/// server's order within both.
class GachaTenUI : public engine::Component {
    ENGINE_COMPONENT(GachaTenUI)
public:
    static void Reflect(engine::TypeBuilder<GachaTenUI>& builder);

    /// The grid's cards in display order (card 0 first), set in the template.
    std::vector<engine::Ref<GachaTenInfoSet>> _gachaInfoList;

    /// Orders the characters of the first ten codes and fills card i with the i-th. A code
    /// without its character row is left out, and a card without a character is hidden.
    void GachaInfoSet(const std::vector<int>& codes);
};
